#pragma once

#include "ChannelScores.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// A channel must score this many points fewer than the advised one for the advice to move to it;
// those within it of the advised one are as quiet.
inline constexpr double kAdviceMargin = 10.0;

// The channel advised for a Wi-Fi network, and those as quiet.
struct ChannelAdvice {
    int channel = 0;
    QList<int> alsoQuiet; // in the plan's order
};

// Advises the quietest channel of the plan and keeps it, refresh after refresh, until another is
// clearly quieter: by kAdviceMargin points. Channels that tie never make it flip; the first
// advice among tied channels is the lowest.
class ChannelAdvisor {
public:
    // Advice from the latest scores (none without scores).
    std::optional<ChannelAdvice> update(const QList<ChannelScore>& scores);
    void forget() { m_channel.reset(); }

private:
    std::optional<int> m_channel;
};

// "Conseil : canal 6".
QString adviceText(const ChannelAdvice& advice);
// Where no channel can be advised: nothing measured.
QString noAdviceText();
// "1 et 11 sont aussi calmes", "11 est aussi calme", or empty.
QString alsoQuietText(const ChannelAdvice& advice);
// "canal 6 : occupation 12,5 %, sources : Four à micro-ondes, réseaux : « Maison » (23 points)".
QString scoreText(const ChannelScore& score, const QLocale& locale = QLocale());
