/*
 * Tests a display of 80 level bars with a row of LEDs, a dotted grid and two movable threshold
 * lines. Frames of text go through ScanFrameProcessor into a level table shared with the display,
 * and from there to the bars; mouse events and direct calls move the lines and change the scale.
 * Results are read back as control properties, as counted paint events and as pixels grabbed from
 * the screen. Changed bars are painted at once, but LEDs and bars left as blocks wait for the
 * event loop, so pixel tests expose the window first and then poll for those parts.
 */
#include "BarControl.h"
#include "BarDisplay.h"
#include "Caption.h"
#include "Controls.h"
#include "FindControl.h"
#include "LineControl.h"
#include "ScanFrameProcessor.h"
#include "ShapeControl.h"
#include "Twips.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <iterator>
#include <map>
#include <memory>

using namespace bars;

namespace {

// Upper limit for one step of the recording test. A step that matches ends its wait early, so the
// full time is spent only on a step that differs.
inline constexpr int kWaitMs = 5000;

// The display at its place in a window, set up as start-up leaves it: bars created, scale
// 190, lines N°1 at 5000 and N°2 at 7000.
struct Window {
    // Owns the display, and through it the panel and the controls: Qt deletes children with their
    // parent, so the raw pointers in this struct are never deleted by hand.
    QWidget top;
    QWidget* panel = nullptr; // stands for a panel the window lays over the display
    LevelTable tab_niveau{};
    // Members are initialised in the order they are declared, so top and tab_niveau must stay
    // above this one, which is built from both.
    BarDisplay* display = new BarDisplay(tab_niveau, &top);

    Window()
    {
        display->setGeometry(twips::rect(90, 1680, 12885, 8325));
        // Created before the bars on purpose: Qt stacks a later child above its earlier siblings,
        // so the layer test can tell whether cree_barres really puts the bars under the panel.
        panel = new QWidget(display);
        // A child hidden explicitly stays hidden when its window is shown, so the panel does not
        // cover the pixels that the screen tests read.
        panel->hide();
        display->cree_barres();
        // Button 1 places line N°1 and button 2 line N°2. At scale 190 they stand for levels (8400
        // - 5000) / 190 = 17 and (8400 - 7000) / 190 = 7, rounded down; many expected values below
        // rest on these two positions.
        display->Picture1_MouseMove(1, 0, 5000, 5000);
        display->Picture1_MouseMove(2, 0, 7000, 7000);
        top.resize(twips::rect(0, 0, 13065, 10515).size());
    }

    // Pixel point inside the display for a position in twips of its drawing area.
    QPoint at(float x, float y) const { return display->inner(x, y, 1, 1).topLeft(); }

    // Index 0 is the hidden template; the channels are 1 to 80.
    BarControl* signet(int k) const
    {
        return findControl<BarControl>(display, elementName("signet", k));
    }
    // LEDs are numbered one lower than the bars they belong to: bar k lights LED k - 1.
    ShapeControl* led(int j) const
    {
        return findControl<ShapeControl>(display, elementName("led", j));
    }
    LineControl* line(const QString& name) const { return findControl<LineControl>(display, name); }
    Caption* caption(const QString& name) const { return findControl<Caption>(display, name); }
};

// Counts the paint events of a widget and everything inside it.
class PaintCounter : public QObject {
public:
    // Installed on the application, the filter sees the events of the whole widget tree without
    // being added to each bar. It is removed in the destructor, before the counter goes away.
    explicit PaintCounter(QWidget* root) : m_root(root) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    std::map<const QObject*, int> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget &&
            (widget == m_root || m_root->isAncestorOf(widget)))
            ++paints[watched];
        // False lets the event travel on to its widget; true would swallow the paint that is being
        // counted.
        return false;
    }

private:
    QWidget* m_root;
};

// The dots of a dotted line, every other pixel from its start, in the display's pixels.
QVector<QPoint> dotsOf(const LineControl* line, QPoint origin)
{
    // Both ends are converted to pixels before stepping, so the dots keep an exact two pixel
    // rhythm instead of gathering rounding errors in twips.
    const QPoint from = QPoint(twips::toPx(line->x1()), twips::toPx(line->y1())) + origin;
    const QPoint to = QPoint(twips::toPx(line->x2()), twips::toPx(line->y2())) + origin;
    // Lines are taken to be either horizontal or vertical; one that is not horizontal is walked
    // downwards.
    const QPoint step = from.y() == to.y() ? QPoint(2, 0) : QPoint(0, 2);
    QVector<QPoint> dots;
    // The end point is included. A column from 870 to 8070 twips, at 15 twips a pixel, runs from
    // pixel 58 to 538 and gets 241 dots. A line whose end lies before its start gives none.
    for (QPoint dot = from; dot.x() <= to.x() && dot.y() <= to.y(); dot += step)
        dots << dot;
    return dots;
}

// How the bar area must look, as the grid and line widgets stacked under and over the bars
// would show it: background, grid, bars, then line N°2 and line N°1 over them.
QImage expectedBarArea(const Window& w)
{
    const BarDisplay& d = *w.display;
    QImage image(d.size(), QImage::Format_RGB32);
    image.fill(d.palette().color(d.backgroundRole()));
    auto drawDots = [&](const LineControl* line) {
        for (QPoint dot : dotsOf(line, d.origin())) {
            // Grid lines may leave the image: row 80 lies at 7860 - 100 * 80 = -140 twips, above
            // the top of the drawing area, and line N°1 can be dragged there too.
            if (image.rect().contains(dot))
                image.setPixelColor(dot, colour::toQColor(line->lineColour()));
        }
    };
    for (int j = 0; j <= 80; ++j) {
        drawDots(w.line(elementName("ligne_v", j)));
        drawDots(w.line(elementName("ligne_h", j)));
    }
    QPainter painter(&image);
    // The bars go on after the grid because they cover it. Bar 0 is left out, being hidden.
    // barPixels is already in display coordinates, so no origin is added here, unlike for the
    // dots.
    for (int k = 1; k <= 80; ++k)
        painter.fillRect(w.signet(k)->barPixels(), colour::toQColor(w.signet(k)->colour()));
    // Ended before drawDots writes to the image directly again.
    painter.end();
    // The order settles which line wins where both have the same height: line N°1 is drawn last
    // and stays visible.
    drawDots(w.line(QStringLiteral("bruit")));
    drawDots(w.line(QStringLiteral("curseur")));
    return image;
}

// What the window shows of the LED row and of the bar area, from the screen: the LED row
// over the bar area, without the captions beside them.
QImage shownLedsAndBars(const Window& w)
{
    const BarDisplay& d = *w.display;
    const QImage screen =
        w.top.screen()->grabWindow(w.top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // The first and the last LED span the whole row, including LED 80, which is never lit.
    const QRect leds = w.led(0)->geometry().united(w.led(80)->geometry());
    // A QRect made from two points includes both of them, hence the - 1: the row at kBarBottom
    // itself is left out.
    const QRect bars(
        d.inner(0, kLedTop + kLedSize, 1, 1).topLeft(),
        QPoint(d.inner(kLineRight, 0, 1, 1).left(), d.inner(0, kBarBottom, 1, 1).top() - 1));
    QImage sheet(qMax(leds.width(), bars.width()), leds.height() + bars.height(),
                 QImage::Format_RGB32);
    // The two parts may differ in width, so the remainder needs a fixed colour for sheets to
    // compare equal.
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.drawImage(QPoint(0, 0), screen, leds.translated(d.mapTo(&w.top, QPoint())));
    painter.drawImage(QPoint(0, leds.height()), screen, bars.translated(d.mapTo(&w.top, QPoint())));
    return sheet;
}

// Whether what the screen shows is the whole window as it would be painted afresh.
bool screenShowsAFreshPaint(Window& w)
{
    auto asRgb = [](const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); };
    // grab paints the window anew into a pixmap, while grabWindow reads what is on the screen. A
    // piece that was changed but not yet repainted makes the two differ. Converting both to one
    // format keeps the comparison to colours alone.
    return asRgb(w.top.screen()->grabWindow(w.top.winId()).toImage()) ==
           asRgb(w.top.grab().toImage());
}

// Levels that differ from channel to channel and from frame to frame, some above line N°1.
QByteArray frameOfLevels(int first, int count, int seed)
{
    QByteArray frame = "nbr:" + QByteArray::number(first) + '-' + QByteArray::number(count);
    // The number after the dash is one less than the number of bars reached, so the loop includes
    // first + count. For first 10, count 5 and seed 13 the fields start with (130 + 6) % 32 = 08
    // and (143 + 6) % 32 = 21, six in total.
    for (int k = first; k <= first + count; ++k)
        frame += ';' + QByteArray::number((k * seed + seed / 2) % 32).rightJustified(2, '0');
    return frame + "\r\n";
}

// Delivers a move straight to one widget, bypassing the window system's choice of target and mouse
// capture. A move is caused by no button, so the buttons held go only into the last button
// argument.
void sendMove(QWidget* widget, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                     Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Gives the same level to count + 1 bars: a count of 0 with "05" at bar 10 makes "nbr:10-0;05",
// which reaches that bar alone.
QByteArray frameOf(int first, int count, const char* field)
{
    return "nbr:" + QByteArray::number(first) + '-' + QByteArray::number(count) +
           QByteArray(";").append(field).repeated(count + 1) + "\r\n";
}

} // namespace

class tst_bar_display : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createsBarsLedsAndGrid();
    void layersKeepPanelsOnTop();
    void updatesBarAndLed_data();
    void updatesBarAndLed();
    void paintsBarAtOnce();
    void tickPaintsEachPartOnce();
    void screenFollowsFrames();
    void framesLookAsRecorded_data();
    void framesLookAsRecorded();
    void showsGridAndThresholdLines();
    void ledsStayLitUnderMemorisation();
    void lastLedNeverLit();
    void resetKeepsTopsAndColours();
    void partialFrameLeavesOtherBars();
    void startUpPlacementsTellTheThreshold();
    void thresholdLinesFollowButtons_data();
    void thresholdLinesFollowButtons();
    void realMouseMovesLines_data();
    void realMouseMovesLines();
    void dragFromPressPoint_data();
    void dragFromPressPoint();
    void scaleChangesCaptionOnly();
    void barTooltip_data();
    void barTooltip();
    void barTooltipFromPointer();
    void openTooltipFollowsLevel();
    void tooltipOnlyOverTheBar();

private:
    // Filled by init and emptied by cleanup, so it is null outside a running test.
    std::unique_ptr<Window> m_window;
};

// Runs once, before the first window is built.
void tst_bar_display::initTestCase()
{
    QLocale::setDefault(QLocale::c()); // dBm texts with a decimal point
}

// Qt Test calls this before each test function and again before each data row, so lines, scale and
// memorisation start from the same state every time.
void tst_bar_display::init()
{
    m_window = std::make_unique<Window>();
}

void tst_bar_display::cleanup()
{
    // Takes the window off the screen before the next row shows its own, whose pixels may be read
    // back.
    m_window.reset();
}

void tst_bar_display::createsBarsLedsAndGrid()
{
    const Window& w = *m_window;
    BarDisplay& d = *w.display;
    // The window is not shown in this test, so isVisible would be false for everything;
    // isVisibleTo asks whether the bar would appear once the display does.
    QVERIFY(!w.signet(0)->isVisibleTo(&d));
    QCOMPARE(w.led(0)->fillColor(), colour::kWindowBackground);
    for (int i = 1; i <= 80; ++i) {
        const BarControl* bar = w.signet(i);
        // 7 x 13 pixels on one bottom row.
        QCOMPARE(bar->barPixels(), d.inner(60 + 150 * i, 8040, 105, 195));
        QCOMPARE(bar->top(), 8040.0f);
        QCOMPARE(bar->barHeight(), 195.0f);
        QCOMPARE(bar->colour(), colour::kBlue);
        QVERIFY(bar->isVisibleTo(&d));
        // LED i starts at 210 + 150 * i, which is the left edge of bar i + 1: LED 11 and bar 12
        // both start at 1860. This is where the shift by one between bars and LEDs comes from.
        QCOMPARE(w.led(i)->geometry(), d.inner(210 + 150 * i, 990, 105, 105));
        QCOMPARE(w.led(i)->fillColor(), colour::kButtonFace);
        const LineControl* column = w.line(elementName("ligne_v", i));
        // The column lies 90 twips, or 6 pixels, right of bar i's left edge, so it runs through
        // the last of the bar's 7 pixel columns and is hidden wherever the bar is drawn.
        QCOMPARE(column->x1(), 150.0f + 150.0f * float(i));
        QCOMPARE(column->x2(), column->x1());
        QCOMPARE(column->y1(), 870.0f);
        QCOMPARE(column->y2(), 8070.0f);
        QCOMPARE(column->lineColour(), colour::kButtonShadow);
        const LineControl* row = w.line(elementName("ligne_h", i));
        QCOMPARE(row->y1(), 7860.0f - 100.0f * float(i));
        QCOMPARE(row->y2(), row->y1());
        QCOMPARE(row->x1(), 120.0f);
        QCOMPARE(row->x2(), 12150.0f);
    }

    const int children = d.children().size();
    // A second call must leave the display as it is; adding a second set of controls would make
    // lookups by name ambiguous.
    d.cree_barres();
    QCOMPARE(d.children().size(), children);

    // The banner is the window's to give.
    QLabel* banner = findControl<QLabel>(&d, QStringLiteral("Image1"));
    QVERIFY(banner->pixmap().isNull());
    QPixmap picture(798, 61);
    picture.fill(Qt::darkCyan);
    d.setBanner(picture);
    QCOMPARE(banner->pixmap().toImage(), picture.toImage());
}

void tst_bar_display::layersKeepPanelsOnTop()
{
    const Window& w = *m_window;
    BarDisplay& d = *w.display;
    // Qt keeps the children of a widget in stacking order, so a higher index means nearer to the
    // viewer.
    const QObjectList& order = d.children(); // bottom to top
    // The place of the display's child that holds the item.
    auto layer = [&](const QWidget* item) {
        // Climbs to the direct child of the display, as an item may sit inside another widget. The
        // item must be somewhere inside the display, otherwise the climb runs past the top window
        // to null.
        while (item->parentWidget() != &d)
            item = item->parentWidget();
        return order.indexOf(item);
    };
    const int panel = layer(w.panel);
    const int banner = layer(findControl<QLabel>(&d, QStringLiteral("Image1")));
    const int bruit = layer(w.line(QStringLiteral("bruit")));
    const int curseur = layer(w.line(QStringLiteral("curseur")));
    for (int i = 0; i <= 80; ++i) {
        // The grid and the LEDs are the display's own drawing, under every one of its children.
        for (const QWidget* drawn : {static_cast<QWidget*>(w.line(elementName("ligne_v", i))),
                                     static_cast<QWidget*>(w.line(elementName("ligne_h", i))),
                                     static_cast<QWidget*>(w.led(i))})
            QVERIFY(!drawn->isVisibleTo(&d));
        QVERIFY(bruit < layer(w.signet(i))); // each bar draws the lines over itself
        QVERIFY(curseur < layer(w.signet(i)));
        QVERIFY(layer(w.signet(i)) < panel);
    }
    QVERIFY(banner < bruit); // lines dragged to the top stay over the banner
    QVERIFY(bruit < curseur);
    QVERIFY(layer(w.caption(QStringLiteral("curseur_max"))) < panel);
}

void tst_bar_display::updatesBarAndLed_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("noiseFloorOn");
    QTest::addColumn<float>("height");
    QTest::addColumn<bool>("red");
    QTest::newRow("31: red") << 31 << false << 5890.0f << true;
    // Height is level times 190, and a bar turns red when it exceeds 8040 - 5000 = 3040, the
    // height of line N°1. Level 16 gives exactly 3040 and stays blue; level 17 gives 3230 and
    // turns red.
    QTest::newRow("16: blue") << 16 << false << 3040.0f << false;
    QTest::newRow("17: red") << 17 << false << 3230.0f << true;
    // Line N°2 at 7000 sets the noise limit at 8040 - 7000 = 1040. Level 5 would give 950 and is
    // flattened to the resting 195; level 6 gives 1140 and keeps its height.
    QTest::newRow("5 flattened as noise") << 5 << true << 195.0f << false;
    QTest::newRow("6 above the noise") << 6 << true << 1140.0f << false;
    QTest::newRow("5 kept without the noise floor") << 5 << false << 950.0f << false;
    QTest::newRow("negative: minimum height") << -3 << false << 195.0f << false;
}

void tst_bar_display::updatesBarAndLed()
{
    QFETCH(int, level);
    QFETCH(bool, noiseFloorOn);
    QFETCH(float, height);
    QFETCH(bool, red);
    const Window& w = *m_window;
    BarDisplay& d = *w.display;
    d.setNoiseFloorOn(noiseFloorOn);
    // Starts from a dark LED row, so a red LED afterwards can only come from the call below.
    d.efface_leds();
    d.maj_barre(12, level);

    const BarControl* bar = w.signet(12);
    QCOMPARE(bar->barHeight(), height);
    // The bottom edge stays fixed at 8040 + 195 = 8235 while the top moves: a height of 5890 puts
    // the top at 2345.
    QCOMPARE(bar->top(), 8040.0f - height + 195.0f);
    QCOMPARE(bar->colour(), red ? colour::kRed : colour::kBlue);
    QCOMPARE(bar->barPixels().bottom(), w.signet(1)->barPixels().bottom());
    QCOMPARE(bar->barPixels().top(), w.at(0, bar->top()).y());
    // Bar 12 lights LED 11; LED 12, which belongs to bar 13, must stay dark.
    QCOMPARE(w.led(11)->fillColor(), red ? colour::kRed : colour::kButtonFace);
    QCOMPARE(w.led(12)->fillColor(), colour::kButtonFace);
}

// The bar alone is painted, at once: not its LED, nor the threshold lines it now crosses.
void tst_bar_display::paintsBarAtOnce()
{
    const Window& w = *m_window;
    m_window->top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window->top));
    BarDisplay& d = *w.display;
    const BarControl* bar = w.signet(30);
    PaintCounter counter(&d);
    d.maj_barre(30, 31);
    const std::map<const QObject*, int> paintedAtOnce{{bar, 1}};
    // The whole map has to be compared before the next line, because reading paints[&d] there
    // inserts an entry of 0 for a display that was not painted yet.
    QCOMPARE(counter.paints, paintedAtOnce); // no event loop ran in between
    QTRY_COMPARE(counter.paints[&d], 1);     // the lit LED, by the display once events run
    QCOMPARE(counter.paints[bar], 1);
}

// A receive tick whose frame reaches every bar and changes half of them and their LEDs: each
// bar that changed is painted once, at once, and the LED row in one paint of the display once
// events run; nothing else.
void tst_bar_display::tickPaintsEachPartOnce()
{
    Window& window = *m_window;
    BarDisplay& d = *window.display;
    window.top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.top));
    ScanFrameProcessor frames(window.tab_niveau, d);
    // Brings every bar to 31 and red with its LED lit, so that the next frame changes a known half
    // of them.
    frames.traite_trame(frameOf(1, 80, "31"));
    QTRY_VERIFY(screenShowsAFreshPaint(window)); // everything asked for is painted

    QByteArray alternating = "nbr:1-80";
    // Odd bars get 31 again and even bars drop to 02. Only the even ones should need painting,
    // although the LED row is cleared and the odd LEDs are lit anew in the same tick.
    for (int k = 1; k <= 80; ++k)
        alternating += k % 2 ? ";31" : ";02";
    PaintCounter counter(&d);
    d.efface_leds();
    frames.traite_trame(alternating + "\r\n");
    QTRY_COMPARE(counter.paints[&d], 1);
    // The wait above ends at the first paint of the display; this gives a second, unwanted one the
    // chance to be counted.
    QCoreApplication::processEvents(); // anything else asked for is painted by now
    std::map<const QObject*, int> expected{{&d, 1}};
    // The odd bars are missing from the expected map on purpose: even one paint of an unchanged
    // bar fails the comparison.
    for (int k = 2; k <= 80; k += 2)
        expected[window.signet(k)] = 1;
    QCOMPARE(counter.paints, expected);
}

// What the window really shows, read back from the screen, without letting events run
// between a frame and the reading: the bars reached must already be painted.
void tst_bar_display::screenFollowsFrames()
{
    Window& window = *m_window;
    BarDisplay& d = *window.display;
    window.top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.top));
    auto screen = [&] { return window.top.screen()->grabWindow(window.top.winId()).toImage(); };
    auto colourAt = [&](const QImage& image, QPoint inDisplay) {
        return image.pixelColor(d.mapTo(&window.top, inDisplay));
    };
    const QColor red = colour::toQColor(colour::kRed);
    const QColor blue = colour::toQColor(colour::kBlue);
    ScanFrameProcessor frames(window.tab_niveau, d);
    // Without this wait the first paint of the window could still be due, and would hide whether
    // the frame itself painted the bars.
    QTRY_VERIFY(screenShowsAFreshPaint(window)); // the first paint of the window is done

    frames.traite_trame(frameOf(1, 80, "31"));
    QImage shown = screen();
    for (int k : {1, 40, 80}) {
        const QRect bar = window.signet(k)->barPixels();
        // 31 * 190 = 5890 twips, which at 15 twips a pixel is 392.67, rounded to 393.
        QCOMPARE(bar.height(), 393);
        QCOMPARE(colourAt(shown, bar.center()), red);
        QCOMPARE(colourAt(shown, bar.topLeft() + QPoint(3, 1)), red);
    }

    frames.traite_trame(frameOf(1, 80, "02"));
    shown = screen();
    for (int k : {1, 40, 80}) {
        const QRect bar = window.signet(k)->barPixels();
        QCOMPARE(colourAt(shown, bar.center()), blue);
        // At level 2 a bar is 380 twips or about 25 pixels high, so these points lie up to 300
        // pixels above its new top but still inside the former 393. Red there would mean that the
        // shrinking bar had not cleared what it left.
        for (int above : {2, 100, 300})
            QVERIFY(colourAt(shown, bar.topLeft() + QPoint(3, -above)) != red);
    }

    // Reaches bar 10 alone: 5 * 190 = 950 twips, or 63 pixels. The other bars fall back to blocks.
    frames.traite_trame(frameOf(10, 0, "05"));
    QCOMPARE(colourAt(screen(), window.signet(10)->barPixels().center()), blue);
    QCOMPARE(window.signet(10)->barPixels().height(), 63);
    // Bars the frame did not reach are painted as blocks once events run again.
    const QRect block = window.signet(40)->barPixels();
    QCOMPARE(block.height(), 13);
    // The block keeps the old top and its 13 rows, so 12 pixels below its centre is 6 rows under
    // it, inside the former 25 pixel bar. That spot stays blue until the leftover is cleared.
    QTRY_VERIFY(colourAt(screen(), block.center() + QPoint(0, 12)) != blue);
    QCOMPARE(colourAt(screen(), block.center()), blue);

    // Once settled, the pieces painted one by one add up to the whole window painted afresh.
    QTRY_VERIFY(screenShowsAFreshPaint(window));
}

void tst_bar_display::framesLookAsRecorded_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<int>("memorisationOnAt"); // the step that turns it on; -1 never
    QTest::addColumn<int>("memorisationOffAt");
    QTest::newRow("memorisation off") << "bar-display-memorisation-off.png" << -1 << -1;
    QTest::newRow("memorisation on") << "bar-display-memorisation-on.png" << 0 << -1;
    // Steps count from 0, so memorisation holds during steps 1 to 3 here and is off again from
    // step 4.
    QTest::newRow("memorisation on, then off")
        << "bar-display-memorisation-on-then-off.png" << 1 << 4;
}

// Receive ticks as the window runs them, each followed by the event loop: what the LED row
// and the bars show once painted, against what the display showed for the same steps when
// it was recorded (tests/spectrum/data). A step that differs leaves its picture in the
// temporary folder.
void tst_bar_display::framesLookAsRecorded()
{
    QFETCH(QString, recording);
    QFETCH(int, memorisationOnAt);
    QFETCH(int, memorisationOffAt);
    Window& window = *m_window;
    BarDisplay& d = *window.display;
    window.top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.top));
    ScanFrameProcessor frames(window.tab_niveau, d);
    // The steps build on each other and cannot be reordered: the noise floor stays on from step 3
    // and the scale stays at 100 from step 6.
    const std::function<void()> steps[] = {
        [&] { frames.traite_trame(frameOfLevels(1, 80, 7)); },
        [&] { frames.traite_trame(frameOfLevels(1, 80, 11)); },
        [&] { frames.traite_trame(frameOfLevels(10, 5, 13)); }, // the other bars stay as blocks
        [&] {
            d.setNoiseFloorOn(true);
            frames.traite_trame(frameOfLevels(1, 80, 3));
        },
        [] {}, // a tick that brings no frame
        [&] {
            // With the line at 1040 a bar would have to exceed 8040 - 1040 = 7000 to turn red.
            // Level 31 reaches only 5890, so this frame lights no LED.
            d.Picture1_MouseMove(1, 0, 0, 1040.0f); // line N°1 across the LED row
            frames.traite_trame(frameOfLevels(1, 80, 5));
        },
        [&] {
            d.Picture1_MouseMove(1, 0, 0, 5000.0f);
            // At scale 100 only level 31 passes line N°1, as 3100 exceeds 3040. In the frame below
            // bar 3 is the first to have it: (3 * 9 + 4) % 32 = 31.
            d.HScroll1_Change(100);
            frames.traite_trame(frameOfLevels(1, 80, 9));
        },
        [&] { frames.traite_trame(frameOfLevels(1, 80, 31)); },
    };

    // If the recording cannot be loaded the image is null, no step equals its part of it, and the
    // test fails.
    const QImage recorded =
        QImage(QFINDTESTDATA("data/" + recording)).convertToFormat(QImage::Format_RGB32);
    const QSize stepSize = shownLedsAndBars(window).size();
    QImage shown(stepSize.width(), stepSize.height() * int(std::size(steps)), QImage::Format_RGB32);
    int firstDiffering = -1;
    for (int step = 0; step < int(std::size(steps)); ++step) {
        // The same click turns memorisation on and off. It comes before efface_leds, so switching
        // on keeps the LEDs of the step before, and switching off lets the collected ones go dark
        // in this very step. A value of -1 matches no step.
        if (step == memorisationOnAt || step == memorisationOffAt)
            d.Command7_Click();
        d.efface_leds(); // a receive tick begins
        steps[step]();
        // Recording and result are stacks of equal sheets, with step n starting at n times the
        // sheet height.
        const QPoint place(0, stepSize.height() * step);
        const QImage expected = recorded.copy(QRect(place, stepSize));
        QImage now;
        // Polls while events run, since the LEDs and the leftover blocks are painted only then.
        // The last sheet grabbed is kept in now, also when the wait runs out.
        const bool same = QTest::qWaitFor(
            [&] {
                now = shownLedsAndBars(window);
                return now == expected;
            },
            kWaitMs);
        QPainter(&shown).drawImage(place, now);
        // Remembers the first difference but carries on, so the saved picture holds every step.
        if (!same && firstDiffering < 0)
            firstDiffering = step;
    }
    if (firstDiffering >= 0) {
        const QString path = QDir::temp().filePath(QStringLiteral("shown-") + recording);
        // A few colours: indexed, the picture stays small and exact.
        shown.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
            .save(path);
        QFAIL(qPrintable(QStringLiteral("step %1 shows other pixels than recorded; all steps "
                                        "as shown: %2")
                             .arg(firstDiffering)
                             .arg(path)));
    }
}

// The whole bar area on the screen, pixel by pixel, also after the threshold lines moved
// across the bars: what the display, the bars and the lines paint must fit together.
void tst_bar_display::showsGridAndThresholdLines()
{
    Window& window = *m_window;
    BarDisplay& d = *window.display;
    window.top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.top));
    // From under the LED row to the bars' bottom, up to the right end of the lines.
    const QRect area(
        d.inner(0, kLedTop + kLedSize, 1, 1).topLeft(),
        QPoint(d.inner(kLineRight, 0, 1, 1).left(), d.inner(0, kBarBottom, 1, 1).top() - 1));
    // Returns a text instead of a bool so that a failure names the pixel and both colours. Both
    // images are made anew on each call, which lets QTRY_COMPARE poll it until the painting has
    // settled.
    auto firstDifference = [&] {
        const QImage shown = window.top.screen()->grabWindow(window.top.winId()).toImage();
        const QImage expected = expectedBarArea(window);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor seen = shown.pixelColor(d.mapTo(&window.top, QPoint(x, y)));
                if (seen != expected.pixelColor(x, y))
                    return QStringLiteral("at %1,%2: %3 instead of %4")
                        .arg(x)
                        .arg(y)
                        .arg(seen.name(), expected.pixelColor(x, y).name());
            }
        }
        return QString();
    };
    // Levels 10 to 12 give heights from 1900 to 2280 and tops from 6335 up to 5955. Line N°2 at
    // 7000 therefore crosses all the bars, while line N°1 at 5000 stays clear above them.
    for (int k = 1; k <= 80; ++k)
        d.maj_barre(k, 10 + k % 3); // blue bars crossing line N°2
    QTRY_COMPARE(firstDifference(), QString());

    // 7500 and 7700 both lie between the bars' tops and their bottom at 8235, so the bars have to
    // draw both lines over themselves.
    d.Picture1_MouseMove(2, 0, 0, 7500.0f);
    d.Picture1_MouseMove(1, 0, 0, 7700.0f); // both lines now cross the bars
    QTRY_COMPARE(firstDifference(), QString());
    // The line leaves 80 bars at once, and each must restore its own colour where the dots were.
    d.Picture1_MouseMove(1, 0, 0, 2000.0f); // and line N°1 leaves them again
    QTRY_COMPARE(firstDifference(), QString());
}

void tst_bar_display::ledsStayLitUnderMemorisation()
{
    const Window& w = *m_window;
    BarDisplay& d = *w.display;
    QSignalSpy memorisation(&d, &BarDisplay::memorisationChanged);
    d.maj_barre(4, 31);
    QCOMPARE(w.led(3)->fillColor(), colour::kRed);
    // Without memorisation a tick puts the LEDs out.
    d.efface_leds();
    QCOMPARE(w.led(3)->fillColor(), colour::kButtonFace);

    d.Command7_Click();
    QCOMPARE(memorisation.takeFirst(), QVariantList{true});
    d.maj_barre(4, 31);
    d.efface_leds();
    d.raz_barres();
    // Level 2 turns the bar blue but does not touch the LED: putting LEDs out is left to
    // efface_leds, which holds back while memorisation is on.
    d.maj_barre(4, 2); // blue now, LED still lit
    QCOMPARE(w.signet(4)->colour(), colour::kBlue);
    QCOMPARE(w.led(3)->fillColor(), colour::kRed);

    d.Command7_Click();
    QCOMPARE(memorisation.takeFirst(), QVariantList{false});
    // Switching off only lifts the hold; the LED goes dark with the next efface_leds.
    QCOMPARE(w.led(3)->fillColor(), colour::kRed); // until the next tick
    d.efface_leds();
    QCOMPARE(w.led(3)->fillColor(), colour::kButtonFace);
    // takeFirst removed the two expected signals, so nothing else was emitted.
    QVERIFY(memorisation.isEmpty());
}

void tst_bar_display::lastLedNeverLit()
{
    const Window& w = *m_window;
    // Goes one past either end of the channels. Number 81 would light LED 80 and number 0 would
    // raise the template; neither may happen.
    for (int k = 0; k <= 81; ++k)
        w.display->maj_barre(k, 31);
    for (int j = 0; j < 80; ++j)
        QCOMPARE(w.led(j)->fillColor(), colour::kRed);
    QCOMPARE(w.led(80)->fillColor(), colour::kButtonFace);
    QCOMPARE(w.signet(0)->barHeight(), 195.0f); // the template is no channel
}

void tst_bar_display::resetKeepsTopsAndColours()
{
    const Window& w = *m_window;
    BarDisplay& d = *w.display;
    d.maj_barre(3, 31);
    d.maj_barre(4, 10);
    d.raz_barres();
    QCOMPARE(w.signet(3)->barHeight(), 195.0f);
    // Only the height is reset, so the bar becomes a block hanging where its top was: 8040 - 5890
    // + 195 = 2345 for level 31 and 6335 for level 10.
    QCOMPARE(w.signet(3)->top(), 2345.0f);
    QCOMPARE(w.signet(3)->colour(), colour::kRed);
    QCOMPARE(w.signet(4)->top(), 6335.0f);
    QCOMPARE(w.signet(4)->colour(), colour::kBlue);
}

void tst_bar_display::partialFrameLeavesOtherBars()
{
    Window& w = *m_window;
    ScanFrameProcessor frames(w.tab_niveau, *w.display);
    frames.traite_trame("nbr:1-80" + QByteArray(";31").repeated(80) + "\r\n");
    // 10-5 carries six fields, for bars 10 to 15, with levels 1 to 6.
    frames.traite_trame("nbr:10-5;01;02;03;04;05;06\r\n");

    for (int k = 10; k <= 15; ++k) {
        QCOMPARE(levelValue(w.tab_niveau[k]), k - 9);
        // Level 1 gives 190, less than the 195 of a resting block, and is expected as it is: the
        // height follows the level directly.
        QCOMPARE(w.signet(k)->barHeight(), float(k - 9) * 190.0f);
        QCOMPARE(w.signet(k)->colour(), colour::kBlue);
    }
    for (int k : {1, 9, 16, 80}) {
        // Bars outside the frame keep their level in the table even though they are drawn as
        // blocks.
        QCOMPARE(levelValue(w.tab_niveau[k]), 31);
        QCOMPARE(w.signet(k)->barHeight(), 195.0f);
        QCOMPARE(w.signet(k)->top(), 2345.0f);
        QCOMPARE(w.signet(k)->colour(), colour::kRed);
    }
}

// The analysis window takes line N°1's level as its threshold from the very start.
void tst_bar_display::startUpPlacementsTellTheThreshold()
{
    // Builds its own display instead of using the prepared window, because the spy must be
    // listening before the lines are first placed.
    LevelTable levels{};
    BarDisplay display(levels);
    QSignalSpy threshold(&display, &BarDisplay::thresholdLevelChanged);
    display.cree_barres();
    display.HScroll1_Change(100);
    display.Picture1_MouseMove(1, 0, 5000, 5000);
    display.Picture1_MouseMove(2, 0, 7000, 7000);
    // One signal only: (8400 - 5000) / 100 = 34. Creating the bars, setting the scale and placing
    // line N°2 emit none.
    QCOMPARE(threshold, QList<QVariantList>{{34}});
    QCOMPARE(findControl<Caption>(&display, QStringLiteral("curseur_max"))->text(),
             QStringLiteral("34"));
    QCOMPARE(findControl<Caption>(&display, QStringLiteral("curseur_min"))->text(),
             QStringLiteral("14"));
}

void tst_bar_display::thresholdLinesFollowButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("curseurY");
    QTest::addColumn<float>("bruitY");
    QTest::addColumn<QString>("maxCaption");
    QTest::addColumn<QString>("minCaption");
    QTest::addColumn<QList<QVariantList>>("thresholds"); // told to the analysis
    QTest::newRow("start-up") << 0 << 0.0f << 5000.0f << 7000.0f << "17"
                              << "7" << QList<QVariantList>{};
    // The captions show (8400 - y) / scale rounded down: 5400 / 190 = 28.4 gives 28.
    QTest::newRow("left") << 1 << 3000.0f << 3000.0f << 7000.0f << "28"
                          << "7" << QList<QVariantList>{{28}};
    // 3300 / 190 = 17.4 is level 17 as before, so the line moves but the analysis is told nothing.
    QTest::newRow("left, same level") << 1 << 5100.0f << 5100.0f << 7000.0f << "17"
                                      << "7" << QList<QVariantList>{};
    QTest::newRow("left below 8400") << 1 << 8590.0f << 8590.0f << 7000.0f << "-1"
                                     << "7" << QList<QVariantList>{{-1}};
    // Positions outside the drawing area are not clamped: 8460 / 190 = 44.5 gives level 44, above
    // the highest level a frame carries here.
    QTest::newRow("left above the top") << 1 << -60.0f << -60.0f << 7000.0f << "44"
                                        << "7" << QList<QVariantList>{{44}};
    QTest::newRow("right") << 2 << 7500.5f << 5000.0f << 7500.5f << "17"
                           << "4" << QList<QVariantList>{};
    // The button value must be exactly 1 or 2; both together make 3 and move neither line.
    QTest::newRow("both") << 3 << 1000.0f << 5000.0f << 7000.0f << "17"
                          << "7" << QList<QVariantList>{};
    QTest::newRow("middle") << 4 << 1000.0f << 5000.0f << 7000.0f << "17"
                            << "7" << QList<QVariantList>{};
}

void tst_bar_display::thresholdLinesFollowButtons()
{
    QFETCH(int, button);
    QFETCH(float, y);
    QFETCH(float, curseurY);
    QFETCH(float, bruitY);
    QFETCH(QString, maxCaption);
    QFETCH(QString, minCaption);
    QFETCH(QList<QVariantList>, thresholds);
    const Window& w = *m_window;
    const LineControl* curseur = w.line(QStringLiteral("curseur"));
    const LineControl* bruit = w.line(QStringLiteral("bruit"));
    const Caption* curseurMax = w.caption(QStringLiteral("curseur_max"));
    const Caption* curseurMin = w.caption(QStringLiteral("curseur_min"));
    const int maxLeft = curseurMax->x();
    const int minLeft = curseurMin->x();
    QSignalSpy told(w.display, &BarDisplay::thresholdLevelChanged);
    // Button 0 marks the row that checks the state left by start-up, without a move.
    if (button != 0)
        w.display->Picture1_MouseMove(button, 0, 4321.0f, y);
    QCOMPARE(curseur->y1(), curseurY);
    QCOMPARE(curseur->y2(), curseurY);
    QCOMPARE(bruit->y1(), bruitY);
    QCOMPARE(bruit->y2(), bruitY);
    QCOMPARE(curseurMax->text(), maxCaption);
    QCOMPARE(curseurMin->text(), minCaption);
    QCOMPARE(told, thresholds);
    // The captions travel with their lines vertically but keep their horizontal place, whatever x
    // the pointer had.
    QCOMPARE(curseurMax->y(), w.at(0, curseurY).y());
    QCOMPARE(curseurMin->y(), w.at(0, bruitY).y());
    QCOMPARE(curseurMax->x(), maxLeft);
    QCOMPARE(curseurMin->x(), minLeft);
    QCOMPARE(curseur->x1(), 120.0f);
    QCOMPARE(curseur->x2(), 12150.0f);
}

void tst_bar_display::realMouseMovesLines_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<float>("curseurY");
    QTest::addColumn<float>("bruitY");
    QTest::newRow("none") << int(Qt::NoButton) << 5000.0f << 7000.0f;
    QTest::newRow("left") << int(Qt::LeftButton) << 6000.0f << 7000.0f;
    QTest::newRow("right") << int(Qt::RightButton) << 5000.0f << 6000.0f;
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << 5000.0f << 7000.0f;
}

void tst_bar_display::realMouseMovesLines()
{
    QFETCH(int, buttons);
    QFETCH(float, curseurY);
    QFETCH(float, bruitY);
    const Window& w = *m_window;
    const auto held = Qt::MouseButtons(buttons);
    const LineControl* curseur = w.line(QStringLiteral("curseur"));
    const LineControl* bruit = w.line(QStringLiteral("bruit"));

    // Over a label or a bar the move is theirs, not the picture's.
    sendMove(w.caption(QStringLiteral("Label10")), QPoint(2, 2), held);
    BarControl* bar = w.signet(5);
    // barPixels is in display coordinates; subtracting the bar's position gives the point inside
    // the bar widget.
    sendMove(bar, bar->barPixels().center() - bar->pos(), held);
    QCOMPARE(curseur->y1(), 5000.0f);
    QCOMPARE(bruit->y1(), 7000.0f);

    // 6000 twips are exactly 400 pixels, so the way through pixels and back gives 6000 without
    // rounding.
    sendMove(w.display, w.at(3000, 6000), held);
    QCOMPARE(curseur->y1(), curseurY);
    QCOMPARE(bruit->y1(), bruitY);
}

void tst_bar_display::dragFromPressPoint_data()
{
    QTest::addColumn<QString>("pressedOn");
    QTest::addColumn<bool>("linesFollow");
    QTest::newRow("free area") << "free area" << true;
    QTest::newRow("grid crossing") << "grid crossing" << true;
    QTest::newRow("LED") << "LED" << true;
    QTest::newRow("above a bar") << "above a bar" << true;
    QTest::newRow("threshold line") << "threshold line" << true;
    QTest::newRow("bar") << "bar" << false;
    QTest::newRow("label") << "label" << false;
}

// Through the window system, so that the toolkit's own mouse capture is what is tested.
void tst_bar_display::dragFromPressPoint()
{
    QFETCH(QString, pressedOn);
    QFETCH(bool, linesFollow);
    Window& window = *m_window;
    BarDisplay& d = *window.display;
    window.top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.top));
    // At level 10 the top is at 6335, so the press point at 4000 lies in the bar's column but
    // above the bar itself.
    d.maj_barre(20, 10);
    const LineControl* curseur = window.line(QStringLiteral("curseur"));
    const std::map<QString, QPoint> pressPoints = {
        {"free area", window.at(12500, 4000)},
        {"grid crossing", window.at(window.line(elementName("ligne_v", 40))->x1(),
                                    window.line(elementName("ligne_h", 10))->y1())},
        {"LED", window.led(7)->geometry().center()},
        {"above a bar", window.at(float(window.signet(20)->column().left()) + 50, 4000)},
        {"threshold line", window.at(3000, curseur->y1())},
        {"bar", window.signet(20)->barPixels().center()},
        {"label", window.caption(QStringLiteral("Label10"))->geometry().center()},
    };
    QWindow* screenWindow = window.top.windowHandle();
    auto inWindow = [&](QPoint inDisplay) { return d.mapTo(&window.top, inDisplay); };
    const QPoint start = inWindow(pressPoints.at(pressedOn));

    // Whatever takes the press also receives the moves that follow, wherever the pointer goes. The
    // lines therefore follow when the display took it, and stay put when a bar or the label did.
    QTest::mousePress(screenWindow, Qt::LeftButton, {}, start);
    const QPoint overBar = inWindow(window.signet(50)->barPixels().center());
    QTest::mouseMove(screenWindow, overBar);
    // The expected height is converted back from the pixel, because a pixel cannot stand for every
    // twip.
    const float overBarY = float(d.toTwips(d.mapFrom(&window.top, overBar)).y());
    QCOMPARE(curseur->y1(), linesFollow ? overBarY : 5000.0f);

    // The display starts 1680 / 15 = 112 pixels down the window, so row 3 has a negative height in
    // its coordinates. The drag must go on there.
    const QPoint aboveThePicture(start.x(), 3); // over the command bar, outside the display
    QTest::mouseMove(screenWindow, aboveThePicture);
    const float aboveY = float(d.toTwips(d.mapFrom(&window.top, aboveThePicture)).y());
    QVERIFY(aboveY < 0);
    QCOMPARE(curseur->y1(), linesFollow ? aboveY : 5000.0f);
    if (linesFollow)
        QCOMPARE(window.caption(QStringLiteral("curseur_max"))->text(),
                 QString::number(std::floor((8400 - aboveY) / 190)));
    // Ends the capture, so the next row does not start with a button held.
    QTest::mouseRelease(screenWindow, Qt::LeftButton, {}, aboveThePicture);
    QCOMPARE(window.line(QStringLiteral("bruit"))->y1(), 7000.0f);
}

void tst_bar_display::scaleChangesCaptionOnly()
{
    const Window& w = *m_window;
    BarDisplay& d = *w.display;
    QSignalSpy scaleCaption(&d, &BarDisplay::scaleCaptionChanged);
    QSignalSpy threshold(&d, &BarDisplay::thresholdLevelChanged);
    d.maj_barre(8, 20);
    d.HScroll1_Change(100);
    QCOMPARE(scaleCaption, QList<QVariantList>{{QStringLiteral("echelle 100")}});
    // The bar drawn at scale 190 keeps its 20 * 190 = 3800, and line N°1 its caption, until each
    // is next updated.
    QCOMPARE(w.signet(8)->barHeight(), 3800.0f);
    QCOMPARE(w.caption(QStringLiteral("curseur_max"))->text(), QStringLiteral("17"));
    QVERIFY(threshold.isEmpty());

    d.raz_barres();
    d.maj_barre(8, 20);
    QCOMPARE(w.signet(8)->barHeight(), 2000.0f);
    QCOMPARE(w.signet(8)->colour(), colour::kBlue); // line N°1 still at 5000: 2000 < 3040
    // The line does not move, but placing it again reads the level with the new scale: 3400 / 100
    // = 34 instead of 17, which is a change to be told.
    d.Picture1_MouseMove(1, 0, 0, 5000);
    QCOMPARE(w.caption(QStringLiteral("curseur_max"))->text(), QStringLiteral("34"));
    QCOMPARE(threshold, QList<QVariantList>{{34}});
}

void tst_bar_display::barTooltip_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<std::optional<int>>("level");
    QTest::addColumn<QString>("tooltip");
    // Channel k is at 2.400 GHz plus k MHz. The dBm values rise evenly from -124.74 at level 0 to
    // -30 at level 31, about 3.056 a level: 22 levels above -124.74 is -57.5.
    QTest::newRow("level 22") << 5 << std::optional<int>(22)
                              << "2.405 GHz - RSSI = 22  (-57.5 dBm)";
    // An empty table entry leaves the level blank, while its dBm value is that of level 0.
    QTest::newRow("never received")
        << 5 << std::optional<int>() << "2.405 GHz - RSSI =   (-124.74 dBm)";
    QTest::newRow("level 31, channel 80")
        << 80 << std::optional<int>(31) << "2.480 GHz - RSSI = 31  (-30 dBm)";
    QTest::newRow("level 15, channel 10")
        << 10 << std::optional<int>(15) << "2.410 GHz - RSSI = 15  (-78.9 dBm)";
    QTest::newRow("negative level")
        << 1 << std::optional<int>(-2) << "2.401 GHz - RSSI = -2  (-130.85 dBm)";
}

void tst_bar_display::barTooltip()
{
    QFETCH(int, index);
    QFETCH(std::optional<int>, level);
    QFETCH(QString, tooltip);
    // Set in the table directly, without a frame: the tooltip is made from the table at the moment
    // of the move, not from the bar's height.
    m_window->tab_niveau[index] = level;
    m_window->display->signet_MouseMove(index, 0, 0, 0, 0);
    QCOMPARE(m_window->signet(index)->toolTip(), tooltip);
}

void tst_bar_display::barTooltipFromPointer()
{
    Window& w = *m_window;
    w.tab_niveau[33] = 30;
    w.tab_niveau[34] = 30;
    BarControl* bar = w.signet(33);
    sendMove(bar, bar->barPixels().center() - bar->pos(), Qt::NoButton);
    QCOMPARE(bar->toolTip(), QStringLiteral("2.433 GHz - RSSI = 30  (-33.06 dBm)"));

    BarControl* next = w.signet(34); // a move above the bar is the display's
    // The point is 20 pixels above the drawn bar but is still sent to its widget, which must not
    // build a tooltip for it.
    sendMove(next, QPoint(2, next->barPixels().top() - next->y() - 20), Qt::NoButton);
    QVERIFY(next->toolTip().isEmpty());
}

void tst_bar_display::openTooltipFollowsLevel()
{
    Window& window = *m_window;
    BarDisplay& d = *window.display;
    window.top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.top));
    BarControl* bar = window.signet(12);
    const QPoint overBar = d.mapTo(&window.top, bar->barPixels().center());
    QTest::mouseMove(window.top.windowHandle(), overBar);
    // The pointer has to be over the bar first, so that the tooltip opened below belongs to the
    // widget under it.
    QTRY_VERIFY(bar->underMouse());

    window.tab_niveau[12] = 15;
    d.signet_MouseMove(12, 0, 0, 0, 0);
    QToolTip::showText(bar->mapToGlobal(QPoint(1, 1)), bar->toolTip(), bar);
    QTRY_VERIFY(QToolTip::isVisible());

    window.tab_niveau[12] = 22;
    d.signet_MouseMove(12, 0, 0, 0, 0);
    // Compared without waiting: the open tooltip has to change its text during the move itself.
    QCOMPARE(QToolTip::text(), QStringLiteral("2.412 GHz - RSSI = 22  (-57.5 dBm)"));
    // Qt has one tooltip for the whole application, so it is dismissed rather than left for the
    // next test.
    QToolTip::hideText();
}

void tst_bar_display::tooltipOnlyOverTheBar()
{
    Window& window = *m_window;
    window.top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.top));
    BarControl* bar = window.signet(7);
    window.tab_niveau[7] = 22;
    // Gives the bar its text beforehand, so that when nothing appears above the bar, the reason is
    // the position and not an empty tooltip.
    window.display->signet_MouseMove(7, 0, 0, 0, 0);
    // Sends the request Qt would make after the pointer has rested, without its delay.
    auto askTooltipAt = [bar](QPoint inBar) {
        QHelpEvent help(QEvent::ToolTip, inBar, bar->mapToGlobal(inBar));
        QApplication::sendEvent(bar, &help);
    };

    askTooltipAt(QPoint(3, bar->barPixels().top() - bar->y() - 30)); // above the bar
    QVERIFY(!QToolTip::isVisible());
    askTooltipAt(bar->barPixels().center() - bar->pos());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("2.407 GHz - RSSI = 22  (-57.5 dBm)"));
    QToolTip::hideText();
}

// Creates the QApplication before the test object; the windows come later still, in init.
QTEST_MAIN(tst_bar_display)
#include "tst_bar_display.moc"
