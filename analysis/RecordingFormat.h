#pragma once

#include <QByteArrayView>

// The files the analysis reads, told apart by their content.
enum class RecordingFormat { RawLog, CsvRecording, Unknown };

// How much of the head of a file detection looks at.
inline constexpr qsizetype kFormatProbeBytes = 64 * 1024;

// A CSV recording starts with its header line (a UTF-8 byte order mark before it is taken);
// a raw log holds a whole record, stamp and text, within its first kFormatProbeBytes (or
// within the file when it is shorter). atEnd: the head is the whole file.
RecordingFormat detectRecordingFormat(QByteArrayView head, bool atEnd);
