/*
 * Checks how markers are numbered, selected and moved, what they read, and the texts made from
 * them. A MarkerSet holds numbered markers, each with a channel and a kind of trace but no level:
 * levels are looked up in a TraceSet passed to each query, so one set of markers can be read
 * against several sets of traces. tracesOf builds those from a short text and gives every kind a
 * different level, so a reading from the wrong trace shows up. The tests of texts build Marker and
 * MarkerDelta values directly, or start from traces alone.
 */
#include "MarkerSet.h"
#include "MarkerText.h"
#include "SweepFixtures.h"
#include "TraceValueText.h"

#include <QtTest>

namespace {

// Traces of the same shape for every kind, each a level apart so that a marker's reading tells
// which trace it read: current as written, the max hold 2 above, the min hold 2 below and the
// mean half a level above.
TraceSet tracesOf(const QString& levels, int floor = 5)
{
    TraceSet traces;
    traces.current = traceOf(sweepOf(levels, 0, floor));
    for (std::size_t c = 0; c < traces.current.size(); ++c) {
        // A channel without a current level gets no hold or mean either, so with kNoFloor an
        // unnamed channel is empty in all four traces.
        if (const std::optional<double> level = traces.current[c]) {
            traces.maxHold[c] = *level + 2;
            traces.minHold[c] = *level - 2;
            traces.mean[c] = *level + 0.5;
        }
    }
    // One value for all channels, which therefore exists even where no trace has a level.
    traces.threshold = 20;
    return traces;
}

QList<int> numbersOf(const MarkerSet& markers)
{
    QList<int> numbers;
    for (const Marker& marker : markers.markers())
        numbers << marker.number;
    return numbers;
}

QList<int> channelsOf(const MarkerSet& markers)
{
    QList<int> channels;
    for (const Marker& marker : markers.markers())
        channels << marker.channel;
    return channels;
}

} // namespace

// The markers: how they are placed, numbered, selected and removed, what they read of their
// traces as those change, the delta between two, and their texts.
class tst_markers : public QObject {
    Q_OBJECT
private slots:
    void numbersAndSelection()
    {
        MarkerSet markers;
        for (const int channel : {10, 20, 30})
            QVERIFY(markers.placeAt(channel, TraceKind::Current));
        QCOMPARE(numbersOf(markers), (QList<int>{1, 2, 3}));
        QCOMPARE(markers.selected(), 3); // the last placed

        markers.select(1);
        QCOMPARE(markers.selected(), 1);
        markers.select(4); // not in use
        QCOMPARE(markers.selected(), 1);

        markers.remove(2); // not selected: the selection stays
        QCOMPARE(numbersOf(markers), (QList<int>{1, 3}));
        QCOMPARE(markers.selected(), 1);
        // placeAt returns the number given, and freed numbers are reused before higher ones.
        QCOMPARE(markers.placeAt(40, TraceKind::Current), 2); // the lowest free number
        QCOMPARE(numbersOf(markers), (QList<int>{1, 2, 3}));
        // Markers are listed by number, not by age: the new marker 2, on channel 40, stands
        // between 1 and 3.
        QCOMPARE(channelsOf(markers), (QList<int>{10, 40, 30}));
        QCOMPARE(markers.selected(), 2);

        markers.remove(2); // selected: the highest-numbered one left is
        QCOMPARE(markers.selected(), 3);
        markers.remove(3);
        markers.remove(1);
        QVERIFY(markers.markers().empty());
        // Once the last marker is gone the selection is empty, not left on an old number.
        QVERIFY(!markers.selected());

        // Channels run from 1 to 80; one step outside on either side is refused and leaves the set
        // unchanged.
        QVERIFY(!markers.placeAt(0, TraceKind::Current));
        QVERIFY(!markers.placeAt(81, TraceKind::Current));
        QVERIFY(markers.markers().empty());
    }

    void fourAtMostThenTheSelectedOneMoves()
    {
        MarkerSet markers;
        for (const int channel : {10, 20, 30, 40})
            markers.placeAt(channel, TraceKind::MaxHold);
        QVERIFY(markers.isFull());
        markers.select(2);
        // In a full set a click moves the selected marker: number 2 keeps its number, takes the
        // new channel and trace, and stays selected.
        QCOMPARE(markers.placeAt(70, TraceKind::Mean), 2);
        QCOMPARE(markers.markers().size(), std::size_t(4));
        QCOMPARE(markers.markers()[1], (Marker{2, 70, TraceKind::Mean}));
        QCOMPARE(markers.selected(), 2);
        // A peak search never moves a marker: with four in use it returns nothing, even though
        // channel 5 stands out in these traces.
        QVERIFY(!markers.nextPeak(tracesOf("5=30"), TraceKind::MaxHold)); // Pic has no room
        QVERIFY(!markers.placeAtPeak(tracesOf("5=30"), TraceKind::MaxHold));

        markers.clear();
        QVERIFY(markers.markers().empty() && !markers.selected());
    }

    void picFindsPeaksOneAfterTheOther()
    {
        // Three signals and a shoulder one channel from the strongest.
        const TraceSet traces = tracesOf("20=25 21=24 22=25 50=18 70=22 77=20");
        MarkerSet markers;
        QList<int> placed;
        // Each marker placed excludes its own signal from the next search, and the loop ends when
        // the fifth call finds the set full. A number less 1 is a valid index only because nothing
        // is removed here, so the numbers have no gaps.
        while (const std::optional<int> number = markers.placeAtPeak(traces, TraceKind::Current))
            placed << markers.markers()[std::size_t(*number - 1)].channel;
        // 22 is 2 channels from 20: the same signal. 77 is 7 from 70: another one.
        QCOMPARE(placed, (QList<int>{20, 70, 77, 50}));
        QVERIFY(markers.isFull());
        for (const Marker& marker : markers.markers())
            QCOMPARE(marker.trace, TraceKind::Current);

        // Markers placed by a click count for the next peak as well.
        MarkerSet clicked;
        clicked.placeAt(69, TraceKind::MaxHold);
        // nextPeak returns a channel, where placeAtPeak returns a marker number. The marker on 69
        // already covers the signal at 70.
        QCOMPARE(clicked.nextPeak(traces, TraceKind::MaxHold), 20);
        clicked.placeAt(21, TraceKind::MaxHold);
        // Channel 21 is not itself the top of the signal, yet it covers both 20 and 22. With 69
        // covering 70, the strongest signal left is 77.
        QCOMPARE(clicked.nextPeak(traces, TraceKind::MaxHold), 77);
    }

    void theChosenTraceIsSearched()
    {
        TraceSet traces = tracesOf("10=20");
        // Moves the max hold's peak to another channel, so that searching the wrong trace gives
        // the wrong answer.
        traces.maxHold = traceOf(sweepOf("60=30", 0, 5));
        MarkerSet markers;
        QCOMPARE(markers.nextPeak(traces, TraceKind::Current), 10);
        QCOMPARE(markers.nextPeak(traces, TraceKind::MaxHold), 60);
        QVERIFY(!markers.nextPeak(traces, TraceKind::Threshold));   // no trace of its own
        QVERIFY(!markers.nextPeak(TraceSet(), TraceKind::MaxHold)); // nothing received yet
    }

    // Four markers on one channel differ only in their trace, so the four values read identify the
    // trace behind each.
    void markersFollowTheirTraces()
    {
        MarkerSet markers;
        markers.placeAt(10, TraceKind::Current);
        markers.placeAt(10, TraceKind::MaxHold);
        markers.placeAt(10, TraceKind::MinHold);
        markers.placeAt(10, TraceKind::Mean);
        // The same markers are read against whatever traces are passed in. -100 stands for no
        // value, as it is below every level used here.
        const auto levels = [&markers](const TraceSet& traces) {
            QList<double> read;
            for (const Marker& marker : markers.markers())
                read << levelOf(marker, traces).value_or(-100);
            return read;
        };
        QCOMPARE(levels(tracesOf("10=12")), (QList<double>{12, 14, 10, 12.5}));
        QCOMPARE(levels(tracesOf("10=25")), (QList<double>{25, 27, 23, 25.5}));
        QCOMPARE(levels(tracesOf("", kNoFloor)), (QList<double>{-100, -100, -100, -100}));
        QCOMPARE(channelsOf(markers), (QList<int>{10, 10, 10, 10})); // they stay on their channel

        // A trace switched off is still read: showing is the picture's business.
        TraceSet hidden = tracesOf("10=12");
        hidden.shown = TraceKind::Threshold;
        QCOMPARE(levels(hidden), (QList<double>{12, 14, 10, 12.5}));
    }

    // One level is 3.056 dB, so the expected decibels are the difference in levels times that:
    // from 20 to 10 is -10 levels, or -30.56 dB.
    void delta_data()
    {
        QTest::addColumn<QList<int>>("channels"); // placed in this order, on the current trace
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<int>("selected"); // 0: as left by placing and removing
        QTest::addColumn<int>("from");     // 0: no delta
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("deltaChannels");
        QTest::addColumn<double>("decibels");

        const QList<int> none;
        // Levels: 20 at channel 20, 10 at channel 30, 15 at channel 40, 5 elsewhere.
        QTest::newRow("one marker") << QList<int>{20} << none << 0 << 0 << 0 << 0 << 0.0;
        QTest::newRow("two markers") << QList<int>{20, 30} << none << 0 << 1 << 2 << 10 << -30.56;
        // The reference is the lowest number in use. It cannot be compared with itself, so when it
        // is selected the next number takes the other end.
        QTest::newRow("the reference selected: the next against it")
            << QList<int>{20, 30, 40} << none << 1 << 1 << 2 << 10 << -30.56;
        QTest::newRow("the selected one against the reference")
            << QList<int>{20, 30, 40} << none << 3 << 1 << 3 << 20 << -15.28;
        // Signs follow marker numbers, not frequency: marker 1 is on channel 40 at 15 and marker 2
        // on channel 20 at 20, hence -20 channels and +5 levels.
        QTest::newRow("downwards in frequency")
            << QList<int>{40, 20} << none << 0 << 1 << 2 << -20 << 15.28;
        // Marker 3 was placed last and stays selected when 1 is removed, so the delta runs from 2
        // to 3, from level 10 to level 15.
        QTest::newRow("the reference gone: the lowest number left")
            << QList<int>{20, 30, 40} << QList<int>{1} << 0 << 2 << 3 << 10 << 15.28;
        QTest::newRow("same level") << QList<int>{1, 80} << none << 0 << 1 << 2 << 79 << 0.0;
    }

    void delta()
    {
        QFETCH(QList<int>, channels);
        QFETCH(QList<int>, removed);
        QFETCH(int, selected);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, deltaChannels);
        QFETCH(double, decibels);
        MarkerSet markers;
        for (const int channel : channels)
            markers.placeAt(channel, TraceKind::Current);
        // Removal waits until every marker is placed; otherwise a later one would take the freed
        // number and the numbers in the rows would no longer hold.
        for (const int number : removed)
            markers.remove(number);
        if (selected)
            markers.select(selected);
        const std::optional<MarkerDelta> delta = markers.delta(tracesOf("20=20 30=10 40=15"));
        // Marker numbers start at 1, which leaves 0 free to mean no delta. The return keeps the
        // checks below from reading an empty optional.
        if (!from) {
            QVERIFY(!delta);
            return;
        }
        QVERIFY(delta);
        QCOMPARE(delta->from.number, from);
        QCOMPARE(delta->to.number, to);
        QCOMPARE(delta->channels, deltaChannels);
        QVERIFY(delta->decibels);
        // The decibels come from a product with 3.056, which binary floating point cannot hold
        // exactly, so an exact comparison would be too strict.
        QVERIFY2(qAbs(*delta->decibels - decibels) < 1e-9,
                 qPrintable(QString::number(*delta->decibels)));
    }

    void deltaBetweenTraces()
    {
        MarkerSet markers;
        markers.placeAt(30, TraceKind::MinHold); // 8
        markers.placeAt(30, TraceKind::MaxHold); // 12
        const std::optional<MarkerDelta> delta = markers.delta(tracesOf("30=10"));
        QVERIFY(delta && delta->decibels);
        QCOMPARE(delta->channels, 0);
        // The min hold reads 10 - 2 = 8 and the max hold 10 + 2 = 12, four levels apart on the
        // same channel.
        QVERIFY(qAbs(*delta->decibels - 4 * 3.056) < 1e-9);
        // No value on one side: no decibels, the channels still.
        TraceSet noHolds = tracesOf("30=10");
        noHolds.minHold = {};
        // The delta itself must still exist here, as it is read without a check.
        QVERIFY(!markers.delta(noHolds)->decibels);
    }

    void markerTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("trace");
        QTest::addColumn<double>("level"); // NaN: none
        QTest::addColumn<QStringList>("texts");
        // Level 15 is -30 - 16 * 3.056 = -78.896 dBm, rounded to two decimals with the trailing
        // zero dropped.
        QTest::newRow("max hold, C")
            << "C" << int(TraceKind::MaxHold) << 15.0
            << QStringList{"M2", "Maximum", "27", "2.427", "2427", "15", "-78.9 dBm"};
        QTest::newRow("mean, French: decimal commas, the frequency as everywhere")
            << "fr_FR" << int(TraceKind::Mean) << 12.34
            << QStringList{"M2", "Moyenne", "27", "2.427", "2427", "12,3", "-87,02 dBm"};
        // The level is rounded for display only: 12.96 shows as 13, but the dBm come from 12.96.
        // Starting from 13 they would be -85.01.
        QTest::newRow("a mean close to a whole level")
            << "C" << int(TraceKind::Mean) << 12.96
            << QStringList{"M2", "Moyenne", "27", "2.427", "2427", "13", "-85.13 dBm"};
        QTest::newRow("no value") << "fr_FR" << int(TraceKind::Current) << qQNaN()
                                  << QStringList{"M2", "Actuel", "27", "2.427", "2427", "-", "-"};
    }

    void markerTexts()
    {
        QFETCH(QString, locale);
        QFETCH(int, trace);
        QFETCH(double, level);
        QFETCH(QStringList, texts);
        // The trace travels through the test data as an int and is cast back here.
        const Marker marker{2, 27, TraceKind(trace)};
        // The leading :: is required: inside the class, the plain name would find this test slot
        // instead of the function under test.
        const MarkerTexts read = ::markerTexts(
            marker, std::isnan(level) ? std::nullopt : std::optional(level), QLocale(locale));
        QCOMPARE((QStringList{read.name, read.trace, read.channel, read.gigahertz, read.megahertz,
                              read.level, read.dbm}),
                 texts);
    }

    void deltaTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("decibels"); // NaN: none
        QTest::addColumn<QString>("text");
        // Only non-zero values carry a sign. The minus between M3 and M1 is the typographic one,
        // while negative numbers use the plain hyphen, and the comparison tells them apart.
        QTest::newRow("up") << "C" << 12 << 6.112 << "Δ M3 − M1 : +12 canaux ; +12 MHz ; +6.11 dB";
        QTest::newRow("down, French")
            << "fr_FR" << -12 << -6.112 << "Δ M3 − M1 : -12 canaux ; -12 MHz ; -6,11 dB";
        // "canal" is singular for 1 and also for 0, as the next row shows.
        QTest::newRow("one channel") << "C" << 1 << 0.0 << "Δ M3 − M1 : +1 canal ; +1 MHz ; 0 dB";
        // -0.001 rounds to zero and must then lose its minus sign as well, so that "-0 dB" never
        // appears.
        QTest::newRow("same channel, tiny difference")
            << "C" << 0 << -0.001 << "Δ M3 − M1 : 0 canal ; 0 MHz ; 0 dB";
        QTest::newRow("binary noise rounded away")
            << "C" << 79 << 3.0560000000000116 << "Δ M3 − M1 : +79 canaux ; +79 MHz ; +3.06 dB";
        QTest::newRow("no value") << "C" << 3 << qQNaN() << "Δ M3 − M1 : +3 canaux ; +3 MHz";
    }

    void deltaTexts()
    {
        QFETCH(QString, locale);
        QFETCH(int, channels);
        QFETCH(double, decibels);
        QFETCH(QString, text);
        // Built by hand rather than by MarkerSet, whose limits on channels do not apply: the row
        // with 79 puts M3 on channel 119.
        const MarkerDelta delta{Marker{1, 40, TraceKind::MaxHold},
                                Marker{3, 40 + channels, TraceKind::MaxHold}, channels,
                                std::isnan(decibels) ? std::nullopt : std::optional(decibels)};
        QCOMPARE(deltaText(delta, QLocale(locale)), text);
    }

    void traceValuesAtAChannel_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("text");
        // The flags are combined into an int because that is the type of the column; fromInt turns
        // them back into TraceKinds in the test.
        const int all = int(TraceKind::Current | TraceKind::MaxHold | TraceKind::MinHold |
                            TraceKind::Mean | TraceKind::Threshold);
        QTest::newRow("every trace")
            << all << 10
            << "Actuel 12 (-88.06 dBm) - Maximum 14 (-81.95 dBm) - Minimum 10 (-94.18 dBm) - "
               "Moyenne 12.5 (-86.54 dBm) - Seuil 20 (-63.62 dBm)";
        // The parts keep a fixed order, and a hidden trace leaves no gap or stray separator.
        QTest::newRow("those shown") << int(TraceKind::MaxHold | TraceKind::Threshold) << 10
                                     << "Maximum 14 (-81.95 dBm) - Seuil 20 (-63.62 dBm)";
        // The traces have no level on channel 11 and are skipped, while the threshold applies to
        // every channel.
        QTest::newRow("a channel no trace reached: the threshold still")
            << all << 11 << "Seuil 20 (-63.62 dBm)";
        QTest::newRow("nothing shown") << 0 << 10 << "";
    }

    void traceValuesAtAChannel()
    {
        QFETCH(int, shown);
        QFETCH(int, channel);
        QFETCH(QString, text);
        // kNoFloor matters here: with the default floor, channel 11 would read 5 and its traces
        // would appear in the text.
        TraceSet traces = tracesOf("10=12", kNoFloor);
        traces.shown = TraceKinds::fromInt(shown);
        QCOMPARE(traceValuesText(traces, channel, QLocale::c()), text);
    }
};

QTEST_GUILESS_MAIN(tst_markers)
#include "tst_markers.moc"
