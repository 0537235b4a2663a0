// What the analysis window's alerts cost: the rules watched over each live sweep, and the
// alerts of a one-hour recording found again when it is opened (or a rule is edited while it
// is shown), with and without a kind rule (which tells the sources apart). Prints figures;
// asserts nothing.
//
// bench_window_alerts [MINUTES]   (default 60)

#include "Measures.h"
#include "RuleSyntax.h"
#include "RuleWatch.h"
#include "Scene.h"
#include "SweepHistory.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>

namespace {

inline constexpr int kThreshold = 17; // threshold line N°1 when the program starts
inline constexpr qint64 kSceneStartMs = 1'800'000'000'000;
inline constexpr quint32 kSeed = 7;

const QStringList kLevelRules = {QStringLiteral("channel 40-60 level >= 22 for 5s"),
                                 QStringLiteral("wifi-6 occupancy >= 30% for 60s"),
                                 QStringLiteral("no-frames for 10s")};

QList<AlertRule> rulesOf(const QStringList& texts)
{
    QList<AlertRule> rules;
    for (const QString& text : texts)
        rules.append(*readRule(text).rule);
    return rules;
}

// A microwave oven beside Bluetooth at the line's rate, for that long.
SweepHistory recording(int minutes)
{
    Scene scene(kSeed, SceneKind::MicrowaveBluetooth, kLineRateSweepMs);
    SweepHistory sweeps(qsizetype(minutes) * 60 * 16);
    while (scene.nextSweepMs() < minutes * 60'000.0) {
        Sweep sweep;
        sweep.timeMs = kSceneStartMs + qint64(std::llround(scene.nextSweepMs()));
        const QList<int> levels = scene.sweep(kFirstChannel, kLastChannel);
        for (int k = kFirstChannel; k <= kLastChannel; ++k)
            sweep.setLevel(k, levels[k - 1]);
        sweeps.append(sweep);
    }
    return sweeps;
}

void measure(const char* name, const SweepHistory& sweeps, const QStringList& texts)
{
    const QList<AlertRule> rules = rulesOf(texts);
    RuleWatch watch(kThreshold);
    watch.setRules(rules);
    qsizetype alerts = 0;
    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i < sweeps.size(); ++i)
        alerts += watch.addSweep(sweeps.at(i)).size();
    alerts += watch.finish().size();
    const double liveNs = double(timer.nsecsElapsed()) / double(sweeps.size());

    timer.start();
    const qsizetype replayed = replayAlerts(sweeps, rules, kThreshold).size();
    const double replayMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%-34s %8.2f us/sweep live   %8.1f ms replayed   %4lld alert lines (%lld)\n", name,
                liveNs / 1000, replayMs, static_cast<long long>(alerts),
                static_cast<long long>(replayed));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const SweepHistory sweeps = recording(minutes);
    std::printf("%lld sweeps (%d min of the microwave+bluetooth scene at the line's rate)\n",
                static_cast<long long>(sweeps.size()), minutes);
    measure("level, occupancy, no-frames", sweeps, kLevelRules);
    measure("the same and kind microwave", sweeps,
            kLevelRules + QStringList{QStringLiteral("kind microwave")});
    std::printf("resident %.1f MiB\n", residentMiB());
    return 0;
}
