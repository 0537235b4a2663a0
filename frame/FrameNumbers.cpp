/*
 * Parses the two kinds of number with different strictness. The header reader gathers digits as
 * text, converts them at the end and ignores what follows the number; the level reader must use up
 * its whole field or it returns nothing.
 */
#include "FrameNumbers.h"

#include <QByteArray>

#include <cmath>

namespace {

// A whole number of this many digits is already too large for a double.
constexpr qsizetype kMaxIntegerDigits = 310;
// Fraction digits past this cannot change a header value that matters.
constexpr qsizetype kMaxFractionDigits = 30;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isSkippedInHeader(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

double readHeaderNumber(QByteArrayView field)
{
    enum class Part { Sign, Integer, Fraction };
    // The part only moves forward, so a second sign or a second point ends the number: "1.5.2"
    // reads as 1.5.
    Part part = Part::Sign;
    bool negative = false;
    QByteArray integer; // without leading zeros
    QByteArray fraction;
    bool sawDigit = false;
    for (const char c : field) {
        if (isSkippedInHeader(c))
            continue;
        if (part == Part::Sign && (c == '+' || c == '-')) {
            negative = c == '-';
            part = Part::Integer;
        } else if (part != Part::Fraction && c == '.') {
            part = Part::Fraction;
        } else if (isDigit(c) && part != Part::Fraction) {
            part = Part::Integer;
            sawDigit = true;
            // Leading zeros are left out so that they do not use up the digit limit. An integer
            // cut at 310 digits is still at least 1e309, beyond a double's range, so the cut
            // cannot make it look valid.
            if ((c != '0' || !integer.isEmpty()) && integer.size() < kMaxIntegerDigits)
                integer.append(c);
        } else if (isDigit(c)) {
            sawDigit = true;
            if (fraction.size() < kMaxFractionDigits)
                fraction.append(c);
        } else {
            break;
        }
    }
    // A lone sign or point gets here without a digit.
    if (!sawDigit)
        return 0.0;
    const QByteArray text = (integer.isEmpty() ? QByteArray("0") : integer) + '.' +
                            (fraction.isEmpty() ? QByteArray("0") : fraction);
    bool ok = false;
    const double magnitude = text.toDouble(&ok);
    if (!ok || !std::isfinite(magnitude))
        return 0.0; // too large for a double: the reading fails and the field keeps 0
    return negative ? -magnitude : magnitude;
}

std::optional<int> readLevelField(QByteArrayView field)
{
    qsizetype i = 0;
    const qsizetype n = field.size();
    auto skipBlanks = [&] {
        while (i < n && field[i] == ' ')
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    double value = 0.0;
    int digits = 0;
    // Digits on both sides of the point share one count, so ".5" and "5." are numbers while "." is
    // not.
    for (; i < n && isDigit(field[i]); ++i, ++digits)
        value = value * 10 + (field[i] - '0');
    if (i < n && field[i] == '.') {
        double place = 0.1;
        for (++i; i < n && isDigit(field[i]); ++i, ++digits, place /= 10)
            value += place * (field[i] - '0');
    }
    skipBlanks();
    // Anything left over rejects the field: "5;" stops at index 1 of 2.
    if (digits == 0 || i != n)
        return std::nullopt;
    // The sign is applied before rounding down, so a negative fraction moves away from zero.
    return int(std::floor(negative ? -value : value));
}
