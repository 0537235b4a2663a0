#include "AnalysisPicture.h"

#include "ChannelAxis.h"
#include "FrequencyAxis.h"
#include "LevelAxis.h"
#include "LevelLegend.h"
#include "PaintStyle.h"
#include "SweepSequence.h"
#include "TimeAxis.h"
#include "TracePlot.h"
#include "WifiMarks.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

qsizetype sweepsInSpan(qint64 spanMs)
{
    return std::max<qsizetype>(1, qsizetype(std::llround(spanMs * kLineSweepsPerSecond / 1000.0)));
}

AnalysisPicture::AnalysisPicture()
{
    m_font.setPixelSize(paint_style::kFontPixels);
    rebuild();
}

void AnalysisPicture::setSource(const SweepSequence* sweeps)
{
    m_source = sweeps;
    m_cursorSweepsBack.reset();
    rebuild();
}

void AnalysisPicture::setSpan(qsizetype sweeps)
{
    m_span = std::max<qsizetype>(1, sweeps);
    rebuild();
}

void AnalysisPicture::setSize(QSize size)
{
    m_size = size;
    rebuild();
}

void AnalysisPicture::rebuild()
{
    m_layout = AnalysisLayout::of(QRect(QPoint(0, 0), m_size), QFontMetrics(m_font));
    if (m_source)
        m_waterfall.rebuild(*m_source, m_layout.waterfall.size(), m_span);
    else
        m_waterfall.reset(m_layout.waterfall.size(), m_span);
    renderBackdrop();
}

void AnalysisPicture::setTraces(const TraceSet& traces)
{
    const bool keysChange = traces.shown != m_traces.shown;
    m_traces = traces;
    if (keysChange)
        renderBackdrop();
}

void AnalysisPicture::renderBackdrop()
{
    m_backdrop = QImage(m_size, QImage::Format_RGB32);
    if (m_backdrop.isNull())
        return;
    QPainter painter(&m_backdrop);
    painter.setFont(m_font);
    paintBackdrop(painter, m_layout);
}

void AnalysisPicture::addSweep(const Sweep& sweep)
{
    m_waterfall.addSweep(sweep);
    if (m_cursorSweepsBack)
        ++*m_cursorSweepsBack;
}

void AnalysisPicture::setCursor(std::optional<qsizetype> sweepIndex)
{
    m_cursorSweepsBack.reset();
    if (sweepIndex && m_source && *sweepIndex >= 0 && *sweepIndex < m_source->size())
        m_cursorSweepsBack = m_source->size() - 1 - *sweepIndex;
}

std::optional<qsizetype> AnalysisPicture::cursor() const
{
    return m_cursorSweepsBack ? indexOfSweepsBack(*m_cursorSweepsBack) : std::nullopt;
}

std::optional<qsizetype> AnalysisPicture::indexOfSweepsBack(qsizetype back) const
{
    if (!m_source || back >= m_source->size())
        return std::nullopt; // gone from the history
    return m_source->size() - 1 - back;
}

void AnalysisPicture::paint(QPainter& painter, const QRect& target) const
{
    painter.save();
    painter.setFont(m_font);
    if (target.size() == m_size && !m_backdrop.isNull()) {
        // Around the waterfall only: it covers its own area, and copying less is what keeps
        // a live repaint cheap.
        const AnalysisLayout layout = m_layout.translated(target.topLeft());
        for (const QRect& part : QRegion(target).subtracted(layout.waterfall))
            painter.drawImage(part.topLeft(), m_backdrop, part.translated(-target.topLeft()));
        paintLive(painter, layout);
    } else {
        const AnalysisLayout layout = AnalysisLayout::of(target, QFontMetrics(m_font));
        paintBackdrop(painter, layout);
        paintLive(painter, layout);
    }
    painter.restore();
}

void AnalysisPicture::paintBackdrop(QPainter& painter, const AnalysisLayout& layout) const
{
    painter.fillRect(layout.whole, QColor::fromRgb(paint_style::kGround));
    wifi_marks::paintCaptions(painter, layout.waterfall, layout.wifiCaptions);
    time_axis::paintTitle(painter, layout.waterfall, layout.timeLabels);
    level_legend::paint(painter, layout.legend);
    level_axis::paintGrid(painter, layout.traces);
    frequency_axis::paintGrid(painter, layout.traces);
    wifi_marks::paintEdges(painter, layout.traces);
    level_axis::paintLabels(painter, layout.traces, layout.levelLabels, layout.dbmLabels);
    frequency_axis::paintLabels(painter, layout.traces, layout.frequencyLabels);
    trace_plot::paintKeys(painter, layout.traceKeys, m_traces.shown);
}

void AnalysisPicture::paintLive(QPainter& painter, const AnalysisLayout& layout) const
{
    m_waterfall.paint(painter, layout.waterfall);
    paintCursor(painter, layout);
    time_axis::paintLabels(painter, layout.waterfall, layout.timeLabels, m_waterfall);
    trace_plot::paint(painter, layout.traces, m_traces);
}

void AnalysisPicture::paintCursor(QPainter& painter, const AnalysisLayout& layout) const
{
    if (!m_cursorSweepsBack)
        return;
    const std::optional<WaterfallImage::Rows> rows = m_waterfall.rowsOf(*m_cursorSweepsBack);
    const int imageRows = m_waterfall.size().height();
    if (!rows || imageRows <= 0)
        return;
    const QRect& area = layout.waterfall;
    const int middle =
        area.top() + int((rows->top + rows->count / 2.0) * area.height() / imageRows);
    // A bright line with dark edges, and pointers in the margins that leave the row readable.
    painter.fillRect(QRect(area.left(), middle - 2, area.width(), 3),
                     QColor::fromRgb(paint_style::kCursorEdge));
    painter.fillRect(QRect(area.left(), middle - 1, area.width(), 1),
                     QColor::fromRgb(paint_style::kCursor));
    const int size = paint_style::kTickLength + 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor::fromRgb(paint_style::kCursorEdge));
    painter.setBrush(QColor::fromRgb(paint_style::kCursor));
    const int left = area.left() - 1;
    const int right = area.left() + area.width();
    painter.drawPolygon(QPolygon({QPoint(left, middle - 1), QPoint(left - size, middle - 1 - size),
                                  QPoint(left - size, middle - 1 + size)}));
    painter.drawPolygon(
        QPolygon({QPoint(right, middle - 1), QPoint(right + size, middle - 1 - size),
                  QPoint(right + size, middle - 1 + size)}));
    painter.restore();
}

QImage AnalysisPicture::toImage() const
{
    QImage image(m_size, QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter, image.rect());
    return image;
}

int AnalysisPicture::waterfallRowAt(int y) const
{
    const QRect& area = m_layout.waterfall;
    if (area.height() <= 0)
        return -1;
    return int(std::floor(double(y - area.top()) * m_waterfall.size().height() / area.height()));
}

std::optional<PointerReading> AnalysisPicture::readingAt(QPoint point) const
{
    const std::optional<int> channel = channel_axis::channelAt(m_layout.waterfall, point.x());
    if (!channel)
        return std::nullopt;
    PointerReading reading;
    reading.channel = *channel;
    if (m_layout.waterfall.contains(point)) {
        const int row = waterfallRowAt(point.y());
        reading.level = m_waterfall.levelAt(row, *channel);
        if (const std::optional<qsizetype> back = m_waterfall.sweepsBackAt(row))
            reading.sweepIndex = indexOfSweepsBack(*back);
        return reading;
    }
    if (m_layout.traces.contains(point)) {
        reading.level = trace_plot::levelAt(m_layout.traces, point.y());
        return reading;
    }
    return std::nullopt;
}

std::optional<qsizetype> AnalysisPicture::sweepIndexAt(QPoint point) const
{
    const int filled = m_waterfall.filledRows();
    if (filled <= 0)
        return std::nullopt;
    const int row = std::clamp(waterfallRowAt(point.y()), 0, filled - 1);
    const std::optional<qsizetype> back = m_waterfall.sweepsBackAt(row);
    return back ? indexOfSweepsBack(*back) : std::nullopt;
}

QImage renderAnalysisPicture(const SweepSequence& sweeps, const TraceSet& traces, QSize size)
{
    AnalysisPicture picture;
    picture.setSize(size);
    picture.setSpan(sweeps.size());
    picture.setTraces(traces);
    picture.setSource(&sweeps);
    return picture.toImage();
}
