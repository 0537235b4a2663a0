/*
 * Builds receive logs in memory and checks the sweeps, times and damage messages read back from
 * them. logOf() writes records as a stamp, a blank line, the text and closing blank lines;
 * decode() feeds such a log to a RawLogDecoder in pieces and check() compares a sweep with its
 * short written form. The decoder takes any number of feed() calls and then one finish(), and the
 * tests read damage() after that. The last test also runs LogRecordSplitter by itself to count
 * records and stray bytes.
 */
#include "LogRecordSplitter.h"
#include "RawLogDecoder.h"

#include <QtTest>

#include <algorithm>

// Sweeps read back from the raw receive log, whatever pieces its bytes come in.
class TestRawLogReading : public QObject {
    Q_OBJECT

private:
    static QByteArray stampOf(int second)
    {
        // Date and time stand together with no space between them, 18 characters in all. Counting
        // from 10 keeps the seconds at two digits, and second must stay below 50 for the time to
        // be valid.
        return "17/12/202614:05:" + QByteArray::number(10 + second);
    }

    static qint64 timeOf(int second)
    {
        // Local time, like any QDateTime built from just a date and a time.
        return QDateTime(QDate(2026, 12, 17), QTime(14, 5, 10 + second)).toMSecsSinceEpoch();
    }

    // Records as the program appends them, the i-th stamped 14:05:(10 + i).
    static QByteArray logOf(const QList<QByteArray>& texts)
    {
        // Each text is put in as it is, with no line end added, so a frame cut off in one record
        // can go on in the next.
        QByteArray log;
        for (int i = 0; i < texts.size(); ++i)
            log += stampOf(i) + "\r\n\r\n" + texts[i] + "\r\n\r\n\r\n";
        return log;
    }

    static QList<Sweep> decode(const QByteArray& log, qsizetype pieceSize)
    {
        RawLogDecoder decoder(QDate(2026, 12, 17));
        QList<Sweep> sweeps;
        // The last piece may be shorter than pieceSize, hence the std::min; pieceSize must be
        // above 0 or the loop would not end.
        for (qsizetype at = 0; at < log.size(); at += pieceSize)
            sweeps +=
                decoder.feed(QByteArrayView(log).sliced(at, std::min(pieceSize, log.size() - at)));
        // Sweeps that come out only at the end of the log are part of the result too.
        return sweeps + decoder.finish();
    }

    // "1: 1=12 2=13 5=-": the sweep took the stamp of record 1; channel 5 has no level.
    static void check(const Sweep& sweep, const QString& expected)
    {
        // The first part, such as "1:", names the record whose stamp is expected; chopping the
        // colon leaves its number.
        const QStringList parts = expected.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A failed check here returns from this helper only, so the caller still goes on to the
        // next sweep.
        QCOMPARE(sweep.timeMs, timeOf(parts.front().chopped(1).toInt()));
        for (const QString& entry : parts.mid(1)) {
            const int channel = entry.section(QLatin1Char('='), 0, 0).toInt();
            const QString level = entry.section(QLatin1Char('='), 1);
            if (level == QLatin1String("-"))
                QVERIFY2(!sweep.hasLevel(channel), qPrintable(entry));
            else
                QCOMPARE(sweep.level(channel), level.toInt());
        }
    }

private slots:
    void framesFollowTheReaderRules_data()
    {
        QTest::addColumn<QList<QByteArray>>("texts");
        QTest::addColumn<QStringList>("sweeps");
        // In "nbr:1-2" the second number is not the last channel but how many follow the first:
        // channels 1 to 3 get a level and 4 has none.
        QTest::newRow("one frame")
            << QList<QByteArray>{"nbr:1-2;12;13;14\r\n"} << QStringList{"0: 1=12 2=13 3=14 4=-"};
        // The text is joined across the records, "1" and "3" making 13, and the sweep is timed by
        // the record in which its line ended.
        QTest::newRow("a frame split across two records takes the second stamp")
            << QList<QByteArray>{"nbr:1-2;12;1", "3;14\r\n"} << QStringList{"1: 1=12 2=13 3=14"};
        // Channels 1 to 6 are announced but two levels came, so channels 3 to 6 repeat the 13; 7
        // lies outside the frame and stays without a level.
        QTest::newRow("a short frame: the last level carries on")
            << QList<QByteArray>{"nbr:1-5;12;13\r\n"} << QStringList{"0: 1=12 2=13 3=13 6=13 7=-"};
        QTest::newRow("a received 0 is 1")
            << QList<QByteArray>{"nbr:1-1;00;05\n"} << QStringList{"0: 1=1 2=5"};
        QTest::newRow("a channel never seen")
            << QList<QByteArray>{"nbr:10-1;07;08\r\n"} << QStringList{"0: 1=- 9=- 10=7 11=8 12=-"};
        // A line must begin with "nbr:" to count, so the one starting with "#" gives no sweep.
        QTest::newRow("lines that are not frames are skipped")
            << QList<QByteArray>{"PARAM OK\r\nnbr:1-1;07;07\r\n#nbr:1-1;09\r\n"}
            << QStringList{"0: 1=7"};
        // The empty record gives no sweep but has a stamp of its own, so the last frame carries
        // the time of record 2.
        QTest::newRow("two frames in one record, one in an empty tick's neighbour")
            << QList<QByteArray>{"nbr:1-1;07;07\r\nnbr:1-1;08;08\r\n", "", "nbr:1-1;09;09\r\n"}
            << QStringList{"0: 1=7", "0: 1=8", "2: 1=9"};
        QTest::newRow("a frame line that never ended is no sweep")
            << QList<QByteArray>{"nbr:1-1;07;07\r\nnbr:1-1;08"} << QStringList{"0: 1=7"};
        // The blank lines inside the text are the same bytes that close a record. What follows
        // them is a frame and not a stamp, so the record goes on and both sweeps share its time.
        QTest::newRow("a frame after blank lines is never a stamp")
            << QList<QByteArray>{"nbr:1-1;07;07\r\n\r\n\r\nnbr:1-1;08;08\r\n"}
            << QStringList{"0: 1=7", "0: 1=8"};
    }

    void framesFollowTheReaderRules()
    {
        QFETCH(QList<QByteArray>, texts);
        QFETCH(QStringList, sweeps);
        // The piece size is far larger than these logs, so each is fed in one go.
        const QList<Sweep> read = decode(logOf(texts), 1 << 20);
        // The sizes are compared first because the loop below reads as many entries as are
        // expected.
        QCOMPARE(read.size(), sweeps.size());
        for (qsizetype i = 0; i < sweeps.size(); ++i)
            check(read[i], sweeps[i]);
    }

    void stampsThatCannotBeReadTakeTheTimeBefore()
    {
        // The second stamp has an unknown form and the third lacks its date; both still open a
        // record, so no frame is lost.
        const QByteArray log = logOf({"nbr:1-1;07;07\r\n"}) +
                               "17 Dec 2026 noon\r\n\r\nnbr:1-1;08;08\r\n\r\n\r\n\r\n" +
                               "14:06:00\r\n\r\nnbr:1-1;09;09\r\n\r\n\r\n\r\n";
        const QList<Sweep> sweeps = decode(log, log.size());
        QCOMPARE(sweeps.size(), 3);
        QCOMPARE(sweeps[1].timeMs, timeOf(0));
        // A time without a date stays on the day of the stamp before.
        QCOMPARE(sweeps[2].timeMs,
                 QDateTime(QDate(2026, 12, 17), QTime(14, 6)).toMSecsSinceEpoch());
    }

    void damagedRecordsKeepTheWholeOnesAndSaySo()
    {
        const QByteArray whole = logOf({"nbr:1-1;07;07\r\n"});
        RawLogDecoder decoder(QDate(2026, 12, 17));
        // The junk is 21 characters and three line ends of two bytes, 27 in all. At the other end
        // only half of a stamp is left.
        QList<Sweep> sweeps =
            decoder.feed("tail of a lost record\r\n\r\n\r\n" + whole + stampOf(5).left(9));
        sweeps += decoder.finish();
        QCOMPARE(sweeps.size(), 1);
        QCOMPARE(sweeps[0].level(1), 7);
        QCOMPARE(decoder.damage().size(), 2); // junk at the head, a torn stamp at the end
        QVERIFY(decoder.damage()[0].startsWith(QStringLiteral("27 octets")));

        // The closing blank lines are missing, but the frame's own line has ended, so its sweep is
        // kept and the record is reported as incomplete.
        RawLogDecoder cutShort(QDate(2026, 12, 17));
        sweeps = cutShort.feed(whole + stampOf(1) + "\r\n\r\nnbr:1-1;08;08\r\n");
        sweeps += cutShort.finish();
        QCOMPARE(sweeps.size(), 2);
        QCOMPARE(sweeps[1].timeMs, timeOf(1));
        QCOMPARE(cutShort.damage(), QStringList{"le dernier enregistrement est incomplet"});
    }

    // What could not be read is counted, in French, one or many.
    void damageIsToldWithItsCount_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QStringList>("damage");
        const QByteArray whole = logOf({"nbr:1-1;07;07\r\n"});
        // Eight characters longer than the longest line, so it is unreadable although it begins
        // like a frame.
        const QByteArray overlong = "nbr:1-80" + QByteArray(FrameLineSplitter::kLongestLine, ';');
        QTest::newRow("27 bytes before the first record")
            << "tail of a lost record\r\n\r\n\r\n" + whole
            << QStringList{"27 octets ignorés avant le premier enregistrement"};
        QTest::newRow("one byte of a torn record at the end")
            << whole + stampOf(5).left(1)
            << QStringList{"1 octet d'un enregistrement tronqué ignoré à la fin"};
        QTest::newRow("a frame line longer than any frame")
            << logOf({"nbr:1-1;07;07\r\n" + overlong + "\r\nnbr:1-1;08;08\r\n"})
            << QStringList{"1 ligne illisible ignorée"};
        // The count runs over the whole log: one bad line in each of two records is told as 2 in a
        // single message.
        QTest::newRow("two of them, in two records")
            << logOf({overlong + "\r\n", "nbr:1-1;07;07\r\n" + overlong + "\r\n"})
            << QStringList{"2 lignes illisibles ignorées"};
    }

    void damageIsToldWithItsCount()
    {
        QFETCH(QByteArray, log);
        QFETCH(QStringList, damage);
        RawLogDecoder decoder(QDate(2026, 12, 17));
        QList<Sweep> sweeps = decoder.feed(log);
        sweeps += decoder.finish();
        // Damage must not cost the frames that can be read; each log holds at least one.
        QVERIFY(!sweeps.isEmpty());
        QCOMPARE(decoder.damage(), damage);
    }

    // The reading must not depend on where the reads cut the file.
    void piecesOfAnySizeReadTheSame_data()
    {
        QTest::addColumn<qsizetype>("pieceSize");
        // The blank lines that end a record are 6 bytes, so sizes around 6 cut them at different
        // places, and size 1 splits every "\r\n". The log is shorter than 1000 bytes, so the last
        // size takes it whole.
        for (const qsizetype size : {1, 2, 5, 6, 7, 13, 64, 67, 68, 69, 1000})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void piecesOfAnySizeReadTheSame()
    {
        QFETCH(qsizetype, pieceSize);
        // Frames are split across records, blank lines stand inside texts, one record is empty and
        // one holds only line ends. Junk comes before the first record and a stamp without its
        // blank line after the last.
        const QByteArray log =
            "junk\r\n\r\n\r\n" +
            logOf({"nbr:1-2;12;1", "3;14\r\nPARAM\r\n", "", "a\r\n\r\n\r\nb",
                   "nbr:5-2;07;08;09\r\n\r\n\r\n\r\nnbr:1-1;", "02;03\r\n", "\r\n\r\n\r\n\r\n",
                   "nbr:70-10;31;30;29;28;27;26;25;24;23;22;21\r\n"}) +
            stampOf(9) + "\r\n";
        // The log read in one piece is the reference; its size is checked first, so that two
        // equally wrong readings do not pass as equal.
        const QList<Sweep> whole = decode(log, log.size());
        QCOMPARE(whole.size(), 3); // the frame after the unended "b" line is lost
        QCOMPARE(decode(log, pieceSize), whole);

        LogRecordSplitter splitter;
        QList<LogPiece> pieces;
        for (qsizetype at = 0; at < log.size(); at += pieceSize)
            pieces +=
                splitter.feed(QByteArrayView(log).sliced(at, std::min(pieceSize, log.size() - at)));
        pieces += splitter.finish();
        // One stamp stands for one record. The 8 texts give 8, the empty one included, while the
        // torn stamp at the end is not counted.
        const auto records =
            std::count_if(pieces.cbegin(), pieces.cend(), [](const LogPiece& piece) {
                return piece.kind == LogPiece::Kind::Stamp;
            });
        QCOMPARE(int(records), 8);
        // "junk" and three line ends make 10 bytes; the torn stamp's 18 characters and one line
        // end make 20.
        QCOMPARE(splitter.damage().bytesBeforeFirstRecord, 10);
        QCOMPARE(splitter.damage().bytesAfterLastRecord, 20);
    }
};

QTEST_GUILESS_MAIN(TestRawLogReading)
#include "tst_raw_log_reading.moc"
