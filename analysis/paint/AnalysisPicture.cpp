/*
 * Draws the analysis picture and keeps track of which pixels have gone stale. Parts that seldom
 * change are cached in layers: a backdrop image, the clock's labels and the hold traces; the
 * waterfall, marks, cursor and current trace are painted over them. Setters update the state and
 * add to a changed region, while new sweeps also count rows to scroll; takeChanges() hands both to
 * the view. At the picture's own size painting copies from the caches, at another size it draws
 * everything directly with a fresh layout.
 */
#include "AnalysisPicture.h"

#include "ChannelAxis.h"
#include "FrequencyAxis.h"
#include "LevelAxis.h"
#include "LevelLegend.h"
#include "MarkerPlot.h"
#include "PaintStyle.h"
#include "SweepSequence.h"
#include "TimeAxis.h"
#include "TracePlot.h"
#include "WifiMarks.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Everything the traces plot shows but the current frame, which changes at every sweep.
inline constexpr TraceKinds kHoldKinds =
    TraceKind::MaxHold | TraceKind::MinHold | TraceKind::Mean | TraceKind::Threshold;

// Size of the cursor's pointers beside the waterfall, in pixels.
inline constexpr int kPointerSize = paint_style::kTickLength + 2;

} // namespace

AnalysisPicture::AnalysisPicture()
{
    // The font and its line height must be set before rebuild(), which measures the layout and
    // places the clock's labels with them.
    m_font.setPixelSize(paint_style::kFontPixels);
    m_lineHeight = QFontMetrics(m_font).height();
    rebuild();
}

void AnalysisPicture::setSource(const SweepSequence* sweeps, qint64 nowMs)
{
    // The pointer is kept and read by later calls, so the sequence must outlive its use here. Null
    // gives an empty waterfall.
    m_source = sweeps;
    // Assigned outright, where addSweep() and moveTo() only go forward: another source may end at
    // an earlier time.
    m_nowMs = nowMs;
    m_cursorSweepsBack.reset();
    rebuild();
}

void AnalysisPicture::setSpan(qint64 spanMs)
{
    m_spanMs = std::max<qint64>(1, spanMs);
    rebuild();
}

void AnalysisPicture::setSize(QSize size)
{
    m_size = size;
    rebuild();
}

void AnalysisPicture::rebuild()
{
    // The order matters: the layout gives the waterfall its size, and the backdrop step ends by
    // refreshing the clock, which reads its times from the waterfall.
    m_layout = AnalysisLayout::of(QRect(QPoint(0, 0), m_size), QFontMetrics(m_font));
    if (m_source)
        m_waterfall.rebuild(*m_source, m_layout.waterfall.size(), m_spanMs, m_nowMs);
    else
        m_waterfall.reset(m_layout.waterfall.size(), m_spanMs);
    renderBackdrop();
    // Replaces whatever was pending. With everything repainted, a scroll still owed would only
    // shift pixels that are already in place.
    m_changed = QRect(QPoint(0, 0), m_size);
    m_scrolledRows = 0;
}

void AnalysisPicture::addSweep(const Sweep& sweep)
{
    m_nowMs = std::max(m_nowMs, sweep.timeMs);
    // Scrolling comes before the merged rows are added below: it moves pending areas down, while
    // those rows are already given in their new positions.
    if (const int rows = m_waterfall.addSweep(sweep))
        scrollWaterfall(rows);
    const WaterfallImage::Rows merged = m_waterfall.lastRepainted();
    if (merged.count > 0)
        m_changed += waterfallRows(m_layout.waterfall, merged);
    // The newest sweep counts as 0 back, so each new one puts the marked sweep one further. With
    // 100 sweeps, index 90 is 9 back; once the source holds 101, 10 back is still index 90.
    if (m_cursorSweepsBack)
        ++*m_cursorSweepsBack;
    refreshClock();
}

void AnalysisPicture::moveTo(qint64 nowMs)
{
    m_nowMs = std::max(m_nowMs, nowMs);
    if (const int rows = m_waterfall.moveTo(m_nowMs)) {
        scrollWaterfall(rows);
        refreshClock();
    }
}

QRect AnalysisPicture::waterfallRows(const QRect& area, WaterfallImage::Rows rows) const
{
    // One pixel a row unless the image is stretched.
    const int imageRows = std::max(1, m_waterfall.size().height());
    // Both edges are scaled from row boundaries, so adjoining ranges meet without gaps. When 200
    // rows are squeezed into 100 pixels, row 50 runs from 25 to 25 and is widened to one pixel, so
    // that it still gets repainted.
    const int top = area.top() + rows.top * area.height() / imageRows;
    const int bottom = area.top() + (rows.top + rows.count) * area.height() / imageRows;
    return QRect(area.left(), top, area.width(), std::max(1, bottom - top));
}

void AnalysisPicture::scrollWaterfall(int rows)
{
    const QRect& area = m_layout.waterfall;
    if (area.size() != m_waterfall.size() || m_cursorSweepsBack) {
        // Stretched rows, or a cursor whose lines do not simply move with them (it leaves at
        // the bottom a row at a time): all painted anew.
        m_changed += cursorZone();
        return;
    }
    // What was due for a repaint moves down with the rows, as QWidget::scroll() moves it.
    const QRegion inside = m_changed.intersected(area);
    // Only the part inside the waterfall moves; labels and traces waiting for a repaint stay where
    // they are. The rows uncovered at the top are then added, as scrolling has no pixels for them.
    m_changed = m_changed.subtracted(area) + inside.translated(0, rows).intersected(area);
    m_changed += QRect(area.topLeft(), QSize(area.width(), rows));
    m_scrolledRows = std::min(m_scrolledRows + rows, area.height());
    // The brackets stay along the bottom edge while the rows move down under them.
    m_changed += diagnosis_marks::waterfallBracketStrip(area, m_marks, QFontMetrics(m_font));
}

AnalysisPicture::Changes AnalysisPicture::takeChanges()
{
    // Reading clears both. The caller must scroll the waterfall by the rows first and repaint the
    // region afterwards, since the region is in coordinates after the scroll. From here on
    // paintView() draws with no lag.
    return {std::exchange(m_scrolledRows, 0), std::exchange(m_changed, QRegion())};
}

QRect AnalysisPicture::cursorZone() const
{
    // The pointers stand outside the waterfall, so repainting its own rectangle alone would leave
    // traces of them at the sides.
    const int reach = kPointerSize + 2; // and the antialiased edge
    return m_layout.waterfall.adjusted(-reach, -reach, reach, reach);
}

void AnalysisPicture::setTraces(const TraceSet& traces)
{
    // Compared before the assignment. The keys are part of the backdrop, so a change in the shown
    // traces redraws it and the layers built on it; new values alone touch only the traces plot.
    const bool keysChange = traces.shown != m_traces.shown;
    m_traces = traces;
    if (keysChange) {
        renderBackdrop();
        m_changed = QRect(QPoint(0, 0), m_size);
    } else {
        refreshHolds();
        m_changed += m_layout.traces;
    }
}

void AnalysisPicture::setMarks(const DiagnosisMarks& marks)
{
    m_marks = marks;
    m_changed += cursorZone();
    m_changed += m_layout.traces;
}

void AnalysisPicture::setMarkers(const MarkerSet& markers)
{
    m_markers = markers;
    m_changed += m_layout.traces;
}

void AnalysisPicture::setCursor(std::optional<qsizetype> sweepIndex)
{
    m_cursorSweepsBack.reset();
    // Stored as a distance from the newest sweep, as the waterfall counts: index 97 of 100 becomes
    // 2. An index out of range, or no source, leaves no cursor.
    if (sweepIndex && m_source && *sweepIndex >= 0 && *sweepIndex < m_source->size())
        m_cursorSweepsBack = m_source->size() - 1 - *sweepIndex;
    m_changed += cursorZone();
}

void AnalysisPicture::setAlertMarks(const QList<AlertMark>& marks)
{
    m_alertMarks = marks;
    m_changed += cursorZone();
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

void AnalysisPicture::renderBackdrop()
{
    m_backdrop = QImage(m_size, QImage::Format_RGB32);
    // An empty size gives a null image, which a painter cannot draw on.
    if (!m_backdrop.isNull()) {
        QPainter painter(&m_backdrop);
        painter.setFont(m_font);
        paintBackdrop(painter, m_layout);
    }
    // The label and hold layers are built on the backdrop's pixels, so they must be dropped before
    // the refreshes below, or unchanged keys would keep the old background.
    for (CachedLayer& label : m_clockLabels)
        label.invalidate();
    m_holds.invalidate();
    refreshClock();
    refreshHolds();
}

void AnalysisPicture::refreshClock()
{
    const QRect& plot = m_layout.waterfall;
    const QRect& strip = m_layout.timeLabels;
    const std::vector<int> heights = time_axis::labelHeights(plot.height(), m_lineHeight);
    m_clockLabels.resize(heights.size());
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const int y = heights[i];
        const std::optional<qint64> time = time_axis::labelTime(plot, y, m_waterfall);
        const QRect area = time_axis::labelArea(plot, strip, y, m_lineHeight);
        // An empty key stands for a label without a time, which then shows bare backdrop. Times
        // within the same second share a key: 12345 and 12999 ms both give 12.
        std::vector<qint64> key;
        if (time)
            key.push_back(*time / 1000); // what the text shows: whole seconds
        const bool redrawn =
            m_clockLabels[i].update(m_backdrop, area, std::move(key), m_font, [&](QPainter& p) {
                if (time)
                    time_axis::paintLabel(p, plot, strip, y, *time);
            });
        if (redrawn)
            m_changed += area;
    }
}

void AnalysisPicture::refreshHolds()
{
    // Adds nothing to the changed region; the callers mark the traces or the whole picture
    // themselves.
    m_holds.update(m_backdrop, m_layout.traces,
                   trace_plot::pixelKey(m_layout.traces, m_traces, kHoldKinds), m_font,
                   [this](QPainter& painter) {
                       trace_plot::paint(painter, m_layout.traces, m_traces, kHoldKinds);
                   });
}

void AnalysisPicture::paint(QPainter& painter, const QRect& target) const
{
    // No lag here: this is for a complete picture, as toImage() needs, rather than for a view that
    // scrolls its old pixels.
    paint(painter, target, QRegion(target), 0);
}

void AnalysisPicture::paintView(QPainter& painter, const QRect& target, const QRegion& region) const
{
    paint(painter, target, region, m_scrolledRows);
}

void AnalysisPicture::paint(QPainter& painter, const QRect& target, const QRegion& region,
                            int waterfallLag) const
{
    painter.save();
    painter.setFont(m_font);
    // The caches hold pixels for one size only. Any other target gets its own layout, with the
    // waterfall stretched into it and text at the same font size.
    if (target.size() == m_size && !m_backdrop.isNull()) {
        const QPoint offset = target.topLeft();
        const AnalysisLayout layout = m_layout.translated(offset);
        // A rectangle at a time: inside a rectangular clip the copies are plain blits, where a
        // clip of several rectangles sends every pixel through the span blender.
        for (const QRect& part : region.intersected(target)) {
            painter.save();
            painter.setClipRect(part, Qt::IntersectClip);
            paintFromCache(painter, layout, offset, part, waterfallLag);
            painter.restore();
        }
    } else {
        painter.setClipRect(target, Qt::IntersectClip); // labels of a cramped picture reach out
        const AnalysisLayout layout = AnalysisLayout::of(target, QFontMetrics(m_font));
        paintBackdrop(painter, layout);
        time_axis::paintLabels(painter, layout.waterfall, layout.timeLabels, m_waterfall);
        m_waterfall.paint(painter, layout.waterfall);
        diagnosis_marks::paintOnWaterfall(painter, layout.waterfall, m_marks);
        alert_marks::paint(painter, layout.waterfall, m_waterfall, m_alertMarks);
        paintCursor(painter, layout);
        diagnosis_marks::paintOnTraces(painter, layout.traces, m_marks);
        trace_plot::paint(painter, layout.traces, m_traces, m_traces.shown);
        marker_plot::paint(painter, layout.traces, m_traces, m_markers);
    }
    painter.restore();
}

void AnalysisPicture::paintFromCache(QPainter& painter, const AnalysisLayout& layout, QPoint offset,
                                     const QRect& part, int waterfallLag) const
{
    // The waterfall and the holds cover their own areas; the clock's labels are small.
    const QRegion backdropPart =
        QRegion(part).subtracted(layout.waterfall).subtracted(layout.traces);
    // The target is in the painter's coordinates and the source in the picture's, hence the offset
    // taken off.
    for (const QRect& piece : backdropPart)
        painter.drawImage(piece.topLeft(), m_backdrop, piece.translated(-offset));
    for (const CachedLayer& label : m_clockLabels)
        label.paint(painter, offset);
    const bool inTraces = part.intersects(layout.traces);
    if (inTraces)
        m_holds.paint(painter, offset);
    // Tests the wider zone, since a part beside the waterfall may hold just a piece of a pointer.
    if (part.intersects(cursorZone().translated(offset))) {
        // Until a live view scrolls by the rows it has not taken yet, it shows the waterfall
        // that much higher: a paint in between (an expose, an update not yet served) draws
        // it there too, so that the scroll brings every row to its place.
        const AnalysisLayout shown = layout.translated(QPoint(0, -waterfallLag));
        // With a lag of 3, row 10 is drawn at 7 and the coming scroll brings it to 10. The clip
        // keeps the top 3 rows off the captions; it ends before the cursor, whose pointers reach
        // outside the waterfall.
        painter.save();
        painter.setClipRect(layout.waterfall, Qt::IntersectClip);
        m_waterfall.paint(painter, shown.waterfall);
        alert_marks::paint(painter, shown.waterfall, m_waterfall, m_alertMarks);
        painter.restore();
        // Where the rows will be once the view scrolls: what the marks cover is painted anew
        // then.
        diagnosis_marks::paintOnWaterfall(painter, layout.waterfall, m_marks);
        paintCursor(painter, shown);
    }
    if (inTraces) {
        diagnosis_marks::paintOnTraces(painter, layout.traces, m_marks);
        // The current trace changes with each sweep, so it is drawn afresh over the cached holds.
        trace_plot::paint(painter, layout.traces, m_traces, TraceKind::Current);
        marker_plot::paint(painter, layout.traces, m_traces, m_markers);
    }
}

void AnalysisPicture::paintBackdrop(QPainter& painter, const AnalysisLayout& layout) const
{
    // A new QImage has undefined pixels, so the ground has to cover all of it before anything else
    // is drawn.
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

void AnalysisPicture::paintCursor(QPainter& painter, const AnalysisLayout& layout) const
{
    if (!m_cursorSweepsBack)
        return;
    // None when the waterfall has no rows for that sweep; the cursor is then kept but not drawn.
    const std::optional<WaterfallImage::Rows> rows = m_waterfall.rowsOf(*m_cursorSweepsBack);
    if (!rows)
        return;
    const QRect& area = layout.waterfall;
    const QRect marked = waterfallRows(area, *rows);
    const int top = marked.top();
    // The first pixel below the marked rows. For rows at 40 and 41, top is 40 and bottom 42: the
    // lines fall on 39 and 42, and the pointers aim at 40.
    const int bottom = marked.bottom() + 1;
    const int middle = (top + bottom - 1) / 2;
    painter.save();
    // Lines just above and below the marked rows, which stay readable between them, and
    // pointers at the sides.
    const QColor cursor = QColor::fromRgb(paint_style::kCursor);
    // Intersecting drops a line that would fall outside, as above a sweep on the topmost row.
    painter.fillRect(QRect(area.left(), top - 1, area.width(), 1).intersected(area), cursor);
    painter.fillRect(QRect(area.left(), bottom, area.width(), 1).intersected(area), cursor);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor::fromRgb(paint_style::kCursorEdge));
    painter.setBrush(cursor);
    const int left = area.left() - 1;
    const int right = area.left() + area.width();
    const int reach = kPointerSize;
    painter.drawPolygon(QPolygon(QList<QPoint>{
        {left, middle}, {left - reach, middle - reach}, {left - reach, middle + reach}}));
    painter.drawPolygon(QPolygon(QList<QPoint>{
        {right, middle}, {right + reach, middle - reach}, {right + reach, middle + reach}}));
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
    // Floor, not truncation: with 100 rows over 200 pixels, the pixel just above the area gives
    // -0.5, which must become -1 and not row 0.
    return int(std::floor(double(y - area.top()) * m_waterfall.size().height() / area.height()));
}

std::optional<PointerReading> AnalysisPicture::readingAt(QPoint point) const
{
    // The waterfall's columns serve for the traces too, as both have the same left and width.
    const std::optional<int> channel = channel_axis::channelAt(m_layout.waterfall, point.x());
    if (!channel)
        return std::nullopt;
    PointerReading reading;
    reading.channel = *channel;
    if (m_layout.waterfall.contains(point)) {
        const int row = waterfallRowAt(point.y());
        reading.level = m_waterfall.levelAt(row, *channel);
        // The waterfall may still show a sweep that the source has let go; the level is then given
        // without an index.
        if (const std::optional<qsizetype> back = m_waterfall.sweepsBackAt(row))
            reading.sweepIndex = indexOfSweepsBack(*back);
        return reading;
    }
    if (m_layout.traces.contains(point)) {
        reading.overTraces = true;
        return reading;
    }
    return std::nullopt;
}

std::optional<qsizetype> AnalysisPicture::sweepIndexAt(QPoint point) const
{
    const int filled = m_waterfall.filledRows();
    if (filled <= 0)
        return std::nullopt;
    // A blank row (a silence) gives the nearest sweep, older ones first.
    const int row = std::clamp(waterfallRowAt(point.y()), 0, filled - 1);
    // The search widens one row at a time on both sides, far enough to reach every filled row from
    // any start. It also steps past either end, where sweepsBackAt() has to answer none.
    for (int distance = 0; distance < filled; ++distance) {
        for (const int near : {row + distance, row - distance}) {
            if (const std::optional<qsizetype> back = m_waterfall.sweepsBackAt(near))
                return indexOfSweepsBack(*back);
        }
    }
    return std::nullopt;
}

QImage renderAnalysisPicture(const SweepSequence& sweeps, const TraceSet& traces, qint64 fromMs,
                             qint64 toMs, QSize size)
{
    AnalysisPicture picture;
    picture.setSize(size);
    // Both ends are included: 1000 to 1999 spans 1000 ms.
    picture.setSpan(toMs - fromMs + 1);
    picture.setTraces(traces);
    // Set last, so that the waterfall is built from the sweeps once, at the final size and span;
    // the earlier setters work on an empty one.
    picture.setSource(&sweeps, toMs);
    return picture.toImage();
}
