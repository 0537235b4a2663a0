/*
 * Checks the simulated board's output at three depths: the text of whole frames, the two
 * characters of a single level, and the statistics of the scene the levels come from. Frame tests
 * pull bytes from a FrameGenerator and take them apart again with parse(), so the expected format
 * is written down independently of the generator. Scene tests skip the text and count or average
 * the integer levels of many sweeps. Generators and scenes start from fixed seeds, and the scene
 * tests compare against wide margins rather than exact levels.
 */
#include "FrameFormat.h"
#include "FrameGenerator.h"
#include "Scene.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

// Makes LineEnd known to the meta-type system, through which a test data column stores its values.
Q_DECLARE_METATYPE(LineEnd)

// The frames the simulated board sends, and the scene behind them.
class TestBoardFrames : public QObject {
    Q_OBJECT

private:
    // Frames as the program's frame reader sees them: tag, header numbers, fields.
    struct ParsedFrame {
        // The -1 defaults are what parse() hands back for a malformed frame. No data row expects
        // them, so such a frame fails at the first comparison.
        int first = -1;
        int count = -1;
        QList<QByteArray> fields;
        QByteArray lineEnd;
    };

    static ParsedFrame parse(const QByteArray& frame)
    {
        // A field is a semicolon and any two characters, line ends included, so a field that isn't
        // a number still parses and is then caught by the digit check in the test.
        static const QRegularExpression pattern(
            QStringLiteral("^nbr:(\\d+)-(\\d+)((?:;..)*)(\\r?\\n)$"),
            QRegularExpression::DotMatchesEverythingOption);
        // Latin-1 maps each byte to one character, so bytes above 0x7F survive the trip through
        // QString.
        const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(frame));
        if (!match.hasMatch())
            return {};
        ParsedFrame parsed{
            match.captured(1).toInt(), match.captured(2).toInt(), {}, match.captured(4).toLatin1()};
        const QByteArray fields = match.captured(3).toLatin1();
        // Steps over one separator and two characters at a time: ";05;06" gives "05" at 0 and "06"
        // at 3.
        for (qsizetype at = 0; at < fields.size(); at += 3)
            parsed.fields.append(fields.mid(at + 1, 2));
        return parsed;
    }

    // Mean level of one channel over many sweeps of the default range.
    static QList<double> meanLevels(quint32 seed, int sweeps)
    {
        Scene scene(seed);
        // One entry more than there are channels, so the channel number is the index; entry 0
        // stays zero.
        QList<double> sums(81, 0.0);
        for (int i = 0; i < sweeps; ++i) {
            const QList<int> levels = scene.sweep(1, 80);
            for (int channel = 1; channel <= 80; ++channel)
                sums[channel] += levels[channel - 1];
        }
        for (double& sum : sums)
            sum /= sweeps;
        return sums;
    }

private slots:
    void generatedFramesHaveTheBoardsFormat_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<LineEnd>("lineEnd");
        QTest::newRow("default range, CR LF") << 1 << 80 << LineEnd::CrLf;
        QTest::newRow("default range, LF") << 1 << 80 << LineEnd::Lf;
        QTest::newRow("from channel 10, 5 channels") << 10 << 5 << LineEnd::CrLf;
        QTest::newRow("past the band") << 200 << 55 << LineEnd::CrLf;
        // With a count of 0 the frame is just the header and line end, and the field group matches
        // nothing.
        QTest::newRow("no channel") << 1 << 0 << LineEnd::CrLf;
    }

    void generatedFramesHaveTheBoardsFormat()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(LineEnd, lineEnd);
        FrameGenerator generator(7, lineEnd);
        generator.setScanRange(first, count);
        for (int i = 0; i < 50; ++i) {
            const QByteArray frame = generator.next();
            const ParsedFrame parsed = parse(frame);
            QCOMPARE(parsed.first, first);
            QCOMPARE(parsed.count, count);
            QCOMPARE(parsed.fields.size(), count); // one field per counted channel
            QCOMPARE(parsed.lineEnd, lineEndBytes(lineEnd));
            for (const QByteArray& field : parsed.fields) {
                // The digit check has to come before toInt(), which returns 0 for text that isn't
                // a number and would pass the range check. The uchar cast keeps bytes above 0x7F
                // from reaching isdigit as negative values.
                QVERIFY2(field.size() == 2 && std::isdigit(uchar(field[0])) &&
                             std::isdigit(uchar(field[1])),
                         field.constData());
                QVERIFY(field.toInt() >= 0 && field.toInt() <= 31);
            }
        }
    }

    void sameSeedGivesSameBytesAndAnotherSeedDoesNot()
    {
        FrameGenerator first(2401, LineEnd::CrLf);
        FrameGenerator again(2401, LineEnd::CrLf);
        FrameGenerator other(2402, LineEnd::CrLf);
        QByteArray firstBytes, againBytes, otherBytes;
        for (int i = 0; i < 200; ++i) {
            firstBytes += first.next();
            againBytes += again.next();
            otherBytes += other.next();
        }
        QCOMPARE(againBytes, firstBytes);
        QVERIFY(otherBytes != firstBytes);
    }

    void levelFieldsAreTwoCharacters_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("zero") << 0 << QByteArray("00");
        QTest::newRow("one digit") << 7 << QByteArray("07");
        QTest::newRow("top of the scale") << 31 << QByteArray("31");
        QTest::newRow("negative") << -3 << QByteArray("-3");
        QTest::newRow("too high is clamped") << 250 << QByteArray("99");
        // -40 needs three characters, so the lowest value that fits in two, -9, stands in for it;
        // 99 does the same at the top.
        QTest::newRow("too low is clamped") << -40 << QByteArray("-9");
    }

    void levelFieldsAreTwoCharacters()
    {
        QFETCH(int, level);
        QFETCH(QByteArray, field);
        QCOMPARE(levelField(level), field);
    }

    void frameOfGivenLevelsCountsThemFromTheCurrentFirstChannel()
    {
        FrameGenerator generator(1, LineEnd::CrLf);
        generator.setScanRange(5, 80);
        // The 5 comes from the scan range, but the count is the length of the list, 3, and not the
        // 80 set above.
        QCOMPARE(generator.frameOf({0, 7, 31}), QByteArray("nbr:5-3;00;07;31\r\n"));
    }

    void sceneShowsTheWifiBandsAboveTheQuietEnd()
    {
        // The centres below are 2.412, 2.437 and 2.462 GHz in the same numbering, the middles of
        // Wi-Fi channels 1, 6 and 11.
        const QList<double> mean = meanLevels(11, 2000);
        // Channel 78 (2.478 GHz) hears only the far shoulder of Wi-Fi 11 and the noise floor.
        for (int centre : {12, 37, 62})
            QVERIFY2(mean[centre] > mean[78] + 3, qPrintable(QString::number(mean[centre])));
        // The busiest network, on channel 1, shows more than the quietest, on channel 11.
        QVERIFY(mean[12] > mean[62]);
    }

    void sceneNoiseFloorStaysLowWhereNothingTransmits()
    {
        Scene scene(3);
        int low = 0;
        int sweeps = 2000;
        for (int i = 0; i < sweeps; ++i)
            low += scene.sweep(80, 1).first() <= 4 ? 1 : 0;
        QVERIFY2(low > sweeps * 8 / 10, qPrintable(QString::number(low)));
    }

    void sceneHasOccasionalStrongWideInterference()
    {
        // Between the Wi-Fi 6 and 11 main lobes only the oven reaches level 20 on several
        // channels at once; Wi-Fi shoulders and hopping spikes stay below.
        Scene scene(5);
        int sweepsWithOven = 0;
        const int sweeps = 5000;
        for (int i = 0; i < sweeps; ++i) {
            const QList<int> levels = scene.sweep(48, 23); // channels 48 to 70
            // Counts levels anywhere in the range, so the three strong channels need not be
            // neighbours.
            if (std::count_if(levels.begin(), levels.end(),
                              [](int level) { return level >= 20; }) >= 3)
                ++sweepsWithOven;
        }
        QVERIFY(sweepsWithOven > 0);
        QVERIFY2(sweepsWithOven < sweeps * 3 / 10, qPrintable(QString::number(sweepsWithOven)));
    }

    void sceneHasSingleChannelSpikes()
    {
        // A spike: one channel well above both neighbours, where Wi-Fi plateaus are wide.
        Scene scene(9);
        int spikes = 0;
        for (int i = 0; i < 500; ++i) {
            const QList<int> levels = scene.sweep(1, 80);
            // Indexes 75 to 78 are channels 76 to 79, which leaves a neighbour on both sides
            // within the 80 levels. Levels 3, 9, 4 count as a spike: 9 is at least 8 and more than
            // 4 above both.
            for (int at = 75; at < 79; ++at) {
                if (levels[at] >= 8 && levels[at] > levels[at - 1] + 4 &&
                    levels[at] > levels[at + 1] + 4)
                    ++spikes;
            }
        }
        QVERIFY(spikes > 0);
    }
};

QTEST_GUILESS_MAIN(TestBoardFrames)
#include "tst_board_frames.moc"
