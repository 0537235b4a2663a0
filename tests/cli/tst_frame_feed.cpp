#include "FrameFeed.h"
#include "PtyBoard.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

inline constexpr int kWaitMs = 20000;

// Frames told apart by their levels: the n-th carries n in base 100 on its first channels.
QByteArrayList numberedFrames(int count)
{
    QByteArrayList frames;
    for (int n = 0; n < count; ++n) {
        QByteArray frame = "nbr:1-80";
        for (int k = 1; k <= 80; ++k)
            frame += ';' + QByteArray::number(k <= 2 ? (k == 1 ? n / 100 : n % 100) : k % 32)
                               .rightJustified(2, '0');
        frames << frame + '\r';
    }
    return frames;
}

// Writes from a thread of its own, so that a device that fills up waits for the feed, which
// reads in this thread's event loop.
class Writer {
public:
    Writer(PtyBoard& board, QByteArray bytes, int pieceBytes, int pauseMs)
        : m_thread([&board, bytes = std::move(bytes), pieceBytes, pauseMs] {
              for (qsizetype at = 0; at < bytes.size(); at += pieceBytes) {
                  board.send(bytes.mid(at, pieceBytes));
                  std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
              }
          })
    {
    }
    ~Writer() { m_thread.join(); }

private:
    std::thread m_thread;
};

QByteArrayList linesOf(const QSignalSpy& spy)
{
    QByteArrayList lines;
    for (const QList<QVariant>& signal : spy)
        lines << signal.at(0).toByteArray();
    return lines;
}

} // namespace

// The frames a device brings, taken at once or gathered: every line whole and in order, the
// last one too when nothing follows it, and the loss and return of the device.
class FrameFeedTest : public QObject {
    Q_OBJECT

private slots:
    void takesEveryLineInOrder_data()
    {
        QTest::addColumn<FrameFeed::Reading>("reading");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("pieceBytes");
        QTest::addColumn<int>("pauseMs");
        for (const auto& [name, reading] : {std::pair("prompt", FrameFeed::Reading::Prompt),
                                            std::pair("gathered", FrameFeed::Reading::Gathered)}) {
            // A lone frame with nothing after it: its end must not wait for more bytes.
            QTest::addRow("%s, a lone frame", name) << reading << 1 << 4096 << 0;
            QTest::addRow("%s, trickling in", name) << reading << 12 << 16 << 4;
            // Far more than the device holds: the writer waits for the reads.
            QTest::addRow("%s, a flood", name) << reading << 600 << 65536 << 0;
        }
    }
    void takesEveryLineInOrder()
    {
        QFETCH(FrameFeed::Reading, reading);
        QFETCH(int, frames);
        QFETCH(int, pieceBytes);
        QFETCH(int, pauseMs);
        QTemporaryDir folder;
        PtyBoard board(folder.filePath("line"));
        QVERIFY(board.isValid());
        FrameFeed feed(board.linkPath(), false, reading);
        QCOMPARE(feed.open(), std::nullopt);
        QSignalSpy lines(&feed, &FrameFeed::frameLine);

        const QByteArrayList sent = numberedFrames(frames);
        Writer writer(board, sent.join('\n') + '\n', pieceBytes, pauseMs);
        QTRY_COMPARE_WITH_TIMEOUT(lines.size(), frames, kWaitMs);
        QCOMPARE(linesOf(lines), sent);
    }

    void followsTheDeviceAwayAndBack_data()
    {
        QTest::addColumn<FrameFeed::Reading>("reading");
        QTest::newRow("prompt") << FrameFeed::Reading::Prompt;
        QTest::newRow("gathered") << FrameFeed::Reading::Gathered;
    }
    void followsTheDeviceAwayAndBack()
    {
        QFETCH(FrameFeed::Reading, reading);
        QTemporaryDir folder;
        const QString line = folder.filePath("line");
        auto board = std::make_unique<PtyBoard>(line);
        FrameFeed feed(line, true, reading);
        QCOMPARE(feed.open(), std::nullopt);
        QSignalSpy lines(&feed, &FrameFeed::frameLine);
        QSignalSpy lost(&feed, &FrameFeed::lost);
        QSignalSpy back(&feed, &FrameFeed::back);
        const QByteArrayList frames = numberedFrames(2);

        QVERIFY(board->send(frames.at(0) + '\n'));
        QTRY_COMPARE_WITH_TIMEOUT(lines.size(), 1, kWaitMs);
        // Gone while its bytes are left to gather: the loss is still told.
        board.reset();
        QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, kWaitMs);
        QVERIFY(!feed.isUp());

        board = std::make_unique<PtyBoard>(line);
        QTRY_COMPARE_WITH_TIMEOUT(back.size(), 1, kWaitMs);
        QVERIFY(board->send(frames.at(1) + '\n'));
        QTRY_COMPARE_WITH_TIMEOUT(lines.size(), 2, kWaitMs);
        QCOMPARE(linesOf(lines), frames);
        QCOMPARE(lost.size(), 1);
    }
};

QTEST_GUILESS_MAIN(FrameFeedTest)
#include "tst_frame_feed.moc"
