#include "BarDisplay.h"

#include "BarMouseCodes.h"
#include "DbmText.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolTip>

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
    : PictureBox(parent), m_tab_niveau(tab_niveau), m_inputs(inputs)
{
    setMouseTracking(true);
    setAutoFillBackground(true); // the bars copy this background, so it must be our own
    createTemplates();
    m_valeur_echelle = qint16(m_inputs.HScroll1->value());
    connect(m_inputs.HScroll1, &QScrollBar::valueChanged, this, &BarDisplay::HScroll1_Change);
    connect(m_inputs.Command7, &GraphicButton::clicked, this, &BarDisplay::Command7_Click);
}

// Children are created bottom to top: grid, bars, LEDs, banner and captions, threshold
// lines. Elements added later by cree_barres are slotted into the same layers, so the
// panels the window adds on top of the display keep covering all of them.
void BarDisplay::createTemplates()
{
    ligne_v[0] = createLine(gridVerticalX(0), kGridVerticalTop, gridVerticalX(0),
                            kGridVerticalBottom, kGridColour);
    ligne_h[0] =
        createLine(kLineLeft, gridHorizontalY(0), kLineRight, gridHorizontalY(0), kGridColour);

    signet[0] = createBar(barColumn(0));
    signet[0]->setExtent(kBarReferenceY, kBarMinHeight);
    signet[0]->setColour(kBarColour);
    signet[0]->hide();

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

    bruit = createLine(kLineLeft, kNoiseInitialY, kLineRight, kNoiseInitialY, kNoiseColour);
    curseur =
        createLine(kLineLeft, kThresholdInitialY, kLineRight, kThresholdInitialY, kThresholdColour);
}

BarControl* BarDisplay::createBar(const QRectF& column)
{
    return new BarControl(this, column, origin(), [this](QPainter& painter, const QRect& area) {
        paintBackdrop(painter, area);
    });
}

Caption* BarDisplay::createCaption(const QString& text, float left, float top, float width,
                                   colour::Code textColour)
{
    auto* caption = new Caption(text, this, inner(left, top, width, kCaptionHeight));
    caption->setTextColour(textColour);
    caption->setAttribute(Qt::WA_NoMousePropagation); // moves over a label are the label's
    return caption;
}

LineControl* BarDisplay::createLine(float x1, float y1, float x2, float y2, colour::Code colour)
{
    return new LineControl(this, x1, y1, x2, y2, colour, LineControl::Style::Dotted, origin());
}

void BarDisplay::cree_barres()
{
    if (signet[1])
        return; // the arrays grow once
    for (int i = 1; i <= kBarCount; ++i) {
        const BarControl* previousBar = signet[i - 1];
        signet[i] = createBar(previousBar->column().translated(kPitch, 0));
        signet[i]->setExtent(previousBar->top(), previousBar->barHeight());
        signet[i]->setColour(previousBar->colour());
        signet[i]->stackUnder(led[0]);
        connect(signet[i], &BarControl::mouseMoved, this,
                [this, i](int button, int shift, float x, float y) {
                    signet_MouseMove(i, button, shift, x, y);
                });
        signet[i]->show();

        led[i] = new ShapeControl(this, led[i - 1]->geometry().translated(twips::toPx(kPitch), 0),
                                  true, led[i - 1]->fillColor());
        led[i]->stackUnder(Image1);
        led[i]->show();
        led[i]->setFillColor(kLedOffColour);

        const LineControl* gridColumn = ligne_v[i - 1];
        ligne_v[i] =
            createLine(gridColumn->x1() + kPitch, gridColumn->y1(), gridColumn->x2() + kPitch,
                       gridColumn->y2(), gridColumn->lineColour());
        ligne_v[i]->stackUnder(signet[0]);
        ligne_v[i]->show();

        const LineControl* gridRow = ligne_h[i - 1];
        ligne_h[i] = createLine(gridRow->x1(), gridRow->y1() - kGridHorizontalStep, gridRow->x2(),
                                gridRow->y2() - kGridHorizontalStep, gridRow->lineColour());
        ligne_h[i]->stackUnder(signet[0]);
        ligne_h[i]->show();
    }
    m_backdrop = QImage();
}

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
    if (light->updatesEnabled()) {
        light->setUpdatesEnabled(false);
        QMetaObject::invokeMethod(
            light, [light] { light->setUpdatesEnabled(true); }, Qt::QueuedConnection);
    }
    light->setFillColor(code);
}

void BarDisplay::raz_barres()
{
    for (BarControl* bar : signet) {
        if (bar)
            bar->setBarHeight(kBarMinHeight);
    }
}

bars::BarSettings BarDisplay::barSettings() const
{
    BarSettings settings;
    settings.scale = m_valeur_echelle;
    settings.noiseFloorOn = m_inputs.Check1->checkState() == Qt::Checked;
    settings.noiseLineY = bruit->y1();
    settings.thresholdLineY = curseur->y1();
    return settings;
}

void BarDisplay::maj_barre(int k, int v)
{
    if (k < kFirstChannel || k > kLastChannel || !signet[k])
        return;
    BarControl* bar = signet[k];
    const BarLook look = barLook(v, bar->barHeight(), barSettings());
    bar->setColour(look.colour);
    if (look.ledLit)
        setLedColour(led[k - 1], kAboveThresholdColour);
    bar->setExtent(look.top, look.height);
    bar->repaintNow();
}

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
    caption->move(caption->x(), inner(0, y, 1, 1).top());
    caption->setCaption(QString::number(double(thresholdCaption(y, m_valeur_echelle)), 'f', 0));
}

void BarDisplay::Command7_Click()
{
    m_memorisation = m_memorisation == 0 ? 1 : 0;
    m_inputs.Command7->setBackColor(m_memorisation == 1 ? kMemorisationOnColour
                                                        : kMemorisationOffColour);
}

void BarDisplay::HScroll1_Change()
{
    m_valeur_echelle = qint16(m_inputs.HScroll1->value());
    m_inputs.Eche->setCaption(QStringLiteral("echelle ") + QString::number(m_valeur_echelle));
}

void BarDisplay::signet_MouseMove(int index, int, int, float, float)
{
    if (index < kFirstChannel || index > kLastChannel || !signet[index])
        return;
    const Level& level = m_tab_niveau[index];
    const QString text = QStringLiteral("2.4") + QString::number(index).rightJustified(2, u'0') +
                         QStringLiteral(" GHz - RSSI = ") +
                         (level ? QString::number(*level) : QString()) + QStringLiteral("  (") +
                         texte_dbm(double(levelValue(level))) + QStringLiteral(")");
    BarControl* bar = signet[index];
    const QString shown = bar->toolTip();
    if (text == shown)
        return;
    bar->setToolTip(text);
    // A tooltip already open for this bar follows the level instead of waiting to reopen.
    if (QToolTip::isVisible() && QToolTip::text() == shown && bar->underMouse())
        QToolTip::showText(QCursor::pos(), text, bar);
}

void BarDisplay::paintBackdrop(QPainter& painter, const QRect& area)
{
    if (m_backdrop.isNull()) {
        m_backdrop = QImage(size() * devicePixelRatioF(), QImage::Format_RGB32);
        m_backdrop.setDevicePixelRatio(devicePixelRatioF());
        QPainter backdrop(&m_backdrop);
        backdrop.fillRect(rect(), palette().brush(backgroundRole()));
        for (const auto* grid : {&ligne_v, &ligne_h}) {
            for (LineControl* line : *grid) {
                if (line && line->isVisibleTo(this))
                    line->render(&backdrop, line->pos(), QRegion(), {});
            }
        }
    }
    const qreal scale = m_backdrop.devicePixelRatio();
    painter.drawImage(QPointF(0, 0), m_backdrop,
                      QRectF(QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale));
}

void BarDisplay::resizeEvent(QResizeEvent* event)
{
    m_backdrop = QImage();
    PictureBox::resizeEvent(event);
}

void BarDisplay::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_backdrop = QImage();
    PictureBox::changeEvent(event);
}

void BarDisplay::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = toTwips(event->position());
    Picture1_MouseMove(heldButtonsCode(event->buttons()), shiftCode(event->modifiers()),
                       float(at.x()), float(at.y()));
}
