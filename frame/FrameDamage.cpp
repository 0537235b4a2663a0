/*
 * Judges one frame line by its header first, then by walking its level fields from ";" to ";", and
 * stops at the first sign of damage.
 */
#include "FrameDamage.h"

#include "FrameNumbers.h"
#include "FrameReader.h"

#include <cmath>

namespace {

inline constexpr qsizetype kLevelFieldLength = 2;

} // namespace

bool isDamagedFrame(QByteArrayView line)
{
    const QByteArrayView fields = frameLine(line);
    const qsizetype dash = fields.indexOf('-');
    const qsizetype firstField = fields.indexOf(';');
    // A missing ";" gives -1, which is below any dash found, so this test covers it too.
    if (dash < 0 || firstField < dash)
        return true;
    const double count = readFrameHeader(fields).channelCount;
    if (count < 0 || count != std::floor(count))
        return true;
    // A count far beyond what a line can hold is damage too, and ends the walk early.
    qsizetype at = firstField;
    for (double field = 0; field < count; ++field) {
        // With "nbr:1-2;05" the second pass finds no further ";" and ends here.
        if (at < 0)
            return true;
        const qsizetype start = at + 1;
        const QByteArrayView text =
            fields.sliced(start, std::min(kLevelFieldLength, fields.size() - start));
        if (!readLevelField(text))
            return true;
        at = fields.indexOf(';', start);
    }
    return false;
}
