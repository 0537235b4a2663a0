/*
 * Checks, by counting pixels of given colours, that markers are drawn at the values of the traces
 * they belong to. The slots size an AnalysisPicture, give it traces and a MarkerSet, then count
 * colours over the plot or in the small rectangle where markerArea() expects a triangle. The live
 * test also keeps an image of its own: after each edit it hands the set or the traces over again,
 * repaints just the region takeChanges() reports, and requires the result to equal a fresh
 * toImage().
 */
#include "AnalysisPicture.h"
#include "ChannelAxis.h"
#include "ImageFixtures.h"
#include "PaintStyle.h"
#include "SweepFixtures.h"
#include "SweepHistory.h"
#include "TracePlot.h"

#include <QPainter>
#include <QtTest>

namespace {

constexpr QSize kWindowSize(640, 480);

// The marker's triangle lies within its height of the trace's value, above it, or below it
// near the plot's top.
QRect markerArea(const AnalysisPicture& picture, int channel, double level, bool below = false)
{
    const QRect& plot = picture.layout().traces;
    const QPoint tip(channel_axis::pixelOf(plot, channel), trace_plot::rowOf(plot, level));
    const int reach = paint_style::kMarkerHalfWidth;
    const int height = paint_style::kMarkerHeight;
    // Both rectangles include the tip's own row, hence height + 1, and reach columns on each side
    // of it: a reach of 4 would make 9 columns. Drawn below, the tip is the top row; drawn above,
    // the bottom one.
    return below ? QRect(tip.x() - reach, tip.y(), 2 * reach + 1, height + 1)
                 : QRect(tip.x() - reach, tip.y() - height, 2 * reach + 1, height + 1);
}

TraceSet traces(const QString& current, const QString& maxHold)
{
    // The mean is left unset, which the first test counts on when it places a marker on it.
    TraceSet set;
    set.current = traceOf(sweepOf(current, 0, 5));
    set.maxHold = traceOf(sweepOf(maxHold, 0, 5));
    set.shown = TraceKind::Current | TraceKind::MaxHold;
    return set;
}

} // namespace

// Markers drawn on the traces: where their traces' values are, in the picture a PNG export
// takes and in a live view's partial repaints.
class tst_paint_markers : public QObject {
    Q_OBJECT
private slots:
    void markersSitOnTheirTraces()
    {
        AnalysisPicture picture;
        picture.setSize(kWindowSize);
        picture.setTraces(traces("20=12", "20=25 60=31"));
        MarkerSet markers;
        markers.placeAt(20, TraceKind::Current);
        markers.placeAt(20, TraceKind::MaxHold);
        markers.placeAt(60, TraceKind::MaxHold); // at the plot's top: drawn below its value
        markers.placeAt(40, TraceKind::Mean);    // no mean yet: not drawn
        // Numbers follow the order of placing, so 2 is the max-hold marker at channel 20 and the
        // one expected in the selected colour; 1 and 3 keep the plain one.
        markers.select(2);
        picture.setMarkers(markers);
        const QImage image = picture.toImage();

        const QRgb marker = paint_style::kMarker;
        const QRgb selected = paint_style::kSelectedMarker;
        QVERIFY(pixelsOf(image, markerArea(picture, 20, 12), marker) > 0);
        QVERIFY(pixelsOf(image, markerArea(picture, 20, 25), selected) > 0);
        QCOMPARE(pixelsOf(image, markerArea(picture, 20, 12), selected), 0);
        QVERIFY(pixelsOf(image, markerArea(picture, 60, 31, true), marker) > 0);
        const QRect& plot = picture.layout().traces;
        QCOMPARE(pixelsOf(image, plot, selected),
                 pixelsOf(image, markerArea(picture, 20, 25), selected));
        // The rectangles at channels 20 and 60 lie apart, so their counts add up without counting
        // a pixel twice, and any plain marker drawn elsewhere would raise the plot's total.
        QVERIFY(pixelsOf(image, plot, marker) ==
                pixelsOf(image, markerArea(picture, 20, 12), marker) +
                    pixelsOf(image, markerArea(picture, 60, 31, true), marker));
        // Nothing of them beyond the plot.
        QCOMPARE(pixelsOf(image, image.rect(), marker), pixelsOf(image, plot, marker));
    }

    void aMarkerOnAHiddenTraceStaysDrawn()
    {
        AnalysisPicture picture;
        picture.setSize(kWindowSize);
        TraceSet set = traces("20=12", "20=25");
        set.shown = TraceKind::Current;
        picture.setTraces(set);
        MarkerSet markers;
        markers.placeAt(20, TraceKind::MaxHold);
        picture.setMarkers(markers);
        // No select() here, yet the selected colour is expected: the test relies on a marker being
        // selected as it is placed.
        QVERIFY(pixelsOf(picture.toImage(), markerArea(picture, 20, 25),
                         paint_style::kSelectedMarker) > 0);
    }

    // Markers a channel apart: each number is drawn whole, none over the other.
    void neighboursKeepTheirNumbersApart()
    {
        const auto textPixels = [](const QList<int>& channels, const QList<int>& removed) {
            AnalysisPicture picture;
            picture.setSize(kWindowSize);
            picture.setTraces(traces("60=20 61=20", "60=20 61=20"));
            MarkerSet markers;
            for (const int channel : channels)
                markers.placeAt(channel, TraceKind::Current);
            for (const int number : removed)
                markers.remove(number);
            picture.setMarkers(markers);
            return pixelsOf(picture.toImage(), picture.layout().traces, paint_style::kText);
        };
        // The plot may hold text of its own, so this count without markers is taken off the
        // others.
        const int none = textPixels({}, {});
        const int first = textPixels({60}, {}) - none;       // M1 at 60
        // Removing 1 leaves the marker at 61 still numbered 2, so it shows the same text as in the
        // pair.
        const int second = textPixels({60, 61}, {1}) - none; // M2 alone at 61
        QVERIFY(first > 0 && second > 0);
        // Overlapping numbers would share pixels and fall short of the sum.
        QCOMPARE(textPixels({60, 61}, {}) - none, first + second);
    }

    // What a live view repaints after markers change, or after the traces they read change,
    // is the picture drawn anew.
    void liveRepaintsFollowTheMarkers()
    {
        SweepHistory sweeps;
        for (int i = 0; i < 100; ++i)
            sweeps.append(sweepOf(QStringLiteral("%1=20").arg(i % 80 + 1), 1000 * i, 4));
        AnalysisPicture picture;
        picture.setSize(kWindowSize);
        picture.setSpan(280);
        picture.setSource(&sweeps);
        picture.setTraces(traces("20=12", "20=25"));
        QImage live = picture.toImage();
        // The image already shows everything so far, so the changes gathered during setup are
        // thrown away.
        picture.takeChanges();
        const auto repaint = [&] {
            const AnalysisPicture::Changes changes = picture.takeChanges();
            QCOMPARE(changes.waterfallRows, 0);
            QPainter painter(&live);
            painter.setClipRegion(changes.region);
            picture.paintView(painter, live.rect(), changes.region);
        };

        MarkerSet markers;
        markers.placeAt(20, TraceKind::Current);
        picture.setMarkers(markers);
        repaint();
        QCOMPARE(live, picture.toImage());
        QVERIFY(pixelsOf(live, markerArea(picture, 20, 12), paint_style::kSelectedMarker) > 0);

        markers.placeAt(20, TraceKind::MaxHold);
        markers.select(1);
        picture.setMarkers(markers);
        repaint();
        QCOMPARE(live, picture.toImage());

        // The current trace moves: its marker goes with it.
        picture.setTraces(traces("20=3", "20=25"));
        repaint();
        QCOMPARE(live, picture.toImage());
        QVERIFY(pixelsOf(live, markerArea(picture, 20, 3), paint_style::kSelectedMarker) > 0);
        // The region has to cover the old place as well as the new one, or the triangle at level
        // 12 would stay.
        QCOMPARE(pixelsOf(live, markerArea(picture, 20, 12), paint_style::kSelectedMarker), 0);

        markers.clear();
        picture.setMarkers(markers);
        repaint();
        QCOMPARE(live, picture.toImage());
        QCOMPARE(pixelsOf(live, live.rect(), paint_style::kMarker), 0);
    }
};

QTEST_MAIN(tst_paint_markers)
#include "tst_paint_markers.moc"
