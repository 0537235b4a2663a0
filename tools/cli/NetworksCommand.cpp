#include "NetworksCommand.h"

#include "ArgumentReader.h"
#include "CommandLine.h"
#include "Console.h"
#include "ExitStatus.h"
#include "NetworkTables.h"
#include "SystemWifiScanner.h"

#include <QEventLoop>
#include <QTimer>

namespace {

const QString kCommand = QStringLiteral("networks");
const QString kCsv = QStringLiteral("--csv");

// The scanner's own wait for an answer, and time to reach the bus before it.
inline constexpr std::chrono::milliseconds kFirstReadingWait = kWifiAnswerWait * 3 / 2;

QString helpText()
{
    return QStringLiteral(
        "Usage : morvelandike-cli networks [--csv]\n"
        "\n"
        "Donne les points d'accès Wi-Fi que NetworkManager voit autour de cette machine, du\n"
        "plus fort au plus faible : nom (SSID), adresse (BSSID), fréquence en MHz, canal et\n"
        "signal en %. Seuls ceux de la bande 2,4 GHz (2412 à 2484 MHz, canaux 1 à 14) sont\n"
        "à portée de la carte ; ceux des autres bandes sont donnés aussi.\n"
        "\n"
        "  --csv       pour les machines : champs séparés par « ; », colonnes\n"
        "              ssid;bssid;frequency_mhz;channel;signal_pct\n"
        "  -h, --help  cette aide\n"
        "\n"
        "Code de sortie : 0 réseaux trouvés, 1 aucun réseau ou aucune interface Wi-Fi,\n"
        "2 erreur d'utilisation ou NetworkManager injoignable.\n");
}

// Whether the scanner read once within the wait.
bool waitForFirstReading(WifiScanner& scanner)
{
    QEventLoop loop;
    QObject::connect(&scanner, &WifiScanner::stateChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(kFirstReadingWait, &loop, &QEventLoop::quit);
    scanner.start();
    loop.exec();
    return scanner.state() != WifiScanner::State::Reading;
}

} // namespace

int runNetworks(const QStringList& arguments, Console& console)
{
    ReadArguments read = readArguments(arguments, {{{kCsv}, false}});
    if (read.error.isEmpty() && !read.positionals.isEmpty())
        read.error = QStringLiteral("argument en trop « %1 »").arg(read.positionals.first());
    if (const auto status = answerHelpOrMisuse(kCommand, read, helpText(), console))
        return *status;

    const std::unique_ptr<WifiScanner> scanner = makeSystemWifiScanner();
    if (!scanner) {
        console.reportError(kCommand, QStringLiteral("ce système ne donne pas les réseaux Wi-Fi "
                                                     "au programme"));
        return kExitMisuse;
    }
    if (!waitForFirstReading(*scanner)) {
        console.reportError(kCommand,
                            QStringLiteral("pas de réponse du système en %1 s")
                                .arg(std::chrono::duration<double>(kFirstReadingWait).count()));
        return kExitMisuse;
    }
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
