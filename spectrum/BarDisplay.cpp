/*
 * Shows a bar per channel over a cached grid, with a row of LEDs and two lines the user drags. The
 * constructor builds element 0 of each array as a pattern, and cree_barres, which must run before
 * levels can show, derives the others from it. A level enters through maj_barre, which has barLook
 * judge it by the current scale, check box and line positions, then repaints that bar at once,
 * while LED changes wait for the event loop. The display and its bars copy their background from
 * m_backdrop, which must be invalidated when the grid, size or palette changes.
 */
#include "BarDisplay.h"

#include "BarMouseCodes.h"
#include "ChannelText.h"
#include "DbmText.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolTip>

#include <initializer_list>
#include <utility>

namespace {

constexpr colour::Code kGridColour = colour::kButtonShadow;
constexpr colour::Code kThresholdColour = colour::kRed;
constexpr colour::Code kNoiseColour = colour::kDarkGreen;
constexpr colour::Code kMemorisationOnColour = colour::kLightCyan;
constexpr colour::Code kMemorisationOffColour = colour::kButtonFace;
const char* const kBannerPicture = ":/pictures/banner.png";

} // namespace

using namespace bars;

BarDisplay::BarDisplay(const LevelTable& tab_niveau, const Inputs& inputs, QWidget* parent)
    : PictureBox(parent), m_tab_niveau(tab_niveau), m_backdrop([this] { return renderBackdrop(); }),
      m_inputs(inputs)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent); // the cached background covers every pixel
    createTemplates();
    // Read once by hand, because valueChanged reports only later changes.
    m_valeur_echelle = qint16(m_inputs.HScroll1->value());
    connect(m_inputs.HScroll1, &QScrollBar::valueChanged, this, &BarDisplay::HScroll1_Change);
    connect(m_inputs.Command7, &GraphicButton::clicked, this, &BarDisplay::Command7_Click);
}

// Children are created bottom to top: grid, LEDs, banner and captions, threshold lines, bars.
// Nothing else lies in a bar's column, and the bar itself draws the threshold lines where
// they cross it, so that repainting a bar involves no other widget. Elements added later by
// cree_barres are slotted into the same layers, so the panels the window adds on top of the
// display keep covering all of them.
void BarDisplay::createTemplates()
{
    m_gridLines = new QWidget(this);
    m_gridLines->hide();
    ligne_v[0] = createGridLine(gridVerticalX(0), kGridVerticalTop, gridVerticalX(0),
                                kGridVerticalBottom, kGridColour);
    ligne_h[0] =
        createGridLine(kLineLeft, gridHorizontalY(0), kLineRight, gridHorizontalY(0), kGridColour);

    led[0] = new ShapeControl(this, inner(ledLeft(0), kLedTop, kLedSize, kLedSize), true,
                              colour::kWindowBackground);

    Image1 = new QLabel(this);
    Image1->setGeometry(inner(kBannerLeft, kBannerTop, kBannerWidth, kBannerHeight));
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QString::fromLatin1(kBannerPicture))); // null: shows nothing
    Image1->setAttribute(Qt::WA_NoMousePropagation);

    Label10 = createCaption(QStringLiteral("Niveau"), kLevelTitleLeft, kLevelTitleTop,
                            kLevelTitleWidth, colour::kRed);
    Label1_0 = createCaption(QStringLiteral("..."), kSpareLabelLeft, kSpareLabelTop, kCaptionWidth,
                             colour::kRed);
    Label1_0->hide();
    curseur_min = createCaption(QStringLiteral("..."), kNoiseCaptionLeft, kNoiseCaptionTop,
                                kCaptionWidth, kNoiseColour);
    curseur_max = createCaption(QStringLiteral("..."), kThresholdCaptionLeft, kThresholdCaptionTop,
                                kCaptionWidth, kThresholdColour);

    bruit = createLine(kLineLeft, kNoiseInitialY, kLineRight, kNoiseInitialY, kNoiseColour, this);
    curseur = createLine(kLineLeft, kThresholdInitialY, kLineRight, kThresholdInitialY,
                         kThresholdColour, this);

    // Bar 0 starts hidden. It gives cree_barres the column, extent and colour to copy, and marks
    // the top of the bar layer for stackUnder.
    signet[0] = createBar(0, barColumn(0));
    signet[0]->setExtent(kBarReferenceY, kBarMinHeight);
    signet[0]->setColour(kBarColour);
    signet[0]->hide();
}

BarControl* BarDisplay::createBar(int index, const QRectF& column)
{
    BarControl::Layers layers;
    // The bar is looked up when it paints, not here: signet[index] is still null until createBar
    // has returned and its result is stored.
    layers.behind = [this, index](QPainter& painter, const QRect& area) {
        m_backdrop.copyFromStrip(index, signet[index]->geometry(), painter, area);
    };
    layers.inFront = [this](QPainter& painter, const QRect& area) {
        paintThresholdLines(painter, area);
    };
    return new BarControl(this, column, origin(), std::move(layers));
}

Caption* BarDisplay::createCaption(const QString& text, float left, float top, float width,
                                   colour::Code textColour)
{
    auto* caption = new Caption(text, this, inner(left, top, width, kCaptionHeight));
    caption->setTextColour(textColour);
    caption->setAttribute(Qt::WA_NoMousePropagation); // moves over a label are the label's
    return caption;
}

LineControl* BarDisplay::createLine(float x1, float y1, float x2, float y2, colour::Code colour,
                                    QWidget* container)
{
    return new LineControl(container, x1, y1, x2, y2, colour, LineControl::Style::Dotted, origin());
}

// A grid line keeps its place and colour like any line, but the display draws it into its
// cached background. Its widget waits in a hidden holder at the display's corner: 162 more
// children of the display would lengthen the toolkit's walk over them at every bar repaint.
LineControl* BarDisplay::createGridLine(float x1, float y1, float x2, float y2, colour::Code colour)
{
    return createLine(x1, y1, x2, y2, colour, m_gridLines);
}

void BarDisplay::cree_barres()
{
    if (signet[1])
        return; // the arrays grow once
    for (int i = 1; i <= kBarCount; ++i) {
        const BarControl* previousBar = signet[i - 1];
        // Each column lies one kPitch to the right of the one before, so bar 3 stands three
        // pitches from bar 0. Extent and colour are handed along the same chain, which is why the
        // loop must run upwards.
        signet[i] = createBar(i, previousBar->column().translated(kPitch, 0));
        signet[i]->setExtent(previousBar->top(), previousBar->barHeight());
        signet[i]->setColour(previousBar->colour());
        // Qt puts a new child on top of its siblings, which would cover panels added since; this
        // moves it down to the bar layer.
        signet[i]->stackUnder(signet[0]);
        connect(signet[i], &BarControl::mouseMoved, this,
                [this, i](int button, int shift, float x, float y) {
                    signet_MouseMove(i, button, shift, x, y);
                });
        // A child added to a parent that is already visible stays hidden until it is shown.
        signet[i]->show();

        led[i] = new ShapeControl(this, led[i - 1]->geometry().translated(twips::toPx(kPitch), 0),
                                  true, led[i - 1]->fillColor());
        led[i]->stackUnder(Image1);
        led[i]->show();
        // Only the added LEDs start in the off colour; LED 0 keeps the colour it was created with
        // until efface_leds or maj_barre changes it.
        led[i]->setFillColor(kLedOffColour);

        const LineControl* gridColumn = ligne_v[i - 1];
        ligne_v[i] =
            createGridLine(gridColumn->x1() + kPitch, gridColumn->y1(), gridColumn->x2() + kPitch,
                           gridColumn->y2(), gridColumn->lineColour());

        const LineControl* gridRow = ligne_h[i - 1];
        // Rows are built upwards: y grows downwards, so each step is subtracted.
        ligne_h[i] =
            createGridLine(gridRow->x1(), gridRow->y1() - kGridHorizontalStep, gridRow->x2(),
                           gridRow->y2() - kGridHorizontalStep, gridRow->lineColour());
    }
    // The grid lines are seen only through the cached image, so without this the new ones would
    // not appear.
    m_backdrop.invalidate();
    update();
}

// Does nothing while memorisation is on, so that each LED lit since then stays lit. This is the
// one place that turns LEDs off, as maj_barre only lights them.
void BarDisplay::efface_leds()
{
    if (m_memorisation != 0)
        return;
    for (ShapeControl* light : led) {
        if (light)
            setLedColour(light, kLedOffColour);
    }
}

// LEDs are painted when the current event is handled, not by the next bar's immediate
// repaint, which would otherwise paint every LED changed before it.
void BarDisplay::setLedColour(ShapeControl* light, colour::Code code)
{
    if (light->fillColor() == code)
        return;
    // Disabled updates also mark a light as already held, so it enters the list once however often
    // its colour changes. The release is queued only for the first light: three LEDs changed in
    // one event share one call of releaseLeds.
    if (light->updatesEnabled()) {
        light->setUpdatesEnabled(false);
        if (m_heldLeds.empty())
            QMetaObject::invokeMethod(this, &BarDisplay::releaseLeds, Qt::QueuedConnection);
        m_heldLeds.push_back(light);
    }
    // Set after updates are disabled, so that the change does not ask for a paint of its own.
    light->setFillColor(code);
}

void BarDisplay::releaseLeds()
{
    // The list is emptied before the lights are released, so that the next colour change finds it
    // empty and queues a new release. Enabling updates again makes Qt schedule the paint that was
    // held back.
    for (ShapeControl* light : std::exchange(m_heldLeds, {}))
        light->setUpdatesEnabled(true);
}

// maj_barre hands the bar's current height to barLook, so this also resets the height from which
// the next level starts.
void BarDisplay::raz_barres()
{
    for (BarControl* bar : signet) {
        if (bar)
            bar->setBarHeight(kBarMinHeight);
    }
}

// Gathered afresh for each level, so a dragged line or a moved scale counts from the next
// maj_barre on. A partly checked box counts as off.
bars::BarSettings BarDisplay::barSettings() const
{
    BarSettings settings;
    settings.scale = m_valeur_echelle;
    settings.noiseFloorOn = m_inputs.Check1->checkState() == Qt::Checked;
    settings.noiseLineY = bruit->y1();
    settings.thresholdLineY = curseur->y1();
    return settings;
}

// Levels for a channel out of range, or for a bar that cree_barres has not made yet, are dropped.
// The old height must be read before setExtent replaces it, and the repaint comes last so that it
// shows colour and extent together.
void BarDisplay::maj_barre(int k, int v)
{
    if (k < kFirstChannel || k > kLastChannel || !signet[k])
        return;
    BarControl* bar = signet[k];
    const BarLook look = barLook(v, bar->barHeight(), barSettings());
    bar->setColour(look.colour);
    // LEDs are numbered one below their channel: channel 1 lights led[0].
    if (look.ledLit)
        setLedColour(led[k - 1], kAboveThresholdColour);
    bar->setExtent(look.top, look.height);
    bar->repaintNow();
}

// Button code 1 drags the threshold line and 2 the noise line; any other code moves neither.
void BarDisplay::Picture1_MouseMove(int button, int, float, float y)
{
    if (button == 1)
        moveThresholdLine(curseur, curseur_max, y);
    else if (button == 2)
        moveThresholdLine(bruit, curseur_min, y);
}

void BarDisplay::moveThresholdLine(LineControl* line, Caption* caption, float y)
{
    line->setY(y);
    // The caption follows the line in height only and keeps its own x. inner() turns y into the
    // display's pixels, as it did when the caption was placed.
    caption->move(caption->x(), inner(0, y, 1, 1).top());
    caption->setCaption(QString::number(double(thresholdCaption(y, m_valeur_echelle)), 'f', 0));
}

// Switching memorisation off leaves lit LEDs as they are; the next efface_leds clears them.
void BarDisplay::Command7_Click()
{
    m_memorisation = m_memorisation == 0 ? 1 : 0;
    m_inputs.Command7->setBackColor(m_memorisation == 1 ? kMemorisationOnColour
                                                        : kMemorisationOffColour);
}

// Bars already drawn keep their height; each takes up the new scale at its next maj_barre.
void BarDisplay::HScroll1_Change()
{
    m_valeur_echelle = qint16(m_inputs.HScroll1->value());
    m_inputs.Eche->setCaption(QStringLiteral("echelle ") + QString::number(m_valeur_echelle));
}

// Runs on each move over a bar. A channel without a level yet shows an empty RSSI, while the dBm
// text is still made from levelValue.
void BarDisplay::signet_MouseMove(int index, int, int, float, float)
{
    if (index < kFirstChannel || index > kLastChannel || !signet[index])
        return;
    const Level& level = m_tab_niveau[index];
    const QString text = channelFrequencyText(index) + QStringLiteral(" GHz - RSSI = ") +
                         (level ? QString::number(*level) : QString()) + QStringLiteral("  (") +
                         texte_dbm(double(levelValue(level))) + QStringLiteral(")");
    BarControl* bar = signet[index];
    // The old text is taken before setToolTip replaces it, because an open tooltip can be
    // recognised as this bar's only by the text it still shows.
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
    // Same order as the line widgets were created in, so the threshold line covers the noise line
    // where they meet. isVisibleTo leaves out a line that was hidden, without needing the display
    // itself to be on screen.
    for (const LineControl* line : {bruit, curseur}) {
        if (line->isVisibleTo(this))
            line->drawOnto(painter, area);
    }
}

QImage BarDisplay::renderBackdrop() const
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels to stay sharp: a 300 by 200 display at ratio 2 gets a 600 by 400
    // image. With the ratio set on the image, the painter below still works in the widget's own
    // coordinates.
    QImage image(size() * ratio, QImage::Format_RGB32); // opaque: copies need no blending
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    // A new QImage holds undefined pixels, so the whole area is filled before the lines are drawn.
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    for (const auto* grid : {&ligne_v, &ligne_h}) {
        for (const LineControl* line : *grid) {
            // Until cree_barres has run, only the first line of each direction exists.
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
        // active painter on a widget at a time.
        QPainter painter(this);
        for (const QRect& part : event->region())
            m_backdrop.copy(painter, part);
    }
    PictureBox::paintEvent(event); // the sunken border
}

void BarDisplay::resizeEvent(QResizeEvent* event)
{
    // The cached image has the old size and must be drawn again.
    m_backdrop.invalidate();
    PictureBox::resizeEvent(event);
}

void BarDisplay::changeEvent(QEvent* event)
{
    // The image is filled with the palette's background, so a new palette or style makes it out of
    // date.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_backdrop.invalidate();
    PictureBox::changeEvent(event);
}

// Also receives the moves that a bar ignores, those beside its drawn part, so a line can be
// dragged across the bar columns.
void BarDisplay::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = toTwips(event->position());
    Picture1_MouseMove(heldButtonsCode(event->buttons()), shiftCode(event->modifiers()),
                       float(at.x()), float(at.y()));
}
