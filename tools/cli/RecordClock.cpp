/*
 * Chooses the clock that record uses and returns it as a function: the system's, or one that
 * starts at the moment given by an environment variable.
 */
#include "RecordClock.h"

#include <QDateTime>
#include <QElapsedTimer>

std::optional<std::function<qint64()>> recordClock(QString* error)
{
    // A variable that is set but empty counts as unset.
    if (qEnvironmentVariableIsEmpty(kTestClockVariable))
        return std::function<qint64()>(&QDateTime::currentMSecsSinceEpoch);
    const QString text = qEnvironmentVariable(kTestClockVariable);
    const QDateTime start = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!start.isValid()) {
        *error = QStringLiteral("%1 « %2 » invalide : un moment ISO 8601")
                     .arg(QLatin1String(kTestClockVariable), text);
        return std::nullopt;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 startMs = start.toMSecsSinceEpoch();
    // The timer is copied after its start, so 1500 ms later the clock reads startMs + 1500, even
    // if the system time is changed meanwhile.
    return std::function<qint64()>([startMs, elapsed] { return startMs + elapsed.elapsed(); });
}
