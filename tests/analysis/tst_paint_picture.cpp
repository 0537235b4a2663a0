/*
 * Checks the whole analysis picture: what is drawn at various sizes, which sweep or channel a
 * point reads, and whether partial repaints give the same pixels as a full one. Sweeps go into a
 * SweepHistory and, once the picture has that history as its source, each new one is also passed
 * to addSweep(). Tests then ask the layout where a part lies and compare pixels of toImage() or
 * query sweepIndexAt() and readingAt(). The repaint test plays the widget: it scrolls its own
 * image, then paints the region that takeChanges() returns.
 */
#include "AnalysisPicture.h"
#include "ChannelAxis.h"
#include "LevelColours.h"
#include "NetworkBrackets.h"
#include "PaintStyle.h"
#include "SweepFixtures.h"
#include "SweepHistory.h"

#include <QPainter>
#include <QSet>
#include <QtTest>

namespace {

constexpr QSize kWindowSize(640, 480);

// Sweeps come a second apart. Sweep 0 has level 20 at channel 1, sweep 1 level 21 at channel 8,
// sweep 12 level 20 at channel 5. Stepping by 7 visits all 80 channels before one comes round
// again, and channel and level together repeat after 240 sweeps.
Sweep numbered(int i)
{
    // A different loud channel in each sweep, so every row differs from its neighbours.
    return sweepOf(QStringLiteral("%1=%2").arg(i * 7 % 80 + 1).arg(20 + i % 12), 1000 * i, 4);
}

// What QWidget::scroll() does to what a widget shows: the area's pixels move down.
void scrollDown(QImage& image, const QRect& area, int rows)
{
    if (rows <= 0 || rows >= area.height())
        return; // nothing moves, or nothing stays in view
    // The copy leaves out the bottom rows, which would otherwise land below the area. With 200
    // rows and a scroll of 3, rows 0 to 196 move to 3 to 199; the top 3 keep their old pixels
    // until the caller repaints them.
    const QImage kept = image.copy(area.adjusted(0, 0, 0, -rows));
    QPainter(&image).drawImage(area.topLeft() + QPoint(0, rows), kept);
}

// Pixels of an area that are not the ground: text, lines or data.
int inkIn(const QImage& image, const QRect& area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Setting the alpha bits lets the pixel compare equal to an opaque colour constant,
        // whatever alpha the image holds; each pixel that differs adds 1.
        for (int x = area.left(); x <= area.right(); ++x)
            ink += (image.pixel(x, y) | 0xFF000000) != paint_style::kGround;
    }
    return ink;
}

bool holdsColour(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) | 0xFF000000) == colour)
                return true;
        }
    }
    return false;
}

QPoint inWaterfall(const AnalysisPicture& picture, int channel, int row)
{
    const QRect& waterfall = picture.layout().waterfall;
    return QPoint(channel_axis::pixelOf(waterfall, channel), waterfall.top() + row);
}

} // namespace

// Holds no members: histories, pictures and images are local to the slots, so these can run alone
// or in any order. A slot ending in _data fills the table of the slot it is named after, which
// then runs once for each row.
class tst_paint_picture : public QObject {
    Q_OBJECT
private slots:
    void renderHasItsSizeAndShowsTheData_data();
    void renderHasItsSizeAndShowsTheData();
    void degenerateSizesStayInside_data();
    void degenerateSizesStayInside();
    void pointToSweepAtTheEdges_data();
    void pointToSweepAtTheEdges();
    void readingUnderThePointer();
    void cursorStaysOnItsSweep();
    void repaintingWhatChangedMatchesAWholeRepaint_data();
    void repaintingWhatChangedMatchesAWholeRepaint();
    void networksAreBracketedByChannel_data();
    void networksAreBracketedByChannel();
    void marksOverThePlots();
};

void tst_paint_picture::renderHasItsSizeAndShowsTheData_data()
{
    QTest::addColumn<QSize>("size");
    // QSize() is -1 by -1 and so not valid, which makes the test call the overload without a size;
    // QSize(0, 0) would count as valid.
    QTest::newRow("default") << QSize();
    QTest::newRow("window") << kWindowSize;
    QTest::newRow("small") << QSize(320, 240);
    QTest::newRow("wide and low") << QSize(1600, 300);
}

void tst_paint_picture::renderHasItsSizeAndShowsTheData()
{
    QFETCH(QSize, size);
    SweepHistory sweeps;
    for (int i = 0; i < 3000; ++i)
        sweeps.append(sweepOf(i == 1234 ? "40=31" : "", 1000 * i, 6));
    TraceSet traces;
    traces.maxHold = traceOf(sweepOf("40=31", 0, 6));
    traces.mean = traceOf(sweepOf("", 0, 7));
    traces.shown = TraceKind::MaxHold | TraceKind::Mean;

    const qint64 lastMs = sweeps.newest().timeMs;
    const QImage image = size.isValid() ? renderAnalysisPicture(sweeps, traces, 0, lastMs, size)
                                        : renderAnalysisPicture(sweeps, traces, 0, lastMs);
    QCOMPARE(image.size(), size.isValid() ? size : kDefaultPictureSize);

    AnalysisPicture picture; // for its layout at that size
    picture.setSize(image.size());
    const AnalysisLayout& layout = picture.layout();
    QVERIFY(!layout.waterfall.isEmpty());
    QVERIFY(!layout.traces.isEmpty());
    // Every sweep is drawn: the single loud one too, however many share its row.
    QVERIFY(holdsColour(image, layout.waterfall, level_colours::ofLevel(31)));
    QVERIFY(holdsColour(image, layout.waterfall, level_colours::ofLevel(6)));
    QVERIFY(holdsColour(image, layout.traces, paint_style::kMaxHoldTrace));
    QVERIFY(holdsColour(image, layout.traces, paint_style::kMeanTrace));
    QVERIFY(!holdsColour(image, layout.traces, paint_style::kCurrentTrace)); // not shown
    QVERIFY(holdsColour(image, layout.legend, level_colours::ofLevel(1)));
    for (const QRect& labels : {layout.frequencyLabels, layout.timeLabels, layout.levelLabels,
                                layout.dbmLabels, layout.wifiCaptions, layout.traceKeys})
        QVERIFY(inkIn(image, labels) > 0);
}

void tst_paint_picture::degenerateSizesStayInside_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("nothing") << QSize(0, 0);
    QTest::newRow("one pixel") << QSize(1, 1);
    QTest::newRow("smaller than the margins") << QSize(90, 60);
    QTest::newRow("a strip") << QSize(2000, 40);
    QTest::newRow("narrower than 80 channels") << QSize(150, 400);
}

void tst_paint_picture::degenerateSizesStayInside()
{
    QFETCH(QSize, size);
    SweepHistory sweeps;
    for (int i = 0; i < 100; ++i)
        sweeps.append(numbered(i));
    TraceSet traces;
    traces.current = traceOf(sweeps.newest());
    traces.threshold = 17;
    const QImage image = renderAnalysisPicture(sweeps, traces, 0, sweeps.newest().timeMs, size);
    QCOMPARE(image.size(), size);

    AnalysisPicture picture;
    picture.setSize(size);
    picture.setSource(&sweeps);
    picture.setCursor(50);
    const AnalysisLayout& layout = picture.layout();
    // A size too small for its margins may leave a plot empty; only one with an area has to lie
    // inside the picture.
    for (const QRect& part : {layout.waterfall, layout.traces}) {
        if (!part.isEmpty())
            QVERIFY(QRect(QPoint(0, 0), size).contains(part));
    }
    // Painted inside a larger target, nothing lands outside the picture's own rectangle.
    QImage target(size + QSize(40, 40), QImage::Format_RGB32);
    // Black marks the pixels that must stay untouched: a frame 20 wide on every side of the
    // picture.
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        picture.paint(painter, QRect(QPoint(20, 20), size));
    }
    const QRect inside(QPoint(20, 20), size);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            if (!inside.contains(x, y) && target.pixel(x, y) != qRgb(0, 0, 0))
                QFAIL(qPrintable(QStringLiteral("painted at %1,%2").arg(x).arg(y)));
        }
    }
}

void tst_paint_picture::pointToSweepAtTheEdges_data()
{
    QTest::addColumn<int>("capacity"); // of the history
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("rowFromTop"); // -1 above the waterfall; 1000 below it
    QTest::addColumn<int>("index");      // -1: none
    // A span of 1000 s of a sweep a second, more than the waterfall's rows: a row stands for a
    // few sweeps
    // and answers with its newest, so indexes below the top row are met within a row's worth.
    QTest::newRow("top row is the newest") << 2000 << 600 << 0 << 599;
    QTest::newRow("above holds the newest") << 2000 << 600 << -1 << 599;
    // 600 sweeps leave the lowest rows of a 1000 s span unfilled, yet a point below them answers
    // with the oldest sweep, index 0.
    QTest::newRow("below holds the oldest") << 2000 << 600 << 1000 << 0;
    // The span reaches 1000 sweeps back from 3000, so index 2000 is the oldest in view.
    QTest::newRow("history longer than the span") << 5000 << 3000 << 1000 << 2000;
    // The history keeps the last 2000 of 3000, so index 0 is sweep 1000 and the oldest in view,
    // sweep 2000, has index 1000.
    QTest::newRow("the ring dropped older sweeps") << 2000 << 3000 << 1000 << 1000;
    // 500 kept sweeps cover half the span: the bottom rows were drawn from sweeps that are gone,
    // so there is no index to give.
    QTest::newRow("rows older than the ring") << 500 << 3000 << 1000 << -1;
    QTest::newRow("nothing yet") << 2000 << 0 << 0 << -1;
}

void tst_paint_picture::pointToSweepAtTheEdges()
{
    QFETCH(int, capacity);
    QFETCH(int, added);
    QFETCH(int, rowFromTop);
    QFETCH(int, index);
    constexpr int kSpan = 1000;
    SweepHistory sweeps(capacity);
    AnalysisPicture picture;
    picture.setSize(kWindowSize);
    picture.setSpan(kSpan * 1000);
    picture.setSource(&sweeps);
    const int rows = picture.layout().waterfall.height();
    QVERIFY(kSpan > rows);
    // Rounded up: with 300 rows, (1000 + 299) / 300 = 4 sweeps a row. The check above makes sure a
    // row stands for more than one.
    const int sweepsPerRow = (kSpan + rows - 1) / rows;
    for (int i = 0; i < added; ++i) {
        // The history takes the sweep first, since the picture is handed its newest(). Adding them
        // one by one, after setSource(), lets the picture keep rows whose sweeps a small history
        // has already dropped.
        sweeps.append(numbered(i));
        picture.addSweep(sweeps.newest());
    }
    const std::optional<qsizetype> read = picture.sweepIndexAt(inWaterfall(picture, 1, rowFromTop));
    if (index < 0) {
        QVERIFY(!read);
        return;
    }
    QVERIFY(read);
    // The row answers with its newest sweep, which can be up to sweepsPerRow - 1 past the expected
    // index: with 4 to a row, 2000 accepts 2000 to 2003.
    QVERIFY2(*read >= index && *read < index + sweepsPerRow, qPrintable(QString::number(*read)));
}

void tst_paint_picture::readingUnderThePointer()
{
    SweepHistory sweeps;
    // Only the newest sweep has levels at both outer channels, so 30 and 12 read in the top row
    // can come from no other.
    for (int i = 0; i < 50; ++i)
        sweeps.append(sweepOf(i == 49 ? "1=30 80=12" : "", 1000 * i, 3));
    AnalysisPicture picture;
    picture.setSize(kWindowSize);
    // 50 sweeps a second apart leave the end of a 60 s span empty; the bottom row is used for the
    // reading with nothing behind it.
    picture.setSpan(60 * 1000);
    picture.setSource(&sweeps);
    const AnalysisLayout& layout = picture.layout();

    const std::optional<PointerReading> left = picture.readingAt(inWaterfall(picture, 1, 0));
    QVERIFY(left);
    QCOMPARE(left->channel, 1);
    QCOMPARE(left->level, 30.0);
    QCOMPARE(left->sweepIndex, qsizetype(49));
    const QPoint rightEdge(layout.waterfall.right(), layout.waterfall.top());
    QCOMPARE(picture.readingAt(rightEdge)->channel, 80);
    QCOMPARE(picture.readingAt(rightEdge)->level, 12.0);
    const std::optional<PointerReading> unreached =
        picture.readingAt(QPoint(layout.waterfall.left(), layout.waterfall.bottom()));
    // Over an unfilled row there is still a reading, as the channel is known, but its level and
    // sweep are unset.
    QVERIFY(unreached && !unreached->level && !unreached->sweepIndex);

    // Over the traces, the channel whatever the height: the traces' values are read there.
    for (const QPoint point : {layout.traces.topLeft(), layout.traces.bottomLeft()}) {
        const std::optional<PointerReading> overTraces = picture.readingAt(point);
        QVERIFY(overTraces && overTraces->overTraces);
        QCOMPARE(overTraces->channel, 1);
        QVERIFY(!overTraces->level && !overTraces->sweepIndex);
    }
    QCOMPARE(picture.readingAt(layout.traces.bottomRight())->channel, 80);
    QVERIFY(!left->overTraces);

    for (const QPoint outside : {layout.legend.center(), layout.frequencyLabels.center(),
                                 layout.timeLabels.center(), QPoint(0, 0)})
        QVERIFY(!picture.readingAt(outside));
}

void tst_paint_picture::cursorStaysOnItsSweep()
{
    SweepHistory sweeps(200);
    AnalysisPicture picture;
    picture.setSize(kWindowSize);
    picture.setSpan(100 * 1000); // a sweep a second: rows shorter than a sweep
    picture.setSource(&sweeps);
    const auto add = [&](int i) {
        sweeps.append(numbered(i));
        picture.addSweep(sweeps.newest());
    };
    for (int i = 0; i < 150; ++i)
        add(i);
    picture.setCursor(140);
    const QRect& waterfall = picture.layout().waterfall;
    // It leaves the waterfall 100 sweeps later.
    for (int i = 150; i < 230; ++i) {
        add(i);
        const std::optional<qsizetype> cursor = picture.cursor();
        QVERIFY(cursor);
        // The index is not fixed: once sweep 229 is in, the history holds sweeps 30 to 229 and
        // sweep 140 has moved to index 110.
        QCOMPARE(sweeps.at(*cursor).timeMs, qint64(140 * 1000)); // the ring drops from 200 on
        const int row = picture.waterfall().rowsOf(i - 140)->top;
        // Reading the sweep's top row has to lead back to the same index, so waterfall rows and
        // history stay in step.
        QCOMPARE(picture.sweepIndexAt(QPoint(0, waterfall.top() + row)), cursor);
    }
    // Drawn as lines just above and below the sweep's rows.
    const WaterfallImage::Rows rows = *picture.waterfall().rowsOf(229 - 140);
    const QImage image = picture.toImage();
    const QPoint mid(waterfall.center().x(), 0);
    QCOMPARE(image.pixel(mid.x(), waterfall.top() + rows.top - 1) | 0xFF000000,
             paint_style::kCursor);
    QCOMPARE(image.pixel(mid.x(), waterfall.top() + rows.top + rows.count) | 0xFF000000,
             paint_style::kCursor);
    QVERIFY((image.pixel(mid.x(), waterfall.top() + rows.top) | 0xFF000000) !=
            paint_style::kCursor);

    for (int i = 230; i < 350; ++i)
        add(i);
    QVERIFY(!picture.cursor()); // its sweep has left the history
    picture.setCursor(std::nullopt);
    QVERIFY(!holdsColour(picture.toImage(), waterfall, paint_style::kCursor));
}

void tst_paint_picture::repaintingWhatChangedMatchesAWholeRepaint_data()
{
    QTest::addColumn<int>("span"); // in seconds
    QTest::addColumn<bool>("cursor");
    QTest::addColumn<bool>("clockMoves"); // sweeps seconds apart: the labels change
    // The clock moves on between the sweeps: rows come in blank, then the sweep fills them.
    QTest::addColumn<bool>("ticks");
    QTest::addColumn<int>("sweepsPerRepaint");
    // The waterfall painted after each sweep, before the repaint that scrolls it: an expose,
    // or an update not yet served when the next sweep came.
    QTest::addColumn<bool>("paintedBetween");
    // A source picked and networks bracketed along the waterfall's bottom edge.
    QTest::addColumn<bool>("marks");
    QTest::newRow("many sweeps to a row") << 4000 << false << false << false << 1 << false << false;
    QTest::newRow("many sweeps to a row, clock moving")
        << 4000 << false << true << false << 1 << false << false;
    QTest::newRow("a sweep to a row") << 280 << false << true << false << 1 << false << false;
    QTest::newRow("a sweep to a row, three sweeps a repaint")
        << 280 << false << true << false << 3 << false << false;
    QTest::newRow("a sweep to a row, painted between")
        << 280 << false << true << false << 3 << true << false;
    QTest::newRow("a sweep to a row, cursor")
        << 280 << true << true << false << 1 << false << false;
    QTest::newRow("a sweep to a row, cursor, painted between")
        << 280 << true << true << false << 2 << true << false;
    QTest::newRow("several rows to a sweep") << 40 << false << true << false << 1 << false << false;
    QTest::newRow("several rows to a sweep, two sweeps a repaint")
        << 40 << false << true << false << 2 << false << false;
    QTest::newRow("several rows to a sweep, painted between")
        << 40 << false << true << false << 2 << true << false;
    // The cursor starts on the third newest sweep and 40 more are added, so it passes the end of a
    // 40 s span before the loop is over.
    QTest::newRow("several rows to a sweep, cursor leaving at the bottom")
        << 40 << true << true << false << 1 << false << false;
    // With the clock still, the added sweeps share one time, so there is no time between them to
    // fill further rows with.
    QTest::newRow("several rows to a sweep, all in one row")
        << 40 << false << false << false << 1 << false << false;
    QTest::newRow("several rows to a sweep, the clock between")
        << 40 << false << true << true << 1 << false << false;
    QTest::newRow("several rows to a sweep, the clock between, painted between")
        << 40 << false << true << true << 2 << true << false;
    QTest::newRow("a sweep to a row, the clock between, cursor")
        << 280 << true << true << true << 1 << false << false;
    QTest::newRow("more new rows than the waterfall has")
        << 8 << false << true << false << 5 << false << false;
    QTest::newRow("more new rows than the waterfall has, painted between")
        << 8 << false << true << false << 5 << true << false;
    // The brackets stay at the bottom edge while the rows under them scroll, so each repaint has
    // to put them back and clear what was carried down.
    QTest::newRow("marks, a sweep to a row") << 280 << false << true << false << 1 << false << true;
    QTest::newRow("marks, a sweep to a row, painted between")
        << 280 << false << true << false << 3 << true << true;
    QTest::newRow("marks, several rows to a sweep")
        << 40 << false << true << false << 2 << false << true;
    QTest::newRow("marks, several rows to a sweep, painted between")
        << 40 << false << true << false << 2 << true << true;
    QTest::newRow("marks, the clock between") << 40 << false << true << true << 1 << false << true;
    QTest::newRow("marks, a cursor") << 280 << true << true << false << 1 << false << true;
}

void tst_paint_picture::repaintingWhatChangedMatchesAWholeRepaint()
{
    QFETCH(int, span);
    QFETCH(bool, cursor);
    QFETCH(bool, clockMoves);
    QFETCH(bool, ticks);
    QFETCH(int, sweepsPerRepaint);
    QFETCH(bool, paintedBetween);
    QFETCH(bool, marks);
    SweepHistory sweeps;
    for (int i = 0; i < 5000; ++i)
        sweeps.append(numbered(i));
    AnalysisPicture picture;
    picture.setSize(kWindowSize);
    picture.setSpan(span * 1000);
    picture.setSource(&sweeps);
    if (cursor)
        picture.setCursor(sweeps.size() - 3);
    if (marks) {
        DiagnosisMarks shown;
        shown.source = {{30, 44}};
        shown.networks = networkBrackets({{QStringLiteral("Maison"), {}, 2437, 6, 80},
                                          {QStringLiteral("Voisin"), {}, 2427, 4, 40}});
        picture.setMarks(shown);
    }
    TraceSet traces;
    traces.threshold = 17;
    picture.setTraces(traces);

    QImage live = picture.toImage();
    picture.takeChanges();
    for (int i = 5000; i < 5040; ++i) {
        Sweep sweep = numbered(i);
        sweep.timeMs = clockMoves ? 1000 * i : 1000 * 5000;
        sweeps.append(sweep);
        picture.addSweep(sweep);
        traces.current = traceOf(sweep);
        // A maximum that changes every ten sweeps: i from 5000 to 5009 gives sweep 500, so some
        // repaints bring a new max-hold trace and others don't.
        traces.maxHold = traceOf(numbered(i / 10));
        picture.setTraces(traces);
        // Moves the clock 600 ms past the sweep; the next one comes 400 ms after that.
        if (ticks)
            picture.moveTo(sweep.timeMs + 600);
        // takeChanges() isn't called here, so the rows stay pending: the later scroll moves pixels
        // that are already in place, and the reported region must cover what that spoils.
        if (paintedBetween) {
            const QRegion exposed = picture.layout().waterfall;
            QPainter painter(&live);
            painter.setClipRegion(exposed);
            picture.paintView(painter, live.rect(), exposed);
        }
        // The table's 1, 2, 3 and 5 sweeps a repaint all divide 5040, so the last sweep, 5039,
        // ends with a repaint and nothing is left uncompared.
        if ((i + 1) % sweepsPerRepaint != 0)
            continue;
        {
            // As a widget repaints: the waterfall scrolled, then clipped to the region and
            // told it.
            const AnalysisPicture::Changes changes = picture.takeChanges();
            // The scroll comes before the painting: the region is meant for an image whose rows
            // have already moved.
            scrollDown(live, picture.layout().waterfall, changes.waterfallRows);
            QPainter painter(&live);
            painter.setClipRegion(changes.region);
            picture.paintView(painter, live.rect(), changes.region);
        }
        const QImage whole = picture.toImage();
        QCOMPARE(live, whole);
    }
}

void tst_paint_picture::networksAreBracketedByChannel_data()
{
    QTest::addColumn<QList<WifiNetwork>>("networks");
    QTest::addColumn<QStringList>("brackets"); // "centre lane label", strongest channel first
    // The centre frequency in MHz of a 2.4 GHz channel: 6 gives 2437, which the brackets show as
    // board channel 37.
    const auto network = [](const char* ssid, int channel, int signal) {
        return WifiNetwork{QString::fromUtf8(ssid), {}, 2407 + 5 * channel, channel, signal};
    };
    QTest::newRow("none") << QList<WifiNetwork>{} << QStringList{};
    // Brackets reach 10 board channels to each side, here 2 to 22, 27 to 47 and 52 to 72, so none
    // meets another and all stay in lane 0.
    QTest::newRow("1, 6 and 11 share a lane")
        << QList<WifiNetwork>{network("Un", 1, 30), network("Six", 6, 70), network("Onze", 11, 50)}
        << QStringList{"37 0 Six 70 %", "62 0 Onze 50 %", "12 0 Un 30 %"};
    QTest::newRow("one bracket a channel, its networks strongest first, a hidden one named")
        << QList<WifiNetwork>{network("Voisin", 6, 45), network("", 6, 20),
                              network("Maison", 6, 80)}
        << QStringList{"37 0 Maison 80 %, Voisin 45 %, réseau masqué 20 %"};
    // Placed strongest first: 27 to 47 takes lane 0, 17 to 37 overlaps it and goes to lane 1, 7 to
    // 27 meets both and goes to lane 2. Trois, 12 to 32, finds no free lane and is dropped; Onze,
    // 52 to 72, is clear of them all and gets lane 0.
    QTest::newRow("overlapping channels in lanes of their own, the weakest left out past three")
        << QList<WifiNetwork>{network("Six", 6, 80), network("Quatre", 4, 60),
                              network("Deux", 2, 50), network("Trois", 3, 40),
                              network("Onze", 11, 30)}
        << QStringList{"37 0 Six 80 %", "27 1 Quatre 60 %", "17 2 Deux 50 %", "62 0 Onze 30 %"};
    QTest::newRow("5 GHz networks are out of the board's reach")
        << QList<WifiNetwork>{{QStringLiteral("Bureau"), {}, 5180, 36, 90}, network("Six", 6, 10)}
        << QStringList{"37 0 Six 10 %"};
}

void tst_paint_picture::networksAreBracketedByChannel()
{
    QFETCH(QList<WifiNetwork>, networks);
    QFETCH(QStringList, brackets);
    QStringList found;
    // The locale is fixed so that the French label for a hidden network doesn't depend on the
    // machine's settings.
    for (const NetworkBracket& bracket : networkBrackets(networks, QLocale(QLocale::French)))
        found << QStringLiteral("%1 %2 %3")
                     .arg(bracket.centreChannel)
                     .arg(bracket.lane)
                     .arg(bracket.label);
    QCOMPARE(found, brackets);
}

// The picked source's channels are edged over the waterfall and the traces; the networks are
// bracketed along the waterfall's bottom and the traces' top, in the exported image too.
void tst_paint_picture::marksOverThePlots()
{
    SweepHistory sweeps;
    for (int i = 0; i < 300; ++i)
        sweeps.append(numbered(i));
    AnalysisPicture picture;
    picture.setSize(kWindowSize);
    picture.setSpan(300);
    picture.setSource(&sweeps);
    const QRect& waterfall = picture.layout().waterfall;
    const QRect& traces = picture.layout().traces;
    // Taken before any marks: it shows the colours are absent at first and serves as the reference
    // at the end.
    const QImage plain = picture.toImage();
    QVERIFY(!holdsColour(plain, waterfall, paint_style::kSourceEdge));
    QVERIFY(!holdsColour(plain, waterfall, paint_style::kNetworkMark));

    DiagnosisMarks marks;
    marks.source = {{30, 44}};
    marks.networks = networkBrackets({{QStringLiteral("Maison"), {}, 2462, 11, 80}});
    picture.setMarks(marks);
    const QImage marked = picture.toImage();
    // The source's edges, top to bottom, at its first and last channels' outer sides.
    for (const QRect& plot : {waterfall, traces}) {
        // A channel spans half a unit to each side, so channel 30 starts at 29.5 and channel 44
        // ends at 44.5; one pixel back from there is its last column.
        const int left = int(std::lround(channel_axis::xOf(plot, 29.5)));
        const int right = int(std::lround(channel_axis::xOf(plot, 44.5))) - 1;
        for (const int y : {plot.top(), plot.center().y(), plot.bottom()}) {
            QCOMPARE(marked.pixel(left, y) | 0xFF000000, paint_style::kSourceEdge);
            QCOMPARE(marked.pixel(right, y) | 0xFF000000, paint_style::kSourceEdge);
        }
        QVERIFY(!holdsColour(marked, QRect(left - 3, plot.top(), 2, plot.height()),
                             paint_style::kSourceEdge));
    }
    // The network on channel 11 (board channels 52 to 72) along the waterfall's bottom and
    // the traces' top, nowhere else.
    const int bracketLeft = int(std::lround(channel_axis::xOf(waterfall, 52)));
    const int bracketRight = int(std::lround(channel_axis::xOf(waterfall, 72)));
    // The checks are sized in text lines of the default font: the mark must appear within two of
    // the waterfall's bottom edge and not above three.
    const int lane = QFontMetrics(QFont()).height();
    const QRect bottomStrip(bracketLeft, waterfall.bottom() - 2 * lane, bracketRight - bracketLeft,
                            2 * lane);
    QVERIFY(holdsColour(marked, bottomStrip, paint_style::kNetworkMark));
    QVERIFY(
        !holdsColour(marked, waterfall.adjusted(0, 0, 0, -3 * lane), paint_style::kNetworkMark));
    QVERIFY(holdsColour(marked,
                        QRect(bracketLeft, traces.top(), bracketRight - bracketLeft, 2 * lane),
                        paint_style::kNetworkMark));
    QVERIFY(!holdsColour(
        marked,
        QRect(traces.left(), traces.top(), bracketLeft - traces.left() - 1, traces.height()),
        paint_style::kNetworkMark));

    // An exact match with the first image: clearing the marks leaves no pixel of them behind.
    picture.setMarks({});
    QCOMPARE(picture.toImage(), plain);
}

// Makes the application object before the slots run, which fonts and text drawing need. The moc
// include has to follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_paint_picture)
#include "tst_paint_picture.moc"
