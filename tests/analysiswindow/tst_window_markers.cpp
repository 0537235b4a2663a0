#include "AnalysisWindow.h"
#include "ChannelAxis.h"
#include "DbmText.h"
#include "LinkHealth.h"
#include "PaintStyle.h"
#include "PictureView.h"
#include "TracePlot.h"
#include "WindowFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// A floor of 4 with three signals: 25 at channel 20, 30 at 60 and 26 at 61 beside it.
Sweep threeSignals(int i)
{
    return sweepOf(QStringLiteral("20=25 60=30 61=26"), sweepTime(i), 4);
}

} // namespace

// Markers in the window: placed by a click on the traces and by "Pic", read in their table and
// on the delta line, following their traces, drawn on the plot and in the PNG export, removed
// one by one or all.
class TestWindowMarkers : public QObject {
    Q_OBJECT

private:
    AnalysisModel m_live;
    LinkHealth m_health;

    static PictureView* view(AnalysisWindow& window)
    {
        return window.findChild<PictureView*>(QStringLiteral("picture"));
    }

    static QTableWidget* table(AnalysisWindow& window)
    {
        return window.findChild<QTableWidget*>(QStringLiteral("markerTable"));
    }

    static QPushButton* button(AnalysisWindow& window, const char* name)
    {
        return window.findChild<QPushButton*>(QLatin1String(name));
    }

    static QStringList row(AnalysisWindow& window, int row)
    {
        QStringList texts;
        for (int column = 0; column < table(window)->columnCount(); ++column) {
            const QTableWidgetItem* item = table(window)->item(row, column);
            texts << (item ? item->text() : QString());
        }
        return texts;
    }

    static QString delta(AnalysisWindow& window)
    {
        return window.findChild<QLabel*>(QStringLiteral("markerDelta"))->text();
    }

    // A click on the traces plot at a channel, at any height.
    static void clickTraces(AnalysisWindow& window, int channel, double height)
    {
        const QRect& plot = view(window)->picture().layout().traces;
        QTest::mouseClick(
            view(window), Qt::LeftButton, {},
            QPoint(int(channel_axis::xOf(plot, channel)), int(trace_plot::yOf(plot, height))));
    }

    static QStringList expectedRow(const QString& name, const QString& trace, int channel,
                                   int level)
    {
        return {name,
                trace,
                QString::number(channel),
                QStringLiteral("2.4%1").arg(channel, 2, 10, QLatin1Char('0')),
                QString::number(2400 + channel),
                QString::number(level),
                texte_dbm(double(level))};
    }

private slots:
    void init()
    {
        useTestSettings();
        m_live.clear();
        m_live.setThreshold(kStartThreshold);
    }

    void placedByClickAndByPic()
    {
        AnalysisWindow window(m_live, m_health);
        feed(m_live, window, 0, 100, threeSignals);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(table(window)->rowCount(), 0);
        QVERIFY(delta(window).startsWith(QStringLiteral("Cliquez")));

        // A click reads the maximum (the trace chosen at first) at its channel, whatever the
        // click's height.
        clickTraces(window, 30, 28);
        QCOMPARE(table(window)->rowCount(), 1);
        QCOMPARE(row(window, 0), expectedRow("M1", "Maximum", 30, 4));

        auto* peak = button(window, "peak");
        QVERIFY(peak->isEnabled());
        peak->click(); // the highest channel
        peak->click(); // 61 is too near 60: the next peak is 20
        QCOMPARE(table(window)->rowCount(), 3);
        QCOMPARE(row(window, 1), expectedRow("M2", "Maximum", 60, 30));
        QCOMPARE(row(window, 2), expectedRow("M3", "Maximum", 20, 25));
        QVERIFY(!peak->isEnabled()); // the floor has no peak left
        QCOMPARE(table(window)->currentRow(), 2);
        QVERIFY2(delta(window).startsWith(QStringLiteral("Δ M3 − M1 : -10 canaux ; -10 MHz ; +")),
                 qPrintable(delta(window)));

        // On another trace: the current frame.
        auto* trace = window.findChild<QComboBox*>(QStringLiteral("markerTrace"));
        trace->setCurrentText(QStringLiteral("Actuel"));
        clickTraces(window, 61, 2);
        QCOMPARE(row(window, 3), expectedRow("M4", "Actuel", 61, 26));
        QVERIFY(!peak->isEnabled()); // four placed
        saveShot(window, QStringLiteral("markers-placed"));

        // Four placed: a click moves the selected marker, M4, onto the chosen trace.
        clickTraces(window, 62, 10);
        QCOMPARE(table(window)->rowCount(), 4);
        QCOMPARE(row(window, 3), expectedRow("M4", "Actuel", 62, 4));

        // Drawn on the plot and in the PNG export.
        const QRect& plot = view(window)->picture().layout().traces;
        const QImage shown = view(window)->grab().toImage();
        QVERIFY(pixelsOf(shown, plot, paint_style::kMarker) > 0);
        QVERIFY(pixelsOf(shown, plot, paint_style::kSelectedMarker) > 0);
        AnalysisPicture exported;
        exported.setSize(kDefaultPictureSize);
        QVERIFY(pixelsOf(window.pictureImage(), exported.layout().traces, paint_style::kMarker) >
                0);
    }

    void markersFollowTheirTracesAndStay()
    {
        AnalysisWindow window(m_live, m_health);
        feed(m_live, window, 0, 50, threeSignals);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* trace = window.findChild<QComboBox*>(QStringLiteral("markerTrace"));
        trace->setCurrentText(QStringLiteral("Actuel"));
        clickTraces(window, 20, 5);
        trace->setCurrentText(QStringLiteral("Maximum"));
        clickTraces(window, 40, 5);
        QCOMPARE(row(window, 0), expectedRow("M1", "Actuel", 20, 25));
        QCOMPARE(row(window, 1), expectedRow("M2", "Maximum", 40, 4));

        // The band changes: the markers keep their channels and read the traces anew.
        feed(m_live, window, 50, 60,
             [](int i) { return sweepOf(QStringLiteral("20=12 40=28"), sweepTime(i), 4); });
        QTRY_COMPARE(row(window, 0), expectedRow("M1", "Actuel", 20, 12));
        QTRY_COMPARE(row(window, 1), expectedRow("M2", "Maximum", 40, 28));
        QVERIFY2(delta(window).startsWith(QStringLiteral("Δ M2 − M1 : +20 canaux ; +20 MHz ; +")),
                 qPrintable(delta(window)));

        // Kept over a change of span, and over a hidden trace, which they still read.
        window.findChild<QComboBox*>(QStringLiteral("span"))->setCurrentIndex(2);
        window.findChild<QCheckBox*>(QStringLiteral("traceCurrent"))->setChecked(false);
        QCOMPARE(table(window)->rowCount(), 2);
        QCOMPARE(row(window, 0), expectedRow("M1", "Actuel", 20, 12));

        // The holds restart: the maximum is read from the sweeps after.
        button(window, "resetHolds")->click();
        QCOMPARE(row(window, 1).at(5), QStringLiteral("-"));
        feed(m_live, window, 60, 61, threeSignals);
        QTRY_COMPARE(row(window, 1), expectedRow("M2", "Maximum", 40, 4));
    }

    // The reading line over the traces reads them anew as they change, the pointer at rest.
    void theReadingOverTheTracesFollowsThem()
    {
        AnalysisWindow window(m_live, m_health);
        feed(m_live, window, 0, 50, threeSignals);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect& plot = view(window)->picture().layout().traces;
        QTest::mouseMove(view(window), plot.center()); // a first move, then the one read
        QTest::mouseMove(view(window), QPoint(int(channel_axis::xOf(plot, 20)), plot.center().y()));
        const auto* reading = window.findChild<QLabel*>(QStringLiteral("reading"));
        const QString before = "Actuel 25 (" + texte_dbm(25.0) + ")";
        QTRY_VERIFY2(reading->text().contains(before), qPrintable(reading->text()));

        feed(m_live, window, 50, 51,
             [](int i) { return sweepOf(QStringLiteral("20=12"), sweepTime(i), 4); });
        const QString after = "Actuel 12 (" + texte_dbm(12.0) + ")";
        QTRY_VERIFY2(reading->text().contains(after), qPrintable(reading->text()));
    }

    void removedOneByOneOrAll()
    {
        AnalysisWindow window(m_live, m_health);
        feed(m_live, window, 0, 50, threeSignals);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const int channel : {10, 20, 30})
            clickTraces(window, channel, 5);
        QCOMPARE(table(window)->rowCount(), 3);

        // The Delete key removes the selected marker, the last placed.
        QTest::keyClick(&window, Qt::Key_Delete);
        QCOMPARE(table(window)->rowCount(), 2);
        QCOMPARE(row(window, 1).at(0), QStringLiteral("M2"));
        // A row picked in the table is the selected one.
        table(window)->setCurrentCell(0, 2);
        QVERIFY(delta(window).startsWith(QStringLiteral("Δ M2 − M1")));
        button(window, "removeMarker")->click();
        QCOMPARE(table(window)->rowCount(), 1);
        QCOMPARE(row(window, 0).at(0), QStringLiteral("M2"));
        QVERIFY(delta(window).startsWith(QStringLiteral("Placez")));

        clickTraces(window, 40, 5); // takes the lowest free number
        QCOMPARE(row(window, 0).at(0), QStringLiteral("M1"));
        button(window, "removeMarkers")->click();
        QCOMPARE(table(window)->rowCount(), 0);
        QVERIFY(!button(window, "removeMarker")->isEnabled());
        QVERIFY(!button(window, "removeMarkers")->isEnabled());
        const QImage shown = view(window)->grab().toImage();
        QCOMPARE(pixelsOf(shown, shown.rect(), paint_style::kMarker), 0);
        QCOMPARE(pixelsOf(shown, shown.rect(), paint_style::kSelectedMarker), 0);
    }
};

QTEST_MAIN(TestWindowMarkers)
#include "tst_window_markers.moc"
