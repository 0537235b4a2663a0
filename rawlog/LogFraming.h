#pragma once

#include <QtGlobal>

// How a record of the raw receive log is framed: its stamp line, CR LF twice, the received
// bytes, CR LF three times. The writer and the reader take the marks from here.
namespace log_framing {

inline constexpr char kAfterStamp[] = "\r\n\r\n";
inline constexpr qsizetype kAfterStampLength = sizeof(kAfterStamp) - 1;
inline constexpr char kAfterText[] = "\r\n\r\n\r\n";
inline constexpr qsizetype kAfterTextLength = sizeof(kAfterText) - 1;

} // namespace log_framing
