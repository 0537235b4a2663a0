#pragma once

#include <QtGlobal>

// The rules that group the channels at or above the threshold into sources and say what each
// source is. The README's "The sources" section tells them in words; keep the two together.

// --- Spots: the channels at or above the threshold in one sweep, in runs of neighbours.
// A run whose levels dip this far below the tops on both sides is two spots (two networks
// side by side whose shoulders touch).
inline constexpr int kValleyDepth = 6; // levels
// A spot of this many channels or more is wide: a hop, BLE or Zigbee packet hardly makes one (a
// strong Zigbee packet spills over 5 channels now and then, as two hops side by side do).
inline constexpr int kWideSpot = 6;

// --- Places: the channels a source that stays put owns.
// A new place gathers its channels for this long: bursts catch a part of a network's block
// each, and a couple of seconds of them cover it.
inline constexpr qint64 kLearnMs = 2000;
// While it learns, a place takes in the wide spots this many channels or fewer from it, and
// places still learning that one spot overlaps become one (a source first seen in pieces).
inline constexpr int kLearnReach = 3;
// A place opened by a wide spot is kept when it was heard over a wide spot in this many
// sweeps while it learned: hops landing side by side make one wide spot now and then.
inline constexpr int kLeastWideSweeps = 3;
// After that, a spot that overlaps it still counts for it, but only its own channels do; but a
// microwave oven's place follows its drift, taking in the spots of kFollowedSpot channels or
// more (no hop) that overlap it or lie within kLearnReach of it.
inline constexpr int kFollowedSpot = 3;

// Twice a second, neighbouring places that make one Wi-Fi block together become one, and a
// Wi-Fi network's place takes in the rest of its channel's 20 MHz (kWifiHalfBlock channels
// either side of its centre): the narrow places within it (its beacons, caught on the same
// channels again and again), and the channels no other place holds.
inline constexpr int kWifiHalfBlock = 10;
// A narrow place heard kShoulderDrop levels or more below a wide source's top, on its shoulders
// (kWifiShoulderReach channels either side of a network's centre: 20 MHz, where a strong
// network's spectral mask still reaches; just past the edges of another wide source), is that
// source heard where it spills over: it joins it. BLE advertising sits beside networks by
// design: a narrow place on one of its channels stays.
inline constexpr int kWifiShoulderReach = 20;
inline constexpr double kShoulderDrop = 6;
// A narrow place within this many channels of a microwave oven's is a piece of it, whatever
// its level: the oven's hump drifts and its sides come and go.
inline constexpr int kOvenReach = 10;

// --- Narrow spots outside every place wait this long to be explained: a Zigbee network, BLE
// advertising, a network heard only by its beacons, a narrow carrier all come back to the
// same channels, a hopper does not.
inline constexpr qint64 kPoolWindowMs = 10000;
inline constexpr qint64 kPoolScanMs = 500;
// A group of 3 channels (with its neighbours heard at least kCoreShare as often as its most
// heard channel, up to a narrow spot's width), or a block of a Wi-Fi channel's width, becomes a
// place when its hits in the window number at least kPoolLeastHits and that many of all the
// hits would land there only once in 1/kPoolChance by chance, were they landing anywhere alike.
inline constexpr int kNarrowGroup = 3;
inline constexpr int kBlockGroup = 21;
inline constexpr int kPoolLeastHits = 8;
inline constexpr double kPoolChance = 1e-7;
// A block is a network's only when its hits spread over it: a narrow group holding more than
// this share of them is a narrow source.
inline constexpr double kBlockMostInGroup = 0.5;
// A block spreads to the neighbouring channels hit at least kCoreShare and at most this many
// times as often as its own channels on average.
inline constexpr double kBlockMostHot = 2.0;

// --- The end of a source: silent for kSourceGapMs and for kGapIntervals times its usual
// interval between sweeps heard (a network pausing a few seconds stays one source).
inline constexpr qint64 kSourceGapMs = 10000;
inline constexpr int kGapIntervals = 8;

// --- What each source is.
// A source is listed once heard in this many sweeps.
inline constexpr int kLeastActiveSweeps = 5;
// The channels heard at least this share as often as its most heard channel make its core.
inline constexpr double kCoreShare = 0.25;
// Measures taken against a wide source's most heard or loudest channel leave out this many
// channels above it: a narrow source sending on its edge (BLE on a network's) is not its.
inline constexpr int kHotChannels = 3;
// Its top: the core's channels heard within this many levels of its loudest (a Wi-Fi block's
// flat top, without its shoulders).
inline constexpr double kTopDrop = 4;
// A plateau: its top heard evenly, each channel at least kPlateauShare as often as the most
// heard one; a block that stays put has one over kLeastPlateau of its top, a source whose
// centre moves (a microwave oven) is heard most in its middle.
inline constexpr double kPlateauShare = 0.75;
inline constexpr double kLeastPlateau = 0.6;
// Narrow: narrower than a wide spot. Zigbee is 2 MHz wide: 2 or 3 channels, up to 5 when near;
// one nearer a BLE advertising channel than its Zigbee channel's centre is not Zigbee.
inline constexpr int kWidestNarrow = kWideSpot - 1;
inline constexpr int kNarrowestZigbee = 2;
// A carrier is on in this share of the sweeps since it was first seen, and fills its core
// (heard on nearly all of it whenever heard): a busy network leaves holes.
inline constexpr double kCarrierActiveShare = 0.9;
inline constexpr double kCarrierFill = 0.95;
inline constexpr int kWidestCarrier = 18;
// Where a busy Wi-Fi network would be, a carrier also keeps its level: the radio's reading
// wobbles by about one level, while a network's varies with who sends.
inline constexpr double kCarrierMostSpread = 1.0; // standard deviation, in levels
// Wi-Fi: a flat top of 16 to 21 channels (a little less when weak, a little more with its
// edges) centred within this many channels of a Wi-Fi channel's centre, on a plateau.
inline constexpr int kNarrowestWifi = 15;
inline constexpr int kWidestWifi = 23;
inline constexpr int kWifiCentreOffset = 2;
// Zigbee and BLE centres within this many channels.
inline constexpr int kPlanCentreOffset = 1;
// Microwave oven: wide, mostly from 2.440 GHz up, patchy, and gated by the mains: its
// magnetron sends in one half of each mains cycle (10 ms at 50 Hz, 8.3 ms at 60 Hz) and is
// silent in the other, so within one sweep it is heard over the channels the board reads in a
// half-cycle, then silent over those it reads in the next (one more or one fewer, as the radio
// reads a channel at one moment of its dwell or keeps its highest level over all of it). When a
// half-cycle spans kLongHalfCycle channels or more (the faster paces), at least kOvenLeastGatedRuns
// of its runs of kGatingRun channels or more last a half-cycle, give or take kMainsSlack; at slower
// paces, at least kOvenLeastGatedSilences of the silences between such runs do (a hop does not cut
// a silence). kOvenLeastGatings of them at least. Runs are cut short at the hump's sides, so fewer
// of them than silences fit.
inline constexpr int kNarrowestOven = 10;
inline constexpr int kOvenFirstChannel = 40;
inline constexpr double kOvenBandShare = 0.7;
inline constexpr double kOvenMostFill = 0.85;
inline constexpr double kShortestHalfCycleMs = 1000.0 / 60 / 2;
inline constexpr double kLongestHalfCycleMs = 1000.0 / 50 / 2;
inline constexpr double kMainsSlack = 0.3;
inline constexpr double kLongHalfCycle = 6;
inline constexpr int kGatingRun = 3;
inline constexpr double kOvenLeastGatedRuns = 0.5;
inline constexpr double kOvenLeastGatedSilences = 0.8;
inline constexpr int kOvenLeastGatings = 20;
// Wideband: anything this wide that fits none of the above.
inline constexpr int kNarrowestWideband = 10;
// BLE advertising: narrow places on kBleLeastChannels of its three channels (within
// kPlanCentreOffset), or narrow hits outside every place that fall on all three for
// kBleLeastShare of them (advertisers too slow for the pool to see them come back within its
// window).
inline constexpr int kBleLeastChannels = 2;
inline constexpr int kBleLeastScatteredChannels = 3;
inline constexpr double kBleLeastShare = 0.8;
// Hopper: narrow hits outside every place, spread over this many channels, this often.
inline constexpr int kHopperLeastSpread = 40;
inline constexpr double kHopperLeastHitsPerSecond = 1.0;
