#pragma once

#include "FrameFormat.h"

#include <QByteArray>

#include <optional>

// The board's EEPROM: 128 bytes, the eleven radio and scan parameters at addresses 1 to 11,
// the rest erased (FF).
class Eeprom {
public:
    static constexpr int kSize = 128; // bytes
    static constexpr int kParameterCount = 11;
    static constexpr int kFirstParameterAddress = 1;
    static constexpr int kChannelCountParameter = 9;
    static constexpr int kFirstChannelParameter = 10;

    // The design values: 80 44 40 C0 FF 07 07 01 01 50 01.
    Eeprom();
    // An image of exactly kSize bytes; anything else gives no EEPROM.
    static std::optional<Eeprom> fromImage(const QByteArray& image);

    QByteArray image() const { return m_image; }
    QByteArray parameters() const;
    void setParameters(const QByteArray& eleven);

    int channelCount() const { return parameter(kChannelCountParameter); }
    int firstChannel() const { return parameter(kFirstChannelParameter); }

    // The answer to "vidage": "data:", each parameter as two hex digits and a blank, the line
    // end, then the whole image in rows of 32 bytes ("00:" and 64 hex digits).
    QByteArray dump(LineEnd lineEnd) const;

private:
    explicit Eeprom(QByteArray image) : m_image(std::move(image)) {}
    int parameter(int index) const;

    QByteArray m_image;
};
