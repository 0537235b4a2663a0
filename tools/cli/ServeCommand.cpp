/*
 * Parses the serve arguments, then runs one Exporter on an event loop until an interrupt quits it.
 * Each frame line from the feed becomes a Sweep in add(), which updates the metrics, the active
 * sources, the alert counts and, when asked, the recording. A scrape reads the metrics through the
 * callback given to the server, while a timer keeps the alert engine moving when no frame comes.
 * run() opens the device, the recording and the listening socket in that order, and a refusal from
 * one of them ends it before the loop starts.
 */
#include "ServeCommand.h"

#include "ErrorCause.h"

#include "AlertEngine.h"
#include "BoardMetrics.h"
#include "CommandLine.h"
#include "Console.h"
#include "ExitStatus.h"
#include "FrameDamage.h"
#include "FrameFeed.h"
#include "InterruptWatcher.h"
#include "ListenAddress.h"
#include "MetricsServer.h"
#include "RecordingWriter.h"
#include "RuleArguments.h"
#include "SourceWatch.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <memory>

namespace {

const QString kCommand = QStringLiteral("serve");
const QString kListen = QStringLiteral("--listen");
const QString kRecord = QStringLiteral("--record");

// How often the clock is read for the rules that watch time pass (no-frames).
inline constexpr int kClockTickMs = 1000;

QString helpText()
{
    return QStringLiteral(
        "Usage : morvelandike-cli serve PÉRIPHÉRIQUE [--listen [ADRESSE:]PORT]\n"
        "                               [--record FICHIER] [--rule RÈGLE...]\n"
        "                               [--threshold NIVEAU]\n"
        "\n"
        "Expose les mesures de la carte à Prometheus sur http://ADRESSE:PORT/metrics (avec\n"
        "une page d'accueil sur /) : trames reçues et abîmées, état de la liaison, heure de\n"
        "la dernière trame, niveau de chaque canal dans la dernière trame et le plus haut\n"
        "depuis la collecte précédente, occupation de chaque bande sur les 60 dernières\n"
        "secondes et son seuil, alertes de chaque règle (voir morvelandike-cli watch --help).\n"
        "\n"
        "Le serveur écoute sur 127.0.0.1, cette machine seule, sauf demande contraire. Il n'a\n"
        "aucune authentification : pour l'ouvrir au réseau, laissez-le sur 127.0.0.1 et\n"
        "placez devant lui le mandataire inverse habituel (nginx, Caddy...), qui s'en charge.\n"
        "\n"
        "Un périphérique perdu est rouvert dès son retour ; morvelandike_link_up vaut 0\n"
        "entre-temps. Un seul serveur Prometheus devrait le collecter : chaque collecte\n"
        "repart de zéro pour les niveaux les plus hauts. Pour épargner le processeur, les\n"
        "octets de la carte sont lus cinq fois par seconde : une trame est comptée au plus\n"
        "0,2 s après sa fin.\n"
        "\n"
        "  --listen [ADRESSE:]PORT  où écouter (par défaut 127.0.0.1:9688) ; IPv6 entre\n"
        "                           crochets : [::1]:9688 ; 0.0.0.0:9688 écoute partout ;\n"
        "                           le port 0 en prend un libre\n"
        "  --record FICHIER         enregistre aussi chaque trame en CSV, comme record ; le\n"
        "                           fichier ne doit pas exister\n"
        "  --rule RÈGLE             une règle d'alerte, comptée dans\n"
        "                           morvelandike_alerts_total ; l'option se répète\n"
        "  --threshold NIVEAU       seuil des occupations, de 0 à 31 (par défaut 17)\n"
        "  -h, --help               cette aide\n"
        "\n"
        "Au démarrage, une ligne sur la sortie d'erreur donne l'adresse d'écoute. Ctrl-C\n"
        "arrête le serveur, l'enregistrement restant complet.\n"
        "\n"
        "Code de sortie : 0 arrêt demandé, 2 erreur d'utilisation, de périphérique, d'écoute\n"
        "ou de fichier.\n");
}

// What the command line asks for, once checked. Exporter keeps a reference to it, so it must
// outlive the exporter.
struct ServeRequest {
    QString device;
    // Loopback with the default port, kept when --listen is absent.
    ListenAddress listen{QHostAddress(QHostAddress::LocalHost), kDefaultExporterPort};
    QString recordPath; // empty: no recording
    QList<AlertRule> rules;
    int threshold = 0;
};

// Checks the positionals, the address, then the rules with the threshold; the first refusal fills
// *error and gives nothing back.
std::optional<ServeRequest> requestFrom(const ReadArguments& read, QString* error)
{
    if (read.positionals.size() != 1) {
        *error = read.positionals.isEmpty() ? QStringLiteral("périphérique manquant")
                                            : QStringLiteral("un seul périphérique à la fois");
        return std::nullopt;
    }
    ServeRequest request;
    request.device = read.positionals.first();
    if (const auto text = read.value(kListen)) {
        const auto listen = readListenAddress(*text);
        if (!listen) {
            *error = QStringLiteral("adresse « %1 » invalide : [ADRESSE:]PORT, par exemple "
                                    "127.0.0.1:9688 ou [::1]:9688, port de 0 à 65535")
                         .arg(*text);
            return std::nullopt;
        }
        request.listen = *listen;
    }
    request.recordPath = read.value(kRecord).value_or(QString());
    const auto rules = readRuleArguments(read, error);
    if (!rules)
        return std::nullopt;
    request.rules = rules->rules;
    request.threshold = rules->threshold;
    return request;
}

// A new file for the recording; the cause, in French, when there cannot be one.
std::optional<QString> createRecording(QFile& file, const QString& path)
{
    file.setFileName(path);
    if (file.exists())
        return QStringLiteral("%1 existe déjà : choisissez un autre nom").arg(path);
    // NewOnly makes the open itself fail if the file appeared since the exists() test, so no
    // existing recording is overwritten. Unbuffered leaves no written frame waiting inside QFile.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return QStringLiteral("impossible de créer %1 (%2)")
            .arg(path, errorCauseOf(file.errorString()));
    return std::nullopt;
}

// The exporter at work, from the opened device to Ctrl-C.
class Exporter {
public:
    // The server's callback captures this and reads m_metrics, so m_metrics is declared before
    // m_server: it is built first and destroyed last of the two.
    Exporter(const ServeRequest& request, Console& console)
        : m_request(request), m_console(console),
          m_feed(request.device, true, FrameFeed::Reading::Gathered),
          m_metrics(request.threshold, request.rules), m_engine(request.rules, request.threshold),
          m_sources(request.threshold),
          m_server(request.device, [this] { return m_metrics.scrape(nowMs()); })
    {
        QObject::connect(&m_feed, &FrameFeed::frameLine, &m_feed,
                         [this](const QByteArray& line, qint64 timeMs) { add(line, timeMs); });
        // A lost device only lowers the link figure and is reported: the loop goes on, and the
        // back signal raises the figure again.
        QObject::connect(&m_feed, &FrameFeed::lost, &m_feed, [this](const QString& reason) {
            m_metrics.setLinkUp(false);
            report(QStringLiteral("%1 perdu (%2) : attente de son retour")
                       .arg(m_request.device, reason));
        });
        QObject::connect(&m_feed, &FrameFeed::back, &m_feed, [this] {
            m_metrics.setLinkUp(true);
            report(QStringLiteral("%1 de retour").arg(m_request.device));
        });
        // The engine gets the clock's time without a sweep, so rules on silence can fire while the
        // device is lost.
        QObject::connect(&m_clock, &QTimer::timeout, &m_clock,
                         [this] { m_metrics.countAlerts(m_engine.passTime(nowMs())); });
        // Quitting the loop lets exec() return, so run() ends normally and the members'
        // destructors run.
        QObject::connect(&m_interrupt, &InterruptWatcher::interrupted, &m_loop, &QEventLoop::quit);
    }

    // Gives the exit status: kExitMisuse for a device, file or address that cannot be used,
    // kExitSuccess after an interrupt.
    int run()
    {
        // The device goes first, so that a wrong name leaves no empty recording behind.
        if (const auto refusal = m_feed.open()) {
            report(QStringLiteral("%1 : %2").arg(m_request.device, *refusal));
            return kExitMisuse;
        }
        // The first opening is noted here; the back signal handles later returns.
        m_metrics.setLinkUp(true);
        if (!m_request.recordPath.isEmpty()) {
            if (const auto reason = createRecording(m_recordFile, m_request.recordPath)) {
                report(*reason);
                return kExitMisuse;
            }
            // The writer exists only once the file is open; add() takes a null writer as no
            // recording.
            m_recording = std::make_unique<RecordingWriter>(m_recordFile);
        }
        // A copy, since the request is const; the address printed below is read from this same
        // object after listen() returns.
        ListenAddress listen = m_request.listen;
        if (const auto reason = m_server.listen(listen)) {
            report(QStringLiteral("impossible d'écouter sur %1 (%2)").arg(listen.text(), *reason));
            return kExitMisuse;
        }
        report(QStringLiteral("à l'écoute sur http://%1/metrics").arg(listen.text()));
        // A first reading at once: the timer's own first tick comes only 1000 ms after its start.
        m_metrics.countAlerts(m_engine.passTime(nowMs()));
        m_clock.start(kClockTickMs);
        m_loop.exec();
        return kExitSuccess;
    }

private:
    static qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

    void add(const QByteArray& line, qint64 timeMs)
    {
        const Sweep sweep = sweepFromFrameLine(line, timeMs);
        m_metrics.addFrame(sweep, isDamagedFrame(line));
        // The sources come before the alerts, because the engine judges the sweep together with
        // the sources active at that moment.
        const QList<ActiveSource> active = m_sources.addSweep(sweep);
        m_metrics.setActiveSources(active);
        m_metrics.countAlerts(m_engine.addSweep(sweep, active));
        if (!m_recording)
            return;
        if (const auto cause = m_recording->write(sweep)) {
            report(QStringLiteral("impossible d'écrire dans %1 (%2) : l'enregistrement s'arrête, "
                                  "le service continue")
                       .arg(m_request.recordPath, *cause));
            // Dropping the writer makes later frames stop at the test above, so the failure is
            // reported once and the metrics go on.
            m_recording.reset();
        }
    }

    void report(const QString& message) { m_console.reportError(kCommand, message); }

    const ServeRequest& m_request;
    Console& m_console;
    FrameFeed m_feed;
    BoardMetrics m_metrics;
    AlertEngine m_engine;
    SourceWatch m_sources;
    MetricsServer m_server;
    QFile m_recordFile;
    // Declared after m_recordFile so that it is destroyed first, while the file it writes to still
    // exists.
    std::unique_ptr<RecordingWriter> m_recording;
    QTimer m_clock;
    InterruptWatcher m_interrupt;
    QEventLoop m_loop;
};

} // namespace

int runServe(const QStringList& arguments, Console& console)
{
    ReadArguments read = readArguments(
        arguments, ruleOptions() + QList<CommandOption>{{{kListen}, true}, {{kRecord}, true}});
    // A refusal goes into read.error beside the parser's own, so one call below answers both.
    // Dereferencing request relies on that call returning a status whenever read.error is set.
    const auto request = read.error.isEmpty() ? requestFrom(read, &read.error) : std::nullopt;
    if (const auto status = answerHelpOrMisuse(kCommand, read, helpText(), console))
        return *status;
    Exporter exporter(*request, console);
    return exporter.run();
}
