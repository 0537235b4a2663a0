/*
 * Builds a real MainWindow on a temporary folder for each test, drives its controls with simulated
 * clicks or direct handler calls, and reads the outcome from the controls that should react.
 * QtTest runs init() and cleanup() around each test function and each data row, so no button state
 * or scale carries over from one to the next.
 */
#include "BarDisplay.h"
#include "Caption.h"
#include "Colours.h"
#include "GraphicButton.h"
#include "HintClock.h"
#include "MainWindow.h"
#include "WindowControls.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

// The window's one place of wiring, seen from the controls: each mode button shows the state
// its part reports, the clock and the hint follow Timer1, the scale bar reaches the bars.
class TestWindowWiring : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void modeButtonsShowTheirStates_data();
    void modeButtonsShowTheirStates();
    void clockAndHintFollowTimer1();
    void scaleBarReachesTheBars();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<MainWindow> m_window;
};

void TestWindowWiring::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_window = std::make_unique<MainWindow>(m_folder->path());
    // Replaces the end-of-program hook with an empty function before Form_Load(), so that calling
    // it does nothing in this process.
    m_window->setEndProgram([] {});
    m_window->Form_Load();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestWindowWiring::cleanup()
{
    // The window goes first: it was given the folder's path, and QTemporaryDir deletes the
    // directory when it is destroyed.
    m_window.reset();
    m_folder.reset();
}

void TestWindowWiring::modeButtonsShowTheirStates_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::MouseButton>("press");
    QTest::addColumn<quint32>("colour");
    // Copied into quint32 because a value streamed into a row must have exactly its column's type;
    // kBusy is wrapped below for the same reason.
    const quint32 on = button_state::kOn;
    const quint32 idle = button_state::kIdle;
    QTest::newRow("Connexion, left") << "Command10" << Qt::LeftButton << on;
    QTest::newRow("Connexion, right") << "Command10" << Qt::RightButton << idle;
    QTest::newRow("Diagramme, left") << "Command2" << Qt::LeftButton << on;
    QTest::newRow("Diagramme, right") << "Command2" << Qt::RightButton << idle;
    QTest::newRow("Communication, left") << "Command9" << Qt::LeftButton << on;
    QTest::newRow("Communication, right") << "Command9" << Qt::RightButton << idle;
    QTest::newRow("Mémorisation, first click")
        << "Command7" << Qt::LeftButton << quint32(button_state::kBusy);
    // This row gets no left click beforehand, so it shows that a middle click leaves an idle
    // button idle, not that it switches one off.
    QTest::newRow("middle button on Connexion") << "Command10" << Qt::MiddleButton << idle;
}

void TestWindowWiring::modeButtonsShowTheirStates()
{
    QFETCH(QString, button);
    QFETCH(Qt::MouseButton, press);
    QFETCH(quint32, colour);
    // A left press first, so that a right press has something to switch off.
    auto* target = findControl<GraphicButton>(m_window.get(), button);
    if (press == Qt::RightButton)
        QTest::mouseClick(target, Qt::LeftButton);
    QTest::mouseClick(target, press);
    QCOMPARE(target->backColor(), colour::Code(colour));
}

void TestWindowWiring::clockAndHintFollowTimer1()
{
    auto* hintClock = m_window->findChild<HintClock*>();
    auto* clock = control<Caption>(*m_window, "Label14");
    auto* hint = element<QWidget>(*m_window, "Label2", 2);
    QCOMPARE(clock->text(), QString("....."));
    // The timer handler is called directly, so the test steps through ticks without waiting for
    // them.
    hintClock->Timer1_Timer();
    QVERIFY(QRegularExpression("\\d").match(clock->text()).hasMatch());
    // isHidden() reads the widget's own flag, whereas isVisible() would stay false under a hidden
    // parent. That lets the blink be followed here: hidden after the first tick, not hidden after
    // the second.
    QVERIFY(hint->isHidden()); // behind the hidden panel, and blinking on
    hintClock->Timer1_Timer();
    QVERIFY(!hint->isHidden());
}

void TestWindowWiring::scaleBarReachesTheBars()
{
    // setValue() emits its signal at once when the value differs, so the caption is compared
    // without waiting for the event loop.
    control<QScrollBar>(*m_window, "HScroll1")->setValue(100);
    QCOMPARE(control<Caption>(*m_window, "Eche")->text(), QString("echelle 100"));
    // Line N°1's caption takes the new scale at its next move.
    findControl<BarDisplay>(m_window.get(), QStringLiteral("Picture1"))
        ->Picture1_MouseMove(1, 0, 5000, 5000);
    QCOMPARE(control<Caption>(*m_window, "curseur_max")->text(), QString("34"));
}

QTEST_MAIN(TestWindowWiring)
#include "tst_window_wiring.moc"
