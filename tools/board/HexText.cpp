/*
 * Converts between bytes and hex text in both directions; what hexText() writes, bytesFromHex()
 * reads back to the same bytes.
 */
#include "HexText.h"

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

QByteArray hexText(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper();
}

std::optional<QByteArray> bytesFromHex(const QByteArray& text)
{
    QByteArray bytes;
    qsizetype at = 0;
    while (at < text.size()) {
        if (isBlank(text[at])) {
            ++at;
            continue;
        }
        // A last digit without a partner refuses the whole text, whereas an empty text gives an
        // empty array.
        if (at + 1 >= text.size())
            return std::nullopt;
        // A blank inside a pair counts as no digit, so "7 0" is refused.
        const int high = hexDigit(text[at]);
        const int low = hexDigit(text[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
        at += 2;
    }
    return bytes;
}
