#include "PictureView.h"

#include "LevelLegend.h"
#include "PaintStyle.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace {

// Below this the axes and labels no longer leave room for the plots.
inline constexpr QSize kSmallestPicture(360, 260);
inline constexpr QSize kPreferredPicture(760, 600);

} // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picture"));
    setAttribute(Qt::WA_OpaquePaintEvent); // the picture paints its own ground everywhere
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    m_picture.setSize(size());
}

QSize PictureView::sizeHint() const
{
    return kPreferredPicture;
}

QSize PictureView::minimumSizeHint() const
{
    return kSmallestPicture;
}

void PictureView::repaintChanged()
{
    const AnalysisPicture::Changes changes = m_picture.takeChanges();
    // The waterfall moves by a copy of what the screen shows; only new rows are painted.
    if (changes.waterfallRows > 0)
        scroll(0, changes.waterfallRows, m_picture.layout().waterfall);
    if (!changes.region.isEmpty())
        update(changes.region);
}

void PictureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect shown(QPoint(0, 0), m_picture.size());
    m_picture.paintView(painter, shown, event->region());
    for (const QRect& beyond : event->region().subtracted(shown))
        painter.fillRect(beyond, QColor::fromRgb(paint_style::kGround));
}

void PictureView::resizeEvent(QResizeEvent*)
{
    // The picture's images follow its size: a view stretched past the screens (by a window
    // manager, or a window restored larger than them) must not take gigabytes.
    m_picture.setSize(size().boundedTo(screen()->virtualSize()));
    m_picture.takeChanges(); // a resized widget is repainted whole anyway
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return;
    if (m_picture.layout().waterfall.contains(point)) {
        m_scrubbing = true;
        pickSweepAt(point);
        return;
    }
    const std::optional<PointerReading> reading = m_picture.readingAt(point);
    if (reading && reading->overTraces)
        emit tracesClicked(reading->channel);
}

void PictureView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_scrubbing && (event->buttons() & Qt::LeftButton))
        pickSweepAt(point);
    else
        m_scrubbing = false;
    if (const std::optional<PointerReading> reading = m_picture.readingAt(point))
        emit pointerMoved(*reading);
    else
        emit pointerLeft();
}

void PictureView::leaveEvent(QEvent*)
{
    emit pointerLeft();
}

void PictureView::pickSweepAt(QPoint point)
{
    const std::optional<qsizetype> sweep = m_picture.sweepIndexAt(point);
    if (!sweep || sweep == m_picture.cursor())
        return;
    m_picture.setCursor(sweep);
    emit cursorPicked();
}

bool PictureView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (m_picture.layout().legend.contains(help->pos()))
            QToolTip::showText(help->globalPos(), level_legend::toolTip(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
