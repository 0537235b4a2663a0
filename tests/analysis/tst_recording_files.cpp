/*
 * Checks that sweeps written as CSV come back unchanged, that a recording can be continued after
 * its end, and that failed writes, damaged lines and changing files are reported as expected.
 * Fixtures build sweeps from a fixed seed and turn them into bytes with `recording_csv` or
 * `RecordingWriter`. Those bytes then go through `CsvRecordingDecoder` directly, or through a file
 * and `SweepFileReader`, and the result is compared with the sweeps at the start. Slots ending in
 * `_data` fill the table from which the slot of the same name fetches one row per run. The tests
 * share one temporary folder, except those that fill a disk, which make their own.
 */
#include "CsvRecordingDecoder.h"
#include "FullDisk.h"
#include "NonRegularFiles.h"
#include "RecordingAppendPoint.h"
#include "RecordingCsv.h"
#include "RecordingFormat.h"
#include "RecordingWriter.h"
#include "SweepFileReader.h"
#include "SweepHistory.h"

#include <QRandomGenerator>
#include <QtTest>

// The test tables carry this enum in a column, which goes through Qt's meta-type system. The macro
// has to stand at global scope, outside the class.
Q_DECLARE_METATYPE(FullDisk::Kind)

// CSV recordings written and read back, and recorded files told apart by their content.
class TestRecordingFiles : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so files written by one slot or data row are still there
    // for the next. Reused names such as `file.txt` are overwritten, and `pipe` is made only if it
    // is missing.
    QTemporaryDir m_folder;

    // Built in local time because the rows carry local time without a zone. The literal texts
    // expected below therefore hold whatever zone the machine is in.
    static qint64 localMs(int hour, int minute, int second, int ms)
    {
        return QDateTime(QDate(2026, 12, 17), QTime(hour, minute, second, ms)).toMSecsSinceEpoch();
    }

    // Sweeps as frames give them: from a first channel on, any level a field can read.
    static QList<Sweep> randomSweeps(int count)
    {
        // The fixed seed makes the calls repeatable, and a shorter list is the beginning of a
        // longer one: `randomSweeps(20)` equals the first 20 of `randomSweeps(30)`, times
        // included. Tests that join two lists shift the times of the second to tell them apart.
        QRandomGenerator random(17);
        QList<Sweep> sweeps;
        qint64 timeMs = localMs(14, 5, 9, 123);
        for (int i = 0; i < count; ++i) {
            Sweep sweep;
            // Steps of 1 to 199 ms, since the upper bound is exclusive. Times thus rise strictly
            // and no two sweeps of a list share one.
            sweep.timeMs = timeMs += random.bounded(1, 200);
            // The first channel is drawn from 1 to 80, and the channels before it stay without a
            // level. This puts empty fields at the start of many rows, which must come back as
            // unset and not as 0.
            for (int k = random.bounded(1, 81); k <= kLastChannel; ++k)
                sweep.setLevel(k, random.bounded(kLowestSweepLevel, kHighestSweepLevel + 1));
            sweeps.append(sweep);
        }
        return sweeps;
    }

    // Feeds the bytes in pieces and adds what `finish()` still gives, which has to be called last
    // because a final line without a line end may be pending. `pieceSize` must be positive, or the
    // loop would not advance.
    static QList<Sweep> decoded(const QByteArray& csv, qsizetype pieceSize = 1 << 20)
    {
        CsvRecordingDecoder decoder;
        QList<Sweep> sweeps;
        // The last piece is shortened to what remains: 250 bytes in pieces of 100 are fed as 100,
        // 100 and 50. Empty input skips the loop and leaves just `finish()`.
        for (qsizetype at = 0; at < csv.size(); at += pieceSize)
            sweeps +=
                decoder.feed(QByteArrayView(csv).sliced(at, std::min(pieceSize, csv.size() - at)));
        return sweeps + decoder.finish();
    }

    // Returns the path, or an empty string if opening or writing failed. The local `QFile` closes
    // when the function returns, so buffered bytes are flushed before the caller opens the path.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return QString();
        return path;
    }

    // A recording of the sweeps, as the writer makes it.
    static QByteArray recordingOf(const QList<Sweep>& sweeps)
    {
        // An empty list gives the header alone, since `first()` is called only inside the loop.
        // The ms column counts from the first sweep of this list, so it starts again at 0 in each
        // recording built here.
        QByteArray csv = recording_csv::header();
        for (const Sweep& sweep : sweeps)
            csv += recording_csv::row(sweep, sweeps.first().timeMs);
        return csv;
    }

    // Passes just the two ends of the file and its full size, as a caller would that doesn't load
    // a long recording. In a file shorter than both limits, the two views cover the same bytes.
    static std::optional<AppendPoint> appendPointOf(const QByteArray& file, QString* refusal)
    {
        const QByteArrayView whole(file);
        return findAppendPoint(whole.first(std::min(whole.size(), kFormatProbeBytes)),
                               whole.last(std::min(whole.size(), kAppendTailBytes)), file.size(),
                               refusal);
    }

    // Two records a second apart, each a date run straight into its time, then a frame line. The
    // values after `nbr:1-2` belong to channels 1 to 3, so channel 3 reads 14 and then 17.
    static QByteArray rawLog()
    {
        return "17/12/202614:05:09\r\n\r\nnbr:1-2;12;13;14\r\n\r\n\r\n\r\n"
               "17/12/202614:05:10\r\n\r\nnbr:1-2;15;16;17\r\n\r\n\r\n\r\n";
    }

private slots:
    // Pins the text of the format itself, where the round trips would also pass if writer and
    // decoder changed together.
    void rowsAreWrittenAsDocumented()
    {
        Sweep first;
        first.timeMs = localMs(14, 5, 9, 123);
        first.setLevel(1, 12);
        first.setLevel(2, -3);
        Sweep second = first;
        // 14:05:09.123 plus 1066 ms is 14:05:10.189, and the ms column holds the same 1066 counted
        // from the first row.
        second.timeMs += 1066;
        second.setLevel(80, 99);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        RecordingWriter writer(buffer);
        QCOMPARE(writer.write(first), std::nullopt);
        QCOMPARE(writer.write(second), std::nullopt);
        // Header, two rows, and the empty piece after the last LF make four. A header repeated by
        // the second `write()` would give five.
        const QByteArrayList lines = buffer.data().split('\n');
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith("time;ms;2.401;2.402;2.403;"));
        QVERIFY(lines[0].endsWith(";2.479;2.480"));
        // With channels 1 and 2 set, the 78 empty fields of channels 3 to 80 leave 78 separators.
        // In the second row channel 80 has a level, so 77 separators cover channels 3 to 79 and
        // one more stands before the 99.
        QCOMPARE(lines[1], "2026-12-17T14:05:09.123;0;12;-3" + QByteArray(78, ';'));
        QCOMPARE(lines[2], "2026-12-17T14:05:10.189;1066;12;-3" + QByteArray(77, ';') + ";99");
        QCOMPARE(lines[3], QByteArray()); // every row ends with LF
    }

    void recordingsComeBackAsTheyWere_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<qsizetype>("pieceSize");
        QTest::newRow("LF, read whole") << QByteArray("\n") << qsizetype(1 << 20);
        // One byte at a time cuts the input at each possible place, so the decoder must keep an
        // unfinished line from one `feed()` to the next.
        QTest::newRow("LF, byte by byte") << QByteArray("\n") << qsizetype(1);
        QTest::newRow("CR LF as a spreadsheet saves it") << QByteArray("\r\n") << qsizetype(100);
    }

    void recordingsComeBackAsTheyWere()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(qsizetype, pieceSize);
        const QList<Sweep> sweeps = randomSweeps(300);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        RecordingWriter writer(buffer);
        for (const Sweep& sweep : sweeps)
            QCOMPARE(writer.write(sweep), std::nullopt);
        QByteArray csv = buffer.data();
        // The writer ends lines with LF, so the CR LF case is made afterwards on the finished
        // bytes. For the LF cases the replacement changes nothing.
        csv.replace("\n", lineEnd);
        QCOMPARE(decoded(csv, pieceSize), sweeps);
    }

    // Readable rows must survive the damage around them, and the count must cover exactly the four
    // bad lines, without the blank one.
    void unreadableRowsAreSkippedAndCounted()
    {
        const QList<Sweep> sweeps = randomSweeps(3);
        QByteArray csv = recording_csv::header();
        for (const Sweep& sweep : sweeps)
            csv += recording_csv::row(sweep, sweeps[0].timeMs);
        const QByteArray good = csv;
        // One level and 79 separators still make 80 channel fields, so the out-of-range level is
        // the sole reason to refuse this row. The next line likewise has its full number of fields
        // and fails on the offset alone.
        csv += "2026-12-17T14:05:09.123;0;100" + QByteArray(79, ';') + '\n';  // a level too high
        csv += "2026-12-17T14:05:09.123;x" + QByteArray(80, ';') + '\n';      // a bad offset
        csv += QByteArray(CsvRecordingDecoder::kLongestLine * 2, ';') + '\n'; // no row at all
        csv += "\n";                                                          // blank: ignored
        csv += recording_csv::row(sweeps[2], sweeps[0].timeMs).chopped(20);   // torn by a kill

        CsvRecordingDecoder decoder;
        QList<Sweep> read = decoder.feed(csv);
        // The torn row has no line end, so nothing in `feed()` shows that it is over. `finish()`
        // closes it, and `damage()` is therefore read afterwards.
        read += decoder.finish();
        QCOMPARE(read, sweeps);
        QCOMPARE(decoder.damage(), QStringList{"4 lignes illisibles ignorées"});
    }

    // Two recordings put end to end, as `cat` or an editor joins them: the second one's rows
    // keep their own times, however its first lines came through.
    void recordingsPutEndToEnd_data()
    {
        QTest::addColumn<QByteArray>("joint"); // what stands between the two
        QTest::addColumn<int>("headerLines");  // what is left of the second one's header
        QTest::addColumn<QStringList>("damage");
        QTest::newRow("as written") << QByteArray() << 1 << QStringList();
        QTest::newRow("the second saved by a spreadsheet, with a byte order mark")
            << QByteArray("\xEF\xBB\xBF") << 1 << QStringList();
        QTest::newRow("the second without its header") << QByteArray() << 0 << QStringList();
        // Without a line end, this row and the header that follows run together into one
        // unreadable line. That costs one damaged line and also hides the second header, yet the
        // second recording's rows must still get their own times.
        QTest::newRow("the first torn by a kill, without its last line end")
            << QByteArray("2026-12-17T14:06:00.000;51000;12") << 1
            << QStringList{"1 ligne illisible ignorée"};
    }

    void recordingsPutEndToEnd()
    {
        QFETCH(QByteArray, joint);
        QFETCH(int, headerLines);
        QFETCH(QStringList, damage);
        // Each recording counts its ms column from its own first sweep, so the count falls back to
        // 0 at the joint. A decoder that kept the first recording's start would date the later
        // rows wrongly.
        const auto recording = [](const QList<Sweep>& sweeps) {
            QByteArray csv = recording_csv::header();
            for (const Sweep& sweep : sweeps)
                csv += recording_csv::row(sweep, sweeps[0].timeMs);
            return csv;
        };
        const QList<Sweep> first = randomSweeps(20);
        QList<Sweep> second = randomSweeps(30);
        // Both lists start with the same sweeps, so without this shift of 10,800,017 ms a row
        // dated from the wrong recording could go unnoticed.
        for (Sweep& sweep : second)
            sweep.timeMs += 3 * 3600 * 1000 + 17; // three hours later
        QByteArray later = recording(second);
        if (headerLines == 0)
            later.remove(0, recording_csv::header().size());

        CsvRecordingDecoder decoder;
        QList<Sweep> read = decoder.feed(recording(first) + joint + later);
        read += decoder.finish();
        QCOMPARE(read, first + second);
        QCOMPARE(decoder.damage(), damage);
    }

    void rowsGoOnAfterAnExistingRecording_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("tornBytes"); // at its end, cut off before the new rows
        // -1 stands for an empty `firstMs`: no readable row has fixed the start of the count yet,
        // so the first new row will.
        QTest::addColumn<qint64>("firstMs");   // the new rows count from; -1: from their own

        const QList<Sweep> sweeps = randomSweeps(3);
        const QByteArray three = recordingOf(sweeps);
        const qint64 base = sweeps.first().timeMs;
        QTest::newRow("a header alone") << recording_csv::header() << qint64(0) << qint64(-1);
        QTest::newRow("whole rows") << three << qint64(0) << base;
        // Chopping 30 bytes also takes the line end, so the whole remainder is a torn row and all
        // of it must be cut off. Keeping it would glue the first new row to it.
        const QByteArray torn = recording_csv::row(sweeps[1], base).chopped(30);
        QTest::newRow("a row torn by a kill") << three + torn << qint64(torn.size()) << base;
        QByteArray spreadsheet = "\xEF\xBB\xBF" + three;
        spreadsheet.replace("\n", "\r\n");
        QTest::newRow("a spreadsheet's byte order mark and CR LF")
            << spreadsheet << qint64(0) << base;
        const QList<Sweep> later = randomSweeps(2);
        QList<Sweep> laterStill = later;
        for (Sweep& sweep : laterStill)
            sweep.timeMs += 3600 * 1000;
        // New rows must continue the count of the last recording, not that of the first. For any
        // row that start is its time less its ms column: 14:05:10.189 less 1066 ms is
        // 14:05:09.123.
        QTest::newRow("recordings end to end: the last one's count")
            << three + recordingOf(laterStill) << qint64(0) << laterStill.first().timeMs;
        QTest::newRow("a header at the end: a count of its own")
            << three + recording_csv::header() << qint64(0) << qint64(-1);
        const QList<Sweep> many = randomSweeps(1500);
        // Makes sure that the first row lies outside the tail handed over, so the start of the
        // count can't be read from a first row there.
        QVERIFY(recordingOf(many).size() > 2 * kAppendTailBytes);
        QTest::newRow("far longer than the end that is read")
            << recordingOf(many) + torn << qint64(torn.size()) << many.first().timeMs;
        // These lines are damaged but complete, so they stay in the file and `tornBytes` is 0. The
        // start of the count must then come from the readable row before them.
        const QByteArray damaged = "2026-12-17T14:05:09.123;x" + QByteArray(80, ';') + '\n';
        QTest::newRow("damaged rows after the last readable one")
            << three + damaged + damaged << qint64(0) << base;
    }

    void rowsGoOnAfterAnExistingRecording()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, tornBytes);
        QFETCH(qint64, firstMs);
        QString refusal;
        const std::optional<AppendPoint> point = appendPointOf(file, &refusal);
        QVERIFY2(point, qPrintable(refusal));
        // A wrong value here would lose good rows if too small, or leave a torn one before the new
        // rows if too large.
        QCOMPARE(point->keptBytes, file.size() - tornBytes);
        // Tells the writer that the file has its header; otherwise it would put a second one in
        // front of the first new row.
        QVERIFY(point->start.headerWritten);
        QCOMPARE(point->start.firstMs.value_or(-1), firstMs);

        // The rows that follow read back with their own times, as one recording.
        QBuffer buffer;
        // The kept bytes are set before opening because `QBuffer` refuses `setData()` while open.
        // `Append` then places the writes after them instead of over the start.
        buffer.setData(file.left(point->keptBytes));
        QVERIFY(buffer.open(QIODevice::WriteOnly | QIODevice::Append));
        RecordingWriter writer(buffer, point->start);
        QList<Sweep> added = randomSweeps(2);
        for (Sweep& sweep : added) {
            // A day later than the generated times, so the added sweeps can't be mistaken for
            // those already in the file, even the ones an hour on. Their ms column is large, and a
            // wrong start would show as wrong times.
            sweep.timeMs += 86400 * 1000;
            QCOMPARE(writer.write(sweep), std::nullopt);
        }
        // The table gives only bytes, so the earlier sweeps are obtained by decoding the kept
        // part. This also covers the cases with damaged rows, where fewer sweeps than lines come
        // back.
        const QList<Sweep> before = decoded(file.left(point->keptBytes));
        QCOMPARE(decoded(buffer.data()), before + added);
    }

    void whatIsNoRecordingIsNotGoneOnWith_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("refusal");

        const QString notAHeader = "il ne commence pas par l'en-tête d'un enregistrement "
                                   "(time;ms;2.401;...;2.480)";
        QTest::newRow("a raw log") << rawLog() << notAHeader;
        QTest::newRow("another CSV")
            << QByteArray("frequency;frames;min;max\n2.401;3;1;2\n") << notAHeader;
        QTest::newRow("a header cut short") << recording_csv::header().left(40) << notAHeader;
        // The columns are complete, but without the line end new rows would continue the header
        // line, so the file is refused.
        QTest::newRow("a header without its line end")
            << recording_csv::header().chopped(1) << notAHeader;
        // The tail holds nothing but `x`, with no line end in it, so no point where a line starts
        // can be found there.
        QTest::newRow("an end without any line")
            << recording_csv::header() + QByteArray(kAppendTailBytes + 10, 'x')
            << "aucune ligne d'enregistrement lisible dans ses 64 derniers Kio";
        QByteArray noRow = recording_csv::header();
        // Twice the tail's length keeps the header out of it. The tail then has complete lines,
        // none readable, unlike a header alone, which is accepted.
        while (noRow.size() < 2 * kAppendTailBytes)
            noRow += "2026-12-17T14:05:09.123;x" + QByteArray(80, ';') + '\n';
        QTest::newRow("no readable row in its end")
            << noRow << "aucune ligne d'enregistrement lisible dans ses 64 derniers Kio";
    }

    void whatIsNoRecordingIsNotGoneOnWith()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, refusal);
        QString told;
        QCOMPARE(appendPointOf(file, &told).has_value(), false);
        QCOMPARE(told, refusal);
    }

    void theWriterHandsEachRowToTheSystem()
    {
        const QString path = m_folder.filePath("rows.csv");
        QFile file(path);
        // `Unbuffered` matters: with Qt's own buffer, rows could still sit in this process and the
        // second `QFile` below would not see them.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        RecordingWriter writer(file);
        const QList<Sweep> sweeps = randomSweeps(2);
        QCOMPARE(writer.write(sweeps[0]), std::nullopt);
        QCOMPARE(writer.write(sweeps[1]), std::nullopt);
        // Still open: what another reader sees now is what a kill would leave.
        QFile reader(path);
        QVERIFY(reader.open(QIODevice::ReadOnly));
        QCOMPARE(decoded(reader.readAll()), sweeps);
    }

    void aRowGoesWholeOrNotAtAll_data()
    {
        QTest::addColumn<FullDisk::Kind>("disk");
        // -1 means that the number can't be known beforehand, because it depends on the room the
        // small file system offers.
        QTest::addColumn<int>("wholeRows");  // rows that fit under the size limit
        QTest::addColumn<int>("spareBytes"); // and bytes of the next one
        QTest::addColumn<QString>("cause");

        const QString tooLarge = QStringLiteral("Fichier trop volumineux");
        QTest::newRow("limit in the header") << FullDisk::Kind::SizeLimit << 0 << 20 << tooLarge;
        // A row takes at least 106 bytes: 23 for the time, one digit of ms, 81 separators and the
        // line end. With 100 spare bytes the third row therefore starts to fit but can't be
        // completed.
        QTest::newRow("limit in a row") << FullDisk::Kind::SizeLimit << 2 << 100 << tooLarge;
        QTest::newRow("limit at a row's end") << FullDisk::Kind::SizeLimit << 2 << 0 << tooLarge;
        QTest::newRow("full file system")
            << FullDisk::Kind::SmallFileSystem << -1 << 0
            << QStringLiteral("Aucun espace disponible sur le disque");
    }

    // When a write fails, the rows before it must remain and nothing of the failed one, so that
    // the file still ends at a row's end.
    void aRowGoesWholeOrNotAtAll()
    {
        QFETCH(FullDisk::Kind, disk);
        QFETCH(int, wholeRows);
        QFETCH(int, spareBytes);
        QFETCH(QString, cause);
        const QList<Sweep> sweeps = randomSweeps(1000); // more than the small file system takes
        QByteArray whole = recording_csv::header();     // what the rows written whole make
        // `ends[i]` is the file's size after `i + 1` rows, header included, as `+=` returns the
        // grown array. It serves to set the limit and to tell what must be in the file afterwards.
        QList<qint64> ends;
        for (const Sweep& sweep : sweeps)
            ends << (whole += recording_csv::row(sweep, sweeps[0].timeMs)).size();
        // For two whole rows and 100 spare bytes this is `ends[1] + 100`. With no whole row the
        // limit is the spare bytes alone: 20 falls inside the header, which is 488 bytes long.
        const qint64 limit = wholeRows > 0 ? ends[wholeRows - 1] + spareBytes : spareBytes;
        // Declared before `FullDisk`, so the folder is removed only after that object is gone.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("rows.csv");

        std::optional<QString> failure;
        qsizetype written = 0;
        {
            const FullDisk full(disk, folder.path(), rlim_t(limit));
            if (!full.holds())
                QSKIP("no small file system can be mounted here");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            RecordingWriter writer(file);
            // Stops at the first failure, which leaves `written` as both the number of rows
            // accepted and the index of the refused one. If no write fails, `failure` stays empty
            // and the comparison with `cause` reports it.
            while (written < sweeps.size() && !(failure = writer.write(sweeps[written])))
                ++written;
            file.close();
            QCOMPARE(failure, cause);
            QFile read(path);
            QVERIFY(read.open(QIODevice::ReadOnly));
            // With no row written the file must be empty: the header goes with the first row and
            // is not left behind alone. Otherwise the content must stop exactly where the last
            // accepted row ends.
            QCOMPARE(read.readAll(), written == 0 ? QByteArray() : whole.left(ends[written - 1]));
        }
        if (wholeRows >= 0)
            QCOMPARE(written, wholeRows);
    }

    void savingOnAFullDiskTellsTheCauseAndKeepsTheFile_data()
    {
        QTest::addColumn<FullDisk::Kind>("disk");
        QTest::addColumn<QString>("cause");
        QTest::newRow("size limit") << FullDisk::Kind::SizeLimit << "Fichier trop volumineux";
        QTest::newRow("full file system")
            << FullDisk::Kind::SmallFileSystem << "Aucun espace disponible sur le disque";
    }

    void savingOnAFullDiskTellsTheCauseAndKeepsTheFile()
    {
        QFETCH(FullDisk::Kind, disk);
        QFETCH(QString, cause);
        SweepHistory history;
        for (const Sweep& sweep : randomSweeps(400)) // more than the small file system takes
            history.append(sweep);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("export.csv");
        const QByteArray old = "ancien contenu\n";

        // The limit of 64 bytes lets the 15 bytes of old content through but not a recording,
        // whose header alone has 488.
        const FullDisk full(disk, folder.path(), 64);
        if (!full.holds())
            QSKIP("no small file system can be mounted here");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        // Closing flushes the old content before the save is tried, and allows the same object to
        // be opened again for the check.
        file.close();
        const auto message = saveRecording(path, history, 0, history.size());

        QVERIFY(message);
        QVERIFY2(message->endsWith("Cause : " + cause), qPrintable(*message));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A failed save must leave the previous file as it was, neither emptied nor partly
        // replaced.
        QCOMPARE(file.readAll(), old);
    }

    void savedRecordingIsReadBackFromItsFile()
    {
        SweepHistory history;
        for (const Sweep& sweep : randomSweeps(50))
            history.append(sweep);
        const QString path = m_folder.filePath("saved.csv");
        // The end index is exclusive: 10 to 40 saves 30 sweeps, the last being number 39.
        QCOMPARE(saveRecording(path, history, 10, 40), std::nullopt);

        SweepFileReader reader;
        QVERIFY2(reader.open(path), qPrintable(reader.error()));
        QCOMPARE(reader.format(), RecordingFormat::CsvRecording);
        QList<Sweep> read;
        // `next()` returns false at the end as well as on a failure, so `error()` is checked after
        // the loop to tell them apart.
        for (Sweep sweep; reader.next(sweep);)
            read.append(sweep);
        QCOMPARE(reader.error(), QString());
        QCOMPARE(read.size(), 30);
        QCOMPARE(read.front(), history.at(10));
        QCOMPARE(read.back(), history.at(39));

        // The parent folder doesn't exist, so the save must return a message instead of creating
        // it.
        const auto error = saveRecording(m_folder.filePath("absent/saved.csv"), history, 0, 1);
        QVERIFY(error && error->contains(QStringLiteral("n'a pas été enregistré")));
    }

    void formatIsToldByContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<RecordingFormat>("format");
        QByteArray binary(4096, Qt::Uninitialized);
        QRandomGenerator random(1);
        for (char& byte : binary)
            byte = char(random.bounded(256));
        QTest::newRow("raw log") << rawLog() << RecordingFormat::RawLog;
        // Starts in the middle of a date, as a log does whose beginning was removed. One complete
        // record further on is enough to recognise it.
        QTest::newRow("raw log with its head cut off")
            << "202614:05:08\r\n\r\nnbr:1-2;1\r\n\r\n\r\n" + rawLog() << RecordingFormat::RawLog;
        QTest::newRow("raw log of one record cut short")
            << QByteArray("17/12/202614:05:09\r\n\r\nnbr:1-2;12") << RecordingFormat::RawLog;
        QTest::newRow("CSV recording") << recording_csv::header() << RecordingFormat::CsvRecording;
        QTest::newRow("CSV recording with CR LF and a byte order mark")
            << "\xEF\xBB\xBF" + recording_csv::header().replace("\n", "\r\n")
            << RecordingFormat::CsvRecording;
        // One digit differs in the last column, so the header must be compared to its end and not
        // just by its first names.
        QTest::newRow("another CSV")
            << recording_csv::header().replace("2.480", "2.481") << RecordingFormat::Unknown;
        QTest::newRow("the main window's capture export")
            << QByteArray("Frequence;Valeur\r\n\r\n2.401; 12 \r\n") << RecordingFormat::Unknown;
        QTest::newRow("binary") << binary << RecordingFormat::Unknown;
        QTest::newRow("frame lines without records")
            << QByteArray("nbr:1-2;12;13;14\r\n\r\n") << RecordingFormat::Unknown;
    }

    void formatIsToldByContent()
    {
        QFETCH(QByteArray, content);
        QFETCH(RecordingFormat, format);
        QCOMPARE(detectRecordingFormat(content, true), format);
        // The same `.txt` name is used for each case, so the extension can't help the reader and
        // the content alone decides.
        const QString path = writeFile(QStringLiteral("file.txt"), content);
        SweepFileReader reader;
        QCOMPARE(reader.open(path), format != RecordingFormat::Unknown);
        if (format == RecordingFormat::Unknown)
            QCOMPARE(reader.error(), QStringLiteral("Le fichier « %1 » n'est ni un journal brut "
                                                    "(log.txt) ni un enregistrement CSV de "
                                                    "l'analyse.")
                                         .arg(QDir::toNativeSeparators(path)));
    }

    void rawLogIsReadThroughTheFileReader()
    {
        SweepFileReader reader;
        QVERIFY(reader.open(writeFile(QStringLiteral("log.txt"), rawLog())));
        QCOMPARE(reader.format(), RecordingFormat::RawLog);
        Sweep sweep;
        QVERIFY(reader.next(sweep));
        QCOMPARE(sweep.level(3), 14);
        QCOMPARE(sweep.timeMs, localMs(14, 5, 9, 500)); // the middle of its second, alone in it
        QVERIFY(reader.next(sweep));
        QCOMPARE(sweep.level(3), 17);
        // The end of the log is neither an error nor damage: `next()` returns false and both
        // reports stay empty.
        QVERIFY(!reader.next(sweep));
        QCOMPARE(reader.error(), QString());
        QCOMPARE(reader.damage(), QStringList());
    }

    // A file changed between its opening and its end is not shown as read whole.
    void aFileChangedWhileReadSaysSo_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("told");
        QTest::newRow("left alone") << "none" << false;
        QTest::newRow("cut shorter") << "cut" << true;
        QTest::newRow("grown") << "grown" << true;
        QTest::newRow("written over in place, same size") << "written over" << true;
    }

    void aFileChangedWhileReadSaysSo()
    {
        QFETCH(QString, change);
        QFETCH(bool, told);
        // Several chunks' worth, so that the reader is still inside it when it changes.
        const QList<Sweep> sweeps = randomSweeps(30000);
        QByteArray csv = recording_csv::header();
        for (const Sweep& sweep : sweeps)
            csv += recording_csv::row(sweep, sweeps[0].timeMs);
        // More than three chunks, so that cutting the file to two really removes data the reader
        // has not reached.
        QVERIFY(csv.size() > 3 * SweepFileReader::kChunkBytes);
        const QString path = writeFile(QStringLiteral("changing.csv"), csv);
        SweepFileReader reader;
        QVERIFY(reader.open(path));
        Sweep sweep;
        for (int i = 0; i < 100; ++i)
            QVERIFY(reader.next(sweep));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (change == QLatin1String("cut")) {
            QVERIFY(file.resize(2 * SweepFileReader::kChunkBytes));
        } else if (change == QLatin1String("grown")) {
            // Adds one valid row at the old end. No line is damaged by it, so the report has to
            // come from noticing that the file changed.
            QVERIFY(file.seek(csv.size()));
            QVERIFY(file.write(recording_csv::row(sweeps.back(), sweeps[0].timeMs)) > 0);
        } else if (change == QLatin1String("written over")) {
            // Writes the same 4096 bytes back over themselves. Size and content stay equal, which
            // leaves the modification time as the sign of the change.
            QVERIFY(file.seek(csv.size() - 4096));
            QVERIFY(file.write(csv.right(4096)) == 4096);
            // Its time moves on, whatever the file system's clock grain.
            QVERIFY(file.setFileTime(QFileInfo(path).lastModified().addSecs(60),
                                     QFileDevice::FileModificationTime));
        }
        file.close();

        // Reads on to the end before asking for `damage()`, since the change happened after the
        // first 100 sweeps had been taken.
        while (reader.next(sweep)) {
        }
        // A change during reading is reported as damage and not as an error: the sweeps read
        // remain usable, with a warning that some may be missing.
        QCOMPARE(reader.error(), QString());
        QCOMPARE(reader.damage().contains(
                     QStringLiteral("le fichier a changé pendant la lecture : ce qui en a été lu "
                                    "peut être incomplet")),
                 told);
    }

    void filesThatCannotBeReadAreNamedWithTheReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "absent.txt"
                                 << "n'a pas pu être lu : ";
        QTest::newRow("a folder") << "."
                                  << "n'a pas pu être lu : ";
        QTest::newRow("empty") << "empty.txt"
                               << "est vide.";
        // Opening a pipe for reading normally waits for a writer, so the reader has to recognise
        // it beforehand or this test would hang.
        QTest::newRow("a named pipe, which would block")
            << "pipe"
            << "n'a pas pu être lu : ce n'est pas un fichier ordinaire";
    }

    void filesThatCannotBeReadAreNamedWithTheReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY(!writeFile(QStringLiteral("empty.txt"), QByteArray()).isEmpty());
        // The folder is shared by the data rows and a pipe can't be created over an existing one,
        // so it is made once and then reused.
        QVERIFY(QFileInfo::exists(m_folder.filePath("pipe")) ||
                makeFifo(m_folder.filePath("pipe")));
        const QString path = m_folder.filePath(name);
        SweepFileReader reader;
        QVERIFY(!reader.open(path));
        QVERIFY2(reader.error().startsWith(
                     QStringLiteral("Le fichier « %1 » ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(reader.error()));
        QVERIFY2(reader.error().contains(message), qPrintable(reader.error()));
        // The system's reason follows.
        QVERIFY(!reader.error().endsWith(QStringLiteral(": ")));
        Sweep sweep;
        // After a failed `open()`, asking for a sweep must simply return false.
        QVERIFY(!reader.next(sweep));
    }
};

// Runs the slots without a graphical session. The `.moc` include after it is needed because the
// `Q_OBJECT` class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestRecordingFiles)
#include "tst_recording_files.moc"
