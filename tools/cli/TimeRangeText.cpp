/*
 * Both ends go through one helper that writes whole seconds, so milliseconds are dropped, not
 * rounded.
 */
#include "TimeRangeText.h"

#include <QDateTime>

namespace {

QString localTimeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString timeRangeText(qint64 firstMs, qint64 lastMs)
{
    return QStringLiteral("du %1 au %2").arg(localTimeText(firstMs), localTimeText(lastMs));
}
