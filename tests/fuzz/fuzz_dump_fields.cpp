// EEPROM dumps of any content and length, as the board or a noisy line sends them: each
// field is the two characters at its place, as they stand, or what there is of them.
#include "DumpFields.h"
#include "FuzzCheck.h"

#include <algorithm>
#include <cstdint>

namespace {

inline constexpr int kFirstFieldAt = 5; // "data" and one separator
inline constexpr int kFieldStride = 3;  // two characters and a separator

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray dump(reinterpret_cast<const char*>(data), qsizetype(size));
    const ParameterTexts fields = dumpFields(dump);
    for (int k = 0; k < kParameterCount; ++k) {
        const QString& field = fields[std::size_t(k)];
        const qsizetype at = kFirstFieldAt + kFieldStride * k;
        const qsizetype there = std::clamp<qsizetype>(dump.size() - at, 0, 2);
        fuzzCheck(field.size() == there, "a field holds two characters, or what the dump has");
        for (qsizetype i = 0; i < field.size(); ++i)
            fuzzCheck(field[i].unicode() == uchar(dump[at + i]),
                      "a field's characters are the dump's bytes as they stand");
    }
    return 0;
}
