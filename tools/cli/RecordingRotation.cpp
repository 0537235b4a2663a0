/*
 * Turns the rotation word into a Rotation, and a row's time into the name of the file for its
 * local hour or day.
 */
#include "RecordingRotation.h"

#include <QDateTime>

std::optional<Rotation> readRotation(const QString& text)
{
    if (text == QLatin1String("hour"))
        return Rotation::Hour;
    if (text == QLatin1String("day"))
        return Rotation::Day;
    return std::nullopt;
}

QString recordingFilePath(const QString& path, Rotation rotation, qint64 timeMs)
{
    if (rotation == Rotation::None)
        return path;
    // The ending is dropped whatever its case and put back in lower case: run.CSV by hour at 14:05
    // becomes run-YYYYMMDD-14.csv.
    const QLatin1String suffix(".csv");
    const QString name =
        path.endsWith(suffix, Qt::CaseInsensitive) ? path.chopped(suffix.size()) : path;
    const QString format =
        rotation == Rotation::Hour ? QStringLiteral("yyyyMMdd-HH") : QStringLiteral("yyyyMMdd");
    return QStringLiteral("%1-%2.csv")
        .arg(name, QDateTime::fromMSecsSinceEpoch(timeMs).toString(format));
}
