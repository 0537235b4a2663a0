/*
 * Scores the channels of the plan from the measures, then words the advice, the channels as quiet
 * if there are any, and the reasons, one line per channel in the order of the scores.
 */
#include "AdviceLines.h"

#include "ChannelAdvisor.h"

QStringList adviceLines(const LevelStatistics& statistics, int threshold,
                        const QList<Source>& sources, ChannelPlan plan, const QLocale& locale)
{
    const QList<ChannelScore> scores =
        scoreChannels(plan, channelMeasures(statistics, threshold, sources));
    ChannelAdvisor advisor;
    // Without advice the single line saying so is returned, and the scores are left out.
    const auto advice = advisor.update(scores);
    if (!advice)
        return {noAdviceText()};
    QStringList lines{adviceText(*advice)};
    if (const QString alsoQuiet = alsoQuietText(*advice); !alsoQuiet.isEmpty())
        lines.append(alsoQuiet);
    lines.append(QStringLiteral("Raisons (le moins de points, le plus calme) :"));
    for (const ChannelScore& score : scores)
        lines.append(QStringLiteral("  ") + scoreText(score, locale));
    return lines;
}
