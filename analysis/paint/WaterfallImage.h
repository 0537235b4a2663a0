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

// A sweep stands for the time the board took to make it, since the sweep before; a longer gap
// is silence (a link closed, a board paused) and stays blank.
inline constexpr qint64 kSweepReachMs = 1000;

// The waterfall kept as an image that scrolls: the newest time at the top row, channels 1 to
// 80 across. Its rows are equal slices of a span of time, on a grid fixed to the clock, so a
// span shows the same minutes whatever the board's pace. A sweep paints the slices since the
// sweep before (up to kSweepReachMs); a slice with several sweeps shows their highest level
// on each channel, so a burst of a single sweep is never lost; a slice no sweep reaches is
// blank. The image moves with the clock (moveTo()) as well as with the sweeps. Adding a sweep
// paints only its own rows, and memory follows the image's size, never the history's.
class WaterfallImage {
public:
    // Rows counted from the top row (0).
    struct Rows {
        int top = 0;
        int count = 0;
    };

    // Empty, for an image of `size` pixels over `spanMs`.
    void reset(QSize size, qint64 spanMs);
    // Reset, then the sweeps of `sweeps` in the span that ends at `nowMs` (or at the newest
    // sweep when later).
    void rebuild(const SweepSequence& sweeps, QSize size, qint64 spanMs, qint64 nowMs);
    // Sweeps come with times that never go back. Returns how many rows the image moved down.
    int addSweep(const Sweep& sweep);
    // The clock reached nowMs without a sweep: the rows it passed come in blank. Returns how
    // many rows the image moved down. Nothing moves before the first sweep.
    int moveTo(qint64 nowMs);
    // The rows the last addSweep() changed below the top rows it brought in (a sweep that
    // lands on slices the clock had already passed).
    Rows lastRepainted() const { return m_repainted; }

    QSize size() const { return m_image.size(); }
    // How long a row stands for.
    double sliceMs() const;
    // Rows from the top down to the first sweep's; the rows below wait for older sweeps.
    int filledRows() const;

    // Draws the rows into `area`, the top row at its top; stretched if the sizes differ.
    void paint(QPainter& painter, const QRect& area) const;

    // The newest sweep a row shows, in sweeps back from the newest added (0 is the newest);
    // none for a blank row, a row no sweep has reached or outside the image.
    std::optional<qsizetype> sweepsBackAt(int row) const;
    // The rows that show the sweep that many back from the newest; none once it has scrolled
    // out.
    std::optional<Rows> rowsOf(qsizetype sweepsBack) const;
    // When a row's slice begins, in ms since the epoch; none below the filled rows.
    std::optional<qint64> timeAt(int row) const;
    // The level a row shows on a channel (the highest of its sweeps); none where it has none.
    std::optional<int> levelAt(int row, int channel) const;

private:
    using Levels = std::array<qint8, kLastChannel>;

    // Slices of the endless strip, counted from the epoch.
    qint64 stripRowOf(qint64 timeMs) const;
    int imageRow(qint64 stripRow) const; // the ring's row for a strip row
    std::optional<qint64> stripRowAt(int row) const;
    bool isShown(qint64 stripRow) const;
    // Brings the strip rows up to `stripRow` in at the top, blank.
    int scrollTo(qint64 stripRow);
    void paintRow(int imageRow, const Levels& levels);
    void mergeInto(qint64 stripRow, const Sweep& sweep, qint64 number);

    QImage m_image; // a ring of rows, read from the top row's downwards
    qint64 m_spanMs = 1;
    std::vector<int> m_columnStarts; // 81 edges across the image
    std::vector<Levels> m_rowLevels; // by image row
    // By image row, the numbers of the oldest and newest sweeps it shows; -1 for none.
    std::vector<qint64> m_rowOldest;
    std::vector<qint64> m_rowNewest;
    qint64 m_added = 0;          // sweeps added since the reset; the next one's number
    qint64 m_lastTimeMs = 0;     // the newest sweep's
    qint64 m_firstStripRow = -1; // the first sweep's
    qint64 m_topStripRow = -1;   // the strip row now at the top
    Rows m_repainted;
};
