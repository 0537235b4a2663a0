#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// How the board ends its text lines.
enum class LineEnd { CrLf, Lf };

QByteArray lineEndBytes(LineEnd lineEnd);
std::optional<LineEnd> lineEndFromName(const QString& name); // "crlf" or "lf"

inline constexpr char kFrameTag[] = "nbr:";
inline constexpr int kLowestFieldLevel = -9;  // the lowest and highest levels that fit in
inline constexpr int kHighestFieldLevel = 99; // a two-character field

// A scan frame in its parts, so that damage can be done to one part: the text on the line is
// prefix, header, then separator and field for each field, then the line end.
struct FrameParts {
    QByteArray prefix; // bytes sent before the frame (garbage between frames)
    QByteArray header; // "nbr:" F "-" C
    QList<QByteArray> fields;
    QByteArray separator = ";";
    QByteArray lineEnd;

    QByteArray bytes() const;
};

// The two characters of a level: "00".."99", "-1".."-9". Levels outside that are clamped.
QByteArray levelField(int level);

QByteArray frameHeader(int firstChannel, int channelCount);

// A clean frame: the header counts the given levels, one field each.
FrameParts makeFrame(int firstChannel, const QList<int>& levels, LineEnd lineEnd);
