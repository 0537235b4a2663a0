/*
 * Checks what the networks command prints and returns for different states of the system bus. For
 * each data row, statusAndOutput starts a private bus, puts a mock NetworkManager on it if the
 * setup calls for one, adds the devices and access points, and only then runs the companion with
 * its bus address redirected. That order matters, because the command is a separate process that
 * sees just what the bus offers when it looks. Error text, output and status are then compared
 * exactly.
 */
#include "CliRun.h"
#include "NetworkManagerMock.h"
#include "PrivateBus.h"

#include <QProcess>
#include <QTest>

#include <memory>

namespace {

// Limit on one companion run; past it the process is killed and the row fails with "(did not
// end)".
inline constexpr int kWaitMs = 30000;

// What is on the system bus when the command runs.
enum class Setup {
    // The address leads to a socket path that does not exist.
    NoBus,
    HangingBus,
    // The bus runs, but no mock is started on it.
    NoNetworkManager,
    // The mock offers eth0 and no Wi-Fi device.
    OnlyWired,
    // There is a wlan0 without access points, which gives status 1 but no error text.
    SeesNothing,
    Networks,
    // The mock runs and has a wlan0, but the rules in kReadingDenied block the calls that would
    // list its objects.
    ReadingRefused
};

// Signals stand here as 45, 80, 60, 30, 20, 10, so the expected order of 80, 60, 45, 30, 20, 10
// shows that the command sorts. The entry with a null name is a hidden network, and the one with
// quotes and a semicolon needs CSV quoting.
const QList<WifiNetwork> kAround = {
    {QStringLiteral("Voisin"), QStringLiteral("AA:BB:CC:DD:EE:02"), 2412, 1, 45},
    {QStringLiteral("Maison"), QStringLiteral("AA:BB:CC:DD:EE:01"), 2437, 6, 80},
    {QStringLiteral("Bureau 5G"), QStringLiteral("AA:BB:CC:DD:EE:03"), 5180, 36, 60},
    {QString(), QStringLiteral("AA:BB:CC:DD:EE:04"), 2462, 11, 30},
    {QStringLiteral("Chez \"Zoé\"; 2e"), QStringLiteral("AA:BB:CC:DD:EE:05"), 2472, 13, 20},
    // A neighbour's name that would clear a terminal and break lines.
    {QStringLiteral("Wi\x1b[2J\nFi"), QStringLiteral("AA:BB:CC:DD:EE:06"), 2484, 14, 10},
};

// The bus's rules when NetworkManager's objects may not be read.
const QString kReadingDenied =
    QStringLiteral(R"(<deny send_destination="org.freedesktop.NetworkManager"
          send_interface="org.freedesktop.DBus.ObjectManager"/>)");

// A status of -1 marks a run that was killed or crashed; no data row expects it.
struct Finished {
    int status = -1;
    QByteArray out;
    QString err;
};

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, and ahead of
// the data table that uses Setup as a column.
Q_DECLARE_METATYPE(Setup)

// `networks` end to end: the built companion against a mock NetworkManager on a private
// system bus, its exit status and both streams exact.
class CliNetworksTest : public QObject {
    Q_OBJECT

private slots:
    void statusAndOutput_data();
    void statusAndOutput();
    void wrongWordsAreMisuse();

private:
    Finished runCompanion(const QString& systemBus, const QStringList& arguments);
};

Finished CliNetworksTest::runCompanion(const QString& systemBus, const QStringList& arguments)
{
    QProcess companion;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // D-Bus clients take the system bus from this variable when it is set, so only the child
    // process is redirected.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus);
    companion.setProcessEnvironment(environment);
    // Far longer than a loaded machine takes; a row may ask for less.
    const QStringList generousWait{QStringLiteral("--wait"), QStringLiteral("60")};
    companion.start(cliExecutable(),
                    QStringList{QStringLiteral("networks")} + generousWait + arguments);
    Finished finished;
    if (!companion.waitForFinished(kWaitMs)) {
        // The second wait lets the killed process end before the QProcess is destroyed.
        companion.kill();
        companion.waitForFinished();
        finished.err = QStringLiteral("(did not end)");
        return finished;
    }
    // An exit code means nothing after a crash, so a crash is reported as -1.
    finished.status = companion.exitStatus() == QProcess::NormalExit ? companion.exitCode() : -1;
    finished.out = companion.readAllStandardOutput();
    finished.err = QString::fromUtf8(companion.readAllStandardError());
    return finished;
}

// Status 0 goes with networks listed, 1 with none to list, and 2 with a bus or a NetworkManager
// that could not be reached or read. Where an error text is expected, standard output stays empty,
// without even the CSV header.
void CliNetworksTest::statusAndOutput_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("err");

    const QStringList csv{QStringLiteral("--csv")};
    const QByteArray csvHeader = "ssid;bssid;frequency_mhz;channel;signal_pct\n";
    // A name holding quotes, a semicolon or a line break is wrapped in quotes, and its own quotes
    // are doubled. Control characters are written as they are, so a CSV reader gets the exact name
    // back.
    QTest::newRow("networks, CSV, strongest first, names quoted where needed")
        << Setup::Networks << csv << 0
        << csvHeader + "Maison;AA:BB:CC:DD:EE:01;2437;6;80\n"
                       "Bureau 5G;AA:BB:CC:DD:EE:03;5180;36;60\n"
                       "Voisin;AA:BB:CC:DD:EE:02;2412;1;45\n"
                       ";AA:BB:CC:DD:EE:04;2462;11;30\n"
                       "\"Chez \"\"Zoé\"\"; 2e\";AA:BB:CC:DD:EE:05;2472;13;20\n"
                       "\"Wi\x1b[2J\nFi\";AA:BB:CC:DD:EE:06;2484;14;10\n"
        << QString();
    // The table shows escape and newline characters as ?, which keeps Wi?[2J?Fi on one line, and a
    // missing name as (masqué). The first column is 16 wide: the longest name has 14 characters, é
    // counting as one, and two spaces follow.
    QTest::newRow("networks, for people")
        << Setup::Networks << QStringList() << 0
        << QByteArray("SSID            BSSID              Fréquence (MHz)  Canal  Signal (%)\n"
                      "Maison          AA:BB:CC:DD:EE:01             2437      6          80\n"
                      "Bureau 5G       AA:BB:CC:DD:EE:03             5180     36          60\n"
                      "Voisin          AA:BB:CC:DD:EE:02             2412      1          45\n"
                      "(masqué)        AA:BB:CC:DD:EE:04             2462     11          30\n"
                      "Chez \"Zoé\"; 2e  AA:BB:CC:DD:EE:05             2472     13          20\n"
                      "Wi?[2J?Fi       AA:BB:CC:DD:EE:06             2484     14          10\n")
        << QString();
    // The CSV header is printed even without rows, whereas the table gives way to a sentence.
    QTest::newRow("an interface that sees nothing, CSV")
        << Setup::SeesNothing << csv << 1 << csvHeader << QString();
    QTest::newRow("an interface that sees nothing, for people")
        << Setup::SeesNothing << QStringList() << 1 << QByteArray("Aucun réseau Wi-Fi en vue.\n")
        << QString();
    QTest::newRow("no Wi-Fi interface")
        << Setup::OnlyWired << csv << 1 << QByteArray()
        << QStringLiteral("morvelandike-cli networks : Aucune interface Wi-Fi : NetworkManager "
                          "n'en gère aucune\n");
    QTest::newRow("no NetworkManager")
        << Setup::NoNetworkManager << csv << 2 << QByteArray()
        << QStringLiteral("morvelandike-cli networks : NetworkManager n'est pas joignable : il "
                          "n'est pas lancé sur ce système\n");
    QTest::newRow("no system bus")
        << Setup::NoBus << csv << 2 << QByteArray()
        << QStringLiteral("morvelandike-cli networks : NetworkManager n'est pas joignable : pas de "
                          "bus système\n");
    QTest::newRow("reading refused")
        << Setup::ReadingRefused << QStringList() << 2 << QByteArray()
        << QStringLiteral("morvelandike-cli networks : NetworkManager refuse de dire quels réseaux "
                          "Wi-Fi il voit : accès non autorisé\n");
}

void CliNetworksTest::statusAndOutput()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QString, err);

    // Started for NoBus too, as that setup derives its missing path from this bus's socket. The
    // mock is declared later and so destroyed first, while the bus is still there.
    const PrivateBus bus(setup == Setup::ReadingRefused ? kReadingDenied : QString());
    QVERIFY2(bus.isRunning(), qPrintable(bus.error()));
    std::unique_ptr<NetworkManagerMock> networkManager;
    const bool networkManagerRuns =
        setup != Setup::NoBus && setup != Setup::HangingBus && setup != Setup::NoNetworkManager;
    if (networkManagerRuns) {
        networkManager = std::make_unique<NetworkManagerMock>(bus.address());
        QVERIFY2(networkManager->isReady(), qPrintable(networkManager->error()));
    }
    if (setup == Setup::OnlyWired)
        QVERIFY(!networkManager->addEthernetDevice(QStringLiteral("eth0")).isEmpty());
    // Reached for Networks, SeesNothing and ReadingRefused; only Networks gets access points.
    if (networkManager && setup != Setup::OnlyWired) {
        const QString device = networkManager->addWifiDevice(QStringLiteral("wlan0"));
        QVERIFY(!device.isEmpty());
        for (const WifiNetwork& network : setup == Setup::Networks ? kAround : QList<WifiNetwork>())
            QVERIFY(!networkManager->addAccessPoint(device, network).isEmpty());
    }

    const SilentSocket hangingBus;
    QString address = bus.address();
    if (setup == Setup::NoBus)
        address = QStringLiteral("unix:path=") + bus.socketPath() + QStringLiteral("-none");
    if (setup == Setup::HangingBus)
        address = QStringLiteral("unix:path=") + hangingBus.path();
    const Finished finished = runCompanion(address, arguments);
    // A failed QCOMPARE ends the test, so the error text comes first: it tells more about a
    // failure than a bare status.
    QCOMPARE(finished.err, err);
    QCOMPARE(QString::fromUtf8(finished.out), QString::fromUtf8(out));
    QCOMPARE(finished.status, status);
}

// An extra word gives status 2 and one line that names it, with nothing on standard output. The
// test prepares no bus, as the outcome rests on the words alone.
void CliNetworksTest::wrongWordsAreMisuse()
{
    const CliRun run = runCli({QStringLiteral("networks"), QStringLiteral("wlan0")});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QStringLiteral("morvelandike-cli networks : argument en trop « wlan0 » (voir "
                                     "morvelandike-cli networks --help)\n"));
}

QTEST_GUILESS_MAIN(CliNetworksTest)
#include "tst_cli_networks.moc"
