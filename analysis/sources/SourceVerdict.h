#pragma once

#include "SourceEvidence.h"
#include "SourceKind.h"

#include <QString>

#include <optional>

// How a source was found: in a place of its own, among the narrow hits that no place explains,
// or as narrow places on two or three of the BLE advertising channels.
enum class SourceOrigin { Place, Scatter, AdvertisingGroup };

// The measures a source's kind is decided on.
struct SourceMeasures {
    SourceOrigin origin = SourceOrigin::Place;
    int coreFirst = 0; // the channels heard at least kCoreShare as often as its most heard one
    int coreLast = 0;
    int topFirst = 0; // the core's channels heard within kTopDrop levels of its loudest
    int topLast = 0;
    double plateau = 0;   // the share of its top heard at least kPlateauShare as often as its most
    double topLevel = 0;  // the mean level of its loudest channel (leaving out hot ones)
    double meanLevel = 0; // its mean level over every hit
    double levelSpread = 0; // how far its levels stray on its top, in levels (mean over the top)
    int advertisingChannels = 0; // BLE advertising channels (within 1) it was heard on
    double advertisingShare = 0; // of its hits, those on the BLE advertising channels
    qint64 activeSweeps = 0;
    double activeShare = 0;    // of the sweeps from its first to its last, 0 to 1
    double fill = 0;           // the mean share of its place heard in a sweep it was heard in
    double upperBandShare = 0; // of its hits, those at 2.440 GHz and up
    int spread = 0;            // channels it was heard on at all
    double hitsPerSecond = 0;
    qint64 durationMs = 0;
    // Its runs (at the faster paces) or its silences between runs (at the slower ones) in a
    // sweep, and the share of them that lasted a mains half-cycle.
    int gatings = 0;
    double gatedShare = 0;
    bool gatedByRuns = false;

    int coreWidth() const { return coreLast - coreFirst + 1; }
    double coreCentre() const { return (coreFirst + coreLast) / 2.0; }
    int topWidth() const { return topLast - topFirst + 1; }
    double topCentre() const { return (topFirst + topLast) / 2.0; }
};

// channelMs: the time the board reads one channel (its sweep's period over its channels).
SourceMeasures measuresOf(const SourceEvidence& evidence, SourceOrigin origin, double channelMs,
                          int advertisingChannels = 0);

// The BLE advertising channel a narrow group of channels first to last stands on (within
// kPlanCentreOffset of its centre), or 0.
int bleChannelAt(int first, int last);

// What a source is, with the measures that decided it in one French line.
struct SourceVerdict {
    std::optional<SourceKind> kind; // none: it fits no kind well enough to be listed
    int planChannel = 0;
    QString why;
};

// The rules, first match: BLE advertising; a hopper; narrow: carrier, Zigbee; a carrier that
// fills its channels all the time; a Wi-Fi block; a microwave oven; wideband.
SourceVerdict verdictOf(const SourceMeasures& measures);
