#pragma once

// What the board and the program say to each other during the configuration exchanges.
// The board's tokens are recognised only at the very start of what one receive tick read.
namespace board_tokens {

inline constexpr char kTransferOpening[] = "PROG";
inline constexpr char kParametersStored[] = "PARAM";
inline constexpr char kReadBackOpening[] = "eeprom";
inline constexpr char kDumpStart[] = "data";
inline constexpr char kBanner[] = "Morvelandike";
inline constexpr char kIdentifierStart[] = "ID:";

inline constexpr char kParametersFollow[] = "param";
inline constexpr char kDumpRequest[] = "vidage";
inline constexpr char kDumpReceived[] = "ok";
inline constexpr char kAcknowledge[] = "ACK";
inline constexpr char kIdentifierRequest[] = "ID";
inline constexpr char kMessageEnd[] = "\x01\x01\x01"; // after every message but "param"

} // namespace board_tokens
