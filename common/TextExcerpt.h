#pragma once

#include <QString>
#include <QStringList>

// The first lines of a text that comes from outside (the board's answers), for a label or a
// tooltip: at most maxLines lines (CR LF, LF or CR ends a line), each cut to maxLineLength
// characters, with "…" where anything was cut. Costs only what it keeps, however long the
// text, so a megabyte of answer never reaches the text layout.
struct TextExcerpt {
    QStringList lines;
    bool cut = false; // something of the text was left out
};

TextExcerpt textExcerpt(const QString& text, int maxLines, int maxLineLength);

inline constexpr QChar kEllipsis(0x2026);
