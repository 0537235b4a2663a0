#include "AllBytes.h"
#include "PtyBoard.h"
#include "RawLog.h"
#include "ReceiveBuffer.h"
#include "ReceivePump.h"
#include "SerialLink.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

inline constexpr int kWaitMs = 5000;
inline constexpr int kTimer2Ms = 150;
inline constexpr char kRecordTail[] = "\r\n\r\n\r\n";

// The text of the only record in a log file: what lies between the stamp's blank line and
// the record's closing line ends.
QByteArray onlyRecordText(const QByteArray& log)
{
    const int start = log.indexOf("\r\n\r\n") + 4;
    return log.mid(start, log.size() - start - int(qstrlen(kRecordTail)));
}

} // namespace

// The receive tick and its timer, fed by a real pseudo-terminal.
class ReceivePumpTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyTheReceiveEventArms_data();
    void onlyTheReceiveEventArms();
    void armingDoesNotPostponeTheTick();
    void timer2IsAOneShotOf150ms();
    void tickRunsItsStepsInOrder();
    void tickWithNothingReadEmptiesBufferAndLogsEmptyRecord();
    void tickOpensAClosedPortSilently();
    void onlyATextStartingWithTheTagIsAFrame_data();
    void onlyATextStartingWithTheTagIsAFrame();
    void answerAfterAFrameIsNotAtTheBufferStart();
    void everyByteValueReachesBufferAndLog();
    void everyFrameGetsATickOfItsOwn_data();
    void everyFrameGetsATickOfItsOwn();
    void frameStillComingWhenTheTickFiresWaitsForTheNext();
    void nextTickIsDueAfterItsFrameHead_data();
    void nextTickIsDueAfterItsFrameHead();
    void aFloodIsReadAtOnce();

private:
    QString boardPath() const { return m_dir.filePath(QStringLiteral("ttyBOARD")); }
    QString logPath() const { return m_dir.filePath(QStringLiteral("log.txt")); }
    QByteArray logContent() const;
    bool tickDue() const { return m_pump->findChild<QTimer*>("Timer2")->isActive(); }
    void sendAndAwaitTick(const QByteArray& bytes);

    QTemporaryDir m_dir;
    std::unique_ptr<PtyBoard> m_board;
    std::unique_ptr<SerialLink> m_link;
    std::unique_ptr<RawLog> m_log;
    std::unique_ptr<ReceivePump> m_pump;
    ReceiveBuffer m_text2;
    int m_ticks = 0;
    QList<QByteArray> m_frames;
};

void ReceivePumpTest::init()
{
    QVERIFY(m_dir.isValid());
    QFile::remove(logPath());
    m_board = std::make_unique<PtyBoard>(boardPath());
    QVERIFY(m_board->isValid());
    m_link = std::make_unique<SerialLink>();
    m_link->setDeviceOverrides({{1, boardPath()}});
    m_log = std::make_unique<RawLog>(m_dir.path());
    m_pump = std::make_unique<ReceivePump>(*m_link, m_text2, *m_log);
    connect(m_link.get(), &SerialLink::received, m_pump.get(),
            [this] { m_pump->MSComm1_OnComm(kComEvReceive); });
    m_ticks = 0;
    m_frames.clear();
    m_text2.clear();
    // Like the frame reader, the frame handler empties the buffer as it takes up channels.
    connect(m_pump.get(), &ReceivePump::tickStarted, this, [this] { ++m_ticks; });
    connect(m_pump.get(), &ReceivePump::scanFrame, this, [this](const QByteArray& text) {
        m_frames << text;
        m_text2.clear();
    });
}

void ReceivePumpTest::cleanup()
{
    m_pump.reset();
    m_log.reset();
    m_link.reset();
    m_board.reset();
}

QByteArray ReceivePumpTest::logContent() const
{
    QFile file(logPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ReceivePumpTest::sendAndAwaitTick(const QByteArray& bytes)
{
    const int ticksBefore = m_ticks;
    QVERIFY(m_link->isOpen() || m_link->open());
    QVERIFY(m_board->send(bytes));
    QTRY_VERIFY_WITH_TIMEOUT(m_ticks > ticksBefore, kWaitMs);
}

void ReceivePumpTest::onlyTheReceiveEventArms_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("arms");

    QTest::newRow("send event") << 1 << false;
    QTest::newRow("receive event") << kComEvReceive << true;
    QTest::newRow("CTS change") << 3 << false;
    QTest::newRow("DSR change") << 4 << false;
    QTest::newRow("ring") << 6 << false;
    QTest::newRow("break error") << 1001 << false;
}

void ReceivePumpTest::onlyTheReceiveEventArms()
{
    QFETCH(int, event);
    QFETCH(bool, arms);
    QVERIFY(!tickDue());
    m_pump->MSComm1_OnComm(event);
    QCOMPARE(tickDue(), arms);
}

void ReceivePumpTest::armingDoesNotPostponeTheTick()
{
    // Receive events keep coming faster than Timer2's interval; a timer that each event
    // pushed back would never tick.
    QTimer stream;
    stream.setInterval(kTimer2Ms / 5);
    connect(&stream, &QTimer::timeout, this, [this] { m_pump->MSComm1_OnComm(kComEvReceive); });
    m_pump->MSComm1_OnComm(kComEvReceive);
    stream.start();
    QTRY_VERIFY_WITH_TIMEOUT(m_ticks >= 2, kWaitMs);
}

void ReceivePumpTest::timer2IsAOneShotOf150ms()
{
    const auto* timer2 = m_pump->findChild<QTimer*>(QStringLiteral("Timer2"));
    QVERIFY(timer2);
    QCOMPARE(timer2->interval(), kTimer2Ms);
    QVERIFY(timer2->isSingleShot());

    // Armed again 100 ms later, the tick keeps its first due time: 50 ms left, not 150.
    QElapsedTimer clock;
    m_pump->arm();
    clock.start();
    QTRY_VERIFY(clock.elapsed() >= 100);
    if (!tickDue())
        QSKIP("the machine stalled past the tick; nothing to judge");
    m_pump->arm();
    QVERIFY2(timer2->remainingTime() <= kTimer2Ms - 100 + 10,
             qPrintable(QString::number(timer2->remainingTime())));
    QTRY_COMPARE_WITH_TIMEOUT(m_ticks, 1, kWaitMs);
}

void ReceivePumpTest::tickRunsItsStepsInOrder()
{
    QVERIFY(m_link->open());
    QVERIFY(m_log->open());
    const QByteArray frame = "nbr:1-1; 7\r\n";
    QSignalSpy received(m_link.get(), &SerialLink::received);
    QVERIFY(m_board->send(frame));
    QVERIFY(received.wait(kWaitMs));
    m_text2.set("previous answer");
    m_pump->arm();

    QByteArray bufferAtLedReset;
    QByteArray bufferAtFrame;
    QByteArray logAtFrame;
    bool armedAtFrame = false;
    QObject::disconnect(m_pump.get(), nullptr, this, nullptr);
    connect(m_pump.get(), &ReceivePump::tickStarted, this,
            [&] { bufferAtLedReset = m_text2.text(); });
    connect(m_pump.get(), &ReceivePump::scanFrame, this, [&](const QByteArray& text) {
        QCOMPARE(text, frame);
        bufferAtFrame = m_text2.text();
        logAtFrame = logContent();
        armedAtFrame = tickDue();
    });
    m_pump->Timer2_Timer();

    QCOMPARE(bufferAtLedReset, QByteArray("previous answer")); // LEDs first, buffer after
    QCOMPARE(bufferAtFrame, frame);                            // the buffer holds T
    QCOMPARE(onlyRecordText(logAtFrame), frame);               // logged before the frame
    QVERIFY(armedAtFrame);                                     // disarmed last
    QVERIFY(!tickDue());
}

void ReceivePumpTest::tickWithNothingReadEmptiesBufferAndLogsEmptyRecord()
{
    QVERIFY(m_link->open());
    QVERIFY(m_log->open());
    m_text2.set("stale answer");
    m_pump->Timer2_Timer();
    QVERIFY(m_text2.text().isEmpty());
    QCOMPARE(m_frames.size(), 0);
    const QByteArray log = logContent();
    QVERIFY2(log.endsWith("\r\n\r\n\r\n\r\n\r\n"), log.toHex(' ').constData());
    QCOMPARE(log.count("\r\n"), 5);
    QVERIFY(onlyRecordText(log).isEmpty());
}

void ReceivePumpTest::tickOpensAClosedPortSilently()
{
    QSignalSpy problems(m_link.get(), &SerialLink::problem);
    m_pump->Timer2_Timer();
    QVERIFY(m_link->isOpen());

    m_link->close();
    m_board.reset();
    m_pump->Timer2_Timer();
    QVERIFY(!m_link->isOpen());
    QCOMPARE(problems.count(), 0);
    QCOMPARE(m_ticks, 2);
}

void ReceivePumpTest::onlyATextStartingWithTheTagIsAFrame_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("frame");

    QTest::newRow("frame") << QByteArray("nbr:1-2; 5;31\r\n") << true;
    QTest::newRow("tag alone") << QByteArray("nbr:") << true;
    QTest::newRow("blank first") << QByteArray(" nbr:1-2; 5;31\r\n") << false;
    QTest::newRow("capitals") << QByteArray("NBR:1-2; 5;31\r\n") << false;
    QTest::newRow("tag cut short") << QByteArray("nbr") << false;
    QTest::newRow("tag later") << QByteArray("xx nbr:1-1; 5\r\n") << false;
    QTest::newRow("board answer") << QByteArray("EEPROM:80 44\r\n") << false;
}

void ReceivePumpTest::onlyATextStartingWithTheTagIsAFrame()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, frame);
    sendAndAwaitTick(text);
    if (frame) {
        QCOMPARE(m_frames, QList<QByteArray>{text});
        QVERIFY(m_text2.text().isEmpty());
    } else {
        QVERIFY(m_frames.isEmpty());
        QCOMPARE(m_text2.text(), text); // left whole for the configuration exchanges
    }
}

void ReceivePumpTest::answerAfterAFrameIsNotAtTheBufferStart()
{
    const QByteArray answer = "EEPROM:80 44\r\n";
    const QByteArray both = "nbr:1-2; 5;31\r\n" + answer;
    sendAndAwaitTick(both);
    QCOMPARE(m_frames, QList<QByteArray>{both});
    QVERIFY(!m_text2.startsWith("EEPROM:"));
}

void ReceivePumpTest::everyByteValueReachesBufferAndLog()
{
    const QByteArray bytes = allByteValues();
    QVERIFY(m_log->open());
    sendAndAwaitTick(bytes);
    QCOMPARE(m_text2.text(), bytes);
    QCOMPARE(onlyRecordText(logContent()), bytes);
}

void ReceivePumpTest::everyFrameGetsATickOfItsOwn_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArrayList>("ticks"); // what each tick read, in order
    QTest::addColumn<QByteArrayList>("frames");
    const QByteArray a = "nbr:1-2;05;07\r\n";
    const QByteArray b = "nbr:1-2;11;13\r\n";
    QTest::newRow("two frames in one read")
        << a + b << QByteArrayList{a, b} << QByteArrayList{a, b};
    QTest::newRow("three frames, the last one still coming")
        << a + b + "nbr:1-2;2" << QByteArrayList{a, b, "nbr:1-2;2"}
        << QByteArrayList{a, b, "nbr:1-2;2"};
    // A head that never completes is read as it stands, by a tick of its own.
    QTest::newRow("a head cut short") << a + "nb" << QByteArrayList{a, "nb"} << QByteArrayList{a};
    QTest::newRow("the tail of a frame, then a frame")
        << ";31;30\r\n" + a << QByteArrayList{";31;30\r\n", a} << QByteArrayList{a};
    // Anything that is not a frame head is read with the frame, as ever: the token is lost.
    QTest::newRow("a token after a frame")
        << a + "PROG" << QByteArrayList{a + "PROG"} << QByteArrayList{a + "PROG"};
    QTest::newRow("a text without LF")
        << QByteArray("nbr:1-2;05;07") << QByteArrayList{"nbr:1-2;05;07"}
        << QByteArrayList{"nbr:1-2;05;07"};
}

void ReceivePumpTest::everyFrameGetsATickOfItsOwn()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArrayList, ticks);
    QFETCH(QByteArrayList, frames);
    QVERIFY(m_link->open());
    QVERIFY(m_log->open());
    QVERIFY(m_board->send(sent));
    QTRY_VERIFY_WITH_TIMEOUT(m_ticks >= ticks.size(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!tickDue(), kWaitMs);
    QCOMPARE(m_frames, frames);
    QCOMPARE(m_ticks, int(ticks.size()));

    // Every byte in the log once and in order, a record per tick.
    const QByteArray log = logContent();
    qsizetype at = 0;
    for (const QByteArray& text : ticks) {
        const qsizetype stampEnd = log.indexOf("\r\n\r\n", at);
        QVERIFY(stampEnd > at);
        const QByteArray record = log.mid(stampEnd, text.size() + 10);
        QCOMPARE(record, "\r\n\r\n" + text + kRecordTail);
        at = stampEnd + record.size();
    }
    QCOMPARE(at, log.size());
}

void ReceivePumpTest::frameStillComingWhenTheTickFiresWaitsForTheNext()
{
    // As on a line at full pace: the second frame begins 50 ms after the first, and is
    // still coming when the first frame's tick comes (150 ms). It is read whole by a tick of
    // its own, 150 ms after its own first byte.
    const QByteArray a = "nbr:1-2;05;07\r\n";
    const QByteArray b = "nbr:1-2;11;13\r\n";
    QVERIFY(m_link->open());
    QVERIFY(m_board->send(a));
    QTimer::singleShot(50, this, [&] { m_board->send(b.left(6)); });
    QTimer::singleShot(80, this, [&] { m_board->send(b.mid(6)); });
    QTRY_VERIFY_WITH_TIMEOUT(m_frames.size() == 2, kWaitMs);
    QCOMPARE(m_frames, (QByteArrayList{a, b}));
    QCOMPARE(m_ticks, 2);
}

void ReceivePumpTest::nextTickIsDueAfterItsFrameHead_data()
{
    QTest::addColumn<int>("headAt"); // ms after the first frame came
    QTest::addColumn<int>("tickAt");
    QTest::addColumn<int>("dueIn"); // ms after the tick
    QTest::newRow("both frames at once, tick 100 ms later") << 0 << 100 << 50;
    // At the line rate: a frame every 66 ms, the first frame's tick 150 ms after it came.
    QTest::newRow("line rate") << 66 << 150 << 66;
    QTest::newRow("the tick held up past the head's due time") << 66 << 300 << 0;
    QTest::newRow("the head came with the tick") << 150 << 150 << 150;
}

// The clock is the test's: the head of the next frame came at a known time, and its tick is
// due 150 ms after it, however late the tick that leaves it behind runs. A pump that counted
// from the tick would fall further behind the line with every frame.
void ReceivePumpTest::nextTickIsDueAfterItsFrameHead()
{
    QFETCH(int, headAt);
    QFETCH(int, tickAt);
    QFETCH(int, dueIn);
    qint64 now = 1'000'000;
    const qint64 start = now;
    m_link->setClock([&now] { return now; });
    // Only the tick called here reads; the receive events arm nothing.
    QObject::disconnect(m_link.get(), &SerialLink::received, m_pump.get(), nullptr);
    QVERIFY(m_link->open());
    const QByteArray a = "nbr:1-2;05;07\r\n";
    const QByteArray head = "nbr:1-2;1";
    auto received = [this](qsizetype size) {
        return QTest::qWaitFor(
            [&] {
                m_link->drainPort();
                return m_link->waiting().bytes().size() == size;
            },
            kWaitMs);
    };
    QVERIFY(m_board->send(a));
    QVERIFY(received(a.size()));
    now = start + headAt;
    QVERIFY(m_board->send(head));
    QVERIFY(received(a.size() + head.size()));

    now = start + tickAt;
    m_pump->Timer2_Timer();
    QCOMPARE(m_frames, QByteArrayList{a});
    const auto* timer2 = m_pump->findChild<QTimer*>(QStringLiteral("Timer2"));
    QVERIFY(timer2->isActive());
    QCOMPARE(timer2->interval(), dueIn);
}

void ReceivePumpTest::aFloodIsReadAtOnce()
{
    // More than 4 KiB behind the first frame: no replay frame by frame, everything goes.
    const QByteArray a = "nbr:1-2;05;07\r\n";
    const QByteArray rest = QByteArray("nbr:1-2;11;13\r\n").repeated(400);
    QVERIFY(m_link->open());
    QVERIFY(m_board->send(a + rest));
    QTRY_VERIFY_WITH_TIMEOUT(!m_frames.isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!tickDue(), kWaitMs);
    QCOMPARE(m_frames.join(), a + rest);
    QVERIFY(m_frames.size() < 10);
}

QTEST_GUILESS_MAIN(ReceivePumpTest)
#include "tst_receive_pump.moc"
