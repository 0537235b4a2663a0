// How well the source list names what the band holds, and what finding it costs: seeded
// scenes of every kind and of mixtures, played at the line's rate and at 5 frames/s, their
// sources checked against what the scene says it played. Prints figures; asserts nothing.
//
// bench_sources [SCENE_SECONDS] [SEEDS_PER_SCENE] [FIRST_SEED]   (default 180, 10 and 1)

#include "Measures.h"
#include "Scene.h"
#include "SourceTracker.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <map>

namespace {

inline constexpr int kThreshold = 17; // threshold line N°1 when the program starts
// Sweeps carry this base plus the scene's own time, while the scene's truth counts from 0.
// Whatever compares or prints a reported time must subtract it first, as sameThing() and
// describe() do.
inline constexpr qint64 kSceneStartMs = 1'800'000'000'000;
// A source the list reports from a while after it starts (it must be heard to be told) and
// may report a while after it ends (a hopper's last hits wait in the pool).
inline constexpr double kTimeSlackMs = 12000;
inline constexpr int kMeasuredHours = 4;

// Where results go that nothing else reads, so that the work is not optimised away.
volatile double g_sink = 0;

// Each kind here is played with every seed and at every pace. SceneKind::Default is not among
// them: cost() plays that one.
const SceneKind kSeededScenes[] = {
    SceneKind::Wifi,       SceneKind::Bluetooth,
    SceneKind::Ble,        SceneKind::Zigbee,
    SceneKind::Sender,     SceneKind::Microwave,
    SceneKind::Wifi40,     SceneKind::WifiBle,
    SceneKind::SenderWifi, SceneKind::MicrowaveBluetooth,
    SceneKind::ZigbeeWifi, SceneKind::SenderBluetooth,
};

// The interval goes to the Scene, which spaces its sweeps by it; the name is only printed.
struct Pace {
    const char* name;
    double sweepMs;
};
const Pace kPaces[] = {{"line rate (15.4 frames/s)", kLineRateSweepMs},
                       {"5 frames/s", kFiveFramesSweepMs}};

// Goes back from a kind to its name by trying each known name. A kind that no name leads to gives
// an empty string, which only leaves a gap in the verbose lines.
QString sceneName(SceneKind kind)
{
    for (const QString& name : sceneKindNames()) {
        if (sceneKindFromName(name) == kind)
            return name;
    }
    return {};
}

// The scene's next sweep as the analysis keeps it, timed from the scene's start.
Sweep nextSweep(Scene& scene)
{
    Sweep sweep;
    // Read before the levels are asked for, so that the time and the levels belong to the same
    // sweep.
    sweep.timeMs = kSceneStartMs + qint64(std::llround(scene.nextSweepMs()));
    const QList<int> levels = scene.sweep(kFirstChannel, kLastChannel);
    for (int k = kFirstChannel; k <= kLastChannel; ++k)
        sweep.setLevel(k, levels[k - 1]);
    return sweep;
}

// One scene's outcome. The times in truth are milliseconds from the scene's start, those in
// reported include kSceneStartMs.
struct Played {
    QList<PlayedSource> truth;
    QList<Source> reported;
    qint64 sweeps = 0;
    double trackingNs = 0;
};

// Feeds one scene to a fresh tracker until the next sweep would start at or after the end: 180 s
// at 5 frames/s is about 900 sweeps. Scene and tracker are both new on each call, so no result
// leaks into the next.
Played play(SceneKind kind, quint32 seed, double sweepMs, double seconds)
{
    Scene scene(seed, kind, sweepMs);
    SourceTracker tracker(kThreshold);
    Played played;
    QElapsedTimer timer;
    while (scene.nextSweepMs() < seconds * 1000) {
        const Sweep sweep = nextSweep(scene);
        // Started after the sweep is made, so that trackingNs holds the tracker's work and not the
        // simulation's.
        timer.start();
        // The serial number given to the tracker is the count of sweeps before this one: 0, 1, 2
        // and so on.
        tracker.add(sweep, played.sweeps++);
        played.trackingNs += double(timer.nsecsElapsed());
    }
    played.truth = scene.playedSources();
    played.reported = tracker.sources();
    // Only what was on the air while the scene played.
    for (PlayedSource& source : played.truth) {
        // Spans are cut at the scene's end: in a scene of 180 s, 170,000 to 190,000 ms becomes
        // 170,000 to 180,000, and a span starting at 185,000 is dropped.
        QList<TimeSpan> within;
        for (const TimeSpan& span : source.times) {
            if (span.startMs < seconds * 1000)
                within.append({span.startMs, std::min(span.endMs, seconds * 1000)});
        }
        source.times = within;
    }
    return played;
}

// A report matches when kind and plan channel are equal, it shares at least one channel with some
// played span, and its time meets some played time widened by kTimeSlackMs on both sides. For a
// source played from 20 to 60 s, a report first seen at 70 s still matches, one first seen at 73 s
// does not.
bool sameThing(const Source& reported, const PlayedSource& truth)
{
    if (reported.kind != truth.kind || reported.planChannel != truth.planChannel)
        return false;
    bool channels = false;
    for (const ChannelSpan& span : truth.channels)
        channels =
            channels || (reported.firstChannel <= span.last && reported.lastChannel >= span.first);
    bool times = false;
    const double first = double(reported.firstSeenMs - kSceneStartMs);
    const double last = double(reported.lastSeenMs - kSceneStartMs);
    for (const TimeSpan& span : truth.times)
        times =
            times || (first <= span.endMs + kTimeSlackMs && last >= span.startMs - kTimeSlackMs);
    return channels && times;
}

QString describe(const Source& source)
{
    // Times are whole seconds with the rest cut off, so 12,900 ms prints as 12. A plan channel of
    // 0 is left out. The last % has no digit after it, so arg() leaves it as a percent sign.
    return QStringLiteral("%1 %2-%3 %4-%5 s %6 %")
        .arg(sourceKindKey(source.kind) +
             (source.planChannel ? QString::number(source.planChannel) : QString()))
        .arg(source.firstChannel)
        .arg(source.lastChannel)
        .arg((source.firstSeenMs - kSceneStartMs) / 1000)
        .arg((source.lastSeenMs - kSceneStartMs) / 1000)
        .arg(int(source.activePercent()));
}

QString describe(const PlayedSource& source)
{
    QString text = sourceKindKey(source.kind) +
                   (source.planChannel ? QString::number(source.planChannel) : QString());
    for (const ChannelSpan& span : source.channels)
        text += QStringLiteral(" %1-%2").arg(span.first).arg(span.last);
    return text;
}

// Counts for one kind or for all. reportsOfFound counts pairs of report and played source, so a
// report that matches two played sources adds two to it but one to reported.
struct Tally {
    int played = 0;
    int found = 0;
    int reported = 0;
    int unmatched = 0;
    int reportsOfFound = 0;
};

// Matches in both directions: each played source against the reports gives played and found, each
// report against the played sources gives reported and unmatched. A source reported under the
// wrong kind therefore shows twice, as missed in its true kind's row and as unmatched in the row
// of the kind reported.
void accuracy(const Pace& pace, double seconds, int firstSeed, int seeds, bool verbose)
{
    std::map<SourceKind, Tally> byKind;
    Tally total;
    int scenes = 0;
    double trackingNs = 0;
    qint64 sweeps = 0;
    for (SceneKind kind : kSeededScenes) {
        for (int s = firstSeed; s < firstSeed + seeds; ++s) {
            // Gives each pair of s and kind its own seed: s = 1 with a kind of value 3 gives 7922.
            // The pace has no part in it, so both paces play the same seeds.
            const quint32 seed = quint32(s * 7919 + int(kind));
            const Played played = play(kind, seed, pace.sweepMs, seconds);
            ++scenes;
            trackingNs += played.trackingNs;
            sweeps += played.sweeps;
            QStringList misses;
            for (const PlayedSource& truth : played.truth) {
                // A source split into three rows is found once but adds three to reportsOfFound,
                // which raises the rows per source found printed at the end.
                int reports = 0;
                for (const Source& source : played.reported)
                    reports += sameThing(source, truth) ? 1 : 0;
                Tally& tally = byKind[truth.kind];
                ++tally.played;
                ++total.played;
                if (reports > 0) {
                    ++tally.found;
                    ++total.found;
                    tally.reportsOfFound += reports;
                    total.reportsOfFound += reports;
                } else {
                    misses << QStringLiteral("missed %1").arg(describe(truth));
                }
            }
            for (const Source& source : played.reported) {
                bool matched = false;
                for (const PlayedSource& truth : played.truth)
                    matched = matched || sameThing(source, truth);
                Tally& tally = byKind[source.kind];
                ++tally.reported;
                ++total.reported;
                if (!matched) {
                    ++tally.unmatched;
                    ++total.unmatched;
                    misses << QStringLiteral("false %1 (%2)").arg(describe(source), source.why);
                }
            }
            // The value 2 adds every report, matched or not, to the same line as the misses and
            // false ones.
            if (qEnvironmentVariable("MORV_BENCH_VERBOSE") == QLatin1String("2"))
                for (const Source& source : played.reported)
                    misses << QStringLiteral("rep %1 (%2)").arg(describe(source), source.why);
            if (verbose && !misses.isEmpty())
                std::printf("  %s seed %u: %s\n", qPrintable(sceneName(kind)), seed,
                            qPrintable(misses.join(QStringLiteral("; "))));
        }
    }
    std::printf("%s: %d scenes of %.0f s\n", pace.name, scenes, seconds);
    std::printf("  %-10s %8s %8s %10s %10s\n", "kind", "played", "found", "reported", "unmatched");
    for (const auto& [kind, tally] : byKind)
        std::printf("  %-10s %8d %8d %10d %10d\n", qPrintable(sourceKindKey(kind)), tally.played,
                    tally.found, tally.reported, tally.unmatched);
    // The floor of 1 under each division prints 0 when nothing was played, reported or found. Rows
    // per source is 1 at best: 50 matching reports for 40 sources found print 1.25.
    std::printf("  found with the right kind: %.1f %% (goal >= 90 %%); reported matching "
                "nothing: %.1f %% (goal <= 10 %%); %.2f rows per source found\n",
                100.0 * total.found / std::max(1, total.played),
                100.0 * total.unmatched / std::max(1, total.reported),
                double(total.reportsOfFound) / std::max(1, total.found));
    std::printf("  tracking: %.4f ms a sweep on average over these scenes\n",
                trackingNs / 1e6 / double(std::max<qint64>(1, sweeps)));
}

// The busiest band at the line's rate for hours: cost per sweep, the source list asked for
// every two seconds as the window does, and what the tracker keeps.
void cost()
{
    // One scene and one tracker last through all the hours, so the figures printed after each hour
    // show whether what is kept levels off.
    Scene scene(11, SceneKind::Default, kLineRateSweepMs);
    SourceTracker tracker(kThreshold);
    const qint64 sweepsPerHour = qint64(3600 * 1000 / kLineRateSweepMs);
    QElapsedTimer timer;
    double addNs = 0;
    double listNs = 0;
    qint64 lists = 0;
    double worstAddNs = 0;
    // Runs on across the hours, unlike i: the forgetting below and the averages at the end need
    // the count since the start.
    qint64 serial = 0;
    for (int hour = 1; hour <= kMeasuredHours; ++hour) {
        for (qint64 i = 0; i < sweepsPerHour; ++i, ++serial) {
            const Sweep sweep = nextSweep(scene);
            timer.start();
            tracker.add(sweep, serial);
            const double ns = double(timer.nsecsElapsed());
            addNs += ns;
            worstAddNs = std::max(worstAddNs, ns);
            // 31 sweeps at about 15.4 a second take 2.0 s. Serial 0 counts too, so lists is never
            // 0 when it divides below.
            if (serial % 31 == 0) { // every two seconds
                timer.start();
                g_sink = double(tracker.sources().size());
                listNs += double(timer.nsecsElapsed());
                ++lists;
            }
            // Begins once a full hour has been played, then moves the limit on by one sweep each
            // time. It runs outside both timings, so its cost is in neither figure.
            if (serial >= sweepsPerHour)
                tracker.forgetEndedBefore(serial - sweepsPerHour); // the history's hour
        }
        std::printf("default scene at the line's rate, hour %d: %lld sources listed, the tracker "
                    "keeps %.1f KiB, resident %.1f MiB\n",
                    hour, qlonglong(tracker.sources().size()), tracker.memoryBytes() / 1024.0,
                    residentMiB());
    }
    // The list's cost is given per request and shared over all sweeps: 3.1 ms each would be about
    // 0.1 ms a sweep, one request serving 31.
    std::printf("cost: %.4f ms a sweep (goal <= 0.1 at the line's rate), longest %.3f ms; the "
                "list asked every 2 s: %.3f ms each, %.5f ms a sweep spread out\n",
                addNs / 1e6 / double(serial), worstAddNs / 1e6, listNs / 1e6 / double(lists),
                listNs / 1e6 / double(serial));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Text that is not a number reads as 0: no sweep is then played, or no scene if it stands for
    // the seeds.
    const double seconds = arguments.size() > 1 ? arguments[1].toDouble() : 180;
    const int seeds = arguments.size() > 2 ? arguments[2].toInt() : 10;
    const int firstSeed = arguments.size() > 3 ? arguments[3].toInt() : 1;
    // Being set is enough, whatever the value; accuracy() looks at the value itself for the longer
    // listing.
    const bool verbose = qEnvironmentVariableIsSet("MORV_BENCH_VERBOSE");
    for (const Pace& pace : kPaces)
        accuracy(pace, seconds, firstSeed, seeds, verbose);
    // Takes none of the arguments: it plays its kMeasuredHours of scene time even after a short
    // accuracy run.
    cost();
    return 0;
}
