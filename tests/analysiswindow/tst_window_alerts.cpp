#include "AnalysisWindow.h"
#include "ChannelAxis.h"
#include "DesktopNotifier.h"
#include "LinkHealth.h"
#include "LiveAlerts.h"
#include "PaintStyle.h"
#include "PictureView.h"
#include "RecordingWriter.h"
#include "WindowFixtures.h"
#include "WindowSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

enum class Button { Add, Replace, Remove };

const QString kLevelRule = QStringLiteral("channel 40-60 level >= 22");
const QString kSilenceRule = QStringLiteral("no-frames for 10s");
const QString kMicrowaveRule = QStringLiteral("kind microwave");

// Channel 40 loud in the sweeps from `loudFrom` to `loudTo` (not included), quiet elsewhere.
Sweep alertSweep(int i, int loudFrom, int loudTo)
{
    return sweepOf(i >= loudFrom && i < loudTo ? QStringLiteral("40=25") : QString(), sweepTime(i),
                   4);
}

// What the rules' list shows: each text, "(off)" after one not watched.
QStringList listed(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        lines << (item->checkState() == Qt::Checked ? item->text()
                                                    : item->text() + QStringLiteral(" (off)"));
    }
    return lines;
}

// A table's lines, top first, their cells from `firstColumn` on joined.
QStringList tableLines(const QTableWidget& table, int firstColumn)
{
    QStringList lines;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = firstColumn; column < table.columnCount(); ++column)
            cells << table.item(row, column)->text();
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines;
}

// The log's lines, newest first: state, rule, what fired.
QStringList logLines(const QTableWidget& table)
{
    return tableLines(table, 1);
}

// The source list's lines, top first, every cell.
QStringList sourceLines(const QTableWidget& table)
{
    return tableLines(table, 0);
}

// The row of the source list's line that starts so, -1 when none does.
int rowOf(const QTableWidget& table, const QString& start)
{
    const QStringList lines = sourceLines(table);
    for (int row = 0; row < lines.size(); ++row) {
        if (lines[row].startsWith(start))
            return row;
    }
    return -1;
}

void clickRow(QTableWidget& table, int row)
{
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualItemRect(table.item(row, 0)).center());
}

bool holdsAlertMark(const QImage& image)
{
    return pixelsOf(image, image.rect(), paint_style::kAlertMark) > 0;
}

} // namespace

Q_DECLARE_METATYPE(Button)

// The "Alertes" panel of the analysis window: the rules edited, refused and kept per user,
// the live alerts logged and marked on the waterfall, a sound if asked, and a recording's
// alerts found again without a notification.
class TestWindowAlerts : public QObject {
    Q_OBJECT

private:
    AnalysisModel m_live;
    LinkHealth m_health;
    QTemporaryDir m_folder;

    template <typename T> static T* child(QWidget& window, const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }

    // Channel 40 loud in sweeps 30 to 59 of 120, saved as a recording: its path.
    QString savedRecording()
    {
        SweepHistory recorded;
        for (int i = 0; i < 120; ++i)
            recorded.append(alertSweep(i, 30, 60));
        const QString path = m_folder.filePath(QStringLiteral("enregistrement.csv"));
        if (const std::optional<QString> refusal =
                saveRecording(path, recorded, 0, recorded.size()))
            qFatal("%s", qPrintable(*refusal));
        return path;
    }

    // "Ouvrir ..." answered with this file.
    static FilePrompts opening(const QString& path)
    {
        FilePrompts prompts;
        prompts.askOpenName = [path](const QString&) { return path; };
        prompts.showError = [](const QString& message) { QFAIL(qPrintable(message)); };
        return prompts;
    }

    void feed(AnalysisWindow& window, LiveAlerts& alerts, const Sweep& sweep)
    {
        m_live.addSweep(sweep);
        alerts.addSweep(m_live.history().newest());
        window.sweepAdded();
    }

private slots:
    void initTestCase()
    {
        withoutSessionBus();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); // times and dBm cells
    }

    void init()
    {
        useTestSettings();
        m_live.clear();
    }

    void editingRules_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("picked"); // the row chosen first; -1: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Button>("button");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("refusal"); // shown under the line; empty: hidden

        QTest::newRow("added") << QStringList{kSilenceRule} << -1
                               << QStringLiteral("kind   microwave") << Button::Add
                               << QStringList{kSilenceRule, kMicrowaveRule} << QString();
        QTest::newRow("a bad rule: its column and why, in French")
            << QStringList{kSilenceRule} << -1 << QStringLiteral("wifi-6 occupancy >= 130% for 60s")
            << Button::Add << QStringList{kSilenceRule}
            << QStringLiteral("règle « wifi-6 occupancy >= 130% for 60s », colonne 21 : part "
                              "« 130 » invalide : un pourcentage entier de 1 à 100");
        QTest::newRow("a rule listed already")
            << QStringList{kSilenceRule} << -1 << QStringLiteral("No-Frames for 10s") << Button::Add
            << QStringList{kSilenceRule}
            << QStringLiteral("règle « No-Frames for 10s » : déjà dans la liste");
        QTest::newRow("the rule picked, changed")
            << QStringList{kSilenceRule, kMicrowaveRule} << 0 << QStringLiteral("no-frames for 20s")
            << Button::Replace << QStringList{QStringLiteral("no-frames for 20s"), kMicrowaveRule}
            << QString();
        QTest::newRow("changed into a bad rule: it stays")
            << QStringList{kSilenceRule} << 0 << QStringLiteral("no-frames for 0s")
            << Button::Replace << QStringList{kSilenceRule}
            << QStringLiteral("règle « no-frames for 0s », colonne 15 : durée « 0s » invalide : "
                              "un entier suivi de s, min ou h, de 1 s à 24 h");
        QTest::newRow("the rule picked, removed")
            << QStringList{kSilenceRule, kMicrowaveRule} << 1 << QString() << Button::Remove
            << QStringList{kSilenceRule} << QString();
    }

    void editingRules()
    {
        QFETCH(QStringList, before);
        QFETCH(int, picked);
        QFETCH(QString, typed);
        QFETCH(Button, button);
        QFETCH(QStringList, after);
        QFETCH(QString, refusal);

        LiveAlerts alerts;
        for (const QString& rule : before)
            QVERIFY(!alerts.addRule(rule));
        AnalysisWindow window(m_live, alerts, m_health);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        child<QTabWidget>(window, "sideTabs")->setCurrentIndex(2); // the user opens "Alertes"
        auto* rules = child<QListWidget>(window, "alertRules");
        auto* text = child<QLineEdit>(window, "alertRuleText");
        auto* replace = child<QPushButton>(window, "replaceRule");
        auto* remove = child<QPushButton>(window, "removeRule");
        QCOMPARE(listed(*rules), before);
        // Changing and removing need a rule picked; picking one puts its text on the line.
        QVERIFY(!replace->isEnabled());
        QVERIFY(!remove->isEnabled());
        if (picked >= 0) {
            rules->setCurrentRow(picked);
            QVERIFY(replace->isEnabled());
            QVERIFY(remove->isEnabled());
            QCOMPARE(text->text(), before.at(picked));
        }
        text->clear();
        QTest::keyClicks(text, typed);
        const char* names[] = {"addRule", "replaceRule", "removeRule"};
        child<QPushButton>(window, names[int(button)])->click();

        QCOMPARE(listed(*rules), after);
        QCOMPARE(alerts.rules().texts(), after);
        auto* refused = child<QLabel>(window, "alertRefusal");
        QCOMPARE(refused->isVisible(), !refusal.isEmpty());
        if (!refusal.isEmpty())
            QCOMPARE(refused->text(), refusal);
        // A rule taken leaves the line empty for the next; a refused one stays to be mended.
        if (button == Button::Add)
            QCOMPARE(text->text(), refusal.isEmpty() ? QString() : typed);
    }

    void aBoxSwitchesARuleOff()
    {
        LiveAlerts alerts;
        QVERIFY(!alerts.addRule(kLevelRule));
        AnalysisWindow window(m_live, alerts, m_health);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* rules = child<QListWidget>(window, "alertRules");
        rules->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(alerts.rules().watchedRules().isEmpty());
        for (int i = 0; i < 30; ++i)
            feed(window, alerts, alertSweep(i, 0, 30));
        QVERIFY(alerts.log().events().isEmpty());

        rules->item(0)->setCheckState(Qt::Checked);
        feed(window, alerts, alertSweep(30, 0, 31));
        QCOMPARE(alerts.log().events().size(), 1);
    }

    void rulesAreKeptPerUser()
    {
        {
            LiveAlerts alerts;
            AnalysisWindow window(m_live, alerts, m_health);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            for (const QString& rule : {kLevelRule, kSilenceRule, kMicrowaveRule}) {
                child<QLineEdit>(window, "alertRuleText")->setText(rule);
                child<QPushButton>(window, "addRule")->click();
            }
            child<QListWidget>(window, "alertRules")->item(1)->setCheckState(Qt::Unchecked);
            child<QCheckBox>(window, "alertSound")->setChecked(true);
            window.close(); // written as the window hides
            QSettings stored = userSettings();
            QCOMPARE(stored.value(QStringLiteral("alertes/rules")).toStringList(),
                     (QStringList{kLevelRule, kSilenceRule, kMicrowaveRule}));
        }
        // The next start reads them before any window opens.
        LiveAlerts alerts;
        alerts.restore(WindowSettings());
        QCOMPARE(alerts.rules().texts(), (QStringList{kLevelRule, kSilenceRule, kMicrowaveRule}));
        QCOMPARE(alerts.rules().offTexts(), QStringList{kSilenceRule});
        QVERIFY(alerts.soundOn());
        AnalysisWindow window(m_live, alerts, m_health);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(
            listed(*child<QListWidget>(window, "alertRules")),
            (QStringList{kLevelRule, kSilenceRule + QStringLiteral(" (off)"), kMicrowaveRule}));
        QVERIFY(child<QCheckBox>(window, "alertSound")->isChecked());
    }

    void aRefusedSettingsFileIsNeverWritten()
    {
        const QString path = WindowSettings().path();
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path)); // a folder where the file should be
        LiveAlerts alerts;
        alerts.restore(WindowSettings());
        QVERIFY(alerts.rules().entries().isEmpty());
        {
            AnalysisWindow window(m_live, alerts, m_health);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(!alerts.addRule(kLevelRule));
            window.close();
        }
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir(path).isEmpty());
        QVERIFY(QDir(path).removeRecursively());
    }

    void anAlertIsLoggedMarkedAndSounded()
    {
        LiveAlerts alerts;
        int sounds = 0;
        alerts.setSound([&sounds] { ++sounds; });
        QVERIFY(!alerts.addRule(kLevelRule));
        AnalysisWindow window(m_live, alerts, m_health);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* log = child<QTableWidget>(window, "alertLogTable");

        // Loud for 2 s, then quiet past the 2 s that end it; the sound is off.
        for (int i = 0; i < 90; ++i)
            feed(window, alerts, alertSweep(i, 15, 45));
        QCOMPARE(logLines(*log), (QStringList{"fin | " + kLevelRule + " | canal 40, niveau 25",
                                              "début | " + kLevelRule + " | canal 40, niveau 25"}));
        QCOMPARE(sounds, 0);
        // The log's time tells the date too, for an alert of last night.
        QVERIFY(log->item(1, 0)->toolTip().startsWith(QLatin1String("2026-12-17T14:15:01")));
        // Marked on the waterfall as shown and in the PNG export.
        QVERIFY(holdsAlertMark(window.pictureImage()));
        QVERIFY(holdsAlertMark(child<PictureView>(window, "picture")->picture().toImage()));

        // A log line shows the sweep of its time.
        QTest::mouseClick(log->viewport(), Qt::LeftButton, {},
                          log->visualItemRect(log->item(1, 0)).center());
        const std::optional<qsizetype> cursor =
            child<PictureView>(window, "picture")->picture().cursor();
        QVERIFY(cursor);
        QCOMPARE(m_live.history().at(*cursor).timeMs, sweepTime(15));

        // Sounded at a start, once the user asked for it.
        child<QCheckBox>(window, "alertSound")->setChecked(true);
        for (int i = 90; i < 100; ++i)
            feed(window, alerts, alertSweep(i, 95, 100));
        QCOMPARE(sounds, 1);
        QCOMPARE(log->rowCount(), 3);
        saveShot(window, QStringLiteral("alerts"));
    }

    // An alert is a line of the source list while it reaches into the span: on top while it
    // holds, its cells from what fired; picked, it shows the sweep where it started and marks
    // its channels, and stays selected as another stretch of its rule comes.
    void anAlertIsALineOfTheSourceList()
    {
        LiveAlerts alerts;
        QVERIFY(!alerts.addRule(kLevelRule));
        AnalysisWindow window(m_live, alerts, m_health);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* table = child<QTableWidget>(window, "sourceTable");
        auto* view = child<PictureView>(window, "picture");
        const QString title = QStringLiteral("Alerte : « %1 »").arg(kLevelRule);

        // Channel 40 loud from 14:15:01 on: the alert holds, first of the list.
        for (int i = 0; i < 30; ++i)
            feed(window, alerts, alertSweep(i, 15, 1000));
        QCOMPARE(sourceLines(*table).value(0),
                 title + " | 2.440 | 14:15:01 | en cours |  | 25 | -48,3");
        QVERIFY(!table->item(0, 0)->icon().isNull());
        const QString started = table->item(0, 3)->toolTip();
        QVERIFY2(started.startsWith("2026-12-17T14:15:01.000 début « " + kLevelRule +
                                    " » : canal 40, niveau 25\n"),
                 qPrintable(started));

        // Quiet from sweep 45 on: it ends 2 s after the last loud sweep.
        for (int i = 30; i < 90; ++i)
            feed(window, alerts, alertSweep(i, 15, 45));
        const int ended = rowOf(*table, title);
        QVERIFY(ended >= 0);
        QCOMPARE(sourceLines(*table).value(ended),
                 title + " | 2.440 | 14:15:01 | 14:15:04 |  | 25 | -48,3");
        for (int row = 0; row < table->rowCount(); ++row)
            QCOMPARE(table->item(row, 0)->icon().isNull(), row != ended);

        // Picked: the cursor on the sweep where it started, channel 40 edged on the traces.
        const QRect plot = view->picture().layout().traces;
        const QRect edge(int(channel_axis::xOf(plot, 39.5)), plot.top(), 2, plot.height());
        const auto edged = [view, edge] {
            return pixelsOf(view->grab().toImage(), edge, paint_style::kSourceEdge);
        };
        QCOMPARE(edged(), 0);
        clickRow(*table, ended);
        const std::optional<qsizetype> cursor = view->picture().cursor();
        QVERIFY(cursor);
        QCOMPARE(m_live.history().at(*cursor).timeMs, sweepTime(15));
        QVERIFY(edged() > 0);

        // The rule fires again while the pointer is over the list: the list holds still until
        // it leaves, then the new stretch is on top and the selection stays on the first.
        const QStringList hovered = sourceLines(*table);
        QTest::mouseMove(table->viewport(), table->visualItemRect(table->item(0, 0)).center());
        for (int i = 90; i < 120; ++i)
            feed(window, alerts, alertSweep(i, 100, 1000));
        QCOMPARE(sourceLines(*table), hovered);
        QTest::mouseMove(view, view->rect().center());
        QCOMPARE(sourceLines(*table).value(0),
                 title + " | 2.440 | 14:15:06 | en cours |  | 25 | -48,3");
        const int first = rowOf(*table, title + " | 2.440 | 14:15:01");
        QVERIFY(first > 0);
        const QList<QTableWidgetItem*> selected = table->selectedItems();
        QVERIFY(!selected.isEmpty());
        QCOMPARE(selected.front()->row(), first);
        QVERIFY(edged() > 0);
        saveShot(window, QStringLiteral("alert-lines"));

        // A minute on, the first stretch has left the span and the list; the second ended in it.
        for (int i = 1000; i < 1010; ++i)
            feed(window, alerts, alertSweep(i, 0, 0));
        QCOMPARE(rowOf(*table, title + " | 2.440 | 14:15:01"), -1);
        QCOMPARE(sourceLines(*table).filter(title),
                 QStringList{title + " | 2.440 | 14:15:06 | 14:15:09 |  | 25 | -48,3"});
        QCOMPARE(alerts.log().events().size(), 4); // still in the log
        // Ten minutes take it in again.
        auto* span = child<QComboBox>(window, "span");
        span->setCurrentIndex(span->findData(int(SpanChoice::TenMinutes)));
        QCOMPARE(sourceLines(*table).filter(title).size(), 2);
    }

    void timePassingFiresNoFrames()
    {
        LiveAlerts alerts;
        qint64 now = sweepTime(0);
        alerts.setClock([&now] { return now; });
        QVERIFY(!alerts.addRule(QStringLiteral("no-frames for 1s")));
        // Time is watched from the link's opening: before, the board is silent on purpose.
        now += 5000;
        alerts.setLinkState(true);
        now += 1500;
        QTRY_VERIFY(!alerts.log().events().isEmpty());
        QCOMPARE(alerts.log().events().first().timeMs, sweepTime(0) + 6000);
        alerts.addSweep(alertSweep(100, 0, 0));
        QCOMPARE(alerts.log().events().size(), 2);
        QCOMPARE(alerts.log().events().last().state, AlertEvent::State::End);
    }

    void aRecordingShowsItsOwnAlertsUnnotified()
    {
        const QString path = savedRecording();

        LiveAlerts alerts;
        QVERIFY(!alerts.addRule(kLevelRule));
        QSignalSpy notified(alerts.findChild<DesktopNotifier*>(), &DesktopNotifier::notified);
        AnalysisWindow window(m_live, alerts, m_health);
        window.setFilePrompts(opening(path));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 20; ++i)
            feed(window, alerts, alertSweep(i, 100, 100)); // quiet live

        child<QPushButton>(window, "open")->click();
        QTRY_VERIFY(window.showsRecording());
        auto* log = child<QTableWidget>(window, "alertLogTable");
        QCOMPARE(logLines(*log), (QStringList{"fin | " + kLevelRule + " | canal 40, niveau 25",
                                              "début | " + kLevelRule + " | canal 40, niveau 25"}));
        QVERIFY(holdsAlertMark(window.pictureImage()));
        QVERIFY(alerts.log().events().isEmpty()); // the live alerts are the live ones
        // A rule added while the file is shown is looked for in it too.
        QVERIFY(!alerts.addRule(QStringLiteral("channel 40 level >= 25 for 1s")));
        QCOMPARE(log->rowCount(), 4);
        QVERIFY(logLines(*log).contains(
            QStringLiteral("début | channel 40 level >= 25 for 1s | canal 40, niveau 25")));

        child<QPushButton>(window, "live")->click();
        QCOMPARE(log->rowCount(), 0);
        QVERIFY(!holdsAlertMark(window.pictureImage()));
        // Only the live alert is notified (told as not shown: there is no service here).
        for (int i = 20; i < 30; ++i)
            feed(window, alerts, alertSweep(i, 25, 30));
        QTRY_COMPARE(notified.size(), 1);
        QCOMPARE(log->rowCount(), 1);
    }

    // A recording's alerts are lines of its source list, for the rules as they change: an
    // occupancy's with the band's channels and its highest occupancy; back to the live frames,
    // only the live alerts are.
    void aRecordingListsItsAlerts()
    {
        const QString path = savedRecording();

        LiveAlerts alerts;
        QVERIFY(!alerts.addRule(kLevelRule));
        AnalysisWindow window(m_live, alerts, m_health);
        window.setFilePrompts(opening(path));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* table = child<QTableWidget>(window, "sourceTable");
        const QString alertLine = QStringLiteral("Alerte : ");

        child<QPushButton>(window, "open")->click();
        QTRY_VERIFY(window.showsRecording());
        QCOMPARE(sourceLines(*table).filter(alertLine),
                 QStringList{"Alerte : « " + kLevelRule +
                             " » | 2.440 | 14:15:02 | 14:15:05 |  | 25 | -48,3"});

        const QString occupancyRule = QStringLiteral("wifi-6 occupancy >= 50% for 1s");
        QVERIFY(!alerts.addRule(occupancyRule));
        const int occupancy = rowOf(*table, "Alerte : « " + occupancyRule);
        QVERIFY(occupancy >= 0);
        QCOMPARE(sourceLines(*table).value(occupancy),
                 "Alerte : « " + occupancyRule +
                     " » | 2.427–2.447 | 14:15:02 | 14:15:06 | 100 % | 25 | -48,3");
        clickRow(*table, occupancy);
        const std::optional<qsizetype> cursor =
            child<PictureView>(window, "picture")->picture().cursor();
        QVERIFY(cursor);
        // Where half the sweeps of a second had been loud.
        QCOMPARE(window.shownModel().history().at(*cursor).timeMs, sweepTime(37));

        QTest::mouseMove(child<PictureView>(window, "picture"));
        child<QPushButton>(window, "live")->click();
        QCOMPARE(sourceLines(*table).filter(alertLine), QStringList());
    }
};

QTEST_MAIN(TestWindowAlerts)
#include "tst_window_alerts.moc"
