/*
 * Spoils a frame while it is still in parts, before FrameParts::bytes joins them. The kind selects
 * which part changes: the fields, the prefix, the header or the separator, and the other parts
 * stay as they were. Header and fields are not brought back into agreement afterwards, so a frame
 * that lost fields still announces the old count. The same table of names serves both parsing a
 * kind and listing the choices.
 */
#include "Damage.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A new kind needs an entry here and a larger array size, or its name is neither recognised nor
// listed.
inline constexpr std::array<std::pair<DamageKind, const char*>, 7> kNames{{
    {DamageKind::MissingFields, "missing-fields"},
    {DamageKind::Letters, "letters"},
    {DamageKind::Negative, "negative"},
    {DamageKind::GarbageBetween, "garbage-between"},
    {DamageKind::NoDash, "no-dash"},
    {DamageKind::NoSemicolon, "no-semicolon"},
    {DamageKind::BadHeader, "bad-header"},
}};

inline constexpr int kMostSpoiledFields = 3;
inline constexpr int kLongestGarbage = 48; // bytes

char randomLetter(Random& random)
{
    // The first 26 values give small letters and the next 26 capitals: 3 gives 'd' and 30 gives
    // 'E'.
    const int letter = random.below(52);
    return letter < 26 ? char('a' + letter) : char('A' + letter - 26);
}

void replaceSomeFields(FrameParts& frame, Random& random, QByteArray (*makeField)(Random&))
{
    if (frame.fields.isEmpty())
        return;
    // The same field can be drawn twice, so count is the most that change, not the exact number.
    const int count = random.between(1, kMostSpoiledFields);
    for (int i = 0; i < count; ++i)
        frame.fields[random.below(int(frame.fields.size()))] = makeField(random);
}

QByteArray letters(Random& random, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += randomLetter(random);
    return text;
}

QByteArray twoLetters(Random& random)
{
    return letters(random, 2);
}

QByteArray minusDigit(Random& random)
{
    return '-' + QByteArray::number(random.between(1, 9));
}

void dropSomeFields(FrameParts& frame, Random& random)
{
    if (frame.fields.isEmpty())
        return;
    // At most a quarter of the fields go, but at least one: 80 fields lose up to 20, and 3 fields
    // lose one. The count never exceeds the size, so the list cannot run empty before the last
    // removal.
    const int count = random.between(1, std::max(1, int(frame.fields.size()) / 4));
    for (int i = 0; i < count; ++i)
        frame.fields.removeAt(random.below(int(frame.fields.size())));
}

QByteArray garbage(Random& random)
{
    // Any byte value may come up, line ends and zeros included.
    QByteArray bytes(random.between(1, kLongestGarbage), '\0');
    for (char& byte : bytes)
        byte = char(random.below(256));
    return bytes;
}

// Header numbers that are not plain whole numbers; the frame keeps its fields.
QByteArray badHeader(const QByteArray& header, Random& random)
{
    // Relies on a header that still has its dash and whose tag is four bytes long; the numbers on
    // either side are cut out as text.
    const qsizetype dash = header.indexOf('-');
    const QByteArray first = header.mid(4, dash - 4);
    const QByteArray count = header.mid(dash + 1);
    switch (random.below(5)) {
    case 0:
        return kFrameTag + letters(random, 1) + first + '-' + count;
    case 1:
        return kFrameTag + first + '-' + letters(random, 1) + count;
    case 2:
        return kFrameTag + first + "--" + QByteArray::number(random.between(1, 9));
    case 3:
        // Made of digits only, but too large for a 32-bit integer.
        return kFrameTag + first + "-99999999999";
    default:
        // Both numbers become decimals: 1 and 80 give "1.5-80.7".
        return kFrameTag + first + ".5-" + count + ".7";
    }
}

} // namespace

std::optional<DamageKind> damageKindFromName(const QString& name)
{
    for (const auto& [kind, text] : kNames) {
        if (name == QLatin1String(text))
            return kind;
    }
    return std::nullopt;
}

QStringList damageKindNames()
{
    QStringList names;
    for (const auto& entry : kNames)
        names.append(QLatin1String(entry.second));
    return names;
}

void applyDamage(DamageKind kind, FrameParts& frame, Random& random)
{
    switch (kind) {
    case DamageKind::MissingFields:
        dropSomeFields(frame, random);
        break;
    case DamageKind::Letters:
        replaceSomeFields(frame, random, twoLetters);
        break;
    case DamageKind::Negative:
        replaceSomeFields(frame, random, minusDigit);
        break;
    case DamageKind::GarbageBetween:
        frame.prefix = garbage(random);
        break;
    case DamageKind::NoDash:
        frame.header.replace('-', QByteArray());
        break;
    case DamageKind::NoSemicolon:
        // The fields then run together: "10" and "12" are sent as "1012".
        frame.separator.clear();
        break;
    case DamageKind::BadHeader:
        frame.header = badHeader(frame.header, random);
        break;
    }
}
