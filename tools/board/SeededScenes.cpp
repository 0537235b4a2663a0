/*
 * Builds the sources of a scene from settings drawn out of the scene's random sequence.
 * seededSources() chooses the helpers for the kind; each helper draws a setup and wraps it in a
 * new source, which the returned list owns. Where two sources must keep clear of each other, the
 * first one's channels are drawn first and narrow the choice for the second. The order of the
 * draws is part of the result: a draw added or moved changes what the same seed gives from there
 * on.
 */
#include "SeededScenes.h"

#include "BleAdvertisers.h"
#include "BluetoothLink.h"
#include "OvenRun.h"
#include "PlanChannels.h"
#include "SteadySender.h"
#include "WifiTraffic.h"
#include "ZigbeeNetwork.h"

#include <algorithm>

namespace {

inline constexpr double kSecondMs = 1000;
// Analog video senders use four channels: 2414, 2432, 2450 and 2468 MHz.
inline constexpr int kVideoSenderCentres[] = {14, 32, 50, 68};
// A Wi-Fi network occupies 22 MHz around its centre.
inline constexpr int kWifiHalfSpan = 11;

// Scales a unit draw to the range: from 150 to 1000, a draw of 0.2 gives 320.
double drawn(double lowest, double highest, Random& random)
{
    return lowest + random.unit() * (highest - lowest);
}

// Any lets the seed choose evenly between light, browsing and streaming loads; Light holds the
// network to the first.
enum class Load { Any, Light };

WifiTraffic::Setup networkSetup(int planChannel, Load load, Random& random)
{
    WifiTraffic::Setup setup;
    setup.planChannel = planChannel;
    setup.accessPointLevel = random.between(20, 28);
    // Stations are heard weaker than the access point, but not below 12: with 20 and a difference
    // of 10 the level is 12, not 10.
    setup.stationLevel = std::max(12, setup.accessPointLevel - random.between(2, 10));
    // Light skips the draw altogether, so it uses one number fewer of the sequence than Any does.
    switch (load == Load::Light ? 0 : random.below(3)) {
    case 0: // beacons and a little traffic
        setup.meanLoad = drawn(0.005, 0.03, random);
        break;
    case 1: // someone browsing
        setup.meanLoad = drawn(0.08, 0.4, random);
        break;
    default: // a stream, a backup
        setup.meanLoad = drawn(0.5, 0.9, random);
        break;
    }
    return setup;
}

std::unique_ptr<RadioSource> network(int planChannel, Load load, Random& random)
{
    return std::make_unique<WifiTraffic>(networkSetup(planChannel, load, random));
}

// A Wi-Fi channel whose 22 MHz stays clear of the channels first to last.
int networkChannelClearOf(int first, int last, Random& random)
{
    // For a sender on channels 25 to 40, Wi-Fi channel 1 (centre 12, up to 23) and channels from 9
    // on (centre 52, down from 41) stay in the list.
    std::vector<int> clear;
    for (int n = kFirstWifiChannel; n <= kLastWifiChannel; ++n) {
        if (wifiCentre(n) + kWifiHalfSpan < first || wifiCentre(n) - kWifiHalfSpan > last)
            clear.push_back(n);
    }
    // The range must leave at least one channel clear, as there is nothing to pick from an empty
    // list. The widest video sender, 18 channels, does so at each of its four centres; wider
    // senders or other centres need checking again.
    return clear[std::size_t(random.below(int(clear.size())))];
}

std::unique_ptr<RadioSource> hoppingLink(Random& random)
{
    BluetoothLink::Setup setup;
    setup.level = random.between(19, 27);
    setup.duty = drawn(0.2, 0.9, random);
    // Half the links stay up throughout. The others are up for 20 to 90 s and away for 5 to 30 s,
    // and those lengths are drawn later, as the scene plays.
    Schedule schedule = random.chance(0.5)
                            ? Schedule::between(0)
                            : Schedule::comesAndGoes({20 * kSecondMs, 90 * kSecondMs},
                                                     {5 * kSecondMs, 30 * kSecondMs});
    return std::make_unique<BluetoothLink>(setup, std::move(schedule));
}

std::unique_ptr<RadioSource> advertisers(Random& random)
{
    // The count is given in parentheses, so this makes 3 to 8 default devices for the loop to fill
    // in; in braces it would not be a size.
    std::vector<BleAdvertisers::Device> devices(std::size_t(random.between(3, 8)));
    for (BleAdvertisers::Device& device : devices) {
        // Most advertise a few times a second; some, just paired or looking, much faster.
        device.intervalMs = random.chance(0.2) ? drawn(30, 100, random) : drawn(150, 1000, random);
        device.level = random.between(18, 27);
    }
    return std::make_unique<BleAdvertisers>(std::move(devices));
}

// A Zigbee coordinator picks the quietest channel when it forms its network: with a network
// on the air, one clear of it.
std::unique_ptr<RadioSource> zigbee(Random& random, int clearOfWifi = 0)
{
    // A clearOfWifi of 0 means no network to avoid, as Wi-Fi channels count from 1. Otherwise the
    // centres must lie more than 12 MHz apart: beside Wi-Fi channel 6 (centre 37) this leaves
    // Zigbee channels 11 to 14 and 20 to 26.
    std::vector<int> channels;
    for (int n = kFirstZigbeeChannel; n <= kLastZigbeeChannel; ++n) {
        if (clearOfWifi == 0 ||
            std::abs(zigbeeCentre(n) - wifiCentre(clearOfWifi)) > kWifiHalfSpan + 1)
            channels.push_back(n);
    }
    ZigbeeNetwork::Setup setup;
    setup.planChannel = channels[std::size_t(random.below(int(channels.size())))];
    setup.packetsPerSecond = drawn(8, 50, random);
    const int coordinator = random.between(19, 27);
    // The coordinator is the first node, and up to three more follow, each as strong or up to 8
    // levels weaker, so a network has one to four nodes.
    setup.nodeLevels = {coordinator};
    for (int node = random.between(0, 3); node > 0; --node)
        setup.nodeLevels.push_back(coordinator - random.between(0, 8));
    return std::make_unique<ZigbeeNetwork>(std::move(setup));
}

SteadySender::Setup videoSenderSetup(Random& random)
{
    SteadySender::Setup setup;
    // The bound must match the number of centres in the table.
    setup.centre = kVideoSenderCentres[random.below(4)];
    setup.width = random.between(9, 18);
    setup.level = random.between(20, 28);
    return setup;
}

std::unique_ptr<RadioSource> sender(const SteadySender::Setup& setup, Random& random)
{
    // Switched on at the start or a little later, then left on.
    const double on = random.chance(0.5) ? 0 : drawn(5, 30, random) * kSecondMs;
    return std::make_unique<SteadySender>(setup, Schedule::between(on));
}

// A video sender, or a narrow sender (audio, baby monitor) anywhere in the band.
std::unique_ptr<RadioSource> anySender(Random& random)
{
    // The setup is drawn in full before sender() draws the switch-on time, because an argument is
    // evaluated before the call's body runs.
    if (random.chance(0.5))
        return sender(videoSenderSetup(random), random);
    SteadySender::Setup setup;
    setup.width = random.between(1, 6);
    setup.centre = random.between(3, 78);
    setup.level = random.between(20, 28);
    return sender(setup, random);
}

std::unique_ptr<RadioSource> oven(Random& random)
{
    OvenRun::Setup setup;
    setup.centre = drawn(50, 65, random);
    setup.drift = drawn(3, 8, random);
    setup.halfWidth = drawn(7, 13, random);
    setup.level = random.between(24, 31);
    // One cycle of the mains, at 50 Hz or 60 Hz.
    setup.mainsPeriodMs = random.chance(0.5) ? 20.0 : 1000.0 / 60;
    setup.turnMs = drawn(8, 12, random) * kSecondMs;
    setup.turnPhase = drawn(0, 6.28, random);
    // Drawn in a statement of its own: the order in which the arguments of a call are evaluated is
    // not fixed, so two draws inside the call below could swap between compilers. The oven starts
    // 10 to 40 s into the scene and runs for 20 to 150 s.
    const double start = drawn(10, 40, random) * kSecondMs;
    return std::make_unique<OvenRun>(setup, start, start + drawn(20, 150, random) * kSecondMs);
}

std::unique_ptr<RadioSource> wideNetwork(Random& random)
{
    // The other half of a 40 MHz network lies 20 MHz above its primary channel, four channel
    // numbers up, so a primary of 9 already reaches channel 13.
    WifiTraffic::Setup setup = networkSetup(random.between(1, 9), Load::Any, random);
    setup.wide40 = true;
    setup.meanLoad = std::max(setup.meanLoad, 0.1); // a 40 MHz network is there for traffic
    return std::make_unique<WifiTraffic>(setup);
}

} // namespace

// Each call returns new sources and moves the random sequence on, so a second call with the same
// Random gives a different scene of the same kind.
RadioSources seededSources(SceneKind kind, Random& random)
{
    RadioSources sources;
    switch (kind) {
    case SceneKind::Wifi:
        sources.push_back(network(random.between(1, 13), Load::Any, random));
        break;
    case SceneKind::Bluetooth:
        sources.push_back(hoppingLink(random));
        break;
    case SceneKind::Ble:
        sources.push_back(advertisers(random));
        break;
    case SceneKind::Zigbee:
        sources.push_back(zigbee(random));
        break;
    case SceneKind::Sender:
        sources.push_back(anySender(random));
        break;
    case SceneKind::Microwave:
        sources.push_back(oven(random));
        break;
    case SceneKind::Wifi40:
        sources.push_back(wideNetwork(random));
        break;
    case SceneKind::WifiBle:
        sources.push_back(network(random.between(1, 13), Load::Any, random));
        sources.push_back(advertisers(random));
        break;
    case SceneKind::SenderWifi: {
        // The setup is kept in a variable because both the sender and the choice of the network's
        // channel depend on it.
        const SteadySender::Setup video = videoSenderSetup(random);
        // Must agree with SteadySender::firstChannel(), or the network would be kept clear of the
        // wrong channels: centre 14 and width 9 give 10 to 18 in both.
        const int first = video.centre - (video.width - 1) / 2;
        sources.push_back(sender(video, random));
        sources.push_back(network(networkChannelClearOf(first, first + video.width - 1, random),
                                  Load::Light, random));
        break;
    }
    case SceneKind::MicrowaveBluetooth:
        sources.push_back(oven(random));
        sources.push_back(hoppingLink(random));
        break;
    case SceneKind::ZigbeeWifi: {
        // Drawn once and shared, so that the Zigbee network avoids the very channel the Wi-Fi
        // network got.
        const int planChannel = random.between(1, 13);
        sources.push_back(network(planChannel, Load::Any, random));
        sources.push_back(zigbee(random, planChannel));
        break;
    }
    case SceneKind::SenderBluetooth:
        sources.push_back(anySender(random));
        sources.push_back(hoppingLink(random));
        break;
    // The kinds before Wifi end here with an empty list. So would a new kind without a case, and
    // this default keeps the compiler from warning about it.
    default:
        break;
    }
    return sources;
}
