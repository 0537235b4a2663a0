#include "SimulatedBoard.h"

#include "Caption.h"
#include "GraphicButton.h"
#include "MainWindow.h"
#include "NoBuses.h"
#include "ProgramWindow.h"
#include "ShownAnalysisWindow.h"
#include "TestUserSettings.h"
#include "WindowControls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

inline constexpr int kWaitMs = 20000;

// The Wi-Fi channels a network on Wi-Fi 6 (board channels 27 to 47) reaches: Wi-Fi n spans
// channels 5n - 3 to 5n + 17.
bool overlapsWifi6(int wifi)
{
    return 5 * wifi - 3 <= 47 && 5 * wifi + 17 >= 27;
}

// The occupancy in percent that a row of the band table shows ("92,7 %" or "92.7 %"); the
// rows end with their channel: "2.426–2.448 GHz (Wi-Fi 6)".
double occupancyOf(const QTableWidget& table, const QString& band)
{
    const QString ending = QStringLiteral("(%1)").arg(band);
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, 0) && table.item(row, 0)->text().endsWith(ending))
            return table.item(row, 1)->text().section(' ', 0, 0).replace(',', '.').toDouble();
    }
    return -1;
}

// The first row of a table whose first cell starts with this text; -1 when none does.
int rowStartingWith(const QTableWidget& table, const QString& text)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, 0) && table.item(row, 0)->text().startsWith(text))
            return row;
    }
    return -1;
}

} // namespace

// The analysis window in a whole session: the real window, the simulator playing a busy
// Wi-Fi network on channel 6, "Analyse ..." clicked in the status bar.
class TestAnalysisSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void busyWifi6ShowsInEveryView();
    void aRuleTypedInTheWindowFires();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<SimulatedBoard> m_board;
    std::unique_ptr<MainWindow> m_window;
};

void TestAnalysisSession::initTestCase()
{
    useTestSettings();
    withoutSessionBus(); // the alerts fired here notify no one
    QVERIFY(m_folder.isValid());
    m_board = std::make_unique<SimulatedBoard>(
        m_folder.path(), QStringList{"--scene", "wifi6-busy", "--rate", "10"});
    QVERIFY(m_board->waitReady());
    QVERIFY(writeSettingsForBoard(m_folder.path(), m_board->line()));
    m_window = openProgramWindow(m_folder.path());
    QVERIFY(m_window);
}

void TestAnalysisSession::cleanupTestCase()
{
    m_window.reset(); // and the analysis window with it

    m_board.reset();
}

void TestAnalysisSession::busyWifi6ShowsInEveryView()
{
    MainWindow& w = *m_window;
    pressButton(control<GraphicButton>(w, "Command10"), Qt::LeftButton);
    QTest::mouseClick(control<Caption>(w, "Label17"), Qt::LeftButton);

    QTRY_VERIFY(shownAnalysisWindow());
    AnalysisWindow* analysis = shownAnalysisWindow();
    QCOMPARE(analysis->windowTitle(), QString("Morvelandike  -  Analyse"));
    QCOMPARE(analysis->windowModality(), Qt::NonModal);
    QVERIFY(!analysis->isModal());

    // The network's band fills up; the channel advised lies clear of it.
    auto* table = analysis->findChild<QTableWidget*>("occupancyTable");
    QVERIFY(table);
    QTRY_VERIFY_WITH_TIMEOUT(occupancyOf(*table, "Wi-Fi 6") >= 60, kWaitMs);
    QCOMPARE(occupancyOf(*table, "Wi-Fi 1"), 0.0);
    auto* advice = analysis->findChild<QLabel*>("advice");
    QVERIFY2(advice->text().startsWith(QStringLiteral("Conseil : canal ")),
             qPrintable(advice->text()));
    const int wifi = advice->text().section(' ', 3, 3).toInt();
    QVERIFY2(wifi >= 1 && wifi <= 13 && !overlapsWifi6(wifi), qPrintable(advice->text()));

    // The network is one source, told for what it is; the link's health counts what comes.
    auto* sources = analysis->findChild<QTableWidget*>("sourceTable");
    QTRY_VERIFY_WITH_TIMEOUT(sources->rowCount() >= 1, kWaitMs);
    QVERIFY2(sources->item(0, 0)->text().startsWith(QStringLiteral("Réseau Wi-Fi (canal 6)")),
             qPrintable(sources->item(0, 0)->text()));
    auto* counters = analysis->findChild<QLabel*>("healthCounters");
    QVERIFY2(counters->text().contains(QStringLiteral("trames/s")), qPrintable(counters->text()));

    // The waterfall shows the frames, in more than the background's colour.
    const QImage picture = analysis->pictureImage();
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    }
    QVERIFY(colours.size() > 20);

    // The main window keeps working beside it.
    pressButton(control<GraphicButton>(w, "Command2"), Qt::LeftButton);
    QTRY_VERIFY(control<QWidget>(w, "Frame1")->isVisible());
    QVERIFY(analysis->isVisible());
}

void TestAnalysisSession::aRuleTypedInTheWindowFires()
{
    AnalysisWindow* analysis = shownAnalysisWindow();
    QVERIFY(analysis);
    auto* tabs = analysis->findChild<QTabWidget*>("sideTabs");
    QVERIFY(tabs);
    QTabBar* bar = tabs->tabBar();
    int alertsTab = -1;
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == QStringLiteral("Alertes"))
            alertsTab = i;
    }
    QVERIFY(alertsTab >= 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(alertsTab).center());
    QTRY_COMPARE(tabs->currentIndex(), alertsTab);

    const QString rule = QStringLiteral("wifi-6 occupancy >= 30% for 3s");
    auto* text = analysis->findChild<QLineEdit*>("alertRuleText");
    QTest::mouseClick(text, Qt::LeftButton);
    QTest::keyClicks(text, rule);
    QTest::mouseClick(analysis->findChild<QPushButton*>("addRule"), Qt::LeftButton);

    // The busy network fires it: a line of the source list, with its band's frequencies, and
    // a start in the alert log.
    auto* sources = analysis->findChild<QTableWidget*>("sourceTable");
    const QString line = QStringLiteral("Alerte : « %1 »").arg(rule);
    QTRY_VERIFY_WITH_TIMEOUT(rowStartingWith(*sources, line) >= 0, kWaitMs);
    const int row = rowStartingWith(*sources, line);
    QCOMPARE(sources->item(row, 1)->text(), QStringLiteral("2.427–2.447"));
    QCOMPARE(sources->item(row, 3)->text(), QStringLiteral("en cours"));
    auto* log = analysis->findChild<QTableWidget*>("alertLogTable");
    QVERIFY(log->rowCount() >= 1);
    QCOMPARE(log->item(log->rowCount() - 1, 1)->text(), QStringLiteral("début"));
    QCOMPARE(log->item(log->rowCount() - 1, 2)->text(), rule);
}

QTEST_MAIN(TestAnalysisSession)
#include "tst_gui_analysis.moc"
