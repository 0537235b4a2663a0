/*
 * Drives a real NetworkManagerScanner against a mock service and checks its state, text, network
 * list and signals. The process's system bus address is fixed once, before the first scanner
 * exists; from then on a test changes only what lies behind that address: the private bus,
 * nothing, or a socket that stays silent. Most tests set up the mock first, start a scanner, then
 * poll until the expected value appears, since readings arrive through the event loop. To show
 * that something does not happen, they count further readings on the mock instead of sleeping.
 */
#include "NetworkManagerMock.h"
#include "NetworkManagerScanner.h"
#include "PrivateBus.h"
#include "WifiChannel.h"
#include "WifiNetworkText.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using namespace std::chrono_literals;
using State = WifiScanner::State;

// Upper limit of a polling wait. A wait ends as soon as its condition holds, so the length costs
// time only when a test fails.
inline constexpr int kWaitMs = 20000;
// Fast enough for the tests to see many readings; a scan is still asked at the real pace.
inline constexpr std::chrono::milliseconds kTestRefresh = 100ms;
// Further readings to let pass before concluding that nothing changed.
inline constexpr int kReadingsWatched = 3;
// Far longer than a loaded machine takes to answer.
inline constexpr std::chrono::milliseconds kAnswerWait = 20s;

// The channel is derived from the frequency, so a row cannot give a pair that disagrees: 2437 MHz
// goes with channel 6.
WifiNetwork network(const QString& ssid, const QString& bssid, int frequencyMhz, int signal)
{
    return {ssid, bssid, frequencyMhz, wifiChannelOf(frequencyMhz), signal};
}

// At 80 against 45, this one leads the expected lists until a test changes a signal.
const WifiNetwork kHome =
    network(QStringLiteral("Maison"), QStringLiteral("AA:BB:CC:DD:EE:01"), 2437, 80);
const WifiNetwork kNeighbour =
    network(QStringLiteral("Voisin"), QStringLiteral("AA:BB:CC:DD:EE:02"), 2412, 45);

// Compared word for word with stateText(), so a change of wording in the scanner must be made here
// too.
const QString kNotRunning =
    QStringLiteral("NetworkManager n'est pas joignable : il n'est pas lancé sur ce système");
const QString kNoBus = QStringLiteral("NetworkManager n'est pas joignable : pas de bus système");

// The situations without networks, each set up on the system bus.
enum class Situation { NoNetworkManager, OnlyWired, NoBus, NoAnswer, ReadingRefused };

} // namespace

// QTest data columns carry values as QVariant, which needs the types known to the meta-type
// system. The macro specialises a template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Situation)
Q_DECLARE_METATYPE(State)

// The networks NetworkManager sees, read over the system bus from a mock NetworkManager on a
// private bus: shown, refreshed, gone; the states without them; the pace of scan requests;
// and a bus that hangs freezes nothing.
class WifiScannerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void networksShown_data();
    void networksShown();
    void oneAccessPointSeenByTwoInterfacesOnce();
    void refreshedWhenNetworksComeChangeAndGo();
    void stoppedItAsksNothing();
    void statesWithoutNetworks_data();
    void statesWithoutNetworks();
    void networkManagerGoingAndComingBack();
    void scanRequestsPaced_data();
    void scanRequestsPaced();
    void aBusThatHangsFreezesNothing();

private:
    // NetworkManager with one Wi-Fi interface; its path, in m_device.
    void startNetworkManager(const QString& busAddress);
    std::unique_ptr<NetworkManagerScanner>
    startedScanner(std::chrono::milliseconds answerWait = kAnswerWait);

    BusSocketLink m_systemBus; // the address the process uses as its system bus
    // One bus serves all the tests. Declared before the mock, it is destroyed after it.
    std::unique_ptr<PrivateBus> m_bus;
    // Null in the tests that want no service on the bus; statesWithoutNetworks() relies on that.
    std::unique_ptr<NetworkManagerMock> m_networkManager;
    QString m_device;
};

void WifiScannerTest::initTestCase()
{
    // D-Bus clients look this variable up when they connect, so it has to be set before any
    // scanner starts.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_systemBus.address().toUtf8());
    m_bus = std::make_unique<PrivateBus>();
    // A failure here makes Qt Test skip all the test functions.
    QVERIFY2(m_bus->isRunning(), qPrintable(m_bus->error()));
}

// Runs before every data row, and so undoes the redirection left by a row without a bus or by the
// hanging one.
void WifiScannerTest::init()
{
    QVERIFY(m_systemBus.pointAt(m_bus->socketPath()));
}

// Runs after every row, even a failed one. The next row must find no service on the bus unless it
// starts its own.
void WifiScannerTest::cleanup()
{
    m_networkManager.reset();
    m_device.clear();
}

void WifiScannerTest::startNetworkManager(const QString& busAddress)
{
    // The new mock is built before the one held is destroyed, so a test that restarts the service
    // calls stop() on the old one first.
    m_networkManager = std::make_unique<NetworkManagerMock>(busAddress);
    QVERIFY2(m_networkManager->isReady(), qPrintable(m_networkManager->error()));
    m_device = m_networkManager->addWifiDevice(QStringLiteral("wlan0"));
    QVERIFY(!m_device.isEmpty());
}

std::unique_ptr<NetworkManagerScanner>
WifiScannerTest::startedScanner(std::chrono::milliseconds answerWait)
{
    // No clock is given here; only scanRequestsPaced() passes its own.
    auto scanner = std::make_unique<NetworkManagerScanner>(kTestRefresh, answerWait);
    scanner->start();
    return scanner;
}

void WifiScannerTest::networksShown_data()
{
    QTest::addColumn<QList<WifiNetwork>>("around");
    QTest::addColumn<QList<WifiNetwork>>("shown"); // strongest first

    // Added with signals 45, 80, 30, 10 and expected as 80, 45, 30, 10, so the order of arrival
    // does not count.
    QTest::newRow("2.4 GHz networks with their channels")
        << QList<WifiNetwork>{kNeighbour, kHome, network("Canal 13", "AA:BB:CC:DD:EE:03", 2472, 30),
                              network("Japon", "AA:BB:CC:DD:EE:04", 2484, 10)}
        << QList<WifiNetwork>{kHome, kNeighbour, network("Canal 13", "AA:BB:CC:DD:EE:03", 2472, 30),
                              network("Japon", "AA:BB:CC:DD:EE:04", 2484, 10)};
    // Two access points share a name but not a BSSID and stay two entries: networks are not merged
    // by name.
    QTest::newRow("5 and 6 GHz networks reported, their band told by the frequency")
        << QList<WifiNetwork>{network("Bureau", "AA:BB:CC:DD:EE:05", 5180, 60),
                              network("Bureau", "AA:BB:CC:DD:EE:06", 5955, 20), kHome}
        << QList<WifiNetwork>{kHome, network("Bureau", "AA:BB:CC:DD:EE:05", 5180, 60),
                              network("Bureau", "AA:BB:CC:DD:EE:06", 5955, 20)};
    // Both signals are 50, so this row also fixes the order of a tie: the address ending in 07
    // comes before 08.
    QTest::newRow("a hidden network has no name; names are UTF-8")
        << QList<WifiNetwork>{network("", "AA:BB:CC:DD:EE:07", 2462, 50),
                              network("Café ☕", "AA:BB:CC:DD:EE:08", 2452, 50)}
        << QList<WifiNetwork>{network("", "AA:BB:CC:DD:EE:07", 2462, 50),
                              network("Café ☕", "AA:BB:CC:DD:EE:08", 2452, 50)};
    // The state expected is still Available: an interface with an empty list differs from having
    // no interface.
    QTest::newRow("an interface that sees nothing") << QList<WifiNetwork>{} << QList<WifiNetwork>{};
}

void WifiScannerTest::networksShown()
{
    QFETCH(QList<WifiNetwork>, around);
    QFETCH(QList<WifiNetwork>, shown);
    startNetworkManager(m_bus->address());
    for (const WifiNetwork& accessPoint : around)
        QVERIFY(!m_networkManager->addAccessPoint(m_device, accessPoint).isEmpty());

    const auto scanner = startedScanner();
    // Checked before the test waits for anything: start() must return with the first reading still
    // pending.
    QCOMPARE(scanner->state(), State::Reading);
    QTRY_COMPARE_WITH_TIMEOUT(scanner->state(), State::Available, kWaitMs);
    QCOMPARE(scanner->stateText(), QString());
    QCOMPARE(scanner->networks(), shown);
    // 2500 MHz separates the bands used here: 2484 lies below it, 5180 and 5955 above.
    for (const WifiNetwork& seen : scanner->networks())
        QCOMPARE(wifiBandOf(seen.frequencyMhz) == WifiBand::Ghz2_4, seen.frequencyMhz < 2500);
}

void WifiScannerTest::oneAccessPointSeenByTwoInterfacesOnce()
{
    startNetworkManager(m_bus->address());
    const QString second = m_networkManager->addWifiDevice(QStringLiteral("wlan1"));
    QVERIFY(!second.isEmpty());
    // Same BSSID as kHome, only stronger, as a second antenna would report it.
    WifiNetwork nearer = kHome;
    nearer.signalPercent = 95;
    QVERIFY(!m_networkManager->addAccessPoint(m_device, kHome).isEmpty());
    QVERIFY(!m_networkManager->addAccessPoint(second, nearer).isEmpty());
    QVERIFY(!m_networkManager->addAccessPoint(second, kNeighbour).isEmpty());

    const auto scanner = startedScanner();
    QTRY_COMPARE_WITH_TIMEOUT(scanner->state(), State::Available, kWaitMs);
    // wlan0 reports the access point at 80 and wlan1 at 95: one entry remains, with the stronger
    // signal. kNeighbour, seen by wlan1 alone, is kept.
    QCOMPARE(scanner->networks(), (QList<WifiNetwork>{nearer, kNeighbour}));
}

void WifiScannerTest::refreshedWhenNetworksComeChangeAndGo()
{
    startNetworkManager(m_bus->address());
    const QString home = m_networkManager->addAccessPoint(m_device, kHome);
    QVERIFY(!home.isEmpty());
    const auto scanner = startedScanner();
    QTRY_COMPARE_WITH_TIMEOUT(scanner->networks(), QList<WifiNetwork>{kHome}, kWaitMs);
    // Created once the first list is in, so the counts below start from zero and leave out that
    // first change.
    QSignalSpy changes(scanner.get(), &WifiScanner::networksChanged);

    // A network comes.
    const QString neighbour = m_networkManager->addAccessPoint(m_device, kNeighbour);
    QVERIFY(!neighbour.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(scanner->networks(), (QList<WifiNetwork>{kHome, kNeighbour}),
                              kWaitMs);
    // One signal for one change, however many readings were made meanwhile.
    QCOMPARE(changes.size(), 1);

    // Its signal grows past the other's.
    QVERIFY(m_networkManager->setSignal(neighbour, 90));
    WifiNetwork nearer = kNeighbour;
    nearer.signalPercent = 90;
    // 90 passes 80, so the order flips as well as the value; both together still count as one
    // change.
    QTRY_COMPARE_WITH_TIMEOUT(scanner->networks(), (QList<WifiNetwork>{nearer, kHome}), kWaitMs);
    QCOMPARE(changes.size(), 2);

    // The first one goes.
    QVERIFY(m_networkManager->removeAccessPoint(m_device, home));
    QTRY_COMPARE_WITH_TIMEOUT(scanner->networks(), QList<WifiNetwork>{nearer}, kWaitMs);
    QCOMPARE(changes.size(), 3);

    // Readings that find the same networks change nothing.
    const int readings = m_networkManager->readCount();
    // Counted from a fresh base, so that only readings made after the last change are awaited.
    QTRY_VERIFY_WITH_TIMEOUT(m_networkManager->readCount() >= readings + 3, kWaitMs);
    QCOMPARE(changes.size(), 3);
    QCOMPARE(scanner->state(), State::Available);
}

void WifiScannerTest::stoppedItAsksNothing()
{
    startNetworkManager(m_bus->address());
    QVERIFY(!m_networkManager->addAccessPoint(m_device, kHome).isEmpty());
    const auto scanner = startedScanner();
    QTRY_COMPARE_WITH_TIMEOUT(scanner->networks(), QList<WifiNetwork>{kHome}, kWaitMs);
    scanner->stop();

    // A network comes: a running scanner sees it many readings over, the stopped one never.
    QVERIFY(!m_networkManager->addAccessPoint(m_device, kNeighbour).isEmpty());
    // A second scanner proves that the mock still answers and that time passes. Without it, an
    // unchanged list could just mean that nothing was read.
    const auto running = startedScanner();
    QTRY_COMPARE_WITH_TIMEOUT(running->networks().size(), 2, kWaitMs);
    const int readings = m_networkManager->readCount();
    QTRY_VERIFY_WITH_TIMEOUT(m_networkManager->readCount() >= readings + kReadingsWatched, kWaitMs);
    // Stopping keeps the last list instead of emptying it.
    QCOMPARE(scanner->networks(), QList<WifiNetwork>{kHome});

    // Started again, it reads at once.
    scanner->start();
    QTRY_COMPARE_WITH_TIMEOUT(scanner->networks(), (QList<WifiNetwork>{kHome, kNeighbour}),
                              kWaitMs);
}

void WifiScannerTest::statesWithoutNetworks_data()
{
    QTest::addColumn<Situation>("situation");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("text");

    // Three rows end in NoService and differ only in their text, which tells the user the cause.
    QTest::newRow("no NetworkManager on the bus")
        << Situation::NoNetworkManager << State::NoService << kNotRunning;
    QTest::newRow("NetworkManager with a wired interface only")
        << Situation::OnlyWired << State::NoDevice
        << QStringLiteral("Aucune interface Wi-Fi : NetworkManager n'en gère aucune");
    QTest::newRow("no system bus") << Situation::NoBus << State::NoService << kNoBus;
    QTest::newRow("NetworkManager does not answer")
        << Situation::NoAnswer << State::NoService
        << QStringLiteral("NetworkManager n'est pas joignable : il ne répond pas");
    QTest::newRow("NetworkManager refuses to tell")
        << Situation::ReadingRefused << State::NotAllowed
        << QStringLiteral("NetworkManager refuse de dire quels réseaux Wi-Fi il voit : accès non "
                          "autorisé");
}

void WifiScannerTest::statesWithoutNetworks()
{
    QFETCH(Situation, situation);
    QFETCH(State, state);
    QFETCH(QString, text);
    switch (situation) {
    case Situation::NoNetworkManager:
        // The bus runs, but m_networkManager stays null.
        break;
    case Situation::OnlyWired:
        // Built by hand because startNetworkManager() would add a Wi-Fi interface.
        m_networkManager = std::make_unique<NetworkManagerMock>(m_bus->address());
        QVERIFY2(m_networkManager->isReady(), qPrintable(m_networkManager->error()));
        QVERIFY(!m_networkManager->addEthernetDevice(QStringLiteral("eth0")).isEmpty());
        break;
    case Situation::NoBus:
        m_systemBus.pointAtNothing();
        break;
    case Situation::NoAnswer:
        startNetworkManager(m_bus->address());
        QVERIFY(m_networkManager->delayObjects(30));
        break;
    case Situation::ReadingRefused:
        startNetworkManager(m_bus->address());
        // Only the call that lists the objects is refused; the service itself stays on the bus.
        // AccessDenied must become NotAllowed, not NoService.
        QVERIFY(m_networkManager->refuse(
            QLatin1String(kNetworkManagerRoot),
            QStringLiteral("org.freedesktop.DBus.ObjectManager"),
            QStringLiteral("GetManagedObjects"), QString(), QStringLiteral("a{oa{sa{sv}}}"),
            QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")));
        break;
    }

    // The mock that does not answer sleeps far longer.
    const auto scanner = startedScanner(situation == Situation::NoAnswer ? 1s : kAnswerWait);
    // Must be in place before the event loop runs: the one change from Reading to the final state
    // is counted below.
    QSignalSpy changes(scanner.get(), &WifiScanner::stateChanged);
    QTRY_COMPARE_WITH_TIMEOUT(scanner->state(), state, kWaitMs);
    QCOMPARE(scanner->stateText(), text);
    QCOMPARE(scanner->networks(), QList<WifiNetwork>());
    // Needs a mock that answers: two rows have none, and NoAnswer holds its reply back.
    if (m_networkManager && situation != Situation::NoAnswer) {
        // Said once, not at each reading.
        const int readings = m_networkManager->readCount();
        QTRY_VERIFY_WITH_TIMEOUT(m_networkManager->readCount() >= readings + kReadingsWatched,
                                 kWaitMs);
        QCOMPARE(changes.size(), 1);
    }
}

void WifiScannerTest::networkManagerGoingAndComingBack()
{
    startNetworkManager(m_bus->address());
    QVERIFY(!m_networkManager->addAccessPoint(m_device, kHome).isEmpty());
    const auto scanner = startedScanner();
    QTRY_COMPARE_WITH_TIMEOUT(scanner->networks(), QList<WifiNetwork>{kHome}, kWaitMs);
    QSignalSpy changes(scanner.get(), &WifiScanner::networksChanged);

    // The mock object lives on; its service leaves the bus, as when the daemon ends.
    m_networkManager->stop();
    QTRY_COMPARE_WITH_TIMEOUT(scanner->state(), State::NoService, kWaitMs);
    QCOMPARE(scanner->stateText(), kNotRunning);
    QCOMPARE(scanner->networks(), QList<WifiNetwork>());
    // Losing the service empties the list, which is one change.
    QCOMPARE(changes.size(), 1);

    // The same scanner must find the service again without a new start(). The new mock knows only
    // kNeighbour, so a list left over from before would show.
    startNetworkManager(m_bus->address());
    QVERIFY(!m_networkManager->addAccessPoint(m_device, kNeighbour).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(scanner->networks(), QList<WifiNetwork>{kNeighbour}, kWaitMs);
    QCOMPARE(scanner->state(), State::Available);
    QCOMPARE(scanner->stateText(), QString());
}

void WifiScannerTest::scanRequestsPaced_data()
{
    QTest::addColumn<std::optional<qint64>>("lastScanS"); // none: the device does not say
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QList<qint64>>("clockS"); // the clock, step by step
    QTest::addColumn<QList<int>>("requests");  // requests so far, after each step

    const std::optional<qint64> untold;
    // Asked at 0 s, not at 10 s, again at 30 s: the gap is longer than 10 s and at most 30 s.
    QTest::newRow("asked once per gap, not at each reading")
        << untold << false << QList<qint64>{0, 10, 30} << QList<int>{1, 1, 2};
    // The same 30 s that suffice above are not enough after a refusal: still 1 request at 59 s, 2
    // at 61 s.
    QTest::newRow("refused: asked again only after a minute")
        << untold << true << QList<qint64>{0, 30, 59, 61} << QList<int>{1, 1, 1, 2};
    // The foreign scan is 1 s old at the first step, 11 s at the second and 31 s at the third,
    // where the first request goes out.
    QTest::newRow("scanned a moment ago by another program: not asked before the gap")
        << std::optional<qint64>(-1) << false << QList<qint64>{0, 10, 30} << QList<int>{0, 0, 1};
    // 60 s old at the start, so a request goes out at once; at 10 s that request is itself too
    // recent for another.
    QTest::newRow("scanned a minute ago: asked at once")
        << std::optional<qint64>(-60) << false << QList<qint64>{0, 10} << QList<int>{1, 1};
}

void WifiScannerTest::scanRequestsPaced()
{
    QFETCH(std::optional<qint64>, lastScanS);
    QFETCH(bool, refused);
    QFETCH(QList<qint64>, clockS);
    QFETCH(QList<int>, requests);
    // Far from the clock's start, as on a machine up for a while.
    constexpr qint64 kUpSinceMs = 3600 * 1000;
    qint64 nowMs = kUpSinceMs;
    startNetworkManager(m_bus->address());
    QVERIFY(!m_networkManager->addAccessPoint(m_device, kHome).isEmpty());
    // Tests whether a value is given, not whether it is zero. It counts from the clock's start: -1
    // gives 3600000 - 1000 = 3599000 ms.
    if (lastScanS)
        QVERIFY(m_networkManager->setLastScan(m_device, kUpSinceMs + *lastScanS * 1000));
    if (refused) {
        // Only RequestScan is refused, so readings go on and the last check can still expect the
        // network.
        QVERIFY(m_networkManager->refuse(
            m_device, QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless"),
            QStringLiteral("RequestScan"), QStringLiteral("a{sv}"), QString(),
            QStringLiteral("org.freedesktop.NetworkManager.Device.NotAllowed")));
    }

    // The clock reads nowMs by reference, so the loop moves the scanner's time while readings keep
    // their real pace. nowMs is declared first and outlives the scanner.
    NetworkManagerScanner scanner(kTestRefresh, kAnswerWait, [&nowMs] { return nowMs; });
    scanner.start();
    for (qsizetype step = 0; step < clockS.size(); ++step) {
        nowMs = kUpSinceMs + clockS.at(step) * 1000;
        // Readings at that time, each followed by its scan request if any.
        const int readings = m_networkManager->readCount();
        QTRY_VERIFY_WITH_TIMEOUT(m_networkManager->readCount() >= readings + kReadingsWatched,
                                 kWaitMs);
        // The mock's count is a running total, hence the cumulative numbers in the rows.
        QCOMPARE(m_networkManager->scanRequestCount(m_device), requests.at(step));
    }
    // Refused or not, the networks NetworkManager has are shown.
    QCOMPARE(scanner.networks(), QList<WifiNetwork>{kHome});
}

void WifiScannerTest::aBusThatHangsFreezesNothing()
{
    SilentSocket hangingBus;
    QVERIFY(hangingBus.isListening());
    QVERIFY(m_systemBus.pointAt(hangingBus.path()));

    // Were start() to wait for the bus, the test would be stuck here.
    const auto scanner = startedScanner();
    // Back here while the bus has still not answered.
    QTRY_VERIFY_WITH_TIMEOUT(hangingBus.hasWaitingClient(), kWaitMs);
    QCOMPARE(scanner->state(), State::Reading);

    hangingBus.close(); // as a bus that dies
    QTRY_COMPARE_WITH_TIMEOUT(scanner->state(), State::NoService, kWaitMs);
    // A connection that dies before answering is reported like a missing bus.
    QCOMPARE(scanner->stateText(), kNoBus);
}

// An event loop without a GUI is enough, so no display is needed.
QTEST_GUILESS_MAIN(WifiScannerTest)
#include "tst_wifi_scanner.moc"
