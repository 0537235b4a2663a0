#pragma once

#include "Sweep.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A floor of 0, which no frame gives: only the listed channels have a level.
inline constexpr int kNoFloor = 0;

// A sweep written the short way: "2=17 10=20" sets those channels; every other channel holds
// the floor level.
inline Sweep sweepOf(const QString& levels, qint64 timeMs = 0, int floor = 5)
{
    Sweep sweep;
    sweep.timeMs = timeMs;
    for (int k = kFirstChannel; floor != kNoFloor && k <= kLastChannel; ++k)
        sweep.setLevel(k, floor);
    for (const QString& entry : levels.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char('='));
        sweep.setLevel(parts.value(0).toInt(), parts.value(1).toInt());
    }
    return sweep;
}

// The scan frame line a sweep comes from, without its line end.
inline QByteArray frameLineOf(const Sweep& sweep)
{
    QByteArray line = "nbr:1-80";
    for (int k = 1; k <= 80; ++k)
        line += ';' + QByteArray::number(sweep.level(k)).rightJustified(2, '0');
    return line;
}
