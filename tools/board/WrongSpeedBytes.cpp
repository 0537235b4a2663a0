#include "WrongSpeedBytes.h"

#include "FrameFormat.h"

namespace {
inline constexpr int kByteValues = 256;
} // namespace

QByteArray WrongSpeedBytes::next(qsizetype count)
{
    QByteArray bytes;
    bytes.reserve(count);
    while (bytes.size() < count) {
        // Drawing from the values but one, then stepping over it, keeps the others equally likely.
        int value = m_random.below(kByteValues - 1);
        if (value >= uchar(kFrameTag[0]))
            ++value;
        bytes.append(char(value));
    }
    return bytes;
}
