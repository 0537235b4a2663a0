#include "WaterfallImage.h"

#include "ChannelAxis.h"
#include "LevelColours.h"
#include "PaintStyle.h"
#include "SweepSequence.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

QRgb colourOf(qint8 level)
{
    return level == Sweep::kNoLevel ? paint_style::kNoLevel : level_colours::ofLevel(level);
}

} // namespace

void WaterfallImage::reset(QSize size, qsizetype span)
{
    m_span = std::max<qsizetype>(1, span);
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
    m_rowNewest.assign(rows, -1);
    m_rowTime.assign(rows, 0);
    m_added = 0;
    m_topStripRow = -1;
}

void WaterfallImage::rebuild(const SweepSequence& sweeps, QSize size, qsizetype span)
{
    reset(size, span);
    for (qsizetype i = std::max<qsizetype>(0, sweeps.size() - m_span); i < sweeps.size(); ++i)
        addSweep(sweeps.at(i));
}

int WaterfallImage::addSweep(const Sweep& sweep)
{
    const qint64 n = m_added++;
    if (m_image.isNull())
        return 0;
    const qint64 first = firstStripRow(n);
    if (first <= m_topStripRow) {
        mergeIntoTop(sweep);
        return 0;
    }
    // The rows follow on from the top one; a sweep taller than one row is painted once and
    // copied.
    const qint64 last = lastStripRow(n);
    const int painted = imageRow(first);
    paintRow(painted, sweep.levels);
    for (qint64 stripRow = first; stripRow <= last; ++stripRow) {
        const int row = imageRow(stripRow);
        if (row != painted)
            std::memcpy(m_image.scanLine(row), m_image.constScanLine(painted),
                        std::size_t(m_image.bytesPerLine()));
        m_rowLevels[std::size_t(row)] = sweep.levels;
        m_rowNewest[std::size_t(row)] = n;
        m_rowTime[std::size_t(row)] = sweep.timeMs;
    }
    const auto moved = int(std::min<qint64>(last - m_topStripRow, m_image.height()));
    m_topStripRow = last;
    return moved;
}

void WaterfallImage::mergeIntoTop(const Sweep& sweep)
{
    const int row = imageRow(m_topStripRow);
    Levels& shown = m_rowLevels[std::size_t(row)];
    auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(row));
    for (std::size_t c = 0; c < shown.size(); ++c) {
        // kNoLevel is the lowest qint8, so a channel one sweep missed keeps the other's level.
        if (sweep.levels[c] <= shown[c])
            continue;
        shown[c] = sweep.levels[c];
        std::fill(line + m_columnStarts[c], line + m_columnStarts[c + 1], colourOf(shown[c]));
    }
    m_rowNewest[std::size_t(row)] = m_added - 1;
    m_rowTime[std::size_t(row)] = sweep.timeMs;
}

void WaterfallImage::paintRow(int row, const Levels& levels)
{
    auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(row));
    for (std::size_t c = 0; c < levels.size(); ++c)
        std::fill(line + m_columnStarts[c], line + m_columnStarts[c + 1], colourOf(levels[c]));
}

qint64 WaterfallImage::firstStripRow(qint64 n) const
{
    return n * m_image.height() / m_span;
}

qint64 WaterfallImage::lastStripRow(qint64 n) const
{
    return std::max(firstStripRow(n), (n + 1) * m_image.height() / m_span - 1);
}

int WaterfallImage::imageRow(qint64 stripRow) const
{
    // Newer strip rows go to lower image rows, so the image reads downwards from the top row.
    const qint64 rows = m_image.height();
    return int((rows - stripRow % rows) % rows);
}

std::optional<qint64> WaterfallImage::stripRowAt(int row) const
{
    if (row < 0 || row >= m_image.height() || row > m_topStripRow)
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
    const int head = m_topStripRow < 0 ? 0 : imageRow(m_topStripRow);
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
    if (!lower.isEmpty())
        painter.drawImage(QRectF(area.left(), upperArea.bottom(), area.width(), head * scale),
                          m_image, lower);
}

int WaterfallImage::filledRows() const
{
    return int(std::min<qint64>(m_topStripRow + 1, m_image.height()));
}

std::optional<qsizetype> WaterfallImage::sweepsBackAt(int row) const
{
    const std::optional<qint64> stripRow = stripRowAt(row);
    if (!stripRow)
        return std::nullopt;
    return qsizetype(m_added - 1 - m_rowNewest[std::size_t(imageRow(*stripRow))]);
}

std::optional<WaterfallImage::Rows> WaterfallImage::rowsOf(qsizetype sweepsBack) const
{
    if (m_image.isNull() || sweepsBack < 0 || sweepsBack >= m_added)
        return std::nullopt;
    const qint64 n = m_added - 1 - sweepsBack;
    const qint64 top = m_topStripRow - lastStripRow(n);
    const qint64 bottom = std::min<qint64>(m_topStripRow - firstStripRow(n), m_image.height() - 1);
    if (top > bottom)
        return std::nullopt;
    return Rows{int(top), int(bottom - top + 1)};
}

std::optional<qint64> WaterfallImage::timeAt(int row) const
{
    const std::optional<qint64> stripRow = stripRowAt(row);
    if (!stripRow)
        return std::nullopt;
    return m_rowTime[std::size_t(imageRow(*stripRow))];
}

std::optional<int> WaterfallImage::levelAt(int row, int channel) const
{
    const std::optional<qint64> stripRow = stripRowAt(row);
    if (!stripRow || channel < kFirstChannel || channel > kLastChannel)
        return std::nullopt;
    const qint8 level =
        m_rowLevels[std::size_t(imageRow(*stripRow))][std::size_t(channel - kFirstChannel)];
    if (level == Sweep::kNoLevel)
        return std::nullopt;
    return level;
}
