#pragma once

#include <QByteArray>
#include <QString>

// Channel k is 2400 + k MHz. Every label, tooltip and export row names it by its frequency
// in GHz: "2.4" followed by k on at least two digits ("2.405" for channel 5).

// A whole number on at least two digits, the sign in front: "05", "25", "-03".
QString twoDigits(long long value);

QString channelFrequencyText(long long channel);
QByteArray channelFrequencyBytes(int channel); // the same, for files written as bytes

inline constexpr int channelMegahertz(int channel)
{
    return 2400 + channel;
}
