/*
 * Writes and reads the lines of a CSV recording. header() and row() build whole lines with their
 * LF, while isHeader() and readRow() expect the line end already removed. Reading is strict: one
 * wrong field or a wrong field count refuses the whole row, so a torn or foreign line does not
 * pass as a sweep with missing levels.
 */
#include "RecordingCsv.h"

#include "ChannelText.h"

#include <QDateTime>
#include <QString>

namespace recording_csv {

namespace {

inline constexpr char kSeparator = ';';
inline constexpr int kFieldCount = 2 + kLastChannel;
inline constexpr char kTimeFormat[] = "yyyy-MM-dd'T'HH:mm:ss.zzz";
// This limit keeps the sum in readWhole() from overflowing, and its negation too.
inline constexpr int kLongestNumber = 18; // digits that a qint64 always holds
inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// A whole number in plain digits with an optional minus sign.
std::optional<qint64> readWhole(QByteArrayView text)
{
    const bool negative = text.startsWith('-');
    const QByteArrayView digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > kLongestNumber)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace

QByteArray header()
{
    QByteArray text = "time;ms";
    for (int k = kFirstChannel; k <= kLastChannel; ++k)
        text += kSeparator + channelFrequencyBytes(k);
    return text + '\n';
}

bool isHeader(QByteArrayView line)
{
    static const QByteArray expected = header().chopped(1);
    return line == expected;
}

QByteArrayView withoutByteOrderMark(QByteArrayView text)
{
    // The array's size counts its closing zero, hence the minus one: three bytes are skipped.
    return text.startsWith(kByteOrderMark) ? text.sliced(sizeof(kByteOrderMark) - 1) : text;
}

QByteArray row(const Sweep& sweep, qint64 firstMs)
{
    QByteArray text = QDateTime::fromMSecsSinceEpoch(sweep.timeMs)
                          .toString(QLatin1String(kTimeFormat))
                          .toLatin1();
    text += kSeparator + QByteArray::number(sweep.timeMs - firstMs);
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        text += kSeparator;
        if (sweep.hasLevel(k))
            text += QByteArray::number(sweep.level(k));
    }
    return text + '\n';
}

std::optional<Row> readRow(QByteArrayView line)
{
    Row row;
    int field = 0;
    // "<=" so that a separator at the very end still yields a last, empty field: a row whose last
    // channel has no level keeps its full count.
    for (qsizetype from = 0; from <= line.size(); ++field) {
        qsizetype end = line.indexOf(kSeparator, from);
        if (end < 0)
            end = line.size();
        const QByteArrayView text = line.sliced(from, end - from);
        from = end + 1;
        // Checked before the field is used, so setLevel() is not given a channel past the last.
        if (field >= kFieldCount)
            return std::nullopt;
        if (field == 0) {
            if (text.isEmpty())
                return std::nullopt;
            // A view into the caller's line, not a copy: the line's bytes must outlive the row.
            row.time = text;
        } else if (field == 1) {
            const auto offset = readWhole(text);
            if (!offset)
                return std::nullopt;
            row.offsetMs = *offset;
        } else if (!text.isEmpty()) {
            const auto level = readWhole(text);
            if (!level || *level < kLowestSweepLevel || *level > kHighestSweepLevel)
                return std::nullopt;
            // Field 2 is channel 1. An empty field skips this and leaves its channel without a
            // level.
            row.sweep.setLevel(field - 1, int(*level));
        }
    }
    if (field != kFieldCount)
        return std::nullopt;
    return row;
}

std::optional<qint64> readTime(QByteArrayView text)
{
    const QDateTime time = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toMSecsSinceEpoch();
}

} // namespace recording_csv
