#include "ReadingText.h"

#include "AnalysisPicture.h"
#include "ChannelText.h"
#include "DbmText.h"
#include "SweepSequence.h"
#include "TimeFormat.h"

#include <QDateTime>

#include <cmath>

namespace {

const QString kSeparator = QStringLiteral(" - ");

// Waterfall levels are whole; a height over the traces is shown to a tenth.
QString levelText(double level, const QLocale& locale)
{
    const bool whole = level == std::floor(level);
    return locale.toString(level, 'f', whole ? 0 : 1);
}

} // namespace

QString readingText(const PointerReading& reading, const SweepSequence& sweeps,
                    const QLocale& locale)
{
    QStringList parts{QStringLiteral("Canal %1").arg(reading.channel),
                      QStringLiteral("%1 GHz").arg(channelFrequencyText(reading.channel))};
    if (reading.level) {
        parts << QStringLiteral("niveau %1").arg(levelText(*reading.level, locale))
              << texte_dbm(*reading.level, locale);
    }
    if (reading.sweepIndex && *reading.sweepIndex >= 0 && *reading.sweepIndex < sweeps.size()) {
        const qint64 timeMs = sweeps.at(*reading.sweepIndex).timeMs;
        parts << locale.toString(QDateTime::fromMSecsSinceEpoch(timeMs).time(),
                                 timeFormatWithSeconds(locale));
    }
    return parts.join(kSeparator);
}
