#pragma once

#include "AlertMarks.h"
#include "AnalysisLayout.h"
#include "CachedLayer.h"
#include "DiagnosisMarks.h"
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
// history as its source, then every sweep the history takes, in the same order, the clock
// between them (moveTo()) and the traces after each; repaint what takeChanges() gives. The
// waterfall is kept as an image of its area whose rows are slices of the span's time; it gains
// rows as time passes, and nothing is redrawn from the history until the source, span or size
// change. Needs a QGuiApplication (for its font).
class AnalysisPicture {
public:
    AnalysisPicture();

    // Each rebuilds the waterfall from the source (empty without one); the source's span ends
    // at nowMs, or at its newest sweep when later.
    void setSource(const SweepSequence* sweeps, qint64 nowMs = 0);
    void setSpan(qint64 spanMs);
    void setSize(QSize size);

    void addSweep(const Sweep& sweep);
    // The span ends at nowMs (or at the newest sweep, when later): the rows the clock passed
    // since come in, blank until a sweep reaches them. Time never goes back.
    void moveTo(qint64 nowMs);
    void setTraces(const TraceSet& traces);
    // The picked source's channels and the networks around, over the plots.
    void setMarks(const DiagnosisMarks& marks);
    const TraceSet& traces() const { return m_traces; }
    void setMarkers(const MarkerSet& markers);
    // The marked sweep, by its index in the source; it stays on its sweep as others arrive.
    void setCursor(std::optional<qsizetype> sweepIndex);
    std::optional<qsizetype> cursor() const;
    // The alerts marked on the waterfall; they follow their times as sweeps arrive.
    void setAlertMarks(const QList<AlertMark>& marks);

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
    QRect waterfallRows(const QRect& area, WaterfallImage::Rows rows) const;

    int waterfallRowAt(int y) const; // the image's row, unclamped
    std::optional<qsizetype> indexOfSweepsBack(qsizetype back) const;

    const SweepSequence* m_source = nullptr;
    qint64 m_spanMs = 60 * 1000;
    qint64 m_nowMs = 0;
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
    DiagnosisMarks m_marks;
    MarkerSet m_markers;
    std::optional<qsizetype> m_cursorSweepsBack; // kept as sweeps back, moved on by addSweep
    QList<AlertMark> m_alertMarks;
};

// The picture of a recording as the companion's render draws it: the waterfall over the time
// from `fromMs` to `toMs` (both included), the traces that `traces` shows. Needs a
// QGuiApplication (the offscreen platform will do).
QImage renderAnalysisPicture(const SweepSequence& sweeps, const TraceSet& traces, qint64 fromMs,
                             qint64 toMs, QSize size = kDefaultPictureSize);
