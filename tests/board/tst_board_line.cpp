/*
 * Runs LineWriter, alone and under QuietAnswers, against a fresh non-blocking pipe per test: the
 * writer gets the write end and the test reads the other. A writer is attached before it is given
 * bytes, and sending then goes on from the event loop, so the tests wait on signal spies before
 * they look at the pipe. The answer tests also record when the writer drained, and check the
 * silence before and after an answer from those times.
 */
#include "LineWriter.h"
#include "QuietAnswers.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

// The writer and the quiet gaps around answers, on a pipe standing in for the line.
class TestBoardLine : public QObject {
    Q_OBJECT

private:
    int m_pipe[2] = {-1, -1};

    // Takes what is in the pipe now. The read end is non-blocking, so an empty pipe makes read()
    // return -1 and ends the loop instead of hanging the test.
    QByteArray readPipe()
    {
        QByteArray bytes;
        char chunk[4096];
        for (ssize_t count; (count = ::read(m_pipe[0], chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, count);
        return bytes;
    }

private slots:
    // Qt Test calls init() before and cleanup() after each test function, so no bytes carry over
    // from one test to the next.
    void init() { QVERIFY(::pipe2(m_pipe, O_NONBLOCK) == 0); }

    void cleanup()
    {
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }

    void writerSendsEverythingInOrder()
    {
        LineWriter writer;
        writer.attach(m_pipe[1]);
        QSignalSpy drained(&writer, &LineWriter::drained);
        writer.send("nbr:1-2;01;02\r\n");
        // The length is given because the first byte is NUL, which would otherwise end the string
        // at once.
        writer.send(QByteArray("\x00\xff", 2));
        QVERIFY(drained.wait(5000));
        QCOMPARE(readPipe(), QByteArray("nbr:1-2;01;02\r\n\x00\xff", 17));
        QVERIFY(writer.isIdle());
    }

    void detachedWriterDropsWhatItHad()
    {
        LineWriter writer;
        writer.attach(m_pipe[1]);
        writer.send(QByteArray(200, 'x'));
        // Attaching -1 detaches the writer. No event loop has run since the send, so bytes are
        // still queued here and must be thrown away for the writer to be idle.
        writer.attach(-1);
        QVERIFY(writer.isIdle());
        writer.send("lost");
        QVERIFY(writer.isIdle());
    }

    void fullLineIsReportedWithoutBlocking()
    {
        // The smallest pipe holds one page: a second of line.
        ::fcntl(m_pipe[1], F_SETPIPE_SZ, 4096);
        LineWriter writer;
        writer.attach(m_pipe[1]);
        QSignalSpy full(&writer, &LineWriter::lineFull);
        QSignalSpy drained(&writer, &LineWriter::drained);
        // More than the 4096 bytes the pipe holds, so about 1900 must wait until the test reads.
        const QByteArray bytes(6000, 'z');
        writer.send(bytes);
        QVERIFY(full.wait(20000));
        // Someone reads again: the writer goes on by itself and finishes.
        QByteArray got = readPipe();
        // Reading inside the condition keeps making room while the wait runs the event loop that
        // the writer needs.
        QVERIFY(QTest::qWaitFor(
            [&] {
                got += readPipe();
                return !drained.isEmpty();
            },
            20000));
        got += readPipe();
        QCOMPARE(got, bytes);
    }

    void answerGoesAloneWithQuietLineAround()
    {
        LineWriter writer;
        writer.attach(m_pipe[1]);
        QElapsedTimer clock;
        clock.start();
        QList<qint64> drainedAtMs;
        // Connected first, so each time is taken before the gap's timer starts.
        connect(&writer, &LineWriter::drained, this, [&] { drainedAtMs.append(clock.elapsed()); });
        QuietAnswers answers(writer);
        QSignalSpy held(&answers, &QuietAnswers::streamHeld);

        writer.send("nbr:1-2;01;02\r\n"); // a frame still on the line
        answers.post("PROG\r\n");
        // The hold is signalled from within post(), before any event loop runs, so no new frame
        // can slip in ahead of the answer.
        QCOMPARE(held.size(), 1);
        QCOMPARE(held.first().first().toBool(), true);
        QVERIFY(answers.isBusy());
        QVERIFY(held.wait(10000));
        QCOMPARE(held.last().first().toBool(), false);
        const qint64 releasedAtMs = clock.elapsed();

        QCOMPARE(readPipe(), QByteArray("nbr:1-2;01;02\r\nPROG\r\n"));
        QCOMPARE(drainedAtMs.size(), 2);
        // Timers never fire early, so these lower bounds hold however busy the machine is.
        const qint64 answerLineMs = 6 * 1000 / kLineBytesPerSecond;
        // The second drain comes after the gap and the answer's own time on the line. Six bytes at
        // 3840 a second take 1.56 ms, which integer division lowers to 1, so the bound stays a
        // lower one.
        QVERIFY(drainedAtMs[1] - drainedAtMs[0] >= kQuietGapMs + answerLineMs);
        QVERIFY(releasedAtMs - drainedAtMs[1] >= kQuietGapMs);
        QVERIFY(!answers.isBusy());
    }

    void answersPostedTogetherEachGetTheirGap()
    {
        LineWriter writer;
        writer.attach(m_pipe[1]);
        QElapsedTimer clock;
        clock.start();
        QList<qint64> drainedAtMs;
        // Connected first, so each time is taken before the gap's timer starts.
        connect(&writer, &LineWriter::drained, this, [&] { drainedAtMs.append(clock.elapsed()); });
        QuietAnswers answers(writer);
        QSignalSpy held(&answers, &QuietAnswers::streamHeld);
        answers.post("PARAM OK\r\n");
        answers.post("ID:07\r\n");
        // Two signals for two answers: one hold and one release, with the stream kept back in
        // between.
        QVERIFY(QTest::qWaitFor([&] { return held.size() == 2; }, 10000));
        QCOMPARE(readPipe(), QByteArray("PARAM OK\r\nID:07\r\n"));
        QCOMPARE(drainedAtMs.size(), 2);
        QVERIFY(drainedAtMs[1] - drainedAtMs[0] >= kQuietGapMs);
    }

    void resetLetsTheStreamGo()
    {
        LineWriter writer;
        writer.attach(m_pipe[1]);
        QuietAnswers answers(writer);
        QSignalSpy held(&answers, &QuietAnswers::streamHeld);
        answers.post("eeprom\r\n");
        answers.reset();
        // The hold and the release, both without an event loop: reset() doesn't wait for the gap
        // to pass.
        QCOMPARE(held.size(), 2);
        QCOMPARE(held.last().first().toBool(), false);
        QVERIFY(!answers.isBusy());
    }
};

QTEST_GUILESS_MAIN(TestBoardLine)
#include "tst_board_line.moc"
