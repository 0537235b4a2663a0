#pragma once

#include "AnalysisLayout.h"
#include "CachedLayer.h"
#include "MarkerSet.h"
#include "TraceSet.h"
#include "WaterfallImage.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QSize>

#include <optional>
#include <vector>

class QPainter;
class SweepSequence;

inline constexpr QSize kDefaultPictureSize(1200, 800);
inline constexpr double kLineSweepsPerSecond = 15.0; // the board's full rate on a 38400 bit/s line

// Sweeps a span of time holds at the line's full rate: the waterfall's rows are shared out
// by sweeps, not by time, because frames arrive in bunches (one receive tick) and a raw
// log's stamps have whole seconds; the clock labels read the rows' own times.
qsizetype sweepsInSpan(qint64 spanMs);

// What lies under a point of either plot: the channel; over the waterfall, the sweep of that
// row and the level its colour shows. Over the traces the height means nothing: the traces'
// own values at that channel are read.
struct PointerReading {
    int channel = 0;
    std::optional<double> level;
    std::optional<qsizetype> sweepIndex; // in the source
    bool overTraces = false;
};

// The analysis picture: the waterfall over the traces on one frequency axis, with clock,
// levels, dBm, legend and Wi-Fi marks around them. It paints into any painter, so the window,
// its PNG export and the companion's render draw the same picture. Live use: give it the
// history as its source, then every sweep the history takes, in the same order, and the
// traces after each; repaint what takeChanges() gives. The waterfall is kept as an image of its
// area and gains a row per sweep; nothing is redrawn from the history until the source, span
// or size change. Needs a QGuiApplication (for its font).
class AnalysisPicture {
public:
    AnalysisPicture();

    // Each rebuilds the waterfall from the source (empty without one).
    void setSource(const SweepSequence* sweeps);
    void setSpan(qsizetype sweeps);
    void setSize(QSize size);

    void addSweep(const Sweep& sweep);
    void setTraces(const TraceSet& traces);
    const TraceSet& traces() const { return m_traces; }
    void setMarkers(const MarkerSet& markers);
    // The marked sweep, by its index in the source; it stays on its sweep as others arrive.
    void setCursor(std::optional<qsizetype> sweepIndex);
    std::optional<qsizetype> cursor() const;

    // What changed since the last call, in the picture's coordinates: a live window scrolls
    // the waterfall's area down by `waterfallRows` (QWidget::scroll()), then repaints only
    // `region` (the rows that came in at the top, the traces).
    struct Changes {
        int waterfallRows = 0;
        QRegion region;
    };
    Changes takeChanges();

    QSize size() const { return m_size; }
    const AnalysisLayout& layout() const { return m_layout; }
    const WaterfallImage& waterfall() const { return m_waterfall; }

    // Paints the picture into `target`, which should have the size set (the waterfall image
    // is stretched otherwise).
    void paint(QPainter& painter, const QRect& target) const;
    QImage toImage() const;
    // A live view's repaint of `region` (in the painter's coordinates): only that is copied
    // from the cached images, and the waterfall is drawn as the view shows it until it
    // scrolls, without the rows gained since the last takeChanges().
    void paintView(QPainter& painter, const QRect& target, const QRegion& region) const;

    // In the picture's own coordinates, (0, 0) its top left corner; none outside the plots.
    std::optional<PointerReading> readingAt(QPoint point) const;
    // The sweep of the waterfall's row at the point's height, held at the top and at the
    // oldest row shown when the point lies beyond them, so that a drag stays on the
    // waterfall; none while it shows no sweep.
    std::optional<qsizetype> sweepIndexAt(QPoint point) const;

private:
    void rebuild();
    // The backdrop holds what stays put between sweeps (ground, legend, grids, axis labels,
    // trace keys); the clock and the holds are layers over it, drawn again only when they
    // change; the waterfall and the current trace are drawn at each paint.
    void renderBackdrop();
    void refreshClock();
    void refreshHolds();
    void paintBackdrop(QPainter& painter, const AnalysisLayout& layout) const;
    // `waterfallLag`: rows of the waterfall image not shown yet, drawn above its area.
    void paint(QPainter& painter, const QRect& target, const QRegion& region,
               int waterfallLag) const;
    void paintFromCache(QPainter& painter, const AnalysisLayout& layout, QPoint offset,
                        const QRect& part, int waterfallLag) const;
    void paintCursor(QPainter& painter, const AnalysisLayout& layout) const;
    QRect cursorZone() const; // the waterfall and the cursor's pointers beside it
    void scrollWaterfall(int rows);

    int waterfallRowAt(int y) const; // the image's row, unclamped
    std::optional<qsizetype> indexOfSweepsBack(qsizetype back) const;

    const SweepSequence* m_source = nullptr;
    qsizetype m_span = 1;
    QSize m_size = kDefaultPictureSize;
    QFont m_font;
    int m_lineHeight = 0; // of m_font
    AnalysisLayout m_layout;
    WaterfallImage m_waterfall;
    QImage m_backdrop;
    std::vector<CachedLayer> m_clockLabels; // one each: a label's text changes on its own
    CachedLayer m_holds;
    QRegion m_changed;
    int m_scrolledRows = 0; // of the waterfall, since the last takeChanges()
    TraceSet m_traces;
    MarkerSet m_markers;
    std::optional<qsizetype> m_cursorSweepsBack; // kept as sweeps back, moved on by addSweep
};

// The picture of a whole recording, as the companion's render draws it: every sweep in the
// waterfall, the traces that `traces` shows. Needs a QGuiApplication (the offscreen platform
// will do).
QImage renderAnalysisPicture(const SweepSequence& sweeps, const TraceSet& traces,
                             QSize size = kDefaultPictureSize);
