/*
 * Keeps the EEPROM as one byte array of fixed size and reads or replaces the parameters inside it.
 * Both constructors start from a full-size image and setParameters overwrites bytes in place, so
 * the size never changes and reads at parameter addresses stay in range.
 */
#include "Eeprom.h"

#include <utility>

namespace {
inline constexpr char kErased = char(0xFF);
inline constexpr unsigned char kDesignParameters[] = {0x80, 0x44, 0x40, 0xC0, 0xFF, 0x07,
                                                      0x07, 0x01, 0x01, 0x50, 0x01};
inline constexpr int kDumpRowBytes = 32;
} // namespace

Eeprom::Eeprom() : m_image(kSize, kErased)
{
    setParameters(QByteArray(reinterpret_cast<const char*>(kDesignParameters), kParameterCount));
}

std::optional<Eeprom> Eeprom::fromImage(const QByteArray& image)
{
    if (image.size() != kSize)
        return std::nullopt;
    return Eeprom(image);
}

QByteArray Eeprom::parameters() const
{
    return m_image.mid(kFirstParameterAddress, kParameterCount);
}

void Eeprom::setParameters(const QByteArray& eleven)
{
    // Extra bytes are cut off; with fewer than eleven, the remaining parameters keep their values.
    const QByteArray bytes = eleven.left(kParameterCount);
    m_image.replace(kFirstParameterAddress, bytes.size(), bytes);
}

int Eeprom::parameter(int index) const
{
    // A plain char may be signed, and FF would then read as -1 instead of 255.
    return quint8(m_image.at(kFirstParameterAddress + index));
}

QByteArray Eeprom::dump(LineEnd lineEnd) const
{
    const QByteArray end = lineEndBytes(lineEnd);
    // The program reads parameter k at positions 6 + 3k and 7 + 3k, counted from 1.
    QByteArray text = "data:";
    for (char byte : parameters())
        text += QByteArray(1, byte).toHex().toUpper() + ' ';
    text += end;
    // Four rows, labelled 00, 20, 40 and 60 in hex.
    for (int address = 0; address < kSize; address += kDumpRowBytes) {
        text += QByteArray::number(address, 16).rightJustified(2, '0').toUpper() + ':';
        text += m_image.mid(address, kDumpRowBytes).toHex().toUpper() + end;
    }
    return text;
}
