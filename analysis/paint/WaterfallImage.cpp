/*
 * Keeps a scrolling picture of sweeps in a ring of image rows. stripRowOf() maps a time to a strip
 * row, counted from the epoch, and imageRow() folds that onto the image, so scrolling overwrites
 * only the rows that come in. addSweep() scrolls to the sweep's row, then merges it into the rows
 * it covers; moveTo() only scrolls. Levels and sweep numbers are kept beside the pixels for the
 * queries to read. reset() or rebuild() must come first, as a null image draws no sweeps.
 */
#include "WaterfallImage.h"

#include "ChannelAxis.h"
#include "LevelColours.h"
#include "PaintStyle.h"
#include "SweepSequence.h"

#include <QPainter>

#include <algorithm>

namespace {

QRgb colourOf(qint8 level)
{
    return level == Sweep::kNoLevel ? paint_style::kNoLevel : level_colours::ofLevel(level);
}

// Rounds towards minus infinity, so that slices before the epoch are as long as the others.
qint64 floorDivide(qint64 a, qint64 b)
{
    // C++ division cuts towards zero: -7 / 2 gives -3, and as -3 * 2 is above -7 the result
    // becomes -4. b must be above 0.
    const qint64 quotient = a / b;
    return quotient * b > a ? quotient - 1 : quotient;
}

} // namespace

void WaterfallImage::reset(QSize size, qint64 spanMs)
{
    m_spanMs = std::max<qint64>(1, spanMs);
    // An empty size leaves a null image with no rows, which addSweep(), moveTo() and paint() check
    // for.
    m_image = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    m_image.fill(paint_style::kNoLevel);
    m_columnStarts.resize(kLastChannel + 1);
    for (int channel = kFirstChannel; channel <= kLastChannel + 1; ++channel)
        m_columnStarts[std::size_t(channel - kFirstChannel)] =
            channel_axis::columnStart(m_image.width(), channel);
    const auto rows = std::size_t(m_image.height());
    Levels none;
    none.fill(Sweep::kNoLevel);
    m_rowLevels.assign(rows, none);
    m_rowOldest.assign(rows, -1);
    m_rowNewest.assign(rows, -1);
    m_added = 0;
    m_lastTimeMs = 0;
    m_firstStripRow = -1;
    m_topStripRow = -1;
    m_repainted = {};
}

void WaterfallImage::rebuild(const SweepSequence& sweeps, QSize size, qint64 spanMs, qint64 nowMs)
{
    reset(size, spanMs);
    if (sweeps.size() > 0)
        nowMs = std::max(nowMs, sweeps.at(sweeps.size() - 1).timeMs);
    // From the sweep before the span, whose time reaches into it.
    const qsizetype first =
        std::max<qsizetype>(0, firstIndexFrom(sweeps, nowMs - m_spanMs + 1) - 1);
    // Starting one sweep early also gives the first sweep in the span a predecessor, so it is
    // painted over the time since then and not on its own row alone.
    for (qsizetype i = first; i < sweeps.size(); ++i)
        addSweep(sweeps.at(i));
    moveTo(nowMs);
}

double WaterfallImage::sliceMs() const
{
    return m_image.isNull() ? double(m_spanMs) : double(m_spanMs) / m_image.height();
}

qint64 WaterfallImage::stripRowOf(qint64 timeMs) const
{
    // 600 rows over 60000 ms make slices of 100 ms, so time 1250 is in strip row 12. Multiplying
    // first keeps the grid exact when the span is not a multiple of the height.
    return floorDivide(timeMs * std::max(1, m_image.height()), m_spanMs);
}

int WaterfallImage::addSweep(const Sweep& sweep)
{
    const qint64 number = m_added++;
    m_repainted = {};
    if (m_image.isNull())
        return 0;
    // A time that goes back is taken as the last one, so strip rows never fall. The first sweep
    // has no last time to hold to.
    const qint64 timeMs = number == 0 ? sweep.timeMs : std::max(sweep.timeMs, m_lastTimeMs);
    const qint64 stripRow = stripRowOf(timeMs);
    // The slices since the sweep before, as far as a sweep reaches; its own when they share it.
    qint64 from = stripRow;
    if (number == 0) {
        m_firstStripRow = stripRow;
        // One below, so that scrollTo() brings in exactly this row.
        m_topStripRow = stripRow - 1;
    } else if (const qint64 before = stripRowOf(m_lastTimeMs); before < stripRow) {
        // With 100 ms slices and the last sweep in row 12, a sweep at 1600 ms paints rows 13 to
        // 16; one at 5000 ms paints 40 to 50 and leaves 13 to 39 blank.
        from = std::max(before + 1, stripRowOf(timeMs - kSweepReachMs));
    }
    m_lastTimeMs = timeMs;
    // Read before scrollTo() moves it: rows up to here were on the image already.
    const qint64 oldTop = m_topStripRow;
    const int moved = scrollTo(stripRow);
    for (qint64 row = from; row <= stripRow; ++row) {
        if (isShown(row))
            mergeInto(row, sweep, number);
    }
    // Slices the clock had already brought in blank.
    const qint64 lowest = std::max(from, m_topStripRow - m_image.height() + 1);
    const qint64 highest = std::min(oldTop, stripRow);
    // If the clock had put the top at row 18 and the sweep paints 13 to 16, this gives top 2 and
    // count 4.
    if (lowest <= highest)
        m_repainted = {int(m_topStripRow - highest), int(highest - lowest + 1)};
    return moved;
}

int WaterfallImage::moveTo(qint64 nowMs)
{
    if (m_added == 0 || m_image.isNull())
        return 0;
    return scrollTo(stripRowOf(std::max(nowMs, m_lastTimeMs)));
}

int WaterfallImage::scrollTo(qint64 stripRow)
{
    if (stripRow <= m_topStripRow)
        return 0;
    // A jump longer than the image clears each row just once.
    const auto moved = int(std::min<qint64>(stripRow - m_topStripRow, m_image.height()));
    for (qint64 row = stripRow - moved + 1; row <= stripRow; ++row) {
        const auto index = std::size_t(imageRow(row));
        m_rowLevels[index].fill(Sweep::kNoLevel);
        m_rowOldest[index] = m_rowNewest[index] = -1;
        paintRow(int(index), m_rowLevels[index]);
    }
    m_topStripRow = stripRow;
    return moved;
}

void WaterfallImage::mergeInto(qint64 stripRow, const Sweep& sweep, qint64 number)
{
    const int row = imageRow(stripRow);
    const auto index = std::size_t(row);
    Levels& shown = m_rowLevels[index];
    auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(row));
    for (std::size_t c = 0; c < shown.size(); ++c) {
        // kNoLevel is the lowest qint8, so a channel one sweep missed keeps the other's level.
        if (sweep.levels[c] <= shown[c])
            continue;
        shown[c] = sweep.levels[c];
        std::fill(line + m_columnStarts[c], line + m_columnStarts[c + 1], colourOf(shown[c]));
    }
    // Numbers only grow, so the first to arrive is the oldest and the last the newest; rowsOf()
    // relies on that range having no gaps.
    if (m_rowOldest[index] < 0)
        m_rowOldest[index] = number;
    m_rowNewest[index] = number;
}

void WaterfallImage::paintRow(int row, const Levels& levels)
{
    auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(row));
    for (std::size_t c = 0; c < levels.size(); ++c)
        std::fill(line + m_columnStarts[c], line + m_columnStarts[c + 1], colourOf(levels[c]));
}

int WaterfallImage::imageRow(qint64 stripRow) const
{
    // Newer strip rows go to lower image rows, so the image reads downwards from the top row.
    const qint64 rows = m_image.height();
    // The inner sum brings a negative remainder back into range, and the last % turns a result
    // equal to rows into 0. With 600 rows, strip row 0 is at 0, 1 at 599 and -1 at 1. Callers make
    // sure there are rows to divide by.
    return int((rows - (stripRow % rows + rows) % rows) % rows);
}

bool WaterfallImage::isShown(qint64 stripRow) const
{
    return m_added > 0 && stripRow <= m_topStripRow &&
           stripRow > m_topStripRow - m_image.height() && stripRow >= m_firstStripRow;
}

std::optional<qint64> WaterfallImage::stripRowAt(int row) const
{
    if (row < 0 || row >= m_image.height() || !isShown(m_topStripRow - row))
        return std::nullopt;
    return m_topStripRow - row;
}

void WaterfallImage::paint(QPainter& painter, const QRect& area) const
{
    if (m_image.isNull())
        return;
    // The ring's rows from the top row's to the image's end, then those before it. An empty
    // source rectangle would make QPainter copy the whole image, hence the checks.
    const int rows = m_image.height();
    // With 600 rows and strip row 12 at the top, upper is image rows 588 to 599 and lower 0 to
    // 587.
    const int head = m_added == 0 ? 0 : imageRow(m_topStripRow);
    const QRect upper(0, head, m_image.width(), rows - head);
    const QRect lower(0, 0, m_image.width(), head);
    if (area.size() == m_image.size()) {
        painter.drawImage(area.topLeft(), m_image, upper);
        if (!lower.isEmpty())
            painter.drawImage(area.topLeft() + QPoint(0, upper.height()), m_image, lower);
        return;
    }
    const double scale = double(area.height()) / rows;
    const QRectF upperArea(area.left(), area.top(), area.width(), upper.height() * scale);
    painter.drawImage(upperArea, m_image, upper);
    // QRectF's bottom() is its top plus its height, so the lower part starts just where the upper
    // one ends.
    if (!lower.isEmpty())
        painter.drawImage(QRectF(area.left(), upperArea.bottom(), area.width(), head * scale),
                          m_image, lower);
}

int WaterfallImage::filledRows() const
{
    if (m_added == 0)
        return 0;
    // Blank rows count too, if they came in after the first sweep.
    return int(std::min<qint64>(m_topStripRow - m_firstStripRow + 1, m_image.height()));
}

std::optional<qsizetype> WaterfallImage::sweepsBackAt(int row) const
{
    const std::optional<qint64> stripRow = stripRowAt(row);
    if (!stripRow)
        return std::nullopt;
    const qint64 newest = m_rowNewest[std::size_t(imageRow(*stripRow))];
    if (newest < 0)
        return std::nullopt;
    return qsizetype(m_added - 1 - newest);
}

std::optional<WaterfallImage::Rows> WaterfallImage::rowsOf(qsizetype sweepsBack) const
{
    if (m_image.isNull() || sweepsBack < 0 || sweepsBack >= m_added)
        return std::nullopt;
    const qint64 number = m_added - 1 - sweepsBack;
    Rows rows;
    for (int row = 0; row < filledRows(); ++row) {
        const auto index = std::size_t(imageRow(m_topStripRow - row));
        if (m_rowOldest[index] < 0 || number < m_rowOldest[index] || number > m_rowNewest[index])
            continue;
        if (rows.count == 0)
            rows.top = row;
        rows.count = row - rows.top + 1;
    }
    if (rows.count == 0)
        return std::nullopt;
    return rows;
}

std::optional<qint64> WaterfallImage::timeAt(int row) const
{
    const std::optional<qint64> stripRow = stripRowAt(row);
    if (!stripRow)
        return std::nullopt;
    // The first ms of the slice: the smallest time whose strip row it is.
    const qint64 rows = m_image.height();
    // Rounds up by negating twice: with 7 rows over 1000 ms, strip row 1 starts at 142.86, so 143
    // is its first whole ms.
    return -floorDivide(-*stripRow * m_spanMs, rows);
}

std::optional<int> WaterfallImage::levelAt(int row, int channel) const
{
    const std::optional<qint64> stripRow = stripRowAt(row);
    if (!stripRow || channel < kFirstChannel || channel > kLastChannel)
        return std::nullopt;
    const qint8 level =
        m_rowLevels[std::size_t(imageRow(*stripRow))][std::size_t(channel - kFirstChannel)];
    // A shown row can still lack this channel: a silence, or sweeps that missed it.
    if (level == Sweep::kNoLevel)
        return std::nullopt;
    return level;
}
