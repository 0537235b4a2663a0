/*
 * Builds channel frequency text; both forms go through twoDigits, which pads the magnitude before
 * adding the sign, so -3 gives "-03", not "-3".
 */
#include "ChannelText.h"

#include <cstdlib>

QString twoDigits(long long value)
{
    const QString digits = QString::number(std::llabs(value)).rightJustified(2, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString channelFrequencyText(long long channel)
{
    return QStringLiteral("2.4") + twoDigits(channel);
}

QByteArray channelFrequencyBytes(int channel)
{
    return channelFrequencyText(channel).toLatin1();
}
