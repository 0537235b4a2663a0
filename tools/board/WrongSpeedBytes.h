#pragma once

#include "Random.h"

#include <QByteArray>

// What a serial port set to the wrong speed makes of the board's frames: bytes with no
// pattern, line feeds among them, in which the program can never find a frame line.
class WrongSpeedBytes {
public:
    explicit WrongSpeedBytes(quint32 seed) : m_random(seed) {}

    // count bytes, none of them the frame tag's first letter, so that no line, however long
    // the run, begins with the tag.
    QByteArray next(qsizetype count);

private:
    Random m_random;
};
