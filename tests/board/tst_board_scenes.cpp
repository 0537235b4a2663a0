/*
 * Drives Scene, FrameGenerator and parseBoardOptions directly and checks what they give back. A
 * slot with a _data partner runs once per table row and takes that row's values with QFETCH.
 * loudness() reduces the sweeps of one seeded scene to counts that the band tests hold against
 * limits, while frames() joins the generator's chunks for the tests that compare bytes. Both
 * helpers build a fresh object from the seed on each call, so that their results depend on the
 * arguments alone and can be repeated.
 */
#include "BoardOptions.h"
#include "FrameGenerator.h"
#include "Scene.h"
#include "SceneKind.h"

#include <QCryptographicHash>
#include <QtTest>

#include <algorithm>
#include <set>

// Test tables keep their cells by metatype, so a SceneKind column needs the type to be known to
// that system.
Q_DECLARE_METATYPE(SceneKind)

namespace {

// The level from which the analysis window and the companion take a channel as on air.
inline constexpr int kLoud = 17;
// The limits below scale with this number: a share of 0.7 means at least 210 loud sweeps, and a
// tenth means 30.
inline constexpr int kSweeps = 300;
// Several seeds, so that every strength a scene's seed can pick is met.
inline constexpr quint32 kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};

// Both ends are included: channels(27, 47) gives 21 entries. A last below first gives an empty
// list.
QList<int> channels(int first, int last)
{
    QList<int> list;
    for (int channel = first; channel <= last; ++channel)
        list.append(channel);
    return list;
}

// How often each channel was loud over the sweeps of one seeded scene, and how many channels
// were loud in one sweep at the fewest and at the most.
struct Loudness {
    // One entry more than there are channels, so that the channel number is the index. Entry 0 is
    // never raised and stays 0, which keeps it out of the counts and maxima taken over the whole
    // list.
    QList<int> sweepsLoud = QList<int>(81, 0); // by channel, 1 to 80
    // The two extremes start at the opposite ends of their range, so the first sweep replaces
    // them. With no sweeps at all they would stay at 80 and 0.
    int fewestInASweep = 80;
    int mostInASweep = 0;
};

// Takes all its sweeps from one Scene, so the counts follow a scene as it goes on rather than its
// first sweep repeated.
Loudness loudness(SceneKind kind, quint32 seed, int sweeps = kSweeps)
{
    Scene scene(seed, kind);
    Loudness result;
    for (int i = 0; i < sweeps; ++i) {
        const QList<int> levels = scene.sweep(1, 80);
        int loud = 0;
        for (int channel = 1; channel <= 80; ++channel) {
            // The levels count from 0 and the channels from 1: channel 60 is levels[59]. A level
            // of exactly 17 is loud.
            if (levels[channel - 1] >= kLoud) {
                ++result.sweepsLoud[channel];
                ++loud;
            }
        }
        result.fewestInASweep = std::min(result.fewestInASweep, loud);
        result.mostInASweep = std::max(result.mostInASweep, loud);
    }
    return result;
}

QByteArray frames(quint32 seed, SceneKind kind, int count)
{
    FrameGenerator generator(seed, LineEnd::CrLf, {}, kind);
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += generator.next();
    return bytes;
}

OptionsParse parse(const QStringList& options)
{
    // The list starts with the program name, as argv does, and always has a link, so that the
    // table rows hold only the options they are about.
    return parseBoardOptions(QStringList{QStringLiteral("morvelandike-board"), "--link", "l"} +
                             options);
}

} // namespace

// The scenes tests rely on: what each puts on the band, sweep after sweep, seed after seed.
class TestBoardScenes : public QObject {
    Q_OBJECT

private slots:
    void scenesHoldWhatTheyPromise_data()
    {
        QTest::addColumn<SceneKind>("kind");
        QTest::addColumn<QList<int>>("steadyChannels"); // loud in at least steadyShare of sweeps
        QTest::addColumn<double>("steadyShare");
        QTest::addColumn<QList<int>>("quietChannels"); // never loud
        // These two bound every single sweep, while the lists above speak of channels over the
        // whole run.
        QTest::addColumn<int>("fewestLoud");           // channels loud in one sweep
        QTest::addColumn<int>("mostLoud");
        // Channels 23 to 26 and 48 to 51 are in neither list: at the edges of the block either
        // outcome passes. The bounds 0 and 80 leave the count per sweep open.
        QTest::newRow("wifi6-busy: Wi-Fi 6 on air, Wi-Fi 1 and 11 quiet")
            << SceneKind::Wifi6Busy << channels(27, 47) << 0.7 << channels(1, 22) + channels(52, 80)
            << 0 << 80;
        // A share of 1.0 asks for 300 sweeps out of 300. With both bounds at 2 and the other 78
        // channels quiet, each sweep must hold exactly this pair.
        QTest::newRow("carrier: channels 60 and 61 in every sweep, nothing else")
            << SceneKind::Carrier << QList<int>{60, 61} << 1.0 << channels(1, 59) + channels(62, 80)
            << 2 << 2;
        // The spikes move, so no channel can be named as steady or quiet. Only the count per sweep
        // is held, from 1 to 4, and the share goes unused.
        QTest::newRow("hopper: a few loud channels in every sweep")
            << SceneKind::Hopper << QList<int>{} << 1.0 << QList<int>{} << 1 << 4;
        QTest::newRow("quiet: nothing loud")
            << SceneKind::Quiet << QList<int>{} << 1.0 << channels(1, 80) << 0 << 0;
    }

    void scenesHoldWhatTheyPromise()
    {
        QFETCH(SceneKind, kind);
        QFETCH(QList<int>, steadyChannels);
        QFETCH(double, steadyShare);
        QFETCH(QList<int>, quietChannels);
        QFETCH(int, fewestLoud);
        QFETCH(int, mostLoud);
        for (quint32 seed : kSeeds) {
            const Loudness seen = loudness(kind, seed);
            for (int channel : steadyChannels)
                QVERIFY2(seen.sweepsLoud[channel] >= steadyShare * kSweeps,
                         qPrintable(QStringLiteral("seed %1, channel %2 loud in %3 sweeps")
                                        .arg(seed)
                                        .arg(channel)
                                        .arg(seen.sweepsLoud[channel])));
            for (int channel : quietChannels)
                QVERIFY2(seen.sweepsLoud[channel] == 0,
                         qPrintable(QStringLiteral("seed %1, channel %2 loud in %3 sweeps")
                                        .arg(seed)
                                        .arg(channel)
                                        .arg(seen.sweepsLoud[channel])));
            // The smallest and largest counts stand for all sweeps: if they keep to the bounds, so
            // does each sweep between them.
            QVERIFY2(seen.fewestInASweep >= fewestLoud, qPrintable(QString::number(seed)));
            QVERIFY2(seen.mostInASweep <= mostLoud, qPrintable(QString::number(seed)));
        }
    }

    void hopperSpikesLandAllOverTheBand()
    {
        // Spread: most channels are hit now and then, none of them often.
        const Loudness seen = loudness(SceneKind::Hopper, 17);
        const int channelsHit = int(std::count_if(seen.sweepsLoud.begin(), seen.sweepsLoud.end(),
                                                  [](int sweeps) { return sweeps > 0; }));
        QVERIFY2(channelsHit >= 60, qPrintable(QString::number(channelsHit)));
        const int mostOftenHit = *std::max_element(seen.sweepsLoud.begin(), seen.sweepsLoud.end());
        // The limit is 30 sweeps, itself excluded. Even four loud channels in each sweep, spread
        // evenly over 80, would come to 15 sweeps a channel.
        QVERIFY2(mostOftenHit < kSweeps / 10, qPrintable(QString::number(mostOftenHit)));
    }

    void sameSeedGivesSameBytesAndAnotherSeedDoesNot_data()
    {
        QTest::addColumn<SceneKind>("kind");
        // The rows come from the list of names, so a scene added there is tested without a change
        // here. Each listed name must lead back to a kind, since the result is dereferenced.
        for (const QString& name : sceneKindNames())
            QTest::newRow(qPrintable(name)) << *sceneKindFromName(name);
    }

    void sameSeedGivesSameBytesAndAnotherSeedDoesNot()
    {
        QFETCH(SceneKind, kind);
        const QByteArray first = frames(2401, kind, 100);
        // A second generator starts again from the seed, so any state shared between generators or
        // drawn from outside the seed would show up as a difference here.
        QCOMPARE(frames(2401, kind, 100), first);
        QVERIFY(frames(2402, kind, 100) != first);
    }

    void defaultSceneKeepsItsBytes()
    {
        // Tests elsewhere were written against these very sweeps: the default scene and the
        // kind-less constructor must go on giving them.
        const QByteArray bytes = frames(2401, SceneKind::Default, 3000);
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(),
                 QByteArray("55febd3aca280c9e1d04a44364c97073383cf46f"));
        // The hash goes through a generator that is given its kind, so the constructor without one
        // is held against the named default here, sweep by sweep.
        Scene plain(2401);
        Scene named(2401, SceneKind::Default);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(plain.sweep(1, 80), named.sweep(1, 80));
    }

    void wrongSpeedSendsNoFrameLineAtTheFramesPace()
    {
        FrameGenerator garbled(5, LineEnd::CrLf, {}, SceneKind::WrongSpeed);
        FrameGenerator clean(5, LineEnd::CrLf);
        QByteArray bytes;
        for (int i = 0; i < 2000; ++i) {
            const QByteArray chunk = garbled.next();
            // Sizes are compared chunk by chunk, not in total, so the noise has to keep pace with
            // the frames at each step.
            QCOMPARE(chunk.size(), clean.next().size()); // as many bytes as the frames
            bytes += chunk;
        }
        // The very first line has no line end before it, so it needs this check of its own beside
        // the search for a tag after a line end.
        QVERIFY2(!bytes.startsWith(kFrameTag), bytes.left(8).toHex().constData());
        QCOMPARE(bytes.count(QByteArray("\n") + kFrameTag), 0);
        // Every other byte value turns up, line ends among them: noise, not a fixed filler.
        const std::set<char> values(bytes.begin(), bytes.end());
        // One of the 256 byte values must be missing after 2000 chunks. The test does not say
        // which, only that it is not the line end.
        QCOMPARE(values.size(), size_t(255));
        QVERIFY(values.count('\n') == 1);
    }

    void sceneOptionNamesAScene_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<SceneKind>("kind");
        QTest::newRow("none given") << QStringList{} << SceneKind::Default;
        QTest::newRow("default") << QStringList{"--scene", "default"} << SceneKind::Default;
        QTest::newRow("wifi6-busy") << QStringList{"--scene", "wifi6-busy"} << SceneKind::Wifi6Busy;
        QTest::newRow("carrier") << QStringList{"--scene", "carrier"} << SceneKind::Carrier;
        QTest::newRow("hopper") << QStringList{"--scene", "hopper"} << SceneKind::Hopper;
        QTest::newRow("quiet") << QStringList{"--scene", "quiet"} << SceneKind::Quiet;
        QTest::newRow("wrong-speed, with a seed")
            << QStringList{"--scene", "wrong-speed", "--seed", "3"} << SceneKind::WrongSpeed;
    }

    void sceneOptionNamesAScene()
    {
        QFETCH(QStringList, arguments);
        QFETCH(SceneKind, kind);
        const OptionsParse parsed = parse(arguments);
        // This check has to come first: on failure it leaves the slot before the options are
        // dereferenced, and shows the parser's error.
        QVERIFY2(parsed.options, qPrintable(parsed.error));
        QCOMPARE(parsed.options->scene, kind);
    }

    void wrongSceneOptionsSayWhy_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentioned");
        // The text looked for is a valid name that the arguments do not contain, so repeating the
        // wrong word back is not enough for the message to pass.
        QTest::newRow("unknown scene") << QStringList{"--scene", "busy"} << "wifi6-busy";
        // The search respects case: a message that only repeated "Quiet" would fail, so the proper
        // spelling must be in it.
        QTest::newRow("capitals") << QStringList{"--scene", "Quiet"} << "quiet";
        QTest::newRow("with a replay")
            << QStringList{"--replay", "log.txt", "--scene", "quiet"} << "--replay";
        QTest::newRow("damage at the wrong speed")
            << QStringList{"--scene", "wrong-speed", "--damage", "letters"} << "--damage";
    }

    void wrongSceneOptionsSayWhy()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentioned);
        const OptionsParse parsed = parse(arguments);
        QVERIFY(!parsed.options);
        QVERIFY2(parsed.error.contains(mentioned), qPrintable(parsed.error));
    }

    void helpListsEveryScene()
    {
        const OptionsParse parsed =
            parseBoardOptions({QStringLiteral("morvelandike-board"), QStringLiteral("--help")});
        QVERIFY(parsed.help.contains(QLatin1String("--scene")));
        // A name must open its own line, indented by two spaces, and be followed by a space, so it
        // cannot be found merely as the start of a longer name.
        for (const QString& name : sceneKindNames())
            QVERIFY2(parsed.help.contains(QStringLiteral("\n  %1 ").arg(name)), qPrintable(name));
    }
};

// Runs without a GUI application, so no display is needed. The moc file is included after it
// because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestBoardScenes)
#include "tst_board_scenes.moc"
