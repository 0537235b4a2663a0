#pragma once

#include "Sweep.h"

#include <QImage>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

class QPainter;
class QRect;
class SweepSequence;

// The waterfall kept as an image that scrolls: the newest sweep at the top row, channels 1 to
// 80 across. The image holds a given number of sweeps (the span) over its rows: with more
// sweeps than rows, a row stands for several sweeps and shows their highest level on each
// channel, so a burst of a single sweep is never lost; with fewer, a sweep takes several rows.
// Adding a sweep paints only its own rows (or merges into the top row until that row is
// full), and memory follows the image's size, never the history's.
class WaterfallImage {
public:
    // The rows of a sweep, counted from the top row (0).
    struct Rows {
        int top = 0;
        int count = 0;
    };

    // Empty, for an image of `size` pixels that holds the `span` newest sweeps.
    void reset(QSize size, qsizetype span);
    // Reset, then the newest sweeps of `sweeps` as far as the span reaches.
    void rebuild(const SweepSequence& sweeps, QSize size, qsizetype span);
    // How many rows the image moved down; none when the sweep only changed the top row.
    int addSweep(const Sweep& sweep);

    QSize size() const { return m_image.size(); }
    qsizetype span() const { return m_span; }
    // Rows from the top that show sweeps; the rows below wait for older sweeps.
    int filledRows() const;

    // Draws the rows into `area`, the top row at its top; stretched if the sizes differ.
    void paint(QPainter& painter, const QRect& area) const;

    // The newest sweep a row shows, in sweeps back from the newest added (0 is the newest);
    // none for a row no sweep has reached or outside the image.
    std::optional<qsizetype> sweepsBackAt(int row) const;
    // The rows of the sweep that many back from the newest; none once it has scrolled out.
    std::optional<Rows> rowsOf(qsizetype sweepsBack) const;
    // When the newest sweep of a row ended, in ms since the epoch.
    std::optional<qint64> timeAt(int row) const;
    // The level a row shows on a channel (the highest of its sweeps); none where it has none.
    std::optional<int> levelAt(int row, int channel) const;

private:
    using Levels = std::array<qint8, kLastChannel>;

    // The rows of the endless strip (0 is the first sweep's) that sweep n paints.
    qint64 firstStripRow(qint64 n) const;
    qint64 lastStripRow(qint64 n) const;
    int imageRow(qint64 stripRow) const; // the ring's row for a strip row
    std::optional<qint64> stripRowAt(int row) const;
    void paintRow(int imageRow, const Levels& levels);
    void mergeIntoTop(const Sweep& sweep);

    QImage m_image; // a ring of rows, read from the top row's downwards
    qsizetype m_span = 1;
    std::vector<int> m_columnStarts; // 81 edges across the image
    std::vector<Levels> m_rowLevels; // by image row
    std::vector<qint64> m_rowNewest; // by image row: the newest sweep's number, -1 for none
    std::vector<qint64> m_rowTime;   // by image row
    qint64 m_added = 0;              // sweeps added since the reset; the next one's number
    qint64 m_topStripRow = -1;       // the strip row now at the top
};
