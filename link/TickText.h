#pragma once

#include <QByteArrayView>

// How much of what waits a receive tick reads: one frame per tick, whatever the pace.
// A tick's text ends where the next frame begins: when, after a line feed, the waiting bytes
// hold the head of another frame ("nbr:" and whatever follows, or the start of "nbr:" as far
// as it has come), that head and all after it stay for the next tick. Anything else is read
// whole as always: a text without a line feed, tokens and answers of the exchanges, garbage.
// When more than `mostLeftBehind` bytes would stay, the tick reads everything, so that a
// flood is never replayed frame by frame.
inline constexpr qsizetype kMostLeftBehind = 4096;

qsizetype tickTextLength(QByteArrayView waiting, qsizetype mostLeftBehind = kMostLeftBehind);
