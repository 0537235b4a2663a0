// Scan frames of any content, as a damaged line delivers them: the reader must stay within
// the level table, and agree with the frame rules followed to the letter.
#include "FrameNumbers.h"
#include "FrameReader.h"
#include "FuzzCheck.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Channel numbers up to which the literal walk below stays quick.
inline constexpr double kLiteralWalkLimit = 5000;

// The channel loop as the rules state it: a cursor moving from ";" to ";" over the line,
// one channel number after the other, from F to F + C.
QVarLengthArray<LevelUpdate, kLastChannel> literalWalk(QByteArrayView line, double first,
                                                       double count)
{
    QVarLengthArray<LevelUpdate, kLastChannel> updates;
    qsizetype cursor = 0;
    Level level;
    for (double k = first; k <= first + count; ++k) {
        const qsizetype semicolon = line.indexOf(';', cursor);
        const qsizetype start = semicolon < 0 ? 0 : semicolon + 1;
        const QByteArrayView field =
            line.sliced(start, std::min<qsizetype>(2, line.size() - start));
        if (const std::optional<int> read = readLevelField(field))
            level = *read;
        if (levelValue(level) == 0)
            level = 1;
        cursor = semicolon + 1;
        if (k >= kFirstChannel && k <= kLastChannel)
            updates.append({int(k), *level});
    }
    return updates;
}

// strtod over the header field with the blanks taken out, cut to sign, digits, point, digits.
double referenceHeaderNumber(QByteArrayView field)
{
    std::string kept;
    for (const char c : field) {
        if (c != ' ' && c != '\t' && c != '\n')
            kept += c;
    }
    std::size_t end = 0;
    if (end < kept.size() && (kept[end] == '+' || kept[end] == '-'))
        ++end;
    bool digit = false;
    bool point = false;
    for (; end < kept.size(); ++end) {
        if (kept[end] >= '0' && kept[end] <= '9')
            digit = true;
        else if (kept[end] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digit)
        return 0.0;
    const double value = std::strtod(kept.substr(0, end).c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

// strtod over a level field of one or two characters, which cannot spell an exponent,
// a hexadecimal number, "inf" or "nan".
std::optional<int> referenceLevelField(QByteArrayView field)
{
    std::string text(field.data(), std::size_t(field.size()));
    const std::size_t from = text.find_first_not_of(' ');
    const std::size_t to = text.find_last_not_of(' ');
    if (from == std::string::npos)
        return std::nullopt;
    text = text.substr(from, to - from + 1);
    if (text.find_first_of("0123456789") == std::string::npos ||
        text.find_first_not_of("+-.0123456789") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return int(std::floor(value));
}

// The level table as a reading leaves it, and the reading against the literal walk.
void checkReading(QByteArrayView line, double firstChannel, double channelCount,
                  const FrameReading& reading)
{
    LevelTable tab_niveau{};
    int previous = 0;
    for (const LevelUpdate& update : reading.updates) {
        fuzzCheck(update.channel > previous && update.channel >= kFirstChannel &&
                      update.channel <= kLastChannel,
                  "updates name channels 1 to 80 in increasing order");
        fuzzCheck(update.level != 0, "a level is never stored as 0");
        tab_niveau[std::size_t(update.channel)] = update.level;
        previous = update.channel;
    }
    fuzzCheck(!tab_niveau[0].has_value(), "slot 0 is never written");

    const double first = std::nearbyint(firstChannel);
    const double count = std::nearbyint(channelCount);
    fuzzCheck(reading.channelsTaken == (count >= 0), "a negative count takes no channel");
    if (std::abs(first) <= kLiteralWalkLimit && count <= kLiteralWalkLimit) {
        const auto literal = literalWalk(line, first, count);
        fuzzCheck(literal.size() == reading.updates.size() &&
                      std::equal(literal.begin(), literal.end(), reading.updates.begin(),
                                 [](const LevelUpdate& a, const LevelUpdate& b) {
                                     return a.channel == b.channel && a.level == b.level;
                                 }),
                  "the reader gives what the literal channel walk gives");
    }
}

// A header number from two bytes of the input: the frame text itself never spells a first
// channel below 0, but the reader takes any.
double smallNumber(const QByteArray& text, qsizetype at)
{
    return double(qint16(quint16(uchar(text[at])) << 8 | uchar(text[at + 1]))) / 4;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArrayView line = frameLine(text);
    const FrameHeader header = readFrameHeader(text);
    fuzzCheck(std::isfinite(header.firstChannel) && std::isfinite(header.channelCount),
              "header numbers are finite");
    checkReading(line, header.firstChannel, header.channelCount, readFrame(text));
    if (text.size() >= 4) {
        const double first = smallNumber(text, 0);
        const double count = smallNumber(text, 2);
        checkReading(line, first, count, readChannels(line, first, count));
    }

    fuzzCheck(std::nearbyint(readHeaderNumber(text)) == std::nearbyint(referenceHeaderNumber(text)),
              "a header number reads as strtod reads it");
    for (qsizetype at = 0; at + 1 < text.size() && at < 64; ++at) {
        for (const qsizetype length : {1, 2}) {
            const QByteArrayView field = QByteArrayView(text).sliced(at, length);
            fuzzCheck(readLevelField(field) == referenceLevelField(field),
                      "a level field reads as strtod reads it");
        }
    }
    return 0;
}
