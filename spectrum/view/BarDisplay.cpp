/*
 * Shows the channel levels as bars over a grid, with LEDs and two lines, threshold and noise, that
 * the mouse drags. createTemplates makes element 0 of each array and cree_barres copies it along;
 * until then maj_barre ignores levels. For a frame, raz_barres lowers the bars and maj_barre then
 * gives each received channel its look and paints it at once, while LEDs and untouched bars wait
 * for one queued paintChanges. The bars and the display copy the grid from m_backdrop, so whatever
 * alters the grid, size or palette must invalidate it.
 */
#include "BarDisplay.h"

#include "BarControl.h"
#include "Caption.h"
#include "ChannelText.h"
#include "Controls.h"
#include "DbmText.h"
#include "LineControl.h"
#include "MouseCodes.h"
#include "ShapeControl.h"
#include "Twips.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <initializer_list>
#include <utility>

namespace {

constexpr colour::Code kGridColour = colour::kButtonShadow;
constexpr colour::Code kThresholdColour = colour::kRed;
constexpr colour::Code kNoiseColour = colour::kDarkGreen;

} // namespace

using namespace bars;

// The render callback is only stored here and runs at the first copy, so the grid lines that
// createTemplates adds below are in place by then.
BarDisplay::BarDisplay(const LevelTable& tab_niveau, QWidget* parent)
    : PictureBox(parent), m_tab_niveau(tab_niveau), m_backdrop([this] { return renderBackdrop(); })
{
    setObjectName(QStringLiteral("Picture1"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent); // the cached background covers every pixel
    createTemplates();
}

// The display draws the grid and the LEDs itself, under its children, which are created
// bottom to top: banner and captions, threshold lines, bars. Nothing else lies in a bar's
// column, and the bar itself draws the threshold lines where they cross it, so that
// repainting a bar involves no other widget. Bars added later by cree_barres are slotted into
// the same layer, so the panels the window adds on top of the display keep covering them.
void BarDisplay::createTemplates()
{
    m_drawnByDisplay = new QWidget(this);
    m_drawnByDisplay->hide();
    m_gridColumns[0] = createGridLine(elementName("ligne_v", 0), gridVerticalX(0), kGridVerticalTop,
                                      gridVerticalX(0), kGridVerticalBottom, kGridColour);
    m_gridRows[0] = createGridLine(elementName("ligne_h", 0), kLineLeft, gridHorizontalY(0),
                                   kLineRight, gridHorizontalY(0), kGridColour);

    m_leds[0] = new ShapeControl(m_drawnByDisplay, inner(ledLeft(0), kLedTop, kLedSize, kLedSize),
                                 true, colour::kWindowBackground);
    m_leds[0]->setObjectName(elementName("led", 0));

    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("Image1"));
    m_banner->setGeometry(inner(kBannerLeft, kBannerTop, kBannerWidth, kBannerHeight));
    m_banner->setScaledContents(true);
    m_banner->setAttribute(Qt::WA_NoMousePropagation);

    createCaption(QStringLiteral("Label10"), QStringLiteral("Niveau"), kLevelTitleLeft,
                  kLevelTitleTop, kLevelTitleWidth, colour::kRed);
    createCaption(elementName("Label1", 0), QStringLiteral("..."), kSpareLabelLeft, kSpareLabelTop,
                  kCaptionWidth, colour::kRed)
        ->hide();
    m_noiseCaption =
        createCaption(QStringLiteral("curseur_min"), QStringLiteral("..."), kNoiseCaptionLeft,
                      kNoiseCaptionTop, kCaptionWidth, kNoiseColour);
    m_thresholdCaption =
        createCaption(QStringLiteral("curseur_max"), QStringLiteral("..."), kThresholdCaptionLeft,
                      kThresholdCaptionTop, kCaptionWidth, kThresholdColour);

    m_noiseLine = createLine(QStringLiteral("bruit"), kLineLeft, kNoiseInitialY, kLineRight,
                             kNoiseInitialY, kNoiseColour, this);
    m_thresholdLine = createLine(QStringLiteral("curseur"), kLineLeft, kThresholdInitialY,
                                 kLineRight, kThresholdInitialY, kThresholdColour, this);

    m_bars[0] = createBar(0, barColumn(0));
    m_bars[0]->setExtent(kBarReferenceY, kBarMinHeight);
    m_bars[0]->setColour(kBarColour);
    m_bars[0]->hide();
}

BarControl* BarDisplay::createBar(int index, const QRectF& column)
{
    BarControl::Layers layers;
    // m_bars[index] is looked up at paint time, because the bar does not exist yet while its
    // layers are built; the slot must therefore be set before the bar first paints.
    layers.behind = [this, index](QPainter& painter, const QRect& area) {
        m_backdrop.copyFromStrip(index, m_bars[index]->geometry(), painter, area);
    };
    layers.inFront = [this](QPainter& painter, const QRect& area) {
        paintThresholdLines(painter, area);
    };
    auto* bar = new BarControl(this, column, origin(), std::move(layers));
    bar->setObjectName(elementName("signet", index));
    return bar;
}

Caption* BarDisplay::createCaption(const QString& name, const QString& text, float left, float top,
                                   float width, colour::Code textColour)
{
    auto* caption = new Caption(text, this, inner(left, top, width, kCaptionHeight));
    caption->setObjectName(name);
    caption->setTextColour(textColour);
    caption->setAttribute(Qt::WA_NoMousePropagation); // moves over a label are the label's
    return caption;
}

LineControl* BarDisplay::createLine(const QString& name, float x1, float y1, float x2, float y2,
                                    colour::Code colour, QWidget* container)
{
    auto* line =
        new LineControl(container, x1, y1, x2, y2, colour, LineControl::Style::Dotted, origin());
    line->setObjectName(name);
    return line;
}

// A grid line or a LED keeps its place and colour like any control, but the display draws it,
// the grid into its cached background and the LEDs over it: the LED row changes in one paint,
// not in a paint of each LED. Their widgets wait in a hidden holder at the display's corner:
// 243 more children of the display would lengthen the toolkit's walk over them at every bar
// repaint.
LineControl* BarDisplay::createGridLine(const QString& name, float x1, float y1, float x2, float y2,
                                        colour::Code colour)
{
    return createLine(name, x1, y1, x2, y2, colour, m_drawnByDisplay);
}

void BarDisplay::cree_barres()
{
    if (m_bars[1])
        return; // the arrays grow once
    for (int i = 1; i <= kBarCount; ++i) {
        // Each element is placed from the one before it, so bar 3 ends up three pitches right of
        // the template; this only works in rising order.
        const BarControl* previousBar = m_bars[i - 1];
        BarControl* bar = createBar(i, previousBar->column().translated(kPitch, 0));
        bar->setExtent(previousBar->top(), previousBar->barHeight());
        bar->setColour(previousBar->colour());
        bar->stackUnder(m_bars[0]);
        connect(bar, &BarControl::mouseMoved, this,
                [this, i](int button, int shift, float x, float y) {
                    signet_MouseMove(i, button, shift, x, y);
                });
        bar->show();
        m_bars[i] = bar;

        const ShapeControl* previousLed = m_leds[i - 1];
        auto* light = new ShapeControl(m_drawnByDisplay,
                                       previousLed->geometry().translated(twips::toPx(kPitch), 0),
                                       true, previousLed->fillColor());
        light->setObjectName(elementName("led", i));
        light->setFillColor(kLedOffColour);
        m_leds[i] = light;

        const LineControl* gridColumn = m_gridColumns[i - 1];
        m_gridColumns[i] =
            createGridLine(elementName("ligne_v", i), gridColumn->x1() + kPitch, gridColumn->y1(),
                           gridColumn->x2() + kPitch, gridColumn->y2(), gridColumn->lineColour());

        const LineControl* gridRow = m_gridRows[i - 1];
        m_gridRows[i] = createGridLine(elementName("ligne_h", i), gridRow->x1(),
                                       gridRow->y1() - kGridHorizontalStep, gridRow->x2(),
                                       gridRow->y2() - kGridHorizontalStep, gridRow->lineColour());
    }
    // A backdrop rendered before this point holds only the first grid lines.
    m_backdrop.invalidate();
    update();
}

void BarDisplay::efface_leds()
{
    // While memorisation is on, lit LEDs are left alone, so they gather over time every channel
    // that maj_barre has lit.
    if (m_memorisation)
        return;
    for (ShapeControl* light : m_leds) {
        if (light)
            setLedColour(light, kLedOffColour);
    }
}

void BarDisplay::setLedColour(ShapeControl* light, colour::Code code)
{
    if (light->fillColor() == code)
        return;
    light->setFillColor(code);
    // The union is one bounding rectangle: when LEDs 3 and 70 change, the row between them is
    // repainted too, in one go.
    m_changedLeds |= light->geometry();
    paintChangesLater();
}

// Not at once: the next bar's immediate repaint would paint every change asked for before it.
void BarDisplay::paintChangesLater()
{
    if (m_paintQueued)
        return;
    // The flag lets any number of changes share one queued call, which runs when control returns
    // to the event loop.
    m_paintQueued = true;
    QMetaObject::invokeMethod(this, &BarDisplay::paintChanges, Qt::QueuedConnection);
}

void BarDisplay::paintChanges()
{
    m_paintQueued = false;
    // Bars that maj_barre has already painted report an empty area here and cost nothing; those
    // lowered by raz_barres alone are updated.
    for (BarControl* bar : m_bars) {
        if (bar)
            bar->updateChanged();
    }
    if (!m_changedLeds.isEmpty())
        update(std::exchange(m_changedLeds, QRect()));
}

void BarDisplay::raz_barres()
{
    // Only heights change and nothing is painted yet: a channel the frame brings goes straight
    // from its old look to its new one in maj_barre, without a flash of the minimum. The top keeps
    // its last value.
    for (BarControl* bar : m_bars) {
        if (bar)
            bar->setBarHeight(kBarMinHeight);
    }
    paintChangesLater(); // the bars the frame does not reach
}

bars::BarSettings BarDisplay::barSettings() const
{
    BarSettings settings;
    settings.scale = m_scale;
    settings.noiseFloorOn = m_noiseFloorOn;
    // The lines themselves hold the two limits: their y is read afresh for each level, so a drag
    // counts from the next one.
    settings.noiseLineY = m_noiseLine->y1();
    settings.thresholdLineY = m_thresholdLine->y1();
    return settings;
}

void BarDisplay::maj_barre(int k, int v)
{
    if (k < kFirstChannel || k > kLastChannel || !m_bars[k])
        return;
    BarControl* bar = m_bars[k];
    // barLook is given the height the bar has now, so it must be called before setExtent. After
    // raz_barres that is the minimum, but a channel that comes twice in a frame passes the height
    // of its first level.
    const BarLook look = barLook(v, bar->barHeight(), barSettings());
    bar->setColour(look.colour);
    // Channel 1 belongs to LED 0, one index lower. A LED is only switched on here; efface_leds
    // switches it off.
    if (look.ledLit)
        setLedColour(m_leds[k - 1], kAboveThresholdColour);
    bar->setExtent(look.top, look.height);
    bar->repaintNow();
}

void BarDisplay::Picture1_MouseMove(int button, int, float, float y)
{
    if (button == mouse_codes::kLeft) {
        const int level = thresholdLevel(y);
        if (moveThresholdLine(m_thresholdLine, m_thresholdCaption, y, level))
            emit thresholdLevelChanged(level);
    } else if (button == mouse_codes::kRight) {
        moveThresholdLine(m_noiseLine, m_noiseCaption, y, thresholdLevel(y));
    }
}

int BarDisplay::thresholdLevel(float y) const
{
    return int(thresholdCaption(y, m_scale));
}

bool BarDisplay::moveThresholdLine(LineControl* line, Caption* caption, float y, int level)
{
    // Line and caption follow every move, but the result is true only when the level text differs:
    // two heights that both give 12 report no change. The initial "..." makes the first move
    // count.
    line->setY(y);
    caption->move(caption->x(), inner(0, y, 1, 1).top());
    const QString text = QString::number(level);
    if (text == caption->text())
        return false;
    caption->setCaption(text);
    return true;
}

void BarDisplay::Command7_Click()
{
    m_memorisation = !m_memorisation;
    emit memorisationChanged(m_memorisation);
}

void BarDisplay::HScroll1_Change(int value)
{
    // Nothing is recomputed here: a bar takes the new scale with its next level, and a caption
    // when its line is next moved.
    m_scale = value;
    emit scaleCaptionChanged(QStringLiteral("echelle ") + QString::number(value));
}

void BarDisplay::setNoiseFloorOn(bool on)
{
    m_noiseFloorOn = on;
}

void BarDisplay::setBanner(const QPixmap& picture)
{
    m_banner->setPixmap(picture);
}

void BarDisplay::signet_MouseMove(int index, int, int, float, float)
{
    if (index < kFirstChannel || index > kLastChannel || !m_bars[index])
        return;
    // Reads the live table, so the text has the latest level. An empty one leaves the RSSI blank,
    // while the dBm figure is worked out from 0.
    const Level& level = m_tab_niveau[index];
    const QString text = channelFrequencyText(index) + QStringLiteral(" GHz - RSSI = ") +
                         (level ? QString::number(*level) : QString()) + QStringLiteral("  (") +
                         texte_dbm(double(levelValue(level))) + QStringLiteral(")");
    BarControl* bar = m_bars[index];
    // The old text is kept because it identifies an open tooltip: it starts with the channel's
    // frequency, so a match points to this bar's.
    const QString shown = bar->toolTip();
    if (text == shown)
        return;
    bar->setToolTip(text);
    // A tooltip already open for this bar follows the level instead of waiting to reopen.
    if (QToolTip::isVisible() && QToolTip::text() == shown && bar->underMouse())
        QToolTip::showText(QCursor::pos(), text, bar);
}

void BarDisplay::paintThresholdLines(QPainter& painter, const QRect& area) const
{
    // The line widgets lie under the bars, so each bar redraws them over itself through this. The
    // threshold comes second and covers the noise line where they meet.
    for (const LineControl* line : {m_noiseLine, m_thresholdLine}) {
        if (line->isVisibleTo(this))
            line->drawOnto(painter, area);
    }
}

QImage BarDisplay::renderBackdrop() const
{
    const qreal ratio = devicePixelRatioF();
    // Sized in physical pixels: at ratio 2, a display 600 wide gets an image 1200 wide, while the
    // painter goes on working in display pixels.
    QImage image(size() * ratio, QImage::Format_RGB32); // opaque: copies need no blending
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    for (const auto* grid : {&m_gridColumns, &m_gridRows}) {
        for (const LineControl* line : *grid) {
            if (line)
                line->drawOnto(painter, rect());
        }
    }
    return image;
}

void BarDisplay::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class paints, since Qt allows one
        // active painter per widget.
        QPainter painter(this);
        for (const QRect& part : event->region())
            m_backdrop.copy(painter, part);
        for (const ShapeControl* light : m_leds) {
            if (light && light->geometry().intersects(event->rect()))
                light->drawOnto(painter);
        }
    }
    PictureBox::paintEvent(event); // the sunken border
}

void BarDisplay::resizeEvent(QResizeEvent* event)
{
    m_backdrop.invalidate();
    PictureBox::resizeEvent(event);
}

void BarDisplay::changeEvent(QEvent* event)
{
    // The backdrop is filled with a palette brush, so a new palette or style makes it out of date.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_backdrop.invalidate();
    PictureBox::changeEvent(event);
}

void BarDisplay::mouseMoveEvent(QMouseEvent* event)
{
    // Moves that a bar ignores arrive here too, mapped by Qt to the display's pixels, so a line
    // can be dragged across the bars.
    const QPointF at = toTwips(event->position());
    Picture1_MouseMove(mouse_codes::heldButtonsCode(event->buttons()),
                       mouse_codes::shiftCode(event->modifiers()), float(at.x()), float(at.y()));
}
