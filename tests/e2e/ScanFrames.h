#pragma once

#include "ChannelLevels.h"
#include "FileContent.h"

#include <QByteArray>
#include <QFile>
#include <QList>

// Frames a test sends as the board, and what the window should then show.

// A clean frame from channel 1, one two-digit field per level, ended by CR LF.
inline QByteArray frameText(const QList<int>& levels)
{
    QByteArray text = "nbr:1-" + QByteArray::number(levels.size());
    for (int level : levels)
        text += ';' + QByteArray::number(level).rightJustified(2, '0');
    return text + "\r\n";
}

// 80 levels that differ from channel to channel, one set for each seed.
inline QList<int> patternLevels(int seed)
{
    QList<int> levels;
    for (int k = kFirstChannel; k <= kLastChannel; ++k)
        levels << 1 + (k * 7 + seed) % 31;
    return levels;
}

// Whether channels 1 onwards hold these levels.
inline bool showsLevels(const LevelTable& table, const QList<int>& levels)
{
    for (int k = 1; k <= levels.size(); ++k) {
        if (table[std::size_t(k)] != levels[k - 1])
            return false;
    }
    return true;
}
