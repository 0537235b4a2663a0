/*
 * Follows a receive log through the three steps of a replay: parseLog() splits the bytes into
 * records with warnings, parseLogStamp() reads a record's date and time, and replayTimesMs() turns
 * the stamps into milliseconds since the first record. The first tests build logs with record()
 * and expect the same texts back, then feed in damaged ones. The later ones check stamps in
 * several local formats and the schedule that comes from them, including gaps, repeats and
 * unreadable stamps.
 */
#include "LogRecords.h"
#include "LogStamp.h"
#include "ReplaySchedule.h"

#include <QtTest>

// Reading back the program's raw receive log, and the pace of its replay.
class TestBoardReplay : public QObject {
    Q_OBJECT

private:
    // One record as the program appends it.
    static QByteArray record(const QByteArray& stamp, const QByteArray& text)
    {
        // A text that ends in its own CR LF is followed by four line ends in a row, and the parser
        // has to give the first back to the text.
        return stamp + "\r\n\r\n" + text + "\r\n\r\n\r\n";
    }

    // The texts are the same throughout, since the expected times depend on the stamps alone.
    static QList<LogRecord> records(const QList<QByteArray>& stamps)
    {
        QList<LogRecord> result;
        for (const QByteArray& stamp : stamps)
            result.append({stamp, "x"});
        return result;
    }

private slots:
    void recordsComeBackAsWritten_data()
    {
        QTest::addColumn<QList<QByteArray>>("texts");
        const QByteArray frame = "nbr:1-3;01;02;03\r\n";
        QTest::newRow("one frame with its CR LF") << QList<QByteArray>{frame};
        // The second frame is cut in two between records, so texts must come back as they are and
        // not be joined or trimmed to whole frames.
        QTest::newRow("frames") << QList<QByteArray>{frame, frame + "nbr:1-3;04", ";05;06\r\n"};
        // An empty text leaves five line ends in a row, two after the stamp and three closing the
        // record.
        QTest::newRow("empty ticks") << QList<QByteArray>{QByteArray(), frame, QByteArray()};
        QTest::newRow("blank lines inside a text") << QList<QByteArray>{"PARAM\r\n\r\nOK", frame};
        // The text holds the very sequence that closes a record. What follows it is "b" and not a
        // stamp, so the record has to go on.
        QTest::newRow("three CR LF inside a text") << QList<QByteArray>{"a\r\n\r\n\r\nb", frame};
        QTest::newRow("only line ends") << QList<QByteArray>{"\r\n\r\n", "\r\n"};
        QTest::newRow("8-bit and NUL bytes")
            << QList<QByteArray>{QByteArray("\x00\xff\x80\x01", 4)};
    }

    void recordsComeBackAsWritten()
    {
        QFETCH(QList<QByteArray>, texts);
        QByteArray log;
        // A single digit completes the seconds, which is enough for rows of up to ten texts.
        for (int i = 0; i < texts.size(); ++i)
            log += record("17/12/202614:05:0" + QByteArray::number(i), texts[i]);
        const LogParse parsed = parseLog(log);
        QCOMPARE(parsed.warnings, QStringList());
        QCOMPARE(parsed.records.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(parsed.records[i].text, texts[i]);
            QCOMPARE(parsed.records[i].stamp, "17/12/202614:05:0" + QByteArray::number(i));
        }
    }

    void damagedLogsKeepTheWholeRecordsAndSaySo()
    {
        const QByteArray good = record("2026-12-1714:05:09", "nbr:1-1;07\r\n");
        // Junk before the first record.
        LogParse parsed = parseLog("half a record\r\n\r\n\r\n" + good);
        // The junk costs a warning but not the good record after it.
        QCOMPARE(parsed.records.size(), 1);
        QCOMPARE(parsed.warnings.size(), 1);
        // A record torn off by a crash while it was written.
        parsed = parseLog(good + "2026-12-1714:05:1");
        QCOMPARE(parsed.records.size(), 1);
        QCOMPARE(parsed.records[0].text, QByteArray("nbr:1-1;07\r\n"));
        QCOMPARE(parsed.warnings.size(), 1);
        // A text whose end never came.
        parsed = parseLog("2026-12-1714:05:09\r\n\r\nnbr:1-1;0");
        // Unlike a torn stamp, a torn text is kept as far as it got, with a warning.
        QCOMPARE(parsed.records.size(), 1);
        QCOMPARE(parsed.records[0].text, QByteArray("nbr:1-1;0"));
        QCOMPARE(parsed.warnings.size(), 1);
        // Not a log at all.
        parsed = parseLog("hello");
        QVERIFY(parsed.records.isEmpty());
        QCOMPARE(parsed.warnings.size(), 1);
        // For an empty log the test asks just for no records and leaves the warnings open.
        QVERIFY(parseLog(QByteArray()).records.isEmpty());
    }

    void stampsAreReadLeniently_data()
    {
        QTest::addColumn<QByteArray>("stamp");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::newRow("day/month/year")
            << QByteArray("17/12/202614:05:09") << QDate(2026, 12, 17) << QTime(14, 5, 9);
        QTest::newRow("ISO") << QByteArray("2026-12-1714:05:09") << QDate(2026, 12, 17)
                             << QTime(14, 5, 9);
        // Date and time touch, so the digits must be divided: "20264" is the year 2026 and the
        // hour 4.
        QTest::newRow("one-digit hour")
            << QByteArray("17/12/20264:05:09") << QDate(2026, 12, 17) << QTime(4, 5, 9);
        QTest::newRow("two-digit year")
            << QByteArray("17.12.2614:05") << QDate(2026, 12, 17) << QTime(14, 5);
        // Here "264" is the year 26 and the hour 4, so a fixed four-digit year would misread it.
        QTest::newRow("two-digit year, one-digit hour")
            << QByteArray("17/12/264:05:09") << QDate(2026, 12, 17) << QTime(4, 5, 9);
        // 17 can't be a month, which settles the order. Where both numbers could be one, as in the
        // next row, the day comes first: 1/2 is 1 February.
        QTest::newRow("month first")
            << QByteArray("12/17/2026 2:05:09 PM") << QDate(2026, 12, 17) << QTime(14, 5, 9);
        QTest::newRow("midnight AM")
            << QByteArray("1/2/2026 12:00:01 AM") << QDate(2026, 2, 1) << QTime(0, 0, 1);
        QTest::newRow("fraction") << QByteArray("2026-12-1714:05:09.250") << QDate(2026, 12, 17)
                                  << QTime(14, 5, 9, 250);
        // "714" could be day 71 and hour 4, but no month has that day, so it is day 7 and hour 14.
        QTest::newRow("unpadded day before the hour")
            << QByteArray("2026-12-714:05:09") << QDate(2026, 12, 7) << QTime(14, 5, 9);
        QTest::newRow("month name: time only")
            << QByteArray("17 Dec 202614:05:09") << QDate() << QTime(14, 5, 9);
        QTest::newRow("time only") << QByteArray("14:05:09") << QDate() << QTime(14, 5, 9);
    }

    void stampsAreReadLeniently()
    {
        QFETCH(QByteArray, stamp);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        const auto parsed = parseLogStamp(stamp);
        // Stops the test before the result is dereferenced below.
        QVERIFY(parsed);
        // A stamp without a readable date leaves it unset, which matches the null QDate in the
        // rows.
        QCOMPARE(parsed->date.value_or(QDate()), date);
        QCOMPARE(parsed->time, time);
    }

    void stampsWithoutATimeAreNotRead_data()
    {
        QTest::addColumn<QByteArray>("stamp");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("date only") << QByteArray("17/12/2026");
        QTest::newRow("hour out of range") << QByteArray("99:05:09");
        // A valid date doesn't rescue the stamp when the time is wrong.
        QTest::newRow("minutes out of range") << QByteArray("17/12/202614:75:09");
    }

    void stampsWithoutATimeAreNotRead()
    {
        QFETCH(QByteArray, stamp);
        QVERIFY(!parseLogStamp(stamp));
    }

    void replayFollowsTheStamps_data()
    {
        QTest::addColumn<QList<QByteArray>>("stamps");
        QTest::addColumn<QList<qint64>>("timesMs");
        QTest::newRow("one a second")
            << QList<QByteArray>{"17/12/202614:05:09", "17/12/202614:05:10", "17/12/202614:05:12"}
            << QList<qint64>{0, 1000, 3000};
        // Four records share the second before the next stamp, so they go 1000 / 4 = 250 ms apart.
        QTest::newRow("several in one second are spread over it")
            << QList<QByteArray>{"17/12/202614:05:09", "17/12/202614:05:09", "17/12/202614:05:09",
                                 "17/12/202614:05:09", "17/12/202614:05:10"}
            << QList<qint64>{0, 250, 500, 750, 1000};
        QTest::newRow("across midnight with dates")
            << QList<QByteArray>{"17/12/202623:59:59", "18/12/20260:00:00"}
            << QList<qint64>{0, 1000};
        // With no dates, a time earlier than the one before is taken as the next day: one second
        // to midnight and one after it.
        QTest::newRow("across midnight without dates")
            << QList<QByteArray>{"23:59:59", "0:00:01"} << QList<qint64>{0, 2000};
        // The stamps are almost four hours apart, but the replay waits no longer than the limit.
        QTest::newRow("a long pause is cut")
            << QList<QByteArray>{"17/12/202614:05:09", "17/12/202618:00:00"}
            << QList<qint64>{0, kLongestReplayGapMs};
        // The second record counts as 14:05:09 too, so two records share that second and go 500 ms
        // apart.
        QTest::newRow("going back counts as the one before")
            << QList<QByteArray>{"17/12/202614:05:09", "17/12/202614:00:00", "17/12/202614:05:10"}
            << QList<qint64>{0, 500, 1000};
        // The next stamp is two seconds on, yet the shared records are spread over one second: 500
        // and not 1000.
        QTest::newRow("an unreadable stamp counts as the one before")
            << QList<QByteArray>{"17/12/202614:05:09", "garbled", "17/12/202614:05:11"}
            << QList<qint64>{0, 500, 2000};
    }

    void replayFollowsTheStamps()
    {
        QFETCH(QList<QByteArray>, stamps);
        QFETCH(QList<qint64>, timesMs);
        QCOMPARE(replayTimesMs(records(stamps)), timesMs);
    }
};

QTEST_GUILESS_MAIN(TestBoardReplay)
#include "tst_board_replay.moc"
