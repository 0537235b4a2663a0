#pragma once

#include "AlertEvent.h"
#include "AlertRule.h"
#include "OccupancyWindow.h"
#include "SourceKinds.h"
#include "Sweep.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <optional>

// What the exporter tells Prometheus about one board, kept up to date frame by frame for a
// few microseconds each and written out at each scrape. Every label set is bounded: 80
// channels, the 32 bands of the occupancy table, the rules given, the kinds of source.
class BoardMetrics {
public:
    static constexpr qint64 kOccupancyWindowMs = 60 * 1000;

    BoardMetrics(int threshold, const QList<AlertRule>& rules);

    void addFrame(const Sweep& sweep, bool damaged);
    void setLinkUp(bool up) { m_linkUp = up; }
    void countAlerts(const QList<AlertEvent>& events);
    // The sources on the air; once given, their counts by kind are part of every scrape.
    void setActiveSources(const QList<ActiveSource>& sources) { m_sources = sources; }

    // The exposition at nowMs (milliseconds since 1970 UTC). The highest levels start over
    // from here, so that each scrape shows the highest since the one before.
    QByteArray scrape(qint64 nowMs);

private:
    using Levels = std::array<qint8, kLastChannel>; // Sweep::kNoLevel where none

    qint64 m_frames = 0;
    qint64 m_damagedFrames = 0;
    bool m_linkUp = false;
    std::optional<qint64> m_lastFrameMs;
    Levels m_lastLevels;
    Levels m_highestLevels; // since the last scrape
    OccupancyWindow m_occupancy;
    QStringList m_ruleNames;
    QList<qint64> m_alertsStarted; // by rule
    QList<bool> m_alertsActive;
    std::optional<QList<ActiveSource>> m_sources;
};
