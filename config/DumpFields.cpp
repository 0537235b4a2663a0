#include "DumpFields.h"

namespace {

inline constexpr int kFirstFieldAt = 5; // after "data" and one separator, counted from 0
inline constexpr int kFieldStride = 3;  // two characters and a separator
inline constexpr int kFieldLength = 2;

} // namespace

ParameterTexts dumpFields(const QByteArray& dump)
{
    ParameterTexts fields;
    for (int k = 0; k < kParameterCount; ++k)
        fields[std::size_t(k)] =
            QString::fromLatin1(dump.mid(kFirstFieldAt + kFieldStride * k, kFieldLength));
    return fields;
}
