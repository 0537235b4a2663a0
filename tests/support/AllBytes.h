#pragma once

#include <QByteArray>

// Every byte value once, 00 to FF: the line carries 8-bit characters, NUL included.
inline QByteArray allByteValues()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}
