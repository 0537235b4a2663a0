/*
 * Checks the exporter at two levels. The first tests call BoardMetrics, PrometheusText and
 * readListenAddress directly, with sweeps and times they make up, so that rates and windows come
 * out as exact numbers without waiting. The later ones start the real program against a simulated
 * board or a pseudo-terminal and judge it by its HTTP answers, its recording, its standard error
 * and its exit status. Frames go in through addFrame() and come out as text from scrape(), which
 * also starts a new period for the highest levels, so the order of the calls matters in these
 * tests.
 */
#include "../e2e/SimulatedBoard.h"
#include "BoardMetrics.h"
#include "CliRun.h"
#include "ExporterProcess.h"
#include "HttpFetch.h"
#include "ListenAddress.h"
#include "PrometheusText.h"
#include "PtyBoard.h"
#include "RuleSyntax.h"
#include "WatchFixtures.h"

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Limit in milliseconds for one wait on another process. The QTRY macros poll and go on as soon as
// their condition holds.
inline constexpr int kWaitMs = 20000;
// Times given to BoardMetrics are this plus an offset, so its windows are measured on the test's
// own clock and not the machine's. It is const and not constexpr because QDateTime works it out at
// run time.
const qint64 kStartMs = QDateTime(QDate(2026, 3, 1), QTime(12, 0)).toMSecsSinceEpoch();

// Channels raised in one sweep.
struct Raise {
    // Both ends are included: 40 to 41 raises two channels.
    int firstChannel;
    int lastChannel;
    int level;
};

// One sweep at the given time with the given channels raised. The others keep the fixtures' quiet
// level, which the tests below expect to be 2, and so does the whole sweep when the list is empty.
Sweep sweepAt(qint64 ms, const QList<Raise>& raised = {})
{
    QList<Burst> bursts;
    for (const Raise& raise : raised)
        bursts.append({0, 1, raise.firstChannel, raise.lastChannel, raise.level});
    return sweepsWith(ms, 1, 1, bursts).first();
}

// Each text must be a valid rule, because the result of readRule is dereferenced without a check.
// The order is kept: an alert event refers to its rule by its index in this list.
QList<AlertRule> rulesOf(const QStringList& texts)
{
    QList<AlertRule> rules;
    for (const QString& text : texts)
        rules << *readRule(text).rule;
    return rules;
}

// The lines of an exposition that are samples of this family.
QByteArrayList samplesOf(const QByteArray& exposition, const QByteArray& name)
{
    QByteArrayList samples;
    for (const QByteArray& line : exposition.split('\n')) {
        // The name must be followed by a space or a brace. A plain prefix test would count
        // morvelandike_channel_level_max among the samples of morvelandike_channel_level. Comment
        // lines start with # and drop out as well.
        if (line.startsWith(name + ' ') || line.startsWith(name + '{'))
            samples << line;
    }
    return samples;
}

} // namespace

// The exporter: the series it writes from what the board sent, its HTTP answers, and the
// exposition as Prometheus's own checker reads it.
class CliServeTest : public QObject {
    Q_OBJECT

private slots:
    // Run by Qt Test before each test function and data row.
    void init();

    void beforeAnyFrameOnlyCountsAndTheThreshold();
    void levelsOfTheLastFrameAndHighestSinceTheScrapeBefore();
    void occupancyOverTheLastMinute();
    void damagedFramesAndTheLink();
    void alertsCountedByRule();
    void sourcesByKindOnceAClassifierGivesThem();
    void textFormat_data();
    void textFormat();
    void listenAddresses_data();
    void listenAddresses();

    void answersScrapersAndBrowsers();
    void followsTheBoardAndRecordsItsFrames();
    void refusals_data();
    void refusals();

private:
    QString path(const char* name) const { return m_dir->filePath(QLatin1String(name)); }

    // Replaced by init() for each row, which deletes the folder before it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void CliServeTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void CliServeTest::beforeAnyFrameOnlyCountsAndTheThreshold()
{
    // Threshold 20 and no alert rules, which is why morvelandike_alerts_total has no sample to
    // show below.
    BoardMetrics metrics(20, {});

    const QByteArray text = metrics.scrape(kStartMs);

    QCOMPARE(sampleValue(text, "morvelandike_frames_total"), "0");
    QCOMPARE(sampleValue(text, "morvelandike_frames_damaged_total"), "0");
    QCOMPARE(sampleValue(text, "morvelandike_link_up"), "0");
    QCOMPARE(sampleValue(text, "morvelandike_threshold_level"), "20");
    // These families have nothing to report yet and must be absent: a 0 would read as a measured
    // level or an idle band. The loop names the family that breaks this.
    for (const char* empty :
         {"morvelandike_last_frame_timestamp_seconds", "morvelandike_channel_level",
          "morvelandike_channel_level_max", "morvelandike_band_occupancy_ratio",
          "morvelandike_alerts_total", "morvelandike_sources"})
        QVERIFY2(samplesOf(text, empty).isEmpty(), empty);
    // The type lines are written even for a family without samples, as the next check shows for
    // the highest levels.
    QVERIFY(text.contains("# TYPE morvelandike_frames_total counter\n"));
    QVERIFY(text.contains("# TYPE morvelandike_channel_level_max gauge\n"));
}

void CliServeTest::levelsOfTheLastFrameAndHighestSinceTheScrapeBefore()
{
    BoardMetrics metrics(17, {});
    // Two overlapping bursts, 65 ms apart. Channel 40 has 28 and then 2, channel 41 has 28 and
    // then 20, channel 42 has 2 and then 20, so the last level and the highest one differ on 40
    // and 41.
    metrics.addFrame(sweepAt(kStartMs, {{40, 41, 28}}), false);
    metrics.addFrame(sweepAt(kStartMs + 65, {{41, 42, 20}}), false);

    // A scrape has an effect: it reports the highest levels since the one before and starts
    // collecting afresh. The frame on channel 10 must therefore come between the first two
    // scrapes, and nothing between the last two.
    const QByteArray first = metrics.scrape(kStartMs + 100);
    metrics.addFrame(sweepAt(kStartMs + 130, {{10, 10, 9}}), false);
    const QByteArray second = metrics.scrape(kStartMs + 200);
    const QByteArray third = metrics.scrape(kStartMs + 300);

    QCOMPARE(samplesOf(first, "morvelandike_channel_level").size(), 80);
    // The last frame alone counts here: the burst at 28 was in the frame before it.
    QCOMPARE(sampleValue(first, "morvelandike_channel_level{channel=\"40\"}"), "2");
    QCOMPARE(sampleValue(first, "morvelandike_channel_level{channel=\"41\"}"), "20");
    QCOMPARE(sampleValue(first, "morvelandike_channel_level_max{channel=\"40\"}"), "28");
    // The higher of 28 and 20 stays although the lower one came later.
    QCOMPARE(sampleValue(first, "morvelandike_channel_level_max{channel=\"41\"}"), "28");
    QCOMPARE(sampleValue(first, "morvelandike_channel_level_max{channel=\"42\"}"), "20");
    QCOMPARE(sampleValue(first, "morvelandike_last_frame_timestamp_seconds"),
             QByteArray::number(double(kStartMs + 65) / 1000, 'f', 3));
    // The burst was before the first scrape: the second one no longer shows it.
    QCOMPARE(sampleValue(second, "morvelandike_channel_level_max{channel=\"40\"}"), "2");
    QCOMPARE(sampleValue(second, "morvelandike_channel_level_max{channel=\"10\"}"), "9");
    // Counters run on from one scrape to the next: the three frames are still counted when the
    // highest levels have started again.
    QCOMPARE(sampleValue(second, "morvelandike_frames_total"), "3");
    // No frame since: no highest level to show.
    QVERIFY(samplesOf(third, "morvelandike_channel_level_max").isEmpty());
    // The last frame's levels stay on show without a new frame, unlike the highest ones.
    QCOMPARE(samplesOf(third, "morvelandike_channel_level").size(), 80);
}

void CliServeTest::occupancyOverTheLastMinute()
{
    // The threshold is the level of the wifi-11 sweeps exactly, which checks that reaching it is
    // enough to count as busy.
    BoardMetrics metrics(17, {});
    // Wi-Fi 6 busy in the first 30 s, 1 sweep of 4; wifi-11 at the threshold exactly.
    for (int i = 0; i < 120; ++i)
        metrics.addFrame(sweepAt(kStartMs + i * 250, i % 4 == 0 ? QList<Raise>{{27, 47, 25}}
                                                                : QList<Raise>{{52, 72, 17}}),
                         false);

    // 120 sweeps, 250 ms apart, the last at 29.75 s, so a scrape at 40 s has them all in its
    // minute: 30 / 120 = 0.25 for wifi-6 and 90 / 120 = 0.75 for wifi-11.
    const QByteArray inside = metrics.scrape(kStartMs + 40000);
    // The minute now begins at 14999 ms: sweep 59, at 14750 ms, is out and sweep 60, at 15000 ms,
    // is the oldest one in.
    const QByteArray later = metrics.scrape(kStartMs + 74999);
    // The minute begins at 30000 ms, after the last sweep at 29750 ms, so there is nothing to take
    // a ratio of.
    const QByteArray gone = metrics.scrape(kStartMs + 60000 + 30000);

    QCOMPARE(samplesOf(inside, "morvelandike_band_occupancy_ratio").size(), 32);
    QCOMPARE(sampleValue(inside, "morvelandike_band_occupancy_ratio{band=\"wifi-6\"}"), "0.25");
    QCOMPARE(sampleValue(inside, "morvelandike_band_occupancy_ratio{band=\"wifi-11\"}"), "0.75");
    // Sweeps were seen and none touched this band, so it is a measured 0 and not a missing sample.
    QCOMPARE(sampleValue(inside, "morvelandike_band_occupancy_ratio{band=\"wifi-1\"}"), "0");
    // Its first 15 s have left the window: 60 sweeps stay, 15 of them with Wi-Fi 6.
    QCOMPARE(sampleValue(later, "morvelandike_band_occupancy_ratio{band=\"wifi-6\"}"), "0.25");
    QCOMPARE(samplesOf(later, "morvelandike_band_occupancy_ratio").size(), 32);
    // With an empty window the samples disappear; a 0 would claim quiet bands when no frame was
    // received.
    QVERIFY(samplesOf(gone, "morvelandike_band_occupancy_ratio").isEmpty());
}

void CliServeTest::damagedFramesAndTheLink()
{
    BoardMetrics metrics(17, {});
    metrics.setLinkUp(true);
    // The second argument marks the frame as damaged. It counts in the total as well as in the
    // damaged count, hence 2 and 1 at the end.
    metrics.addFrame(sweepAt(kStartMs), true);
    metrics.addFrame(sweepAt(kStartMs + 65), false);
    QCOMPARE(sampleValue(metrics.scrape(kStartMs + 100), "morvelandike_link_up"), "1");

    // Losing the link changes the gauge alone; the two counters keep their values.
    metrics.setLinkUp(false);
    const QByteArray text = metrics.scrape(kStartMs + 200);

    QCOMPARE(sampleValue(text, "morvelandike_link_up"), "0");
    QCOMPARE(sampleValue(text, "morvelandike_frames_total"), "2");
    QCOMPARE(sampleValue(text, "morvelandike_frames_damaged_total"), "1");
}

void CliServeTest::alertsCountedByRule()
{
    const QList<AlertRule> rules = rulesOf({"kind carrier", "no-frames for 10s"});
    BoardMetrics metrics(17, rules);
    // An event carries the index of its rule and the rule's text. The list is captured by
    // reference, which is sound because it outlives the lambda.
    auto event = [&rules](int rule, AlertEvent::State state) {
        return AlertEvent{rule, rules.at(rule).text, state, kStartMs, {}};
    };
    // Start, End, Start for rule 1: the total counts the two starts and not the end, and the last
    // state leaves the alert active.
    metrics.countAlerts({event(1, AlertEvent::State::Start), event(1, AlertEvent::State::End),
                         event(1, AlertEvent::State::Start)});

    const QByteArray text = metrics.scrape(kStartMs);

    // A rule that has not fired is written as 0 from the start, so that its series exists before
    // the first alert.
    QCOMPARE(sampleValue(text, "morvelandike_alerts_total{rule=\"kind carrier\"}"), "0");
    QCOMPARE(sampleValue(text, "morvelandike_alerts_total{rule=\"no-frames for 10s\"}"), "2");
    QCOMPARE(sampleValue(text, "morvelandike_alert_active{rule=\"kind carrier\"}"), "0");
    QCOMPARE(sampleValue(text, "morvelandike_alert_active{rule=\"no-frames for 10s\"}"), "1");
}

void CliServeTest::sourcesByKindOnceAClassifierGivesThem()
{
    BoardMetrics metrics(17, {});
    metrics.setActiveSources(
        {{"microwave", 44, 58, 28}, {"wifi", 27, 47, 25}, {"wifi", 2, 22, 20}});

    const QByteArray text = metrics.scrape(kStartMs);

    // Once sources are given, a sample is written for each of the seven kinds, including those
    // with none active, such as carrier at 0. Two wifi sources at different channels add up to 2.
    QCOMPARE(samplesOf(text, "morvelandike_sources").size(), 7);
    QCOMPARE(sampleValue(text, "morvelandike_sources{kind=\"wifi\"}"), "2");
    QCOMPARE(sampleValue(text, "morvelandike_sources{kind=\"microwave\"}"), "1");
    QCOMPARE(sampleValue(text, "morvelandike_sources{kind=\"carrier\"}"), "0");
}

void CliServeTest::textFormat_data()
{
    QTest::addColumn<QString>("labelValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("plain") << "wifi-6" << 0.4 << QByteArray("m{l=\"wifi-6\"} 0.4\n");
    // The escapes stand twice, once for C++ and once for the exposition: a quote is written as
    // backslash and quote, a backslash as two, and a line end as backslash and n, so that the
    // sample stays on one line.
    QTest::newRow("quote, backslash and line end escaped")
        << "a\"b\\c\nd" << 1.0 << QByteArray("m{l=\"a\\\"b\\\\c\\nd\"} 1\n");
    // Characters outside ASCII go through as UTF-8 and are not escaped.
    QTest::newRow("UTF-8 kept") << "« début »" << 2.0 << QByteArray("m{l=\"« début »\"} 2\n");
    // Written in full: a short floating-point format would turn it into 1.23457e+11 and lose the
    // last digits.
    QTest::newRow("large count") << "x" << 123456789012.0
                                 << QByteArray("m{l=\"x\"} 123456789012\n");
    // Thirteen significant digits, the size of a time in seconds since 1970 with its milliseconds.
    QTest::newRow("time with ms") << "x" << 1797512709.123
                                  << QByteArray("m{l=\"x\"} 1797512709.123\n");
    QTest::newRow("not a number") << "x" << qQNaN() << QByteArray("m{l=\"x\"} NaN\n");
}

void CliServeTest::textFormat()
{
    QFETCH(QString, labelValue);
    QFETCH(double, value);
    QFETCH(QByteArray, line);
    PrometheusText text;

    text.sample("m", "l", labelValue, value);

    // sample() writes the one line and no type line, so the whole text can be compared.
    QCOMPARE(text.text(), line);
}

void CliServeTest::listenAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address"); // empty: refused

    QTest::newRow("IPv4 and port") << "127.0.0.1:9688"
                                   << "127.0.0.1:9688";
    QTest::newRow("every interface") << "0.0.0.0:80"
                                     << "0.0.0.0:80";
    // Without an address the exporter must not be open to the network, so the loopback is filled
    // in.
    QTest::newRow("port alone is the loopback") << "9100"
                                                << "127.0.0.1:9100";
    QTest::newRow("localhost") << "localhost:9688"
                               << "127.0.0.1:9688";
    QTest::newRow("IPv6 in brackets") << "[::1]:9688"
                                      << "[::1]:9688";
    // Port 0 asks the system to choose a free port; the refusals below use it to stay clear of
    // ports in use.
    QTest::newRow("any free port") << "127.0.0.1:0"
                                   << "127.0.0.1:0";
    // One above 65535, the highest port.
    QTest::newRow("port too high") << "127.0.0.1:65536"
                                   << "";
    QTest::newRow("no port") << "127.0.0.1"
                             << "";
    // Refused because it is ambiguous: without brackets, ::1:9688 is itself a complete IPv6
    // address.
    QTest::newRow("IPv6 without brackets") << "::1:9688"
                                           << "";
    // localhost is accepted, but other host names are not.
    QTest::newRow("a name to look up") << "board.example:9688"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
}

void CliServeTest::listenAddresses()
{
    QFETCH(QString, text);
    QFETCH(QString, address);

    const auto read = readListenAddress(text);

    // A refusal gives a null QString, which Qt treats as equal to the empty string in the table.
    // An accepted text is compared in its full form, so a port alone shows the address added to
    // it.
    QCOMPARE(read ? read->text() : QString(), address);
}

void CliServeTest::answersScrapersAndBrowsers()
{
    // Frames come at full speed, so twenty of them do not take long. The scene keeps one Wi-Fi
    // network busy for the classifier to find.
    SimulatedBoard board(m_dir->path(), {"--rate", "max", "--scene", "wifi6-busy"});
    // The board's line has to exist before the exporter is told to open it.
    QVERIFY(board.waitReady());
    ExporterProcess serve(cliExecutable(),
                          {board.line(), "--rule", "wifi-6 occupancy >= 30% for 60s"});

    const HttpAnswer home = httpGet(serve.url("/"));
    // The program runs on its own clock, so the page is fetched again and again until enough
    // frames are counted.
    QTRY_VERIFY_WITH_TIMEOUT(
        sampleValue(httpGet(serve.url("/metrics")).body, "morvelandike_frames_total").toInt() >= 20,
        kWaitMs);
    // The busy network is told for what it is.
    QTRY_VERIFY_WITH_TIMEOUT(
        sampleValue(httpGet(serve.url("/metrics")).body, "morvelandike_sources{kind=\"wifi\"}")
                .toInt() >= 1,
        kWaitMs);
    // Fetched once, after both waits, so that the checks below and promtool judge the same
    // exposition.
    const HttpAnswer metrics = httpGet(serve.url("/metrics"));
    const HttpAnswer elsewhere = httpGet(serve.url("/other"));

    QCOMPARE(home.status, 200);
    QVERIFY(home.contentType.startsWith("text/html"));
    QVERIFY(home.body.contains("<a href=\"/metrics\">"));
    QCOMPARE(metrics.status, 200);
    // Version 0.0.4 is that of Prometheus's text format; a scraper uses this header to choose its
    // parser.
    QCOMPARE(metrics.contentType, "text/plain; version=0.0.4; charset=utf-8");
    QCOMPARE(sampleValue(metrics.body, "morvelandike_link_up"), "1");
    QCOMPARE(samplesOf(metrics.body, "morvelandike_band_occupancy_ratio").size(), 32);
    QCOMPARE(elsewhere.status, 404);
    // Prometheus's own checker reads the exposition without a complaint.
    QProcess promtool;
    promtool.start("promtool", {"check", "metrics"});
    // Fails with the command that installs the tool, so that a machine without it does not pass by
    // skipping the check.
    QVERIFY2(promtool.waitForStarted(), "promtool is missing: scripts/install-packages test");
    promtool.write(metrics.body);
    // promtool reads standard input to its end; without this it would wait for more until the
    // timeout.
    promtool.closeWriteChannel();
    QVERIFY(promtool.waitForFinished(kWaitMs));
    QCOMPARE(QString::fromUtf8(promtool.readAll()), QString());
    QCOMPARE(promtool.exitCode(), 0);
}

void CliServeTest::followsTheBoardAndRecordsItsFrames()
{
    SimulatedBoard board(m_dir->path(), {"--rate", "max"});
    QVERIFY(board.waitReady());
    ExporterProcess serve(cliExecutable(), {board.line(), "--record", path("night.csv")});
    const QUrl metrics = serve.url("/metrics");
    QTRY_VERIFY_WITH_TIMEOUT(
        sampleValue(httpGet(metrics).body, "morvelandike_frames_total").toInt() >= 5, kWaitMs);

    // The steps go by what the exporter reports: the board is plugged in again only after link_up
    // has shown 0, or the loss could pass between two fetches unseen.
    QVERIFY(board.command("unplug"));
    QTRY_COMPARE_WITH_TIMEOUT(sampleValue(httpGet(metrics).body, "morvelandike_link_up"),
                              QByteArray("0"), kWaitMs);
    // Taken while the link is down. The count after the return must pass it, so the counter has to
    // run on across the break and not start again from 0.
    const int framesWhileAway =
        sampleValue(httpGet(metrics).body, "morvelandike_frames_total").toInt();
    QVERIFY(board.command("replug"));
    QTRY_COMPARE_WITH_TIMEOUT(sampleValue(httpGet(metrics).body, "morvelandike_link_up"),
                              QByteArray("1"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        sampleValue(httpGet(metrics).body, "morvelandike_frames_total").toInt() >
            framesWhileAway + 5,
        kWaitMs);
    ::kill(pid_t(serve.process().processId()), SIGTERM);
    // The recording is read after the program has ended. Exit code 0 shows that SIGTERM led to an
    // orderly stop, as the next check requires.
    QVERIFY(serve.process().waitForFinished(kWaitMs));

    QCOMPARE(serve.process().exitCode(), 0);
    const QByteArray recording = fileContent(path("night.csv"));
    QVERIFY(recording.startsWith("time;ms;2.401;"));
    QVERIFY(recording.endsWith('\n'));
    // The last wait saw at least framesWhileAway + 6 frames. With one line each after the heading,
    // a recording that stopped at the break or lost its later frames would fall short.
    QVERIFY(recording.count('\n') > framesWhileAway + 5);
    QVERIFY2(serve.err().contains(" de retour\n"), qPrintable(serve.err()));
}

void CliServeTest::refusals_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("error");

    // Ends the messages about words the command could not use. A taken port, an existing recording
    // or a missing device is no misuse, so those rows end without it.
    const QString help = " (voir morvelandike-cli serve --help)\n";
    QTest::newRow("no device") << QStringList{"serve"}
                               << "morvelandike-cli serve : périphérique manquant" + help;
    QTest::newRow("bad address")
        << QStringList{"serve", "LINE", "--listen", "127.0.0.1:99999"}
        << "morvelandike-cli serve : adresse « 127.0.0.1:99999 » invalide : [ADRESSE:]PORT, par "
           "exemple 127.0.0.1:9688 ou [::1]:9688, port de 0 à 65535" +
               help;
    // The rule has 23 characters and columns count from 1, so column 24 is the place just after
    // its end, where the missing word should stand.
    QTest::newRow("bad rule") << QStringList{"serve", "LINE", "--rule", "wifi-6 occupancy >= 30%"}
                              << "morvelandike-cli serve : règle « wifi-6 occupancy >= 30% », "
                                 "colonne 24 : il manque « for »" +
                                     help;
    QTest::newRow("port taken") << QStringList{"serve", "LINE", "--listen", "TAKEN"}
                                << "morvelandike-cli serve : impossible d'écouter sur TAKEN "
                                   "(adresse déjà prise : un autre programme écoute sur ce port)\n";
    // Listening on port 0 keeps this row from failing on a port that happens to be taken.
    QTest::newRow("recording exists")
        << QStringList{"serve", "LINE", "--record", "EXISTING", "--listen", "127.0.0.1:0"}
        << "morvelandike-cli serve : EXISTING existe déjà : choisissez un autre nom\n";
    // Opening this device must fail because nothing was made at its path; the PtyBoard stands
    // under another name.
    QTest::newRow("missing device") << QStringList{"serve", "NONE"}
                                    << "morvelandike-cli serve : NONE : périphérique introuvable\n";
}

void CliServeTest::refusals()
{
    QFETCH(QStringList, words);
    QFETCH(QString, error);
    // A device that really opens, so that the rows using LINE are refused for the reason they name
    // and not for the device.
    PtyBoard board(path("ttyBOARD"));
    QVERIFY(board.isValid());
    QTcpServer taken;
    // Listens on a free port that the system picks. The server lives until the end of the test, so
    // the port is still taken while the program runs.
    QVERIFY(taken.listen(QHostAddress::LocalHost));
    QFile existing(path("night.csv"));
    QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("kept") == 4);
    // Closed before the run, so that the four bytes are in the file when the program looks at it.
    existing.close();
    const QMap<QString, QString> names{
        {"LINE", board.linkPath()},
        {"NONE", path("ttyNONE")},
        {"TAKEN", QStringLiteral("127.0.0.1:%1").arg(taken.serverPort())},
        {"EXISTING", path("night.csv")}};
    // QMap goes through its keys in order, EXISTING, LINE, NONE, TAKEN, and visits each once, so
    // the NONE inside the path ttyNONE is not replaced a second time.
    for (auto name = names.cbegin(); name != names.cend(); ++name) {
        words.replaceInStrings(name.key(), name.value());
        error.replace(name.key(), name.value());
    }

    const CliRun run = runCli(words);

    // The full text is compared, so nothing else may appear on standard error, not even a second
    // line.
    QCOMPARE(run.err, error);
    QCOMPARE(run.status, 2);
    // Checked for each row, though one row names this file: a refused command must leave an
    // existing recording as it was.
    QCOMPARE(fileContent(path("night.csv")), "kept");
}

// Nothing is painted here, so a core application is enough and the test needs no display;
// QTcpServer and QProcess still need its event handling.
QTEST_GUILESS_MAIN(CliServeTest)
#include "tst_cli_serve.moc"
