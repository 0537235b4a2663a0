/*
 * Turns markers and their differences into the texts shown to the user. The table row and the
 * delta line both take names from markerName(), so a marker reads alike in each. In deltaText()
 * each sign is written apart from its absolute value, so zero carries no sign, and a missing
 * decibel value drops that part along with its separator.
 */
#include "MarkerText.h"

#include "ChannelText.h"
#include "CountText.h"
#include "DbmText.h"
#include "TraceValueText.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace {

const QString kNoValue = QStringLiteral("-");

QString signOf(double value)
{
    return value > 0 ? QStringLiteral("+") : (value < 0 ? QStringLiteral("-") : QString());
}

// To the hundredth and with the locale's decimal point, as the dBm texts.
QString decibelText(double decibels, const QLocale& locale)
{
    // Rounded on the absolute value, then printed without trailing zeros: -6.114 gives 6.11, and
    // 6.5 stays "6.5".
    const double cents = std::round(std::fabs(decibels) * 100.0) / 100.0;
    QString digits = QString::number(cents, 'g', 15);
    digits.replace(QLatin1Char('.'), locale.decimalPoint());
    // The sign is decided after rounding: -0.004 rounds to 0 and reads "0 dB", not "-0 dB".
    return signOf(cents == 0.0 ? 0.0 : decibels) + digits + QStringLiteral(" dB");
}

} // namespace

QString markerName(int number)
{
    return QStringLiteral("M%1").arg(number);
}

MarkerTexts markerTexts(const Marker& marker, const std::optional<double>& level,
                        const QLocale& locale)
{
    return {markerName(marker.number),
            traceName(marker.trace),
            QString::number(marker.channel),
            channelFrequencyText(marker.channel),
            QString::number(channelMegahertz(marker.channel)),
            level ? levelText(*level, locale) : kNoValue,
            level ? texte_dbm(*level, locale) : kNoValue};
}

QString deltaText(const MarkerDelta& delta, const QLocale& locale)
{
    const int channels = delta.channels;
    const int megahertz = channelMegahertz(delta.to.channel) - channelMegahertz(delta.from.channel);
    QStringList parts{signOf(channels) + countText(std::abs(channels), QStringLiteral("canal"),
                                                   QStringLiteral("canaux"), locale),
                      QStringLiteral("%1%2 MHz").arg(signOf(megahertz)).arg(std::abs(megahertz))};
    if (delta.decibels)
        parts << decibelText(*delta.decibels, locale);
    return QStringLiteral("Δ %1 − %2 : %3")
        .arg(markerName(delta.to.number), markerName(delta.from.number),
             parts.join(QStringLiteral(" ; ")));
}
