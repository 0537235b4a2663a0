#include "SimulatedBoard.h"

#include "Caption.h"
#include "ChannelAxis.h"
#include "GraphicButton.h"
#include "MainWindow.h"
#include "PaintStyle.h"
#include "PictureView.h"
#include "ProgramWindow.h"
#include "ShownAnalysisWindow.h"
#include "TestUserSettings.h"
#include "WindowControls.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The history reaches that far back, with room for a loaded machine.
inline constexpr int kWaitMs = 120000;

// The share of the waterfall's height that shows frames, read from the window's own picture.
double filledShare(AnalysisWindow& analysis)
{
    auto* view = analysis.findChild<PictureView*>(QStringLiteral("picture"));
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect& waterfall = view->picture().layout().waterfall;
    const int x = channel_axis::pixelOf(waterfall, 40);
    int filled = 0;
    for (int y = waterfall.top(); y <= waterfall.bottom(); ++y)
        filled += (image.pixel(x, y) | 0xFF000000) != paint_style::kNoLevel;
    return double(filled) / waterfall.height();
}

qint64 historyLengthMs(const AnalysisWindow& analysis)
{
    const SweepHistory& history = analysis.shownModel().history();
    return history.isEmpty() ? 0 : history.newest().timeMs - history.at(0).timeMs;
}

} // namespace

// The span is time at the board's own pace: at 5 frames/s, a minute's waterfall is half full
// after half a minute and full after a little more than a minute.
class TestAnalysisSpan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aMinuteFillsInAMinuteAtFiveFramesASecond();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<SimulatedBoard> m_board;
    std::unique_ptr<MainWindow> m_window;
};

void TestAnalysisSpan::initTestCase()
{
    useTestSettings();
    QVERIFY(m_folder.isValid());
    m_board = std::make_unique<SimulatedBoard>(m_folder.path(), QStringList{"--rate", "5"});
    QVERIFY(m_board->waitReady());
    QVERIFY(writeSettingsForBoard(m_folder.path(), m_board->line()));
    m_window = openProgramWindow(m_folder.path());
    QVERIFY(m_window);
}

void TestAnalysisSpan::cleanupTestCase()
{
    m_window.reset(); // and the analysis window with it
    m_board.reset();
}

void TestAnalysisSpan::aMinuteFillsInAMinuteAtFiveFramesASecond()
{
    MainWindow& w = *m_window;
    pressButton(control<GraphicButton>(w, "Command10"), Qt::LeftButton);
    QTest::mouseClick(control<Caption>(w, "Label17"), Qt::LeftButton);
    QTRY_VERIFY(shownAnalysisWindow());
    AnalysisWindow& analysis = *shownAnalysisWindow();
    analysis.findChild<QComboBox*>(QStringLiteral("span"))->setCurrentIndex(0); // 1 min

    QTRY_VERIFY_WITH_TIMEOUT(historyLengthMs(analysis) >= 30000, kWaitMs);
    const double half = filledShare(analysis);
    QVERIFY2(half > 0.4 && half < 0.65, qPrintable(QString::number(half)));

    QTRY_VERIFY_WITH_TIMEOUT(historyLengthMs(analysis) >= 65000, kWaitMs);
    const double whole = filledShare(analysis);
    QVERIFY2(whole > 0.97, qPrintable(QString::number(whole)));
}

QTEST_MAIN(TestAnalysisSpan)
#include "tst_gui_analysis_span.moc"
