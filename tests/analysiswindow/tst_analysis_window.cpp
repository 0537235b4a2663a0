/*
 * Drives a real AnalysisWindow over one shared AnalysisModel and checks what a user would see:
 * table texts, labels, and pixels of known colours in the picture. Sweeps mostly go through feed,
 * which adds one to the model and then calls sweepAdded; the window reads the model itself. The
 * tests find widgets by object name and act through clicks, keys and pointer moves. Tables and the
 * screen may follow a sweep with a delay, hence the retrying checks, while a grabbed view is drawn
 * on the spot. init prepares the settings and empties the model before each test.
 */
#include "../analysis/BandScript.h"
#include "AnalysisWindow.h"
#include "Bands.h"
#include "ChannelAxis.h"
#include "DbmText.h"
#include "LinkHealth.h"
#include "PaintStyle.h"
#include "PictureView.h"
#include "TimeFormat.h"
#include "TracePlot.h"
#include "WindowFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QtTest>

#include <functional>

namespace {

// Every level moves from sweep to sweep, so that the holds, the mean and the current frame
// each draw a line of their own.
Sweep movingSweep(int i)
{
    Sweep sweep;
    sweep.timeMs = sweepTime(i);
    // Channel k runs through 3 to 12 once every ten sweeps, so after 50 sweeps the maximum is 12
    // and the minimum 3 on all 80 channels, while the newest sweep is a sawtooth between them.
    for (int k = 1; k <= 80; ++k)
        sweep.setLevel(k, 3 + (i + k) % 10);
    return sweep;
}

// A floor of 4, with channels 10 to 12 at 30 in sweeps 100 to 119: one event.
Sweep burstSweep(int i)
{
    // At 15 sweeps a second the burst lasts from about 6.7 s to 8 s after the start.
    return i >= 100 && i < 120 ? sweepOf(QStringLiteral("10=30 11=30 12=30"), sweepTime(i), 4)
                               : sweepOf(QString(), sweepTime(i), 4);
}

double percentIn(const QString& cell)
{
    return QLocale().toDouble(cell.section(QLatin1Char(' '), 0, 0));
}

// The occupancy table's row name of a band.
QString bandRow(const QString& key)
{
    const auto& bands = allBands();
    // The key must be one of allBands(), since the found entry is used at once.
    return std::find_if(bands.begin(), bands.end(),
                        [&key](const Band& b) { return b.key() == key; })
        ->frequencyName();
}

// Two senders over a floor of 4: one on channels 10 to 20 from sweep 0 to 599 (40 s), one on 55
// to 65 from sweep 300 on, once louder, in sweep 350.
Sweep twoSenders(int i)
{
    QStringList levels;
    // The test on i inside the loop condition switches the whole sender off: from sweep 600 the
    // loop adds nothing.
    for (int k = 10; i < 600 && k <= 20; ++k)
        levels << QStringLiteral("%1=22").arg(k);
    for (int k = 55; i >= 300 && k <= 65; ++k)
        levels << QStringLiteral("%1=%2").arg(k).arg(i == 350 ? 28 : 24);
    return sweepOf(levels.join(QLatin1Char(' ')), sweepTime(i), 4);
}

} // namespace

// The analysis window over a live model: what it shows of the sweeps, how the user moves
// through them, and what it keeps of its options.
class TestAnalysisWindow : public QObject {
    Q_OBJECT

private:
    // One model for all the tests. It outlives the windows, which read it on sweepAdded() without
    // being handed the sweep.
    AnalysisModel m_live;
    LinkHealth m_health;

    // This member hides the fixture's feed, so the call inside needs ::, or the lookup would stop
    // at this class.
    void feed(AnalysisWindow& window, int from, int to, const std::function<Sweep(int)>& sweep)
    {
        ::feed(m_live, window, from, to, sweep);
    }

    // grab() renders the widget anew into a pixmap, so the image does not depend on whether a
    // repaint has reached the screen yet.
    static QImage viewImage(AnalysisWindow& window)
    {
        return window.findChild<PictureView*>(QStringLiteral("picture"))->grab().toImage();
    }

    // Handed on by reference, so it must not outlast the window.
    static const AnalysisPicture& picture(AnalysisWindow& window)
    {
        return window.findChild<PictureView*>(QStringLiteral("picture"))->picture();
    }

    static void showOnly(AnalysisWindow& window, TraceKinds kinds)
    {
        const QList<std::pair<const char*, TraceKind>> boxes{
            {"traceCurrent", TraceKind::Current},
            {"traceMaxHold", TraceKind::MaxHold},
            {"traceMinHold", TraceKind::MinHold},
            {"traceMean", TraceKind::Mean},
            {"traceThreshold", TraceKind::Threshold}};
        for (const auto& [name, kind] : boxes)
            window.findChild<QCheckBox*>(QLatin1String(name))->setChecked(kinds.testFlag(kind));
    }

    // Pixels of a trace's colour near a channel's level in the traces plot.
    static int traceNear(AnalysisWindow& window, int channel, double level, QRgb colour)
    {
        // Returns how many pixels match, 0 for none. The 5 by 5 square allows for the fractions
        // cut off here, yet keeps levels such as 4 and 30 well apart.
        const QRect& plot = picture(window).layout().traces;
        const QPoint at(int(channel_axis::xOf(plot, channel)), int(trace_plot::yOf(plot, level)));
        return pixelsOf(viewImage(window), QRect(at - QPoint(2, 2), QSize(5, 5)), colour);
    }

private slots:
    void initTestCase() { withoutSystemBus(); }

    void init()
    {
        useTestSettings();
        // The model is shared: without this, sweeps and a moved threshold would carry over into
        // the next test and its counts.
        m_live.clear();
        m_live.setThreshold(kStartThreshold);
    }

    void aSeparateWindowThatIsNotModal()
    {
        // Declared before the window it is the parent of: the window is destroyed first and leaves
        // its parent's list, so the parent does not delete an object on the stack.
        QWidget mainWindow;
        AnalysisWindow window(m_live, m_health, &mainWindow);
        QCOMPARE(window.windowTitle(), QStringLiteral("Morvelandike  -  Analyse"));
        QVERIFY(window.isWindow());
        QCOMPARE(window.windowModality(), Qt::NonModal);
        QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        mainWindow.show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void occupancyOfAWifiNetwork()
    {
        AnalysisWindow window(m_live, m_health);
        feed(window, 0, 600, wifi6Sweep); // before the window opens...
        window.resize(1100, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        feed(window, 600, 900, wifi6Sweep); // ...and while it is open

        auto* table = window.findChild<QTableWidget*>(QStringLiteral("occupancyTable"));
        // Looks the row up by its exact name; -1 marks a band without a row, which a real share
        // cannot be.
        const auto occupancy = [table](const QString& band) {
            const QList<QTableWidgetItem*> found = table->findItems(band, Qt::MatchExactly);
            return found.isEmpty() ? -1.0 : percentIn(table->item(found[0]->row(), 1)->text());
        };
        // Rows named by their frequencies first, the plan's channel after.
        QCOMPARE(bandRow(QStringLiteral("wifi-6")), QStringLiteral("2.426–2.448 GHz (Wi-Fi 6)"));
        QCOMPARE(bandRow(QStringLiteral("ble-38")), QStringLiteral("2.424–2.428 GHz (BLE 38)"));
        // The table follows the sweeps after a delay, so the first reading waits. Channels 28 to
        // 46 are at 22 or more, above the threshold of 17, in all 900 sweeps.
        QTRY_VERIFY(occupancy(bandRow(QStringLiteral("wifi-6"))) >= 99.0);
        QCOMPARE(occupancy(bandRow(QStringLiteral("wifi-1"))), 0.0);
        // Wi-Fi 4 covers 17 to 37 and shares 28 to 37 with the network: a band counts as occupied
        // when only part of its channels are.
        QCOMPARE(occupancy(bandRow(QStringLiteral("wifi-4"))), 100.0); // overlaps channel 6
        // BLE 38 covers 25 to 27 and stops one channel short of the network's first, 28.
        QCOMPARE(occupancy(bandRow(QStringLiteral("ble-38"))), 0.0); // board channel 26, just below
        QCOMPARE(occupancy(bandRow(QStringLiteral("zigbee-26"))), 0.0);
        const QString note = window.findChild<QLabel*>(QStringLiteral("occupancyNote"))->text();
        QVERIFY2(note.contains(QStringLiteral("pas le trafic du protocole")), qPrintable(note));

        // The network on 6 leaves 1 and 11 as quiet: the lowest is advised, the tie said.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("advice"))->text(),
                 QStringLiteral("Conseil : canal 1 (11 est aussi calme)"));
        // It is one source, a network on channel 6.
        auto* sources = window.findChild<QTableWidget*>(QStringLiteral("sourceTable"));
        QCOMPARE(sources->rowCount(), 1);
        QCOMPARE(sources->item(0, 0)->text(), QStringLiteral("Réseau Wi-Fi (canal 6)"));
        // Source ranges name the centres of the outer channels, 2400 + 28 and 2400 + 46, without
        // the extra 1 MHz at either end that band names have.
        QCOMPARE(sources->item(0, 1)->text(), QStringLiteral("2.428–2.446")); // the channels heard
        saveShot(window, QStringLiteral("analysis-1100x800"));
        window.resize(window.minimumSizeHint());
        // Lets the resize and its layout be handled before the picture is taken.
        QTest::qWait(0);
        saveShot(window, QStringLiteral("analysis-smallest"));
    }

    void traceSwitchesChangeThePicture_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("current") << "traceCurrent" << paint_style::kCurrentTrace;
        QTest::newRow("max hold") << "traceMaxHold" << paint_style::kMaxHoldTrace;
        QTest::newRow("min hold") << "traceMinHold" << paint_style::kMinHoldTrace;
        QTest::newRow("mean") << "traceMean" << paint_style::kMeanTrace;
        QTest::newRow("threshold") << "traceThreshold" << paint_style::kThresholdLine;
    }

    void traceSwitchesChangeThePicture()
    {
        QFETCH(QString, box);
        QFETCH(QRgb, colour);
        AnalysisWindow window(m_live, m_health);
        feed(window, 0, 50, movingSweep);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* check = window.findChild<QCheckBox*>(box);
        const QRect plot = picture(window).layout().traces;

        // Ticking first puts the box in a known state, as some traces are off at the start: the
        // minimum, for one.
        check->setChecked(true);
        QVERIFY(pixelsOf(viewImage(window), plot, colour) > 0);
        check->setChecked(false);
        // Zero over the whole plot: the colour has to belong to this trace alone, so no other
        // trace may be drawn in it.
        QCOMPARE(pixelsOf(viewImage(window), plot, colour), 0);
        check->setChecked(true);
        QVERIFY(pixelsOf(viewImage(window), plot, colour) > 0);
    }

    void resetRestartsTheHolds()
    {
        AnalysisWindow window(m_live, m_health);
        showOnly(window, TraceKind::MaxHold);
        // A single peak of 30 in sweep 10, long gone from the newest frame, can only be seen in
        // the hold.
        feed(window, 0, 30, [](int i) {
            return sweepOf(i == 10 ? QStringLiteral("60=30") : QString(), sweepTime(i), 5);
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRgb maxHold = paint_style::kMaxHoldTrace;
        QVERIFY(traceNear(window, 60, 30, maxHold) > 0);

        window.findChild<QPushButton*>(QStringLiteral("resetHolds"))->click();
        QCOMPARE(m_live.holds().sweepCount(), 0);
        // Empty holds draw no line at all, rather than one along the bottom.
        QCOMPARE(pixelsOf(viewImage(window), picture(window).layout().traces, maxHold), 0);

        feed(window, 30, 31, [](int i) { return sweepOf(QString(), sweepTime(i), 5); });
        // Waiting for the new line at 5 comes first: on a plot still empty, the absence at 30
        // checked below would prove nothing.
        QTRY_VERIFY(traceNear(window, 60, 5, maxHold) > 0);
        QCOMPARE(traceNear(window, 60, 30, maxHold), 0);
    }

    void cursorPicksASweepAndGoesBack_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("back");
        QTest::newRow("source, Escape") << "source"
                                        << "Escape";
        QTest::newRow("source, Suivre") << "source"
                                        << "Suivre";
        QTest::newRow("waterfall, Escape") << "waterfall"
                                           << "Escape";
        QTest::newRow("waterfall, Suivre") << "waterfall"
                                           << "Suivre";
    }

    void cursorPicksASweepAndGoesBack()
    {
        QFETCH(QString, pick);
        QFETCH(QString, back);
        AnalysisWindow window(m_live, m_health);
        showOnly(window, TraceKind::Current);
        feed(window, 0, 300, burstSweep);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* follow = window.findChild<QPushButton*>(QStringLiteral("follow"));
        QVERIFY(!follow->isEnabled());
        // While following, the current trace is sweep 299, after the burst: 4 on channel 11.
        QVERIFY(traceNear(window, 11, 4, paint_style::kCurrentTrace) > 0);

        if (pick == QLatin1String("source")) {
            auto* sources = window.findChild<QTableWidget*>(QStringLiteral("sourceTable"));
            QCOMPARE(sources->rowCount(), 1);
            QTest::mouseClick(sources->viewport(), Qt::LeftButton, {},
                              sources->visualItemRect(sources->item(0, 0)).center());
        } else {
            // The rows of sweep 110, in the middle of the burst.
            const AnalysisPicture& shown = picture(window);
            // rowsOf counts back from the newest sweep, which is 0: of 300 sweeps, number 110 is
            // 189 back.
            const auto rows = shown.waterfall().rowsOf(m_live.history().size() - 1 - 110);
            QVERIFY(rows);
            const QRect& area = shown.layout().waterfall;
            // Image rows are scaled to the height on screen. The product comes before the
            // division: in whole numbers, a row divided by the image height first would give 0.
            const int y = area.top() + (rows->top + rows->count / 2) * area.height() /
                                           shown.waterfall().size().height();
            QTest::mouseClick(window.findChild<PictureView*>(QStringLiteral("picture")),
                              Qt::LeftButton, {}, QPoint(area.center().x(), y));
        }
        const std::optional<qsizetype> cursor = picture(window).cursor();
        QVERIFY(cursor);
        // Level 30 on channel 11 exists in sweeps 100 to 119 alone, so this shows that the pick
        // hit the burst.
        QCOMPARE(m_live.history().at(*cursor).level(11), 30);
        QVERIFY(follow->isEnabled());
        QVERIFY(traceNear(window, 11, 30, paint_style::kCurrentTrace) > 0);
        QCOMPARE(traceNear(window, 11, 4, paint_style::kCurrentTrace), 0);

        // New sweeps leave the cursor on its sweep.
        feed(window, 300, 310, burstSweep);
        // Had the cursor been kept as 189 back from the newest, ten more sweeps would have moved
        // it to sweep 120, where channel 11 is at 4.
        QCOMPARE(m_live.history().at(*picture(window).cursor()).level(11), 30);

        if (back == QLatin1String("Escape"))
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            follow->click();
        // Cleared, not moved to the newest sweep: an empty cursor is what following means.
        QVERIFY(!picture(window).cursor());
        QVERIFY(!follow->isEnabled());
        QVERIFY(traceNear(window, 11, 4, paint_style::kCurrentTrace) > 0);
    }

    // The source list: from the model's sources, the last heard first; still while the pointer
    // is over it; a click goes to the source's strongest sweep and shows its channels; the
    // selection stays on its source as the rows move.
    void theSourceList()
    {
        AnalysisWindow window(m_live, m_health);
        // Up to sweep 299 only the first sender has been on: one row, channels 10 to 20.
        feed(window, 0, 300, twoSenders);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("sourceTable"));
        const auto rows = [table] {
            QStringList shown;
            for (int row = 0; row < table->rowCount(); ++row)
                shown << table->item(row, 1)->text();
            return shown;
        };
        QCOMPARE(rows(), QStringList{"2.410–2.420"});
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Émetteur continu"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("en cours"));
        // The expected reason is read from the model, so its wording may change without breaking
        // the test.
        QVERIFY2(table->item(0, 0)->toolTip().contains(m_live.sources().front().why),
                 qPrintable(table->item(0, 0)->toolTip()));

        // The pointer over the list: the second sender comes, the tables are refreshed around
        // the list, which holds still until the pointer leaves.
        QTest::mouseMove(table->viewport(), table->visualItemRect(table->item(0, 0)).center());
        feed(window, 300, 450, twoSenders);
        auto* occupancy = window.findChild<QTableWidget*>(QStringLiteral("occupancyTable"));
        // Wi-Fi 11 covers 52 to 72, where only the second sender is, so a share above 0 shows that
        // the tables were refreshed since.
        const int wifi11 =
            occupancy->findItems(bandRow(QStringLiteral("wifi-11")), Qt::MatchExactly)
                .front()
                ->row();
        QTRY_VERIFY_WITH_TIMEOUT(percentIn(occupancy->item(wifi11, 1)->text()) > 0, 10000);
        QCOMPARE(m_live.sourcesInSpan().size(), 2);
        // Two sources in the model, still one row: read after the refresh, this shows that the
        // list was held, not merely late.
        QCOMPARE(rows(), QStringList{"2.410–2.420"});
        auto* view = window.findChild<PictureView*>(QStringLiteral("picture"));
        // Leaving the list refreshes it at once; the next check does not wait.
        QTest::mouseMove(view, view->rect().center());
        QCOMPARE(rows(), (QStringList{"2.410–2.420", "2.455–2.465"})); // the longest on first

        // A click on the second: the cursor on its strongest sweep, its channels edged.
        const QRect plot = picture(window).layout().traces;
        // 54.5 is the border half a channel below the source's first channel, 55; the strip is
        // narrow, so that little but the edge line falls in it.
        const QRect edge(int(channel_axis::xOf(plot, 54.5)), plot.top(), 2, plot.height());
        QCOMPARE(pixelsOf(viewImage(window), edge, paint_style::kSourceEdge), 0);
        const QImage exported = window.pictureImage();
        QCOMPARE(pixelsOf(exported, exported.rect(), paint_style::kSourceEdge), 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(1, 0)).center());
        const std::optional<qsizetype> cursor = picture(window).cursor();
        QVERIFY(cursor);
        // Level 28 occurs in sweep 350 alone, so the cursor is on the strongest sweep and not on
        // the newest, 449.
        QCOMPARE(m_live.history().at(*cursor).level(60), 28);
        QVERIFY(pixelsOf(viewImage(window), edge, paint_style::kSourceEdge) > 0);
        const QImage marked = window.pictureImage();
        QVERIFY(pixelsOf(marked, marked.rect(), paint_style::kSourceEdge) > 0);

        // The first sender ends: the second, on the air, comes first, still selected.
        QTest::mouseMove(view, view->rect().center());
        // The first sender stops at sweep 600, and 300 sweeps (20 s) follow without it.
        feed(window, 450, 900, twoSenders);
        QTRY_COMPARE_WITH_TIMEOUT(rows(), (QStringList{"2.455–2.465", "2.410–2.420"}), 10000);
        // It was row 1 when clicked: the selection belongs to the source, not to the row number.
        QCOMPARE(table->selectedItems().front()->row(), 0);
        QVERIFY(table->item(1, 3)->text() != QStringLiteral("en cours"));
        QVERIFY(pixelsOf(viewImage(window), edge, paint_style::kSourceEdge) > 0);
        saveShot(window, QStringLiteral("analysis-sources"));
    }

    // A scene of a network on channel 11 and BLE advertising: a row for each, by its kind;
    // BLE picked is marked on its three advertising channels, not over the band between them.
    void theSourceListOfAScene()
    {
        BandScript band(65, sweepTime(0)); // at the line's rate
        band.add(network(11, 0.6, 24));
        band.add(advertising(0.1, 22));
        // The model is filled before the window exists and no sweepAdded() is called: creating and
        // showing the window has to be enough.
        for (const Sweep& sweep : band.sweeps(0, 60000))
            m_live.addSweep(sweep);
        AnalysisWindow window(m_live, m_health);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("sourceTable"));
        QStringList kinds;
        for (int row = 0; row < table->rowCount(); ++row)
            kinds << table->item(row, 0)->text();
        // Sorted, since the order in which the sources were last heard is not what is checked
        // here.
        kinds.sort();
        QCOMPARE(kinds, (QStringList{"Bluetooth LE", "Réseau Wi-Fi (canal 11)"}));

        const QRect plot = picture(window).layout().traces;
        const auto edgeAt = [&](double channel) {
            const QRect edge(int(channel_axis::xOf(plot, channel)) - 1, plot.top(), 3,
                             plot.height());
            return pixelsOf(viewImage(window), edge, paint_style::kSourceEdge);
        };
        // None before the click, so what is found afterwards comes from the selection.
        QCOMPARE(edgeAt(25.5), 0);
        const QList<QTableWidgetItem*> ble =
            table->findItems(QStringLiteral("Bluetooth LE"), Qt::MatchExactly);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(ble.front()).center());
        QVERIFY(edgeAt(25.5) > 0); // 2426 MHz, one channel either side
        QVERIFY(edgeAt(27.5) > 0);
        QCOMPARE(edgeAt(50), 0);
    }

    void theAdviceAndItsPlan()
    {
        // A sender always on over channel 1's block (channels 2 to 12).
        const auto sender = [](int i) {
            QStringList levels;
            for (int k = 2; k <= 12; ++k)
                levels << QStringLiteral("%1=24").arg(k);
            return sweepOf(levels.join(QLatin1Char(' ')), sweepTime(i), 4);
        };
        AnalysisWindow window(m_live, m_health);
        // 24 is above the threshold of 17 and the sender is on in all 300 sweeps, so Wi-Fi 1, on 2
        // to 22, is busy throughout.
        feed(window, 0, 300, sender);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* advice = window.findChild<QLabel*>(QStringLiteral("advice"));
        // Wi-Fi 6 starts at board channel 27 and Wi-Fi 11 at 52, both clear of the sender; of
        // equals the lower number is advised.
        QCOMPARE(advice->text(), QStringLiteral("Conseil : canal 6 (11 est aussi calme)"));
        QVERIFY2(advice->toolTip().contains(QStringLiteral("sources : Émetteur continu")),
                 qPrintable(advice->toolTip()));
        QVERIFY2(advice->toolTip().contains(QStringLiteral("canal 11 : occupation")),
                 qPrintable(advice->toolTip()));

        auto* plan = window.findChild<QComboBox*>(QStringLiteral("channelPlan"));
        QCOMPARE(plan->currentText(), QStringLiteral("1, 6, 11"));
        // Chosen by its text rather than its place in the list; the advice changes within the
        // call, with no wait and no new sweep.
        plan->setCurrentIndex(plan->findText(QStringLiteral("1, 5, 9, 13")));
        // Wi-Fi 5 covers 22 to 42, so 5, 9 and 13 are all clear of the sender's last channel, 12.
        // With two equals left to name, the sentence takes the plural.
        QCOMPARE(advice->text(), QStringLiteral("Conseil : canal 5 (9 et 13 sont aussi calmes)"));
    }

    // Without a system bus, the networks table says so in one line; nothing else changes.
    void noNetworksWithoutTheSystemBus()
    {
        AnalysisWindow window(m_live, m_health);
        feed(window, 0, 100, wifi6Sweep);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* line = window.findChild<QLabel*>(QStringLiteral("networkLine"));
        // The answer comes through the event loop, so this waits up to 20 s and goes on as soon as
        // the text is there.
        QTRY_COMPARE_WITH_TIMEOUT(line->text(),
                                  QStringLiteral("NetworkManager n'est pas joignable : pas de bus "
                                                 "système"),
                                  20000);
        QVERIFY(line->isVisible());
        QCOMPARE(window.findChild<QTableWidget*>(QStringLiteral("networkTable"))->rowCount(), 0);
        QVERIFY(!picture(window).layout().waterfall.isEmpty());
        QCOMPARE(pixelsOf(window.pictureImage(), picture(window).layout().waterfall,
                          paint_style::kNetworkMark),
                 0);

        // Null is a valid argument here, and the line changes at once.
        window.setWifiScanner(nullptr); // a system the program has no reader for
        QCOMPARE(line->text(),
                 QStringLiteral("Les réseaux Wi-Fi alentour ne se lisent pas sur ce système."));
    }

    void pointerReadings_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("absent");
        // Sweep 110 comes 110 * 1000 / 15 = 7333 ms after 14:15, hence 14:15:07. The text is built
        // from the locale in use, so the row does not depend on one way of writing times.
        const QString time = QLocale().toString(QTime(14, 15, 7), timeFormatWithSeconds(QLocale()));
        QTest::newRow("the burst in the waterfall")
            << "waterfall"
            << QStringList{"Canal 11", "2.411 GHz", "niveau 30", texte_dbm(30.0), time}
            << QStringList{};
        // The traces' values at the channel, the same at any height: the burst is in the
        // maximum, the current frame has the floor; the minimum is not shown.
        const QStringList burstValues{"Canal 11",
                                      "2.411 GHz",
                                      "Actuel 4 (" + texte_dbm(4.0) + ")",
                                      "Maximum 30 (" + texte_dbm(30.0) + ")",
                                      "Moyenne ",
                                      "Seuil 17 (" + texte_dbm(17.0) + ")"};
        // A time and a single level belong to one waterfall row; the traces sum up many sweeps and
        // must not show them.
        const QStringList notOverTraces{time, "niveau", "Minimum"};
        QTest::newRow("the traces, high") << "traces high" << burstValues << notOverTraces;
        QTest::newRow("the traces, low") << "traces low" << burstValues << notOverTraces;
        // A channel named here would be left over from the first move, which goes over the
        // waterfall.
        QTest::newRow("off the plots")
            << "corner" << QStringList{"Pointez"} << QStringList{"Canal"};
    }

    void pointerReadings()
    {
        QFETCH(QString, over);
        QFETCH(QStringList, words);
        QFETCH(QStringList, absent);
        AnalysisWindow window(m_live, m_health);
        feed(window, 0, 300, burstSweep);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* view = window.findChild<PictureView*>(QStringLiteral("picture"));
        const AnalysisLayout& layout = view->picture().layout();
        QPoint point(2, 2);
        if (over == QLatin1String("waterfall")) {
            const WaterfallImage& waterfall = view->picture().waterfall();
            const auto rows = waterfall.rowsOf(m_live.history().size() - 1 - 110);
            QVERIFY(rows);
            point = QPoint(int(channel_axis::xOf(layout.waterfall, 11)),
                           layout.waterfall.top() + rows->top);
        } else if (over.startsWith(QLatin1String("traces"))) {
            // Levels, not pixels: 28 is near the burst's 30 and 2 is below the floor of 4, yet
            // both must read the same.
            const double height = over.endsWith(QLatin1String("high")) ? 28 : 2;
            point = QPoint(int(channel_axis::xOf(layout.traces, 11)),
                           int(trace_plot::yOf(layout.traces, height)));
        }
        QTest::mouseMove(view, layout.waterfall.center()); // a first move, then the one read
        QTest::mouseMove(view, point);
        const QString reading = window.findChild<QLabel*>(QStringLiteral("reading"))->text();
        for (const QString& word : words)
            QVERIFY2(reading.contains(word), qPrintable(reading));
        for (const QString& word : absent)
            QVERIFY2(!reading.contains(word), qPrintable(reading));
    }

    void catchesUpWhenShown()
    {
        // Gives a sweep maker for one channel. The inner function copies the channel, as it is
        // used after the outer call has returned.
        const auto marked = [](int channel) {
            return [channel](int i) {
                return sweepOf(QStringLiteral("%1=29").arg(channel), sweepTime(i), 4);
            };
        };
        AnalysisWindow window(m_live, m_health);
        feed(window, 0, 200, marked(70)); // closed: nothing is drawn
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(picture(window).waterfall().levelAt(0, 70), 29);
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("source"))->text().contains("200"));

        window.hide();
        feed(window, 200, 260, marked(20));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Row 0 is the newest: channel 20 there means that the sweeps fed while hidden were taken
        // in.
        QCOMPARE(picture(window).waterfall().levelAt(0, 20), 29);

        // The model fed without a call, as after a missed one: the next call catches up.
        m_live.addSweep(marked(40)(260));
        // Only sweep 261 is announced, so the window has to notice that two are new and take in
        // 260 as well.
        feed(window, 261, 262, marked(50));
        const WaterfallImage& waterfall = picture(window).waterfall();
        // Counted back from the newest, 1 is sweep 260 and 0 is 261: both are there and in the
        // right order.
        QCOMPARE(waterfall.levelAt(waterfall.rowsOf(1)->top, 40), 29);
        QCOMPARE(waterfall.levelAt(waterfall.rowsOf(0)->top, 50), 29);
    }

    // Live repaints scroll the waterfall on screen and paint only what came in: after many,
    // the screen shows what a whole repaint draws.
    void theScreenKeepsUpWithTheSweeps()
    {
        AnalysisWindow window(m_live, m_health);
        window.findChild<QComboBox*>(QStringLiteral("span"))->setCurrentIndex(0); // 1 min
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* view = window.findChild<PictureView*>(QStringLiteral("picture"));
        // Sometimes a sweep a repaint, sometimes many: the rows move by one or by several.
        for (int i = 0; i < 240; ++i) {
            m_live.addSweep(movingSweep(i));
            window.sweepAdded();
            // Four sweeps in sixty wait out a whole repaint interval and can be painted alone; the
            // others, 2 ms apart, gather into shared repaints.
            QTest::qWait(i % 60 < 4 ? kRepaintMs + 5 : 2);
        }
        QTest::qWait(2 * kRepaintMs);
        // Without enough filled rows there would have been little to scroll, and the comparison
        // below would prove nothing.
        QVERIFY(picture(window).waterfall().filledRows() > 40);

        // The clock moves the rows on between sweeps too: compared between its repaints.
        const QPoint origin = view->mapTo(&window, QPoint(0, 0));
        // grabWindow reads the pixels the partial repaints left on screen; viewImage draws
        // everything afresh. Both are brought to one format, so that only the colours count.
        const auto screenShowsThePicture = [&] {
            const QImage onScreen = window.screen()
                                        ->grabWindow(window.winId(), origin.x(), origin.y(),
                                                     view->width(), view->height())
                                        .toImage()
                                        .convertToFormat(QImage::Format_RGB32);
            return onScreen == viewImage(window).convertToFormat(QImage::Format_RGB32);
        };
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsThePicture(), 10000);
    }

    void optionsKeptPerUser()
    {
        QList<int> mainSizes;
        {
            AnalysisWindow window(m_live, m_health);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.findChild<QComboBox*>(QStringLiteral("span"))->setCurrentIndex(1);
            QCOMPARE(m_live.span(), SpanChoice::TenMinutes);
            showOnly(window, TraceKind::MinHold | TraceKind::Threshold);
            window.resize(760, 650); // within the offscreen screen's 800x800
            auto* splitter = window.findChild<QSplitter*>(QStringLiteral("mainSplitter"));
            splitter->setSizes({420, 320});
            // Read back rather than assumed: a splitter shares out its actual length in proportion
            // to the sizes asked for.
            mainSizes = splitter->sizes();
            auto* plan = window.findChild<QComboBox*>(QStringLiteral("channelPlan"));
            plan->setCurrentIndex(plan->findText(QStringLiteral("1, 5, 9, 13")));
            window.close();
        }
        // Both options are stored as words, not as list positions; the plan's stored form,
        // 1-5-9-13, differs from the text in the box.
        QCOMPARE(userSettings().value(QStringLiteral("analyse/span")),
                 QVariant(QStringLiteral("10 min")));
        QCOMPARE(userSettings().value(QStringLiteral("analyse/channelPlan")),
                 QVariant(QStringLiteral("1-5-9-13")));

        // Moves the model away from the stored span; otherwise it would still be at ten minutes
        // and the span check on the model would pass without the settings.
        m_live.setSpan(SpanChoice::OneMinute);
        AnalysisWindow window(m_live, m_health);
        // Already true before show(): the constructor restores the options and sets the model's
        // span.
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("span"))->currentText(),
                 QStringLiteral("10 min"));
        QCOMPARE(m_live.span(), SpanChoice::TenMinutes);
        QVERIFY(window.findChild<QCheckBox*>(QStringLiteral("traceMinHold"))->isChecked());
        QVERIFY(window.findChild<QCheckBox*>(QStringLiteral("traceThreshold"))->isChecked());
        QVERIFY(!window.findChild<QCheckBox*>(QStringLiteral("traceMean"))->isChecked());
        QVERIFY(!window.findChild<QCheckBox*>(QStringLiteral("traceCurrent"))->isChecked());
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("channelPlan"))->currentText(),
                 QStringLiteral("1, 5, 9, 13"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(760, 650));
        QCOMPARE(window.findChild<QSplitter*>(QStringLiteral("mainSplitter"))->sizes(), mainSizes);
    }

    // Sizes kept by a side column of two sections (sources and networks were not there) leave
    // none of today's sections closed.
    void theSideColumnOfAnEarlierVersion()
    {
        // Builds a saved state that holds two sizes only. The widgets belong to the splitter,
        // which deletes them.
        QSplitter earlier(Qt::Vertical);
        earlier.addWidget(new QWidget(&earlier));
        earlier.addWidget(new QWidget(&earlier));
        earlier.resize(300, 600);
        earlier.setSizes({400, 200});
        // Has to be in the settings before the window is built, as kept options are read from then
        // on.
        userSettings().setValue(QStringLiteral("analyse/splitters/sideSplitter"),
                                earlier.saveState());

        AnalysisWindow window(m_live, m_health);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<int> sizes =
            window.findChild<QSplitter*>(QStringLiteral("sideColumn"))->sizes();
        // Three sections against two in the stored state; a size of 0 would mean a section folded
        // away.
        QCOMPARE(sizes.size(), 3);
        for (int size : sizes)
            QVERIFY2(size > 0, qPrintable(QString::number(size)));
    }
};

QTEST_MAIN(TestAnalysisWindow)
#include "tst_analysis_window.moc"
