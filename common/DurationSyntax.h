#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A duration as the companion's options and rules write it: whole seconds, minutes or hours,
// "60s", "10min", "1h"; nothing for anything else.
std::optional<qint64> readDurationMs(const QString& text);
