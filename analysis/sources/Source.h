#pragma once

#include "SourceKind.h"

#include <QString>
#include <QtGlobal>

// One thing transmitting, as the source list shows it: what it is, where, when, how often and
// how strong, and why it was taken for what it is.
struct Source {
    // Its tracker's number for it: it keeps it while it grows and its kind is told, so a view
    // knows it again from one look to the next.
    qint64 id = 0;
    SourceKind kind = SourceKind::Wideband;
    int planChannel = 0; // the Wi-Fi or Zigbee channel; 0 for the other kinds
    int firstChannel = 0;
    int lastChannel = 0;
    qint64 firstSeenSerial = 0; // serial numbers of the history's sweeps
    qint64 firstSeenMs = 0;
    qint64 lastSeenSerial = 0;
    qint64 lastSeenMs = 0;
    qint64 activeSweeps = 0; // sweeps it was heard in, from its first to its last
    int peakLevel = 0;
    qint64 peakSerial = 0; // the first sweep that reached the peak: where a view goes
    qint64 peakMs = 0;
    QString why;          // the measures that decided its kind, in one French line
    bool ongoing = false; // it may still be heard in the next sweep

    QString kindText() const { return sourceKindText(kind, planChannel); }
    // The share of the sweeps from its first to its last in which it was heard, 0 to 100.
    double activePercent() const;
    double peakDbm() const;
    qint64 durationMs() const { return lastSeenMs - firstSeenMs; }
};

// The order of the source list: the last heard first. The sources on the air count as heard
// now, the longest on the air first among them, so that they keep their places while they
// are heard by turns.
bool listedBefore(const Source& a, const Source& b);
