/*
 * Puts together one line from whatever the reading holds: the channel and its frequency come
 * first, then each part that is present, joined at the end so that an absent part leaves no stray
 * separator.
 */
#include "ReadingText.h"

#include "AnalysisPicture.h"
#include "ChannelText.h"
#include "DbmText.h"
#include "SweepSequence.h"
#include "TimeFormat.h"
#include "TraceValueText.h"

#include <QDateTime>

namespace {

const QString kSeparator = QStringLiteral(" - ");

} // namespace

QString readingText(const PointerReading& reading, const SweepSequence& sweeps,
                    const TraceSet& traces, const QLocale& locale)
{
    QStringList parts{QStringLiteral("Canal %1").arg(reading.channel),
                      QStringLiteral("%1 GHz").arg(channelFrequencyText(reading.channel))};
    if (reading.overTraces) {
        const QString values = traceValuesText(traces, reading.channel, locale);
        if (!values.isEmpty())
            parts << values;
    }
    if (reading.level) {
        parts << QStringLiteral("niveau %1").arg(levelText(*reading.level, locale))
              << texte_dbm(*reading.level, locale);
    }
    // The index may be absent or lie outside the sequence. Both bounds are checked before at(),
    // and the time is left out otherwise.
    if (reading.sweepIndex && *reading.sweepIndex >= 0 && *reading.sweepIndex < sweeps.size()) {
        const qint64 timeMs = sweeps.at(*reading.sweepIndex).timeMs;
        // The time of day is given in the computer's local time zone.
        parts << locale.toString(QDateTime::fromMSecsSinceEpoch(timeMs).time(),
                                 timeFormatWithSeconds(locale));
    }
    return parts.join(kSeparator);
}
