/*
 * Picks a channel from the latest scores and words the advice for display. The chosen channel is
 * remembered between updates, so the result depends on earlier calls as well as on the scores
 * given.
 */
#include "ChannelAdvisor.h"

#include <algorithm>
#include <cmath>

std::optional<ChannelAdvice> ChannelAdvisor::update(const QList<ChannelScore>& scores)
{
    if (scores.isEmpty()) {
        // With the channel forgotten, the next scores are judged afresh, without the margin.
        m_channel.reset();
        return std::nullopt;
    }
    // The first of equal minima wins, hence the earliest in the plan's order.
    const auto quietest = std::min_element(
        scores.begin(), scores.end(),
        [](const ChannelScore& a, const ChannelScore& b) { return a.total() < b.total(); });
    const auto current = std::find_if(scores.begin(), scores.end(), [this](const ChannelScore& s) {
        return m_channel && s.channel == *m_channel;
    });
    // The quietest is taken outright when there is no current channel or the plan no longer has
    // it; that test comes first, as end() must not be read. Otherwise the gain must exceed the
    // margin: from 30 points, a channel at 20 changes nothing, one at 19 takes over.
    if (current == scores.end() || quietest->total() < current->total() - kAdviceMargin)
        m_channel = quietest->channel;
    // Always found, since m_channel now names one of these scores.
    const double advised = std::find_if(scores.begin(), scores.end(), [this](const auto& s) {
                               return s.channel == *m_channel;
                           })->total();
    ChannelAdvice advice{*m_channel, {}};
    for (const ChannelScore& score : scores) {
        // A channel quieter than the advised one, but not by enough to replace it, is listed here
        // too.
        if (score.channel != *m_channel && score.total() <= advised + kAdviceMargin)
            advice.alsoQuiet.append(score.channel);
    }
    return advice;
}

QString adviceText(const ChannelAdvice& advice)
{
    return QStringLiteral("Conseil : canal %1").arg(advice.channel);
}

QString noAdviceText()
{
    return QStringLiteral("Conseil : aucun, faute de trame");
}

QString alsoQuietText(const ChannelAdvice& advice)
{
    QStringList channels;
    for (int channel : advice.alsoQuiet)
        channels.append(QString::number(channel));
    if (channels.isEmpty())
        return {};
    if (channels.size() == 1)
        return QStringLiteral("%1 est aussi calme").arg(channels.front());
    // The last channel is set apart for "et": 1, 5 and 9 give "1, 5 et 9 sont aussi calmes".
    const QString last = channels.takeLast();
    return QStringLiteral("%1 et %2 sont aussi calmes")
        .arg(channels.join(QStringLiteral(", ")), last);
}

QString scoreText(const ChannelScore& score, const QLocale& locale)
{
    QStringList parts{
        QStringLiteral("occupation %1 %").arg(locale.toString(score.occupancyPercent, 'f', 1))};
    if (!score.sources.isEmpty())
        parts.append(QStringLiteral("sources : %1").arg(score.sources.join(QStringLiteral(", "))));
    QStringList names;
    for (const QString& name : score.networks)
        names.append(QStringLiteral("« %1 »").arg(name));
    if (!names.isEmpty())
        parts.append(QStringLiteral("réseaux : %1").arg(names.join(QStringLiteral(", "))));
    return QStringLiteral("canal %1 : %2 (%3 points)")
        .arg(score.channel)
        .arg(parts.join(QStringLiteral(", ")))
        .arg(locale.toString(qlonglong(std::lround(score.total()))));
}
