#include "AdviceLines.h"

#include "ChannelAdvisor.h"

std::optional<ChannelPlan> channelPlanFromName(const QString& name)
{
    if (name == QLatin1String("1-6-11"))
        return ChannelPlan::ThreeChannels;
    if (name == QLatin1String("1-5-9-13"))
        return ChannelPlan::FourChannels;
    return std::nullopt;
}

QStringList adviceLines(const LevelStatistics& statistics, int threshold,
                        const QList<Source>& sources, ChannelPlan plan, const QLocale& locale)
{
    ChannelMeasures measures;
    measures.occupancyPercent = wifiOccupancy(statistics, threshold);
    measures.sources = sources;
    measures.sweeps = statistics.sweepCount();
    measures.threshold = threshold;
    const QList<ChannelScore> scores = scoreChannels(plan, measures);
    ChannelAdvisor advisor;
    const auto advice = advisor.update(scores);
    if (!advice)
        return {QStringLiteral("Conseil : aucun, faute de trame")};
    QStringList lines{adviceText(*advice)};
    if (const QString alsoQuiet = alsoQuietText(*advice); !alsoQuiet.isEmpty())
        lines.append(alsoQuiet);
    lines.append(QStringLiteral("Raisons (le moins de points, le plus calme) :"));
    for (const ChannelScore& score : scores)
        lines.append(QStringLiteral("  ") + scoreText(score, locale));
    return lines;
}
