// param.ini of any content, as a user's editor or a damaged disk leaves it: reading any
// section and key is safe, writing a value and reading it back gives that value, and a
// write leaves every other setting and the rest of the file as they were.
#include "FuzzCheck.h"
#include "IniDocument.h"

#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

inline constexpr int kNameLength = 12;
inline constexpr int kValueLength = 40;
inline constexpr int kLargeCapacity = 1 << 20; // reads the whole value

// Every byte is one Latin-1 character, as in the file.
QString latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

bool hasLineBreak(const QByteArray& bytes)
{
    return bytes.contains('\r') || bytes.contains('\n');
}

// Names and values are C strings to the settings functions: a NUL ends them.
QByteArray upToNul(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

// A name the file can hold as given: one line, no blanks around it that the reader
// would drop, and none of the characters that end it.
bool isSectionName(const QByteArray& name)
{
    return !hasLineBreak(name) && name == name.trimmed() && !name.contains(']') &&
           !name.contains('\0');
}

bool isKeyName(const QByteArray& name)
{
    return !hasLineBreak(name) && name == name.trimmed() && !name.contains('=') &&
           !name.startsWith('[') && !name.contains('\0');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(kNameLength);
    const std::string key = input.ConsumeRandomLengthString(kNameLength);
    const std::string value = input.ConsumeRandomLengthString(kValueLength);
    const std::string otherSection = input.ConsumeRandomLengthString(kNameLength);
    const std::string otherKey = input.ConsumeRandomLengthString(kNameLength);
    const int capacity = input.ConsumeIntegralInRange(-2, 40);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray content(rest.data(), qsizetype(rest.size()));

    IniDocument document(content);
    fuzzCheck(document.content() == content, "a file read and not changed keeps its bytes");

    const QString read = document.read(latin1(section), latin1(key), latin1(value), capacity);
    fuzzCheck(read.size() <= qMax(0, capacity - 1), "a read holds at most capacity - 1 characters");

    const QString other =
        document.read(latin1(otherSection), latin1(otherKey), QString(), kLargeCapacity);
    document.write(latin1(section), latin1(key), latin1(value));
    const QByteArray written = document.content();
    IniDocument reread(written);
    fuzzCheck(reread.content() == written, "a written file reads back to the same bytes");

    const QByteArray sectionBytes(section.data(), qsizetype(section.size()));
    const QByteArray keyBytes(key.data(), qsizetype(key.size()));
    const QByteArray valueBytes(value.data(), qsizetype(value.size()));
    const bool samePlace =
        latin1(otherSection).compare(latin1(section), Qt::CaseInsensitive) == 0 &&
        latin1(otherKey).compare(latin1(key), Qt::CaseInsensitive) == 0;
    if (!samePlace && isSectionName(sectionBytes) && isKeyName(keyBytes)) {
        fuzzCheck(reread.read(latin1(otherSection), latin1(otherKey), QString(), kLargeCapacity) ==
                      other,
                  "a write leaves the other settings as they were");
    }
    if (isSectionName(sectionBytes) && isKeyName(keyBytes)) {
        const QString back = reread.read(latin1(section), latin1(key), QString(), kLargeCapacity);
        if (!hasLineBreak(upToNul(valueBytes)))
            fuzzCheck(back == QString::fromLatin1(upToNul(valueBytes).trimmed()),
                      "a value written reads back as written up to its first NUL, blanks "
                      "around it dropped");
        else
            fuzzCheck(!back.contains('\r') && !back.contains('\n'),
                      "a line break in a value never splits its line");
    }
    return 0;
}
