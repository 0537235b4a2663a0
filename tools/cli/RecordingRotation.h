#pragma once

#include <QString>

#include <optional>

// How often record starts a new file: never, or at each local hour or day.
enum class Rotation { None, Hour, Day };

// "hour" or "day".
std::optional<Rotation> readRotation(const QString& text);

// The file a row recorded at timeMs goes to: `path` itself without rotation, otherwise
// NAME-YYYYMMDD-HH.csv or NAME-YYYYMMDD.csv beside it, NAME being `path` without a final
// ".csv". The hour is the local one: when the clocks go back, the hour that comes twice goes on
// in the same file (its rows keep their exact times); when they go forward, the hour that is
// skipped has none.
QString recordingFilePath(const QString& path, Rotation rotation, qint64 timeMs);
