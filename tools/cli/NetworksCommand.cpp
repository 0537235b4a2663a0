/*
 * Implements the networks command: read the options, start a Wi-Fi scanner, wait for its first
 * reading and print what it found. The scanner reports through a signal, so waitForFirstReading
 * runs a local event loop until the state changes or the wait ends. The state then decides between
 * printing and an error, and together with the number of networks it gives the exit status. A
 * scanner still reading after the wait ends the process at once instead of returning.
 */
#include "NetworksCommand.h"

#include "ArgumentReader.h"
#include "CommandLine.h"
#include "Console.h"
#include "ExitStatus.h"
#include "NetworkTables.h"
#include "NumberArguments.h"
#include "SystemWifiScanner.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdlib>

namespace {

const QString kCommand = QStringLiteral("networks");
const QString kCsv = QStringLiteral("--csv");
const QString kWait = QStringLiteral("--wait");

inline constexpr int kDefaultWaitS = 6;
inline constexpr int kLongestWaitS = 600;

QString helpText()
{
    // arg() fills the lowest-numbered marker first, whatever its place in the text: %1 takes 6,
    // then %2 takes 600.
    return QStringLiteral(
               "Usage : morvelandike-cli networks [--csv] [--wait SECONDES]\n"
               "\n"
               "Donne les points d'accès Wi-Fi que NetworkManager voit autour de cette\n"
               "machine, du plus fort au plus faible : nom (SSID), adresse (BSSID), fréquence\n"
               "en MHz, canal et signal en %. Seuls ceux de la bande 2,4 GHz (2412 à 2484 MHz,\n"
               "canaux 1 à 14) sont à portée de la carte ; ceux des autres bandes sont donnés\n"
               "aussi.\n"
               "\n"
               "  --csv            pour les machines : champs séparés par « ; », colonnes\n"
               "                   ssid;bssid;frequency_mhz;channel;signal_pct\n"
               "  --wait SECONDES  attente de la réponse, de 1 à %2 s (par défaut %1 s)\n"
               "  -h, --help       cette aide\n"
               "\n"
               "Code de sortie : 0 réseaux trouvés, 1 aucun réseau ou aucune interface Wi-Fi,\n"
               "2 erreur d'utilisation, NetworkManager injoignable ou sans réponse.\n")
        .arg(kDefaultWaitS)
        .arg(kLongestWaitS);
}

// The longest wait the words ask for; the default when they are wrong, with the error told.
std::chrono::seconds waitFrom(const ReadArguments& read, QString* error)
{
    const std::chrono::seconds byDefault(kDefaultWaitS);
    if (!read.positionals.isEmpty()) {
        *error = QStringLiteral("argument en trop « %1 »").arg(read.positionals.first());
        return byDefault;
    }
    const auto text = read.value(kWait);
    if (!text)
        return byDefault;
    // The bounds are inclusive: 1 and 600 pass, 0 and 601 give the error.
    const auto seconds = readWholeNumber(*text, 1, kLongestWaitS);
    if (!seconds) {
        *error = QStringLiteral("attente « %1 » invalide : de 1 à %2 secondes")
                     .arg(*text)
                     .arg(kLongestWaitS);
        return byDefault;
    }
    return std::chrono::seconds(*seconds);
}

// Whether the scanner read once within the wait.
bool waitForFirstReading(WifiScanner& scanner, std::chrono::milliseconds wait)
{
    // The signal and the timer both just quit the loop, so the result comes from the state read
    // afterwards. The timer has to be set before exec(), which would otherwise go on for as long
    // as no state change came.
    QEventLoop loop;
    QObject::connect(&scanner, &WifiScanner::stateChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    scanner.start();
    loop.exec();
    return scanner.state() != WifiScanner::State::Reading;
}

// A bus that never answers keeps Qt's D-Bus thread waiting in the D-Bus library, and the
// process's normal way out waits for that thread, for good. What was said is written (the
// streams are unbuffered): leave at once.
[[noreturn]] void leaveWhileTheBusHangs(int status)
{
    // _Exit runs no destructors and no atexit handlers, so the scanner held by the caller is not
    // destroyed.
    std::_Exit(status);
}

} // namespace

int runNetworks(const QStringList& arguments, Console& console)
{
    ReadArguments read = readArguments(arguments, {{{kCsv}, false}, {{kWait}, true}});
    // waitFrom runs only on arguments that read well, so it cannot replace an earlier error; its
    // own goes into read.error, which has to be set before answerHelpOrMisuse gets it.
    const std::chrono::seconds wait =
        read.error.isEmpty() ? waitFrom(read, &read.error) : std::chrono::seconds(kDefaultWaitS);
    if (const auto status = answerHelpOrMisuse(kCommand, read, helpText(), console))
        return *status;

    const std::unique_ptr<WifiScanner> scanner = makeSystemWifiScanner(wait);
    if (!scanner) {
        console.reportError(kCommand, QStringLiteral("ce système ne donne pas les réseaux Wi-Fi "
                                                     "au programme"));
        return kExitMisuse;
    }
    if (!waitForFirstReading(*scanner, wait)) {
        console.reportError(kCommand,
                            QStringLiteral("pas de réponse du système en %1 s").arg(wait.count()));
        leaveWhileTheBusHangs(kExitMisuse);
    }
    // Reading has been ruled out by the wait above; NoDevice counts as finding nothing, the
    // remaining states as a failure.
    switch (scanner->state()) {
    case WifiScanner::State::Available:
        break;
    case WifiScanner::State::NoDevice:
        console.reportError(kCommand, scanner->stateText());
        return kExitNothingFound;
    default:
        console.reportError(kCommand, scanner->stateText());
        return kExitMisuse;
    }
    const QList<WifiNetwork>& networks = scanner->networks();
    // With --csv an empty list still prints the header and no sentence, which keeps the output
    // readable by programs; the exit status tells that nothing was found.
    if (read.has(kCsv)) {
        for (const QString& line : networksCsvLines(networks))
            console.print(line);
    } else if (networks.isEmpty()) {
        console.print(QStringLiteral("Aucun réseau Wi-Fi en vue."));
    } else {
        for (const QString& line : networksTableText(networks))
            console.print(line);
    }
    return networks.isEmpty() ? kExitNothingFound : kExitSuccess;
}
