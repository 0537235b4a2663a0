/*
 * Keeps the counters and latest state of one board in memory and writes them out as Prometheus
 * text on demand. addFrame(), countAlerts() and the setters only update members; scrape() reads
 * them, and also changes two: it empties the highest levels and moves the occupancy window to the
 * present. Rules are known by their index in the list given to the constructor, which the names,
 * start counts and active states share.
 */
#include "BoardMetrics.h"

#include "Bands.h"
#include "PrometheusText.h"

namespace {

void writeLevels(PrometheusText& text, const char* name,
                 const std::array<qint8, kLastChannel>& levels)
{
    // Channel k is stored at index k - 1. A channel without a level gets no sample at all, since
    // the marker written as a number would pass for a measure.
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        const qint8 level = levels[std::size_t(k - 1)];
        if (level != Sweep::kNoLevel)
            text.sample(name, "channel", QString::number(k), level);
    }
}

} // namespace

BoardMetrics::BoardMetrics(int threshold, const QList<AlertRule>& rules)
    : m_occupancy(kOccupancyWindowMs, threshold)
{
    m_lastLevels.fill(Sweep::kNoLevel);
    m_highestLevels.fill(Sweep::kNoLevel);
    for (const AlertRule& rule : rules)
        m_ruleNames.append(rule.text);
    // Every rule has its entry from the start, so its counter is exposed at 0 before its first
    // alert, and countAlerts() can index without checking. That needs each event's ruleIndex to
    // come from the same list of rules.
    m_alertsStarted.fill(0, rules.size());
    m_alertsActive.fill(false, rules.size());
}

// A damaged frame counts in both totals, and its levels are used like those of any other frame.
void BoardMetrics::addFrame(const Sweep& sweep, bool damaged)
{
    ++m_frames;
    if (damaged)
        ++m_damagedFrames;
    m_lastFrameMs = sweep.timeMs;
    m_lastLevels = sweep.levels;
    for (std::size_t i = 0; i < m_highestLevels.size(); ++i) {
        // kNoLevel is the lowest qint8: any level stands above it.
        m_highestLevels[i] = std::max(m_highestLevels[i], sweep.levels[i]);
    }
    m_occupancy.add(sweep);
}

void BoardMetrics::countAlerts(const QList<AlertEvent>& events)
{
    // Events must come in the order they happened, as the last one decides the state: a start and
    // an end of the same rule in one batch add 1 to its counter and leave it inactive.
    for (const AlertEvent& event : events) {
        const bool start = event.state == AlertEvent::State::Start;
        if (start)
            ++m_alertsStarted[event.ruleIndex];
        m_alertsActive[event.ruleIndex] = start;
    }
}

QByteArray BoardMetrics::scrape(qint64 nowMs)
{
    PrometheusText text;
    text.family("morvelandike_frames_total", "Trames reçues de la carte.", "counter");
    text.sample("morvelandike_frames_total", double(m_frames));
    text.family("morvelandike_frames_damaged_total",
                "Trames arrivées abîmées (trop courtes, ou un champ qui n'est pas un "
                "nombre).",
                "counter");
    text.sample("morvelandike_frames_damaged_total", double(m_damagedFrames));
    text.family("morvelandike_link_up",
                "1 quand le périphérique série de la carte est ouvert, 0 sinon.", "gauge");
    text.sample("morvelandike_link_up", m_linkUp ? 1 : 0);
    text.family("morvelandike_last_frame_timestamp_seconds",
                "Fin de la dernière trame, en secondes depuis 1970 (UTC).", "gauge");
    // Before the first frame the family has no sample, where a 0 would read as a frame from 1970.
    // Prometheus counts in seconds: 1500 ms is written as 1.5.
    if (m_lastFrameMs)
        text.sample("morvelandike_last_frame_timestamp_seconds", double(*m_lastFrameMs) / 1000.0);

    text.family("morvelandike_channel_level",
                "Niveau de chaque canal (k : 2400 + k MHz) dans la dernière trame, de 0 à 31.",
                "gauge");
    writeLevels(text, "morvelandike_channel_level", m_lastLevels);
    text.family("morvelandike_channel_level_max",
                "Niveau le plus haut de chaque canal depuis la collecte précédente.", "gauge");
    writeLevels(text, "morvelandike_channel_level_max", m_highestLevels);
    // Emptied only once written. If no frame comes before the next scrape, that scrape shows no
    // highest level for any channel. Two collectors reading the same board would each take away
    // part of the other's maximum.
    m_highestLevels.fill(Sweep::kNoLevel);

    // Moved before the shares are read, so that they are those of the window ending at the scrape,
    // even when the last frame is long past.
    m_occupancy.moveTo(nowMs);
    text.family("morvelandike_band_occupancy_ratio",
                "Part des trames des 60 dernières secondes où un canal de la bande atteint "
                "le seuil.",
                "gauge");
    const auto& bands = allBands();
    // The index b names the same band in allBands() and in the occupancy window; a band without a
    // share is left out.
    for (std::size_t b = 0; b < bands.size(); ++b) {
        if (const auto share = m_occupancy.share(b))
            text.sample("morvelandike_band_occupancy_ratio", "band", bands[b].key(), *share);
    }
    text.family("morvelandike_threshold_level",
                "Niveau à partir duquel un canal compte comme occupé.", "gauge");
    text.sample("morvelandike_threshold_level", m_occupancy.threshold());

    if (m_sources) {
        text.family("morvelandike_sources", "Sources présentes, par type.", "gauge");
        // Going through the known kinds rather than the sources present gives a kind with no
        // source an explicit 0, so its series does not vanish when the last one leaves.
        for (const QString& kind : sourceKindKeys()) {
            const auto count =
                std::count_if(m_sources->cbegin(), m_sources->cend(),
                              [&kind](const ActiveSource& s) { return s.kind == kind; });
            text.sample("morvelandike_sources", "kind", kind, double(count));
        }
    }
    if (!m_ruleNames.isEmpty()) {
        text.family("morvelandike_alerts_total", "Alertes déclenchées par chaque règle.",
                    "counter");
        for (qsizetype i = 0; i < m_ruleNames.size(); ++i)
            text.sample("morvelandike_alerts_total", "rule", m_ruleNames.at(i),
                        double(m_alertsStarted.at(i)));
        text.family("morvelandike_alert_active",
                    "1 quand l'alerte de la règle est en cours, 0 sinon.", "gauge");
        for (qsizetype i = 0; i < m_ruleNames.size(); ++i)
            text.sample("morvelandike_alert_active", "rule", m_ruleNames.at(i),
                        m_alertsActive.at(i) ? 1 : 0);
    }
    return text.text();
}
