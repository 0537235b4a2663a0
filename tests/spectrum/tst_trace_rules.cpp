/*
 * Checks the rules that turn a frame of levels into a trace and decide when it stops the diagram,
 * without any widget. Levels become points, 80 points become 79 joined segments, and the segments
 * are tested against the trigger line. diagramStep() runs that chain on a SpectrumData: it returns
 * a trace only when the mode is Live, and on a trigger it also copies the frame and sets the mode
 * to Off. The caption of the line is checked apart, because it counts from another base than the
 * traces do.
 */
#include "TraceRules.h"
#include "UniformLevels.h"

#include <QtTest>

#include <initializer_list>
#include <utility>

// Lets whole frames be test data columns; it has to stand outside any namespace.
Q_DECLARE_METATYPE(LevelTable)

namespace {

constexpr float kPictureWidth = 10995.0f; // twips: the diagram picture at the window's size

// A frame in which only the listed channels have a level.
LevelTable levels(std::initializer_list<std::pair<int, int>> channelLevels)
{
    // Slots that are not listed stay empty, which differs from a stored 0 although both are drawn
    // at 7500. If a channel is listed twice, the later level stays.
    LevelTable table{};
    for (const auto& [channel, level] : channelLevels)
        table[std::size_t(channel)] = level;
    return table;
}

} // namespace

// Trace geometry, the trigger test and what a frame does to the diagram state.
class TestTraceRules : public QObject {
    Q_OBJECT

private slots:
    void points_data();
    void points();
    void segmentsJoinNeighbouringPoints();
    void triggers_data();
    void triggers();
    void stepDoesNothingUnlessLive();
    void stepWithoutTriggerKeepsCapture();
    void triggerCopiesAllSlotsAndStops();
    void triggerCaption_data();
    void triggerCaption();
};

void TestTraceRules::points_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("level");
    // Tells an empty slot from a stored level, so that the "level" column can remain a plain int.
    QTest::addColumn<bool>("received");
    QTest::addColumn<int>("scale");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");

    // x is 140 + (channel - 1) * 137.4375 and y is 7500 - level * scale, here 7500 - 31 * 190 =
    // 1610.
    QTest::newRow("channel 1, top level at scale 190")
        << 1 << 31 << true << 190 << 140.0f << 1610.0f;
    QTest::newRow("channel 2") << 2 << 22 << true << 190 << 277.4375f << 3320.0f;
    // 140 + 79 * 137.4375 = 10997.5625 lies 2.5625 twips past the picture's width.
    QTest::newRow("channel 80") << 80 << 1 << true << 190 << 10997.5625f << 7310.0f;
    QTest::newRow("never received") << 40 << 0 << false << 190 << 5500.0625f << 7500.0f;
    QTest::newRow("scale 1, top level") << 5 << 31 << true << 1 << 689.75f << 7469.0f;
    QTest::newRow("scale 1, level 0") << 5 << 0 << true << 1 << 689.75f << 7500.0f;
    // Levels are not clamped at 0: -3 at scale 100 goes down to 7800.
    QTest::newRow("negative level below base") << 7 << -3 << true << 100 << 964.625f << 7800.0f;
}

void TestTraceRules::points()
{
    QFETCH(int, channel);
    QFETCH(int, level);
    QFETCH(bool, received);
    QFETCH(int, scale);
    QFETCH(float, x);
    QFETCH(float, y);

    QCOMPARE(trace::pointX(channel, trace::step(kPictureWidth)), x);
    QCOMPARE(trace::pointY(received ? Level(level) : Level(), scale), y);
}

void TestTraceRules::segmentsJoinNeighbouringPoints()
{
    LevelTable table = uniform(10);
    table[1] = 31;
    table[80].reset();
    const trace::Trace trace = trace::segments(table, 190, kPictureWidth);

    // One segment fewer than channels: channel 1 is only a start and channel 80 only an end. The
    // trigger rows below rest on that difference.
    QCOMPARE(int(trace.size()), 79);
    QCOMPARE(trace.front().x1, 140.0f);
    QCOMPARE(trace.front().y1, 1610.0f);
    QCOMPARE(trace.back().x2, 10997.5625f);
    // The emptied channel 80 still ends the trace, at the height of level 0.
    QCOMPARE(trace.back().y2, 7500.0f);
    for (std::size_t i = 0; i + 1 < trace.size(); ++i) {
        QCOMPARE(trace[i].x2, trace[i + 1].x1);
        QCOMPARE(trace[i].y2, trace[i + 1].y1);
    }
}

void TestTraceRules::triggers_data()
{
    QTest::addColumn<LevelTable>("frame");
    QTest::addColumn<float>("lineY");
    QTest::addColumn<bool>("freeze");
    QTest::addColumn<bool>("expected");

    // Level 20 at scale 190 puts channel 40's point at 7500 - 3800 = 3700.
    const LevelTable peak = levels({{40, 20}});
    // The comparison is strict: a point at 3700 does not trigger a line at 3700, but it does
    // trigger one at 3701.
    QTest::newRow("point exactly on the line") << peak << 3700.0f << false << false;
    QTest::newRow("point exactly on the line, Fige") << peak << 3700.0f << true << false;
    QTest::newRow("one unit above") << peak << 3701.0f << false << true;
    QTest::newRow("one unit below") << peak << 3699.0f << true << false;

    const LevelTable last = levels({{80, 20}});
    // Without "Fige" the last channel is not counted; with it, it is. Channel 79 starts the last
    // segment, so it counts without "Fige" too.
    QTest::newRow("only channel 80 above") << last << 3701.0f << false << false;
    QTest::newRow("only channel 80 above, Fige") << last << 3701.0f << true << true;
    const LevelTable first = levels({{1, 20}});
    QTest::newRow("only channel 1 above") << first << 3701.0f << false << true;
    const LevelTable secondLast = levels({{79, 20}});
    QTest::newRow("only channel 79 above") << secondLast << 3701.0f << false << true;

    const LevelTable never{};
    // Empty channels lie at 7500 and obey the same strict rule, so a frame with no data at all
    // triggers once the line is below 7500.
    QTest::newRow("never received, line at 7500") << never << 7500.0f << true << false;
    QTest::newRow("never received, line below 7500") << never << 7501.0f << false << true;
    QTest::newRow("never received, line on the base") << never << 7410.0f << true << false;
}

void TestTraceRules::triggers()
{
    QFETCH(LevelTable, frame);
    QFETCH(float, lineY);
    QFETCH(bool, freeze);
    QFETCH(bool, expected);

    const trace::Trace trace = trace::segments(frame, 190, kPictureWidth);
    QCOMPARE(trace::traceTriggers(trace, lineY, freeze), expected);
}

void TestTraceRules::stepDoesNothingUnlessLive()
{
    SpectrumData data;
    // Level 31 at 1610 is far above the line at 7600, so this frame would trigger if the mode were
    // Live. Only the mode holds it back.
    data.tab_niveau = uniform(31);
    data.tab_capture = uniform(5);
    data.mode_affichage = DiagramMode::Off;

    const auto trace = trace::diagramStep(data, {190, kPictureWidth, 7600.0f, true});

    QVERIFY(!trace);
    QCOMPARE(data.mode_affichage, DiagramMode::Off);
    QCOMPARE(data.tab_capture, uniform(5));
}

void TestTraceRules::stepWithoutTriggerKeepsCapture()
{
    SpectrumData data;
    data.tab_niveau = uniform(10); // y 5600
    data.mode_affichage = DiagramMode::Live;

    // The trace at 7500 - 10 * 190 = 5600 stays below the line at 3330. It is returned for
    // drawing, while mode and capture stay as they were.
    const auto trace = trace::diagramStep(data, {190, kPictureWidth, 3330.0f, true});

    QVERIFY(trace);
    QCOMPARE(trace->front().y1, 5600.0f);
    QCOMPARE(data.mode_affichage, DiagramMode::Live);
    QCOMPARE(data.tab_capture, LevelTable{});
}

void TestTraceRules::triggerCopiesAllSlotsAndStops()
{
    SpectrumData data;
    data.tab_capture = uniform(5);
    // A recognisable value, to show that the copy starts at channel 1 and leaves this slot alone.
    data.tab_capture[0] = 99; // slot 0 is not part of the capture
    data.tab_niveau = uniform(12);
    // The capture held 5 here, so the empty slot has to overwrite it. Skipping empty slots would
    // mix an old frame into the new one.
    data.tab_niveau[3].reset(); // never received: copied as nothing
    // Level 31 lies at 1610, while the channels at level 12 lie at 5220 and stay below the line.
    data.tab_niveau[80] = 31;
    data.mode_affichage = DiagramMode::Live;

    // Only channel 80 rises above the line, which counts with "Fige".
    const auto trace = trace::diagramStep(data, {190, kPictureWidth, 3330.0f, true});

    QVERIFY(trace);
    QCOMPARE(data.mode_affichage, DiagramMode::Off);
    QCOMPARE(data.tab_capture[0], Level(99));
    for (int k = kFirstChannel; k <= kLastChannel; ++k)
        QCOMPARE(data.tab_capture[std::size_t(k)], data.tab_niveau[std::size_t(k)]);
    QVERIFY(!data.tab_capture[3].has_value());
}

void TestTraceRules::triggerCaption_data()
{
    QTest::addColumn<float>("lineY");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("caption");

    // The caption counts from 7665, not from the trace base at 7500: 4335 / 190 = 22.8, cut to 22.
    QTest::newRow("start position") << 3330.0f << 190 << "22";
    QTest::newRow("bottom edge") << 7665.0f << 190 << "0";
    // At scale 1 the distance between the two bases shows directly: 7665 - 7500 = 165.
    QTest::newRow("trace base") << 7500.0f << 1 << "165";
    // Rounding goes down and not toward zero: -1 / 190 gives -1, where cutting off the decimals
    // would give 0.
    QTest::newRow("just below the bottom edge") << 7666.0f << 190 << "-1";
    QTest::newRow("dragged far below") << 8100.0f << 190 << "-3";
    // There is no upper limit at level 31: 7665 + 300 = 7965 is shown as it is.
    QTest::newRow("dragged above the top") << -300.0f << 1 << "7965";
    QTest::newRow("fraction toward minus infinity") << 7665.5f << 1 << "-1";
}

void TestTraceRules::triggerCaption()
{
    QFETCH(float, lineY);
    QFETCH(int, scale);
    QFETCH(QString, caption);

    QCOMPARE(trace::triggerCaption(lineY, scale), caption);
}

// Nothing here draws, so a plain QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestTraceRules)
#include "tst_trace_rules.moc"
