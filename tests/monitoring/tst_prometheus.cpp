/*
 * Runs the whole monitoring chain: a simulated board feeds the exporter, a real Prometheus server
 * scrapes it, and queries to that server are compared with values computed here from the same
 * seed. The other tests need no board or server. They run promtool on the shipped files, then look
 * up every series name found in those files among the families BoardMetrics writes, so that
 * renaming a metric without its alerts or dashboard fails here.
 */
#include "../cli/CliRun.h"
#include "../cli/HttpFetch.h"
#include "../e2e/SimulatedBoard.h"
#include "Bands.h"
#include "BoardMetrics.h"
#include "ExporterProcess.h"
#include "FrameGenerator.h"
#include "RuleSyntax.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

inline constexpr int kWaitMs = 30000;
// Sent by the simulator's busy Wi-Fi 6 scene, once the exporter listens.
inline constexpr int kSceneFrames = 150;
inline constexpr quint32 kSceneSeed = 2401; // SimulatedBoard's
inline constexpr int kThreshold = 17;       // the exporter's by default

QString monitoringFile(const char* name)
{
    // The path leads into the source tree, so the tests read the monitoring files themselves and
    // not an installed copy.
    return QStringLiteral(MORV_SOURCE_DIR "/monitoring/") + QLatin1String(name);
}

// A port nobody listens on now.
quint16 freePort()
{
    QTcpServer probe;
    // Given no port, listen lets the system choose a free one. The probe closes when the function
    // returns, which frees the port for the server started next.
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The busy Wi-Fi 6 scene's frames, made again from its seed: the share in which a channel of
// Wi-Fi 6 reached the threshold.
double sceneWifi6Share()
{
    // Seed, line ends, scene and frame count must all match what the simulated board sends, or the
    // expected share belongs to other frames.
    FrameGenerator frames(kSceneSeed, LineEnd::CrLf, {}, SceneKind::Wifi6Busy);
    // The index counts from zero, so this is the sixth band; its share is later compared with the
    // series labelled wifi-6.
    const Band wifi6 = allBands()[5];
    int reached = 0;
    for (int i = 0; i < kSceneFrames; ++i) {
        QByteArray line = frames.next();
        // Takes off both characters of a CR LF end before the line is parsed.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const auto peak =
            highestLevel(sweepFromFrameLine(line, 0), wifi6.firstChannel, wifi6.lastChannel);
        // A level equal to the threshold counts: 17 does, 16 does not. A sweep with no level in
        // the band adds nothing but still counts in the divisor, so 30 frames out of 150 give 0.2.
        reached += peak && *peak >= kThreshold ? 1 : 0;
    }
    return double(reached) / kSceneFrames;
}

// A program this test starts and stops itself.
class Program {
public:
    // start returns before the program is known to run, so the caller checks waitForStarted
    // through process(). Error output goes straight to the test's own, where a failed start can be
    // read.
    Program(const QString& program, const QStringList& arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
    }
    // Asks politely first, so the program can shut down and release its files, and kills it after
    // 10 s. The last wait collects a killed process; for one that has already finished it returns
    // at once.
    ~Program()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

// One instant query to Prometheus's HTTP API: the value of its only series, or nothing.
std::optional<double> queryValue(quint16 prometheusPort, const QString& query)
{
    QUrl url(QStringLiteral("http://127.0.0.1:%1/api/v1/query").arg(prometheusPort));
    QUrlQuery parameters;
    parameters.addQueryItem("query", query);
    url.setQuery(parameters);
    // A body that is not JSON parses to an empty object, whose status is not "success", so a
    // server not ready yet gives nothing and the caller can simply try again.
    const QJsonObject answer = QJsonDocument::fromJson(httpGet(url).body).object();
    const QJsonArray result = answer.value("data").toObject().value("result").toArray();
    if (answer.value("status").toString() != "success" || result.size() != 1)
        return std::nullopt;
    // Prometheus writes a sample as a pair of time and text, such as [1000, "150"]; the second
    // element is a string and has to be converted.
    return result.at(0).toObject().value("value").toArray().at(1).toString().toDouble();
}

QStringList metricNamesIn(const QString& text)
{
    // The underscore after the prefix is required, so file names like morvelandike-alerts are not
    // taken for series. A match ends at the first character outside a-z and underscore, such as
    // the brace before labels.
    static const QRegularExpression name("morvelandike_[a-z_]+");
    QSet<QString> names;
    for (auto match = name.globalMatch(text); match.hasNext();)
        names.insert(match.next().captured());
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    return sorted;
}

// Every family the exporter can write: with a frame, a rule and a source classifier.
QSet<QString> exportedFamilies()
{
    // The rule text must parse, since the result is dereferenced unchecked. Its meaning is of no
    // matter; it is there so that the families that depend on a rule are written.
    BoardMetrics metrics(kThreshold, {*readRule("kind carrier").rule});
    Sweep sweep;
    sweep.timeMs = 1000;
    sweep.setLevel(1, 5);
    metrics.addFrame(sweep, false);
    metrics.setActiveSources({});
    QSet<QString> families;
    for (const QByteArray& line : metrics.scrape(1000).split('\n')) {
        // Split at blanks, "# TYPE name gauge" has the name at index 2. Samples are skipped, so
        // labels never get into the set.
        if (line.startsWith("# TYPE "))
            families.insert(QString::fromLatin1(line.split(' ').at(2)));
    }
    return families;
}

} // namespace

// The exporter against a real Prometheus server, and the monitoring files shipped for it
// checked by Prometheus's own tool.
class PrometheusTest : public QObject {
    Q_OBJECT

private slots:
    void prometheusScrapesTheBusyWifi6Scene();
    void shippedFilesPassPromtool_data();
    void shippedFilesPassPromtool();
    void shippedFilesNameOnlyExportedSeries_data();
    void shippedFilesNameOnlyExportedSeries();
};

void PrometheusTest::prometheusScrapesTheBusyWifi6Scene()
{
    // Declared first and so destroyed last: the server keeps its data in this directory and must
    // have stopped before it is removed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The board starts paused, so no frame is sent before the exporter and the server are both at
    // work. The fixed number of frames gives the counter a known final value.
    SimulatedBoard board(dir.path(), {"--scene", "wifi6-busy", "--rate", "max", "--paused",
                                      "--frames", QString::number(kSceneFrames)});
    QVERIFY(board.waitReady());
    ExporterProcess serve(cliExecutable(), {board.line()});
    const QUrl exporter = serve.url();
    QVERIFY2(!exporter.isEmpty(), "the exporter did not say where it listens");

    const quint16 port = freePort();
    QFile config(dir.filePath("prometheus.yml"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // Scraping every second keeps the waits below short; the target is the address the exporter
    // itself announced.
    config.write(QStringLiteral("global:\n"
                                "  scrape_interval: 1s\n"
                                "  evaluation_interval: 1s\n"
                                "scrape_configs:\n"
                                "  - job_name: morvelandike\n"
                                "    static_configs:\n"
                                "      - targets: ['%1:%2']\n")
                     .arg(exporter.host())
                     .arg(exporter.port())
                     .toUtf8());
    config.close();
    Program prometheus("prometheus", {"--config.file=" + config.fileName(),
                                      "--storage.tsdb.path=" + dir.filePath("data"),
                                      QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(port),
                                      "--log.level=error"});
    QVERIFY2(prometheus.process().waitForStarted(),
             "prometheus is missing: scripts/install-packages test");
    const QUrl ready(QStringLiteral("http://127.0.0.1:%1/-/ready").arg(port));
    QTRY_COMPARE_WITH_TIMEOUT(httpGet(ready, 2000).status, 200, kWaitMs);
    // "up" becomes 1 after a successful scrape, which proves the path from server to exporter
    // before any frame is sent.
    QTRY_COMPARE_WITH_TIMEOUT(queryValue(port, "up{job=\"morvelandike\"}"),
                              std::optional<double>(1), kWaitMs);

    QVERIFY(board.command("resume"));

    // Once the counter shows all 150 frames, nothing more will change, so the queries after it
    // need no retry.
    QTRY_COMPARE_WITH_TIMEOUT(queryValue(port, "morvelandike_frames_total"),
                              std::optional<double>(kSceneFrames), kWaitMs);
    const auto share = queryValue(port, "morvelandike_band_occupancy_ratio{band=\"wifi-6\"}");
    QVERIFY(share);
    const double expected = sceneWifi6Share();
    // The value has travelled as text, hence a tolerance. It hides no miscounted frame: a single
    // one would shift the share by 1/150, about 0.0067.
    QVERIFY2(qAbs(*share - expected) < 1e-9,
             qPrintable(QStringLiteral("%1 against %2").arg(*share).arg(expected)));
    // A missing series would give nullopt, which differs from 0, so the exporter must write this
    // counter even when no frame was damaged.
    QCOMPARE(queryValue(port, "morvelandike_frames_damaged_total"), std::optional<double>(0));
    QCOMPARE(queryValue(port, "morvelandike_threshold_level"), std::optional<double>(kThreshold));
}

void PrometheusTest::shippedFilesPassPromtool_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("alert rules") << QStringList{"check", "rules",
                                                monitoringFile("morvelandike-alerts.yml")};
    // Here promtool evaluates the rules on the sample series of the test file, where the row above
    // only checks that they are well formed.
    QTest::newRow("alert rules against their tests")
        << QStringList{"test", "rules", monitoringFile("morvelandike-alerts.test.yml")};
    QTest::newRow("one board") << QStringList{"check", "config",
                                              monitoringFile("prometheus-one-board.yml")};
    QTest::newRow("a fleet") << QStringList{"check", "config",
                                            monitoringFile("prometheus-fleet.yml")};
}

void PrometheusTest::shippedFilesPassPromtool()
{
    QFETCH(QStringList, arguments);
    QProcess promtool;
    // With both channels merged, the text shown on failure has promtool's errors as well as its
    // normal output.
    promtool.setProcessChannelMode(QProcess::MergedChannels);

    promtool.start("promtool", arguments);

    QVERIFY2(promtool.waitForStarted(), "promtool is missing: scripts/install-packages test");
    QVERIFY(promtool.waitForFinished(kWaitMs));
    QVERIFY2(promtool.exitCode() == 0, promtool.readAll().constData());
}

void PrometheusTest::shippedFilesNameOnlyExportedSeries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("least"); // series named at least

    // The minimum keeps the test from passing on nothing: without it, a file in which no name was
    // found would go through the loop unchecked.
    QTest::newRow("alert rules") << monitoringFile("morvelandike-alerts.yml") << 4;
    QTest::newRow("alert rules' tests") << monitoringFile("morvelandike-alerts.test.yml") << 4;
    QTest::newRow("Grafana dashboard") << monitoringFile("grafana-dashboard.json") << 8;
}

void PrometheusTest::shippedFilesNameOnlyExportedSeries()
{
    QFETCH(QString, file);
    QFETCH(int, least);
    QFile content(file);
    QVERIFY(content.open(QIODevice::ReadOnly));
    const QByteArray text = content.readAll();
    if (file.endsWith(".json")) {
        QJsonParseError error;
        QJsonDocument::fromJson(text, &error);
        // Comparing the texts rather than the codes makes a failure print what is wrong with the
        // JSON; a default QJsonParseError stands for no error.
        QCOMPARE(error.errorString(), QJsonParseError().errorString());
    }

    const QStringList names = metricNamesIn(QString::fromUtf8(text));

    QVERIFY(names.size() >= least);
    const QSet<QString> exported = exportedFamilies();
    // The name must equal a family name in full, so one with an added suffix fails and is printed.
    for (const QString& name : names)
        QVERIFY2(exported.contains(name), qPrintable(name));
}

QTEST_GUILESS_MAIN(PrometheusTest)
#include "tst_prometheus.moc"
