#pragma once

#include "PlanChannels.h"
#include "Sweep.h"

#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <functional>

// A band written sweep by sweep for the source tests: a floor of level 5 under sources that put
// their levels on each sweep while they are on, drawn from a fixed seed so that a test reads
// the same sweeps every run. Times are milliseconds from the first sweep.
class BandScript {
public:
    // Puts a source's levels on a sweep; readingMs(k) is when the board read channel k.
    using Source =
        std::function<void(Sweep&, const std::function<double(int)>& readingMs, QRandomGenerator&)>;

    explicit BandScript(qint64 sweepMs = 65, qint64 startMs = 0, quint32 seed = 1)
        : m_sweepMs(sweepMs), m_startMs(startMs), m_random(seed)
    {
    }

    void add(Source source, qint64 fromMs = 0, qint64 toMs = std::numeric_limits<qint64>::max())
    {
        m_sources.append({std::move(source), fromMs, toMs});
    }

    // The sweeps from fromMs up to toMs.
    QList<Sweep> sweeps(qint64 fromMs, qint64 toMs)
    {
        QList<Sweep> all;
        for (qint64 t = fromMs; t < toMs; t += m_sweepMs) {
            Sweep sweep;
            sweep.timeMs = m_startMs + t;
            for (int k = kFirstChannel; k <= kLastChannel; ++k)
                sweep.setLevel(k, 5);
            const auto readingMs = [&](int k) {
                return double(t) + (k - kFirstChannel) * double(m_sweepMs) / kLastChannel;
            };
            for (const Played& played : m_sources) {
                if (t >= played.fromMs && t < played.toMs)
                    played.source(sweep, readingMs, m_random);
            }
            all.append(sweep);
        }
        return all;
    }

private:
    struct Played {
        Source source;
        qint64 fromMs;
        qint64 toMs;
    };

    qint64 m_sweepMs;
    qint64 m_startMs;
    QRandomGenerator m_random;
    QList<Played> m_sources;
};

// Raises a channel to at least a level.
inline void raise(Sweep& sweep, int channel, int level)
{
    if (channel >= kFirstChannel && channel <= kLastChannel)
        sweep.setLevel(channel, std::max(sweep.level(channel), level));
}

// Frames over a block of channels either side of a centre: in `busy` of the sweeps the network
// has traffic, on the air as the sweep reads one channel after the other three times out of
// four, each stretch on or off lasting a few channels; else a beacon on 1 or 2 channels in
// `beacons` of them.
inline BandScript::Source bursts(int centre, int halfWidth, double busy, int level, double beacons)
{
    return [=](Sweep& sweep, const auto&, QRandomGenerator& random) {
        if (random.generateDouble() < busy) {
            bool onAir = random.generateDouble() < 0.75;
            for (int k = centre - halfWidth; k <= centre + halfWidth; ++k) {
                if (onAir)
                    raise(sweep, k, level - random.bounded(2));
                onAir = random.generateDouble() < (onAir ? 0.8 : 0.4);
            }
        } else if (random.generateDouble() < beacons) {
            const int first = centre - halfWidth + random.bounded(2 * halfWidth);
            for (int k = first; k <= first + random.bounded(2); ++k)
                raise(sweep, k, level);
        }
    };
}

// A Wi-Fi network on its 20 MHz channel.
inline BandScript::Source network(int channel, double busy, int level, double beacons = 0.3)
{
    return bursts(wifiCentre(channel), 9, busy, level, beacons);
}

// A Wi-Fi network on 40 MHz, its primary channel and the one four above.
inline BandScript::Source wideNetwork(int primary, double busy, int level)
{
    return bursts(wifiCentre(primary) + 10, 19, busy, level, 0.0);
}

// A frequency hopper: `hits` single-channel spikes a sweep anywhere from channel 2 to 80.
inline BandScript::Source hopper(int hits, int level)
{
    return [=](Sweep& sweep, const auto&, QRandomGenerator& random) {
        for (int i = 0; i < hits; ++i)
            raise(sweep, random.bounded(2, 81), level);
    };
}

// A transmitter that never stops, on channels first to last.
inline BandScript::Source carrier(int first, int last, int level, double share = 1.0)
{
    return [=](Sweep& sweep, const auto&, QRandomGenerator& random) {
        if (random.generateDouble() >= share)
            return;
        for (int k = first; k <= last; ++k)
            raise(sweep, k, level + random.bounded(-1, 2));
    };
}

// BLE advertising, heard on each of 2402, 2426 and 2480 MHz in `chance` of the sweeps.
inline BandScript::Source advertising(double chance, int level)
{
    return [=](Sweep& sweep, const auto&, QRandomGenerator& random) {
        for (int channel : kBleAdvertisingChannels) {
            if (random.generateDouble() < chance)
                raise(sweep, channel, level);
        }
    };
}

// A 2 MHz wide packet on `width` channels around a centre in `chance` of the sweeps: a Zigbee
// network (3 channels, the sides 2 levels down), or narrower.
inline BandScript::Source packets(int centre, double chance, int level, int width = 3)
{
    return [=](Sweep& sweep, const auto&, QRandomGenerator& random) {
        if (random.generateDouble() >= chance)
            return;
        for (int k = centre - (width - 1) / 2; k <= centre + width / 2; ++k)
            raise(sweep, k, k == centre ? level : level - 2);
    };
}

// A microwave oven on 50 Hz mains: a hump of halfWidth channels either side of a centre that
// drifts `drift` channels either way over 10 s, heard only while the magnetron sends (the first
// 10 ms of each 20 ms).
inline BandScript::Source oven(double centre, double drift, double halfWidth, int level)
{
    return [=](Sweep& sweep, const std::function<double(int)>& readingMs, QRandomGenerator&) {
        const double now = readingMs(kFirstChannel);
        const double middle = centre + drift * std::sin(now / 10000.0 * 6.2832);
        for (int k = kFirstChannel; k <= kLastChannel; ++k) {
            if (std::fmod(readingMs(k), 20.0) >= 10.0)
                continue;
            const double spread = (k - middle) / halfWidth;
            raise(sweep, k, int(std::lround(level - 10 * spread * spread)));
        }
    };
}
