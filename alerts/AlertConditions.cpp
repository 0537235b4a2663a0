#include "AlertConditions.h"

#include "Bands.h"
#include "OccupancyWindow.h"

namespace {

// A level or an occupancy that falls back for a moment does not end its alert: a network
// pausing between bursts, a hop that lands elsewhere for a sweep or two.
inline constexpr qint64 kAlertBridgeMs = 2000;

// "channel 40-60 level >= 22 for 5s"
class LevelCondition : public AlertCondition {
public:
    explicit LevelCondition(const LevelRule& rule)
        : m_rule(rule), m_stretch(rule.holdMs, kAlertBridgeMs)
    {
    }

    QList<Change> sweep(const Sweep& sweep, const QList<ActiveSource>&) override
    {
        AlertFacts facts;
        for (int k = m_rule.firstChannel; k <= m_rule.lastChannel; ++k) {
            if (!sweep.hasLevel(k) || sweep.level(k) < m_rule.level)
                continue;
            facts.merge({{}, k, k, {}, sweep.level(k), {}});
        }
        if (!facts.hasChannels())
            return m_stretch.notHeld(sweep.timeMs);
        return m_stretch.held(sweep.timeMs, facts);
    }
    QList<Change> timePassed(qint64 nowMs) override { return m_stretch.timePassed(nowMs); }
    QList<Change> finish(qint64 lastMs) override { return m_stretch.finish(lastMs); }

private:
    LevelRule m_rule;
    AlertStretch m_stretch;
};

// "wifi-6 occupancy >= 30% for 60s": judged at each sweep once the watch has lasted the
// window, so that a first busy sweep is not a full window's share. Without sweeps there is
// nothing to judge: the alert ends as any other does without its condition.
class OccupancyCondition : public AlertCondition {
public:
    OccupancyCondition(const OccupancyRule& rule, int threshold)
        : m_rule(rule), m_band(allBands()[rule.bandIndex]), m_window(rule.windowMs, threshold),
          m_stretch(0, kAlertBridgeMs)
    {
    }

    QList<Change> sweep(const Sweep& sweep, const QList<ActiveSource>&) override
    {
        m_window.add(sweep);
        return judge(sweep.timeMs, highestLevel(sweep, m_band.firstChannel, m_band.lastChannel));
    }
    QList<Change> timePassed(qint64 nowMs) override
    {
        if (!m_firstMs)
            m_firstMs = nowMs;
        return m_stretch.timePassed(nowMs);
    }
    QList<Change> finish(qint64 lastMs) override { return m_stretch.finish(lastMs); }

private:
    QList<Change> judge(qint64 nowMs, std::optional<int> level)
    {
        if (!m_firstMs)
            m_firstMs = nowMs;
        const qint64 sweeps = m_window.sweepCount();
        const qint64 reaching = m_window.sweepsReaching(m_rule.bandIndex);
        const bool covered = nowMs - *m_firstMs >= m_rule.windowMs;
        if (!covered || sweeps == 0 || reaching * 100 < m_rule.percent * sweeps)
            return m_stretch.notHeld(nowMs);
        const double percent = 100.0 * double(reaching) / double(sweeps);
        return m_stretch.held(
            nowMs, {m_band.key(), m_band.firstChannel, m_band.lastChannel, {}, level, percent});
    }

    OccupancyRule m_rule;
    Band m_band;
    OccupancyWindow m_window;
    AlertStretch m_stretch;
    std::optional<qint64> m_firstMs; // when watching began
};

// "kind microwave": whatever tells the sources apart decides when one starts and ends.
class KindCondition : public AlertCondition {
public:
    explicit KindCondition(const KindRule& rule) : m_rule(rule), m_stretch(0, 0) {}

    QList<Change> sweep(const Sweep& sweep, const QList<ActiveSource>& sources) override
    {
        AlertFacts facts;
        for (const ActiveSource& source : sources) {
            if (source.kind == m_rule.kind)
                facts.merge({{},
                             source.firstChannel,
                             source.lastChannel,
                             source.kind,
                             source.peakLevel,
                             {}});
        }
        if (facts.kind.isEmpty())
            return m_stretch.notHeld(sweep.timeMs);
        return m_stretch.held(sweep.timeMs, facts);
    }
    QList<Change> timePassed(qint64) override { return {}; }
    QList<Change> finish(qint64 lastMs) override { return m_stretch.finish(lastMs); }

private:
    KindRule m_rule;
    AlertStretch m_stretch;
};

// "no-frames for 10s": starts that long after the last frame (or after watching began), ends
// with the next frame.
class SilenceCondition : public AlertCondition {
public:
    explicit SilenceCondition(const SilenceRule& rule) : m_rule(rule) {}

    QList<Change> sweep(const Sweep& sweep, const QList<ActiveSource>&) override
    {
        QList<Change> changes = timePassed(sweep.timeMs);
        m_lastFrameMs = sweep.timeMs;
        if (m_active) {
            m_active = false;
            changes.append({AlertEvent::State::End, sweep.timeMs, {}});
        }
        return changes;
    }
    QList<Change> timePassed(qint64 nowMs) override
    {
        if (!m_lastFrameMs)
            m_lastFrameMs = nowMs;
        if (m_active || nowMs - *m_lastFrameMs < m_rule.durationMs)
            return {};
        m_active = true;
        return {{AlertEvent::State::Start, *m_lastFrameMs + m_rule.durationMs, {}}};
    }
    QList<Change> finish(qint64 lastMs) override
    {
        if (!m_active)
            return {};
        m_active = false;
        return {{AlertEvent::State::End, lastMs, {}}};
    }

private:
    SilenceRule m_rule;
    std::optional<qint64> m_lastFrameMs;
    bool m_active = false;
};

} // namespace

std::unique_ptr<AlertCondition> makeAlertCondition(const AlertRule& rule, int threshold)
{
    struct Maker {
        int threshold;
        std::unique_ptr<AlertCondition> operator()(const OccupancyRule& r) const
        {
            return std::make_unique<OccupancyCondition>(r, threshold);
        }
        std::unique_ptr<AlertCondition> operator()(const LevelRule& r) const
        {
            return std::make_unique<LevelCondition>(r);
        }
        std::unique_ptr<AlertCondition> operator()(const KindRule& r) const
        {
            return std::make_unique<KindCondition>(r);
        }
        std::unique_ptr<AlertCondition> operator()(const SilenceRule& r) const
        {
            return std::make_unique<SilenceCondition>(r);
        }
    };
    return std::visit(Maker{threshold}, rule.condition);
}
