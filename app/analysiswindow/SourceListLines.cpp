/*
 * Puts sources and alerts into one ordered list, and tells for a line whether it is the same as
 * another and which channels it marks. sourceListLines() splits the alerts into those that hold
 * and those that ended, sorts each group, then merges the ended ones with the ended sources.
 */
#include "SourceListLines.h"

#include <algorithm>

QList<SourceListLine> sourceListLines(QList<Source> sources, const QList<HeldAlert>& alerts)
{
    std::stable_sort(sources.begin(), sources.end(), listedBefore);
    QList<HeldAlert> on;
    QList<HeldAlert> ended;
    for (const HeldAlert& alert : alerts)
        (alert.holds() ? on : ended).append(alert);
    std::stable_sort(on.begin(), on.end(),
                     [](const HeldAlert& a, const HeldAlert& b) { return a.startMs < b.startMs; });
    std::stable_sort(ended.begin(), ended.end(), [](const HeldAlert& a, const HeldAlert& b) {
        return a.latest.timeMs > b.latest.timeMs;
    });

    QList<SourceListLine> lines;
    lines.reserve(sources.size() + alerts.size());
    for (const HeldAlert& alert : on)
        lines.append(alert);
    auto source = sources.cbegin();
    // Relies on listedBefore putting the ongoing sources first, and the others by falling
    // lastSeenMs as the merge below needs.
    for (; source != sources.cend() && source->ongoing; ++source)
        lines.append(*source);
    auto alert = ended.cbegin();
    while (source != sources.cend() || alert != ended.cend()) {
        // On equal times the alert wins: alerts ended at 500 and 400 with sources last seen at 500
        // and 300 give alert 500, source 500, alert 400, source 300.
        if (alert != ended.cend() &&
            (source == sources.cend() || alert->latest.timeMs >= source->lastSeenMs))
            lines.append(*alert++);
        else
            lines.append(*source++);
    }
    return lines;
}

bool sameLine(const SourceListLine& a, const SourceListLine& b)
{
    const auto* sourceA = std::get_if<Source>(&a);
    const auto* sourceB = std::get_if<Source>(&b);
    if (sourceA && sourceB)
        return sourceA->id == sourceB->id;
    const auto* alertA = std::get_if<HeldAlert>(&a);
    const auto* alertB = std::get_if<HeldAlert>(&b);
    // A source against an alert ends here as false, one pointer of each pair being null.
    return alertA && alertB && alertA->rule() == alertB->rule() &&
           alertA->startMs == alertB->startMs;
}

std::vector<ChannelRange> markedChannels(const SourceListLine& line)
{
    if (const auto* source = std::get_if<Source>(&line))
        return heardChannels(*source);
    const AlertFacts& facts = std::get<HeldAlert>(line).latest.facts;
    if (!facts.hasChannels())
        return {};
    return {{facts.firstChannel, facts.lastChannel}};
}
