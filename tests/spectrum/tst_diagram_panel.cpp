/*
 * Drives a real DiagramPanel inside a shown top-level widget and checks what button presses, scan
 * frames and pointer moves do to its mode, capture, picture and captions. init() builds a new
 * Window and temporary folder, and cleanup() destroys them, so no tick, mode or trace carries
 * over. frame() fills the shared SpectrumData and runs the panel's two frame steps; the tests then
 * read the mode and capture from that data and the traces as pixels. Two states must be kept
 * apart: whether Command2 has switched the diagram on, and mode_affichage, which a trigger sets to
 * Off while the diagram stays on.
 */
#include "Caption.h"
#include "Controls.h"
#include "DiagramCanvas.h"
#include "DiagramLayout.h"
#include "DiagramPanel.h"
#include "FindControl.h"
#include "LineControl.h"
#include "TraceRules.h"
#include "Twips.h"
#include "UniformLevels.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// Button codes are bits, so a sum stands for several held buttons: kLeft + kRight is 3, which
// triggerLine() expects to be treated differently from kLeft alone.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;
// y grows downwards, so "above the line" means a smaller y. At scale 190 level 22 lies at 7500 -
// 22 * 190 = 3320 and triggers, while level 21 at 3510 does not.
constexpr float kStartLineY = 3330.0f; // twips: the trigger line before any drag
// traced() computes its rows with this value, so it gives meaningful answers only in tests that
// leave the panel's scale alone.
constexpr int kScale = 190;            // the panel's scale until the window sets another

// Low everywhere except one channel; at scale 190, 31 lies at 1610, well above the start line.
LevelTable peakAt(int channel, int level = 31)
{
    // The other channels lie at 7500 - 3 * 190 = 6930, below the start line, so only the peak can
    // trigger. A peak of level 10 lies at 5600 and does not trigger either.
    LevelTable table = uniform(3);
    table[std::size_t(channel)] = level;
    return table;
}

// The panel placed as the window places it, with the "Diagramme" button's state as the
// window shows it from the panel's signal.
struct Window {
    // The signal is connected once the panel is fully built, so diagramButtonOn keeps its initial
    // false until the first change sent after that.
    explicit Window(const QString& programFolder) : panel(data, programFolder, &top)
    {
        top.resize(900, 700);
        panel.setGeometry(twips::rect(diagram_layout::kPanel));
        QObject::connect(&panel, &DiagramPanel::diagramModeChanged,
                         [this](bool on) { diagramButtonOn = on; });
    }

    // Member order matters: top and data are handed to the panel's constructor, so they must be
    // built before it, and as members are destroyed in reverse order, they also outlive it.
    QWidget top;
    SpectrumData data;
    DiagramPanel panel;
    bool diagramButtonOn = false;
};

} // namespace

// The diagram panel driven as the window drives it: button presses, scan frames, pointer.
class TestDiagramPanel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, but init() and cleanup() around each test and each data
    // row, so rows cannot influence one another.
    void initTestCase();
    void init();
    void cleanup();

    void startsOff();
    void diagramButton_data();
    void diagramButton();
    void rearm_data();
    void rearm();

    void liveFrameIsDrawnWhole();
    void frozenUntilFigeUnticked();
    void triggeredWithoutFigeFollowsBoard();
    void tickingFigeWhileTriggeredFreezes();
    void leftClickFromFrozenGoesLive();
    void offKeepsPictureAndCapture();
    void memoriseAccumulates();
    void fixedElementsStayAboveTraces_data();
    void fixedElementsStayAboveTraces();

    void triggerLine_data();
    void triggerLine();
    void tooltipForEveryButton();
    void tooltipShownAtOnce();
    void maxMinOnlyWhenFrozen_data();
    void maxMinOnlyWhenFrozen();
    void pointerEventsReachTheHandler();
    void heldButtonKeepsThePointer();
    void exportButtonWritesCapture();

private:
    // The three helpers below carry most tests: frame() feeds levels in, traces() takes the
    // picture out, and traced() asks about a single channel's point in it.
    void frame(const LevelTable& levels);
    QImage traces() const;
    bool traced(int channel, const LevelTable& levels) const;
    DiagramPanel& panel() { return m_window->panel; }
    SpectrumData& data() { return m_window->data; }
    DiagramCanvas* picture() const
    {
        return control<DiagramCanvas>(m_window->panel, QStringLiteral("Picture2"));
    }
    QCheckBox* figeBox() const
    {
        return control<QCheckBox>(m_window->panel, QStringLiteral("Check3"));
    }
    QCheckBox* memoriseBox() const
    {
        return control<QCheckBox>(m_window->panel, QStringLiteral("Check4"));
    }
    Caption* label(const QString& name) const { return control<Caption>(m_window->panel, name); }
    LineControl* trigger() const
    {
        return control<LineControl>(m_window->panel, QStringLiteral("curseur_h2"));
    }

    // Declared before the window so that the folder, whose path the panel receives, is also the
    // later of the two to go if cleanup() does not run.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Window> m_window;
};

void TestDiagramPanel::initTestCase()
{
    // The expected tooltips have a decimal point, as in "-55.01 dBm". With the machine's own
    // locale a decimal comma could appear instead.
    QLocale::setDefault(QLocale::c());
}

void TestDiagramPanel::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<Window>(m_folder->path());
    // isVisible() is true only when the parents are shown too, so without this the visibility
    // checks would fail even for a panel that is switched on. The tooltip and mouse tests need an
    // exposed window as well.
    m_window->top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window->top));
}

void TestDiagramPanel::cleanup()
{
    // Released in the reverse order of init(): the window first, then the folder whose path it was
    // given.
    m_window.reset();
    m_folder.reset();
}

// One scan frame as the frame processing runs it: re-arming first, the diagram step last.
void TestDiagramPanel::frame(const LevelTable& levels)
{
    // The levels must be stored before trace_diagramme(), which draws from them. Re-arming comes
    // in between, so a frame that follows a trigger is drawn at once when "Fige" is unticked,
    // instead of being lost.
    data().tab_niveau = levels;
    panel().rearm();
    panel().trace_diagramme();
}

// The traces alone: the picture's drawing surface, its only child, without the fixed
// elements that lie over it.
QImage TestDiagramPanel::traces() const
{
    // The search is limited to direct children and takes no name, so it relies on the surface
    // staying the picture's only direct child widget.
    auto* surface = picture()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QImage image(surface->size(), QImage::Format_RGB32);
    // Empty render flags leave out child widgets and the window background. The image starts with
    // undefined pixels, so comparing whole images relies on the surface painting its entire area.
    // Its device pixel ratio is 1, which keeps pixel positions equal to widget coordinates on any
    // screen.
    surface->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Whether the trace point of a channel at its level in the given frame is drawn.
bool TestDiagramPanel::traced(int channel, const LevelTable& levels) const
{
    // Only the pixel of the point itself is tested. For channel 10 at level 31 that is x = 140 + 9
    // * 137.4375 = 1376.9375 and y = 7500 - 31 * 190 = 1610 twips, each converted to pixels.
    const float x = trace::pointX(channel, trace::step(picture()->widthTwips()));
    const float y = trace::pointY(levels[std::size_t(channel)], kScale);
    return traces().pixelColor(twips::toPx(x), twips::toPx(y)) == Qt::black;
}

void TestDiagramPanel::startsOff()
{
    QVERIFY(!panel().isVisible());
    QCOMPARE(data().mode_affichage, DiagramMode::Off);
    // The captions hold this placeholder until the pointer handler writes to them, which is why
    // later tests read "..." as "not rewritten".
    QCOMPARE(label(QStringLiteral("Label12"))->text(), QStringLiteral("..."));
    QCOMPARE(label(QStringLiteral("info(0)"))->text(), QStringLiteral("..."));
    QCOMPARE(label(QStringLiteral("info(1)"))->text(), QStringLiteral("..."));
    // Both ends are compared here and in the drag test, because the line has to stay horizontal.
    QCOMPARE(trigger()->y1(), kStartLineY);
    QCOMPARE(trigger()->y2(), kStartLineY);
    QCOMPARE(picture()->widthTwips(), 10995.0f);
    QCOMPARE(control<QPushButton>(m_window->panel, QStringLiteral("Command4"))->text(),
             QStringLiteral("Exporter "));
    QVERIFY(!figeBox()->isChecked());
    QVERIFY(!memoriseBox()->isChecked());

    // Before anything is drawn the picture is plain light grey.
    const QImage image = traces();
    QCOMPARE(image.pixelColor(0, 0), colour::toQColor(colour::kLightGrey));
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1),
             colour::toQColor(colour::kLightGrey));
}

void TestDiagramPanel::diagramButton_data()
{
    // Each row lists the presses made from the switched-off state, then the mode, the button state
    // and the visibility expected after the last one.
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("buttonOn");
    QTest::addColumn<bool>("shown");

    QTest::newRow("left") << QList<int>{kLeft} << int(DiagramMode::Live) << true << true;
    QTest::newRow("left then right")
        << QList<int>{kLeft, kRight} << int(DiagramMode::Off) << false << false;
    QTest::newRow("middle while on")
        << QList<int>{kLeft, kMiddle} << int(DiagramMode::Live) << true << true;
    // Together with the row before it, this shows that the middle button changes nothing,
    // whichever state the diagram is in.
    QTest::newRow("middle while off")
        << QList<int>{kMiddle} << int(DiagramMode::Off) << false << false;
    QTest::newRow("left again after right")
        << QList<int>{kLeft, kRight, kLeft} << int(DiagramMode::Live) << true << true;
    QTest::newRow("right twice") << QList<int>{kRight, kRight} << int(DiagramMode::Off) << false
                                 << false;
}

void TestDiagramPanel::diagramButton()
{
    QFETCH(QList<int>, presses);
    QFETCH(int, mode);
    QFETCH(bool, buttonOn);
    QFETCH(bool, shown);

    panel().Command2_MouseDown(kLeft);
    // Level 10 lies at 5600, below the start line, so this frame draws a trace without triggering.
    // The press on kRight that follows gives each row the same start: diagram off, with a trace on
    // the picture.
    frame(peakAt(20, 10));
    const QImage before = traces();
    panel().Command2_MouseDown(kRight);

    for (int button : presses)
        panel().Command2_MouseDown(button);

    QCOMPARE(int(data().mode_affichage), mode);
    QCOMPARE(m_window->diagramButtonOn, buttonOn);
    QCOMPARE(panel().isVisible(), shown);
    QCOMPARE(traces(), before); // the switch never touches the picture
}

void TestDiagramPanel::rearm_data()
{
    // "fige" and "diagramOn" are the two inputs of the decision. Only a switched-on diagram with
    // "Fige" unticked returns to Live.
    QTest::addColumn<bool>("fige");
    QTest::addColumn<bool>("diagramOn");
    QTest::addColumn<int>("mode");

    QTest::newRow("on, Fige unticked") << false << true << int(DiagramMode::Live);
    QTest::newRow("on, Fige ticked") << true << true << int(DiagramMode::Off);
    QTest::newRow("off") << false << false << int(DiagramMode::Off);
}

void TestDiagramPanel::rearm()
{
    QFETCH(bool, fige);
    QFETCH(bool, diagramOn);
    QFETCH(int, mode);

    // The press comes first because a left press itself sets the mode to Live. The next line then
    // overwrites only the mode, leaving the diagram switched on, which is the state a trigger
    // produces.
    panel().Command2_MouseDown(diagramOn ? kLeft : kRight);
    data().mode_affichage = DiagramMode::Off; // as after a trigger
    figeBox()->setChecked(fige);

    panel().rearm();

    QCOMPARE(int(data().mode_affichage), mode);
}

void TestDiagramPanel::liveFrameIsDrawnWhole()
{
    panel().Command2_MouseDown(kLeft);
    // With "Fige" ticked the next frame's rearm() cannot undo the trigger. Here it makes no
    // difference to the drawing, since the left press has already set the mode to Live.
    figeBox()->setChecked(true);
    // The peak at 1610 is the start of the first segment. If drawing stopped at the trigger, the
    // points of the later channels would be missing.
    const LevelTable levels = peakAt(1); // triggers on its very first point

    frame(levels);

    QCOMPARE(data().mode_affichage, DiagramMode::Off);
    // Channel 80's point lies just past the right edge: the last segment runs up to it.
    for (int k = kFirstChannel; k < kLastChannel; ++k)
        QVERIFY2(traced(k, levels), qPrintable(QString::number(k)));
    // Channel 80 lies at 10997.5625 twips, or 733.17 pixels, while a width of 10995 twips gives
    // 733 pixels, numbered 0 to 732. Channels 79 and 80 both have level 3, so the last segment is
    // flat at 6930 and its row can be checked in the last column.
    const QImage image = traces();
    const int flatRow = twips::toPx(trace::pointY(levels[kLastChannel], kScale));
    QCOMPARE(image.pixelColor(image.width() - 1, flatRow), Qt::black);
}

void TestDiagramPanel::frozenUntilFigeUnticked()
{
    panel().Command2_MouseDown(kLeft);
    figeBox()->setChecked(true);
    const LevelTable first = peakAt(10);
    const LevelTable second = peakAt(60);

    // The mode is still Live from the left press, so this frame is drawn, copied to the capture
    // and then stops the diagram.
    frame(first);
    QCOMPARE(data().mode_affichage, DiagramMode::Off);
    QCOMPARE(data().tab_capture, first);
    const QImage frozen = traces();

    // rearm() finds "Fige" ticked and leaves the mode Off, so the tracing step neither draws nor
    // captures.
    frame(second);
    QCOMPARE(traces(), frozen);
    QCOMPARE(data().tab_capture, first);

    // Unticking does not draw by itself: the next frame re-arms, clears the old trace and draws.
    // Its peak at channel 60 triggers again, so the capture is replaced as well.
    figeBox()->setChecked(false);
    frame(second);
    QVERIFY(traced(60, second));
    QVERIFY(!traced(10, first));
    QCOMPARE(data().tab_capture, second);
}

void TestDiagramPanel::triggeredWithoutFigeFollowsBoard()
{
    panel().Command2_MouseDown(kLeft);
    const LevelTable triggering = peakAt(10);
    const LevelTable quiet = uniform(3);

    frame(triggering);
    QCOMPARE(data().mode_affichage, DiagramMode::Off);
    QCOMPARE(data().tab_capture, triggering);

    // rearm() returns the mode to Live before drawing, and the flat trace at 6930 stays below the
    // line, so the mode is still Live after the frame.
    frame(quiet);
    QCOMPARE(data().mode_affichage, DiagramMode::Live);
    QVERIFY(traced(10, quiet));
    QVERIFY(!traced(10, triggering));
    QCOMPARE(data().tab_capture, triggering); // still the latest frame above the line

    const LevelTable later = peakAt(70);
    frame(later);
    QCOMPARE(data().tab_capture, later);
}

void TestDiagramPanel::tickingFigeWhileTriggeredFreezes()
{
    panel().Command2_MouseDown(kLeft);
    frame(peakAt(10));
    const QImage triggered = traces();

    // The tick falls between the trigger and the next frame. rearm() reads the box when that frame
    // arrives, so ticking it this late still holds the triggering trace.
    figeBox()->setChecked(true);
    frame(uniform(5));

    QCOMPARE(data().mode_affichage, DiagramMode::Off);
    QCOMPARE(traces(), triggered);
}

void TestDiagramPanel::leftClickFromFrozenGoesLive()
{
    panel().Command2_MouseDown(kLeft);
    figeBox()->setChecked(true);
    frame(peakAt(10));

    // A left press sets Live directly, without looking at "Fige", so it releases one more drawing
    // even though rearm() would refuse.
    panel().Command2_MouseDown(kLeft);
    QCOMPARE(data().mode_affichage, DiagramMode::Live);
    // Level 5 lies at 6550, below the line, and on another row than the 6930 that channel 40 had
    // before, so a black pixel there proves a new drawing.
    const LevelTable quiet = uniform(5);
    frame(quiet);
    QVERIFY(traced(40, quiet));
}

void TestDiagramPanel::offKeepsPictureAndCapture()
{
    panel().Command2_MouseDown(kLeft);
    const LevelTable triggering = peakAt(10);
    frame(triggering);
    const QImage shown = traces();

    panel().Command2_MouseDown(kRight);
    // "Fige" is unticked here, so the only thing that keeps rearm() from going back to Live is
    // that the diagram is switched off.
    frame(uniform(5));
    QCOMPARE(data().mode_affichage, DiagramMode::Off);
    QCOMPARE(traces(), shown);

    // Showing the panel again must bring back the old trace and capture; only a later frame may
    // replace them.
    panel().Command2_MouseDown(kLeft);
    QVERIFY(panel().isVisible());
    QCOMPARE(traces(), shown);
    QCOMPARE(data().tab_capture, triggering);
}

void TestDiagramPanel::memoriseAccumulates()
{
    panel().Command2_MouseDown(kLeft);
    memoriseBox()->setChecked(true);
    // Levels 5, 12 and 8 lie at 6550, 5220 and 5980. None reaches the line at 3330, so the mode
    // stays Live, and the rows are far enough apart to tell the traces from one another.
    const LevelTable first = uniform(5);
    const LevelTable second = uniform(12);

    frame(first);
    frame(second);
    QVERIFY(traced(30, first));
    QVERIFY(traced(30, second));

    memoriseBox()->setChecked(false);
    QVERIFY(traced(30, first)); // unticking alone clears nothing
    const LevelTable third = uniform(8);
    // The box is read when a frame is drawn, so this first frame after unticking is the one that
    // removes the accumulated traces.
    frame(third);
    QVERIFY(!traced(30, first));
    QVERIFY(!traced(30, second));
    QVERIFY(traced(30, third));
}

void TestDiagramPanel::fixedElementsStayAboveTraces_data()
{
    // A row's trace lies at 7500 - level * scale, and xPixel is the column in which the trace and
    // the fixed element share a pixel.
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("xPixel");
    QTest::addColumn<colour::Code>("fixedColour");

    // Flat traces laid exactly over a fixed element.
    QTest::newRow("base line at 7410") << 90 << 1 << 100 << colour::kDarkGreen;
    // The element here is vertical: 3360 twips are 224 pixels at 15 twips each, and the trace at
    // 7500 - 2 * 150 = 7200 crosses it there.
    QTest::newRow("band edge at 3360") << 150 << 2 << 224 << colour::kMagenta;
    // 7500 - 30 * 139 = 3330 lies exactly on the trigger line. A point on the line does not
    // trigger.
    QTest::newRow("trigger line at 3330") << 139 << 30 << 100 << colour::kLightGreen;
}

void TestDiagramPanel::fixedElementsStayAboveTraces()
{
    QFETCH(int, scale);
    QFETCH(int, level);
    QFETCH(int, xPixel);
    QFETCH(colour::Code, fixedColour);

    panel().Command2_MouseDown(kLeft);
    // The scale has to be set before the frames, because the rows' levels meet the fixed elements
    // only at that scale.
    panel().setScale(scale);
    // In the last row level 35 lies at 2635 and triggers. "Fige" is unticked, so the second frame
    // re-arms and is still drawn.
    frame(uniform(level + 5));
    frame(uniform(level)); // clears the earlier trace first

    DiagramCanvas* picture = this->picture();
    const int yPixel = twips::toPx(trace::pointY(level, scale));
    // The bare surface must be black at this pixel; otherwise the colour check below could pass
    // without any trace lying under the element.
    QCOMPARE(traces().pixelColor(xPixel, yPixel), Qt::black);
    const QImage screen = picture->grab().toImage();
    // The surface's pixels are counted from the picture's origin(), so that offset is added before
    // reading the grab of the whole widget.
    const QPoint onScreen = picture->origin() + QPoint(xPixel, yPixel);
    QCOMPARE(screen.pixelColor(onScreen), colour::toQColor(fixedColour));
    for (int i = 0; i < 3; ++i)
        QVERIFY(label(elementName("lab_canal", i))->isVisible());
}

void TestDiagramPanel::triggerLine_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("lineY");
    QTest::addColumn<QString>("caption");

    // The caption is the whole number of scale steps from 7665 up to the line: (7665 - 5000) / 190
    // = 14.03 gives 14.
    QTest::newRow("left drag") << kLeft << 5000.0f << 5000.0f << "14";
    QTest::newRow("right button leaves it") << kRight << 5000.0f << kStartLineY << "...";
    // The button value is compared as a whole: 3 contains the left bit and still does not move the
    // line.
    QTest::newRow("left and right together") << kLeft + kRight << 5000.0f << kStartLineY << "...";
    QTest::newRow("no button") << 0 << 5000.0f << kStartLineY << "...";
    // A line below 7665 gives a negative number, rounded down: -335 / 190 = -1.76 becomes -2.
    QTest::newRow("beyond the bottom edge") << kLeft << 8000.0f << 8000.0f << "-2";
    QTest::newRow("beyond the top edge") << kLeft << -150.0f << -150.0f << "41";
}

void TestDiagramPanel::triggerLine()
{
    QFETCH(int, button);
    QFETCH(float, y);
    QFETCH(float, lineY);
    QFETCH(QString, caption);
    // The positions are taken before the move, because the label's starting place is not derived
    // from the line: it is the value to compare with when nothing moves.
    const int labelLeft = label(QStringLiteral("Label12"))->x();
    const int labelTop = label(QStringLiteral("Label12"))->y();

    panel().Picture2_MouseMove(button, 0, 700.0f, y);

    QCOMPARE(trigger()->y1(), lineY);
    QCOMPARE(trigger()->y2(), lineY);
    QCOMPARE(label(QStringLiteral("Label12"))->text(), caption);
    QCOMPARE(label(QStringLiteral("Label12"))->x(), labelLeft);
    QCOMPARE(label(QStringLiteral("Label12"))->y(),
             lineY == kStartLineY ? labelTop : twips::toPx(lineY));
}

void TestDiagramPanel::tooltipForEveryButton()
{
    for (int button : {0, kLeft, kRight, kMiddle}) {
        // Emptied in each pass, so that a text left by the previous button cannot satisfy the
        // check.
        picture()->setToolTip(QString());
        panel().Picture2_MouseMove(button, 0, 700.0f, 3330.0f);
        QCOMPARE(picture()->toolTip(), QStringLiteral("2.405 Ghz - canal 1  (-55.01 dBm)"));
    }
}

void TestDiagramPanel::tooltipShownAtOnce()
{
    panel().Command2_MouseDown(kLeft);
    DiagramCanvas* picture = this->picture();
    // An older tooltip is already on screen, so the handler has to replace the displayed text and
    // not merely store a new one for the next hover.
    QToolTip::showText(picture->mapToGlobal(QPoint(50, 50)), QStringLiteral("ancien"), picture);
    QTRY_VERIFY(QToolTip::isVisible());

    panel().Picture2_MouseMove(0, 0, 700.0f, 3330.0f);

    // The check polls because the display may change only after events are processed. The tooltip
    // is global to the application, so it is hidden afterwards and cannot reach the next test.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("2.405 Ghz - canal 1  (-55.01 dBm)"));
    QToolTip::hideText();
}

void TestDiagramPanel::maxMinOnlyWhenFrozen_data()
{
    QTest::addColumn<bool>("fige");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("rewritten");

    // Frozen means both conditions at once: "Fige" ticked and the mode Off. The other two rows
    // each lack one of them.
    QTest::newRow("frozen") << true << int(DiagramMode::Off) << true;
    QTest::newRow("Fige ticked, still live") << true << int(DiagramMode::Live) << false;
    QTest::newRow("triggered without Fige") << false << int(DiagramMode::Off) << false;
}

void TestDiagramPanel::maxMinOnlyWhenFrozen()
{
    QFETCH(bool, fige);
    QFETCH(int, mode);
    QFETCH(bool, rewritten);

    // Channels 6 and 40 share the maximum, and the caption names the lower one, as 2.406. The
    // minimum at channel 12 appears as 2.412.
    LevelTable capture = uniform(10);
    capture[6] = 25;
    capture[40] = 25;
    capture[12] = 1;
    data().tab_capture = capture;
    data().mode_affichage = DiagramMode(mode);
    figeBox()->setChecked(fige);

    panel().Picture2_MouseMove(0, 0, 700.0f, 3330.0f);

    QCOMPARE(label(QStringLiteral("info(0)"))->text(),
             rewritten ? QStringLiteral("Max:25 - 2.406Ghz") : QStringLiteral("..."));
    QCOMPARE(label(QStringLiteral("info(1)"))->text(),
             rewritten ? QStringLiteral("Min:01 - 2.412Ghz") : QStringLiteral("..."));
}

void TestDiagramPanel::pointerEventsReachTheHandler()
{
    panel().Command2_MouseDown(kLeft);
    DiagramCanvas* picture = this->picture();
    const QPoint inside = picture->origin() + QPoint(40, 100); // 600, 1500 twips

    // A move has no button that caused it, so that argument is NoButton in both events. The held
    // buttons come next, and they alone tell the hover from the drag.
    QMouseEvent hover(QEvent::MouseMove, inside, picture->mapToGlobal(inside), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &hover);
    QCOMPARE(trigger()->y1(), kStartLineY);
    // 600 / 137.4375 = 4.37 puts the pointer in column 4, hence 2.404. The dBm part is left out of
    // the comparison.
    QVERIFY(picture->toolTip().startsWith(QStringLiteral("2.404 Ghz - canal 1  (")));

    QMouseEvent drag(QEvent::MouseMove, inside, picture->mapToGlobal(inside), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &drag);
    QCOMPARE(trigger()->y1(), 1500.0f);
    // (7665 - 1500) / 190 = 32.4, shown as 32.
    QCOMPARE(label(QStringLiteral("Label12"))->text(), QStringLiteral("32"));
}

void TestDiagramPanel::heldButtonKeepsThePointer()
{
    panel().Command2_MouseDown(kLeft);
    DiagramCanvas* picture = this->picture();
    const QPoint inside = picture->origin() + QPoint(40, 100);
    const QPoint above(inside.x(), -20); // over the panel, above the picture

    QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseMove(picture, above);
    // The position is relative to the picture's origin, not to its widget corner, so the expected
    // line is even further up than the 20 pixels. The check polls because the move may be
    // delivered later.
    QTRY_COMPARE(trigger()->y1(), twips::fromPx(above.y() - picture->origin().y()));
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, above);

    QVERIFY(trigger()->y1() < 0.0f);
    QVERIFY(label(QStringLiteral("Label12"))->y() < 0);
}

void TestDiagramPanel::exportButtonWritesCapture()
{
    panel().Command2_MouseDown(kLeft);
    const LevelTable triggering = peakAt(10);
    // The peak triggers, which fills tab_capture, the table that the written file is compared
    // with.
    frame(triggering);

    QString askedFolder;
    const QString target = m_folder->filePath(QStringLiteral("capture.csv"));
    capture_export::Prompts prompts;
    // The prompts replace the real dialogs, which would block the test waiting for an answer. They
    // capture locals by reference, so the export must run before this function returns, as the
    // click below does.
    prompts.askFileName = [&](const QString& folder, const QString&) {
        askedFolder = folder;
        return target;
    };
    prompts.askYesNo = [](const QString&) { return true; };
    prompts.showError = [](const QString& message) { QFAIL(qPrintable(message)); };
    panel().setExportPrompts(prompts);

    QTest::mouseClick(control<QPushButton>(m_window->panel, QStringLiteral("Command4")),
                      Qt::LeftButton);

    // The folder given to the panel when it was built is the one in which the file question
    // starts.
    QCOMPARE(askedFolder, m_folder->path());
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), capture_export::captureCsv(triggering));
}

// Widgets need a QApplication, which this macro creates. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDiagramPanel)
#include "tst_diagram_panel.moc"
