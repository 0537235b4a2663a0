#include "TokenWait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

inline constexpr auto kShortLimit = 60ms;
inline constexpr auto kGenerousLimit = 10s; // only reached when the code under test is wrong

// A clock that moves on by a tenth of a second at each step of the wait, and runs nothing.
WaitClock scriptedClock(qint64& now)
{
    return {[&now] { return now; }, [&now] { now += 100; }};
}

} // namespace

class TestTokenWait : public QObject {
    Q_OBJECT
private slots:
    void comparesTheStartOfTheBufferExactly_data();
    void comparesTheStartOfTheBufferExactly();
    void testsTheBufferBeforeAnyEventRuns();
    void pendingEventsRunWhileItWaits();
    void timesOutNoEarlierThanItsLimit();
    void nestedWaitRunsToItsEndInsideTheOuterOne();
    void endsWhenItsOwnerDiesDuringTheWait();
    void fixedPauseLetsNoEventRun();
};

void TestTokenWait::comparesTheStartOfTheBufferExactly_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<bool>("seen");
    QTest::newRow("PROGRAM satisfies PROG") << QByteArray("PROGRAM") << QByteArray("PROG") << true;
    QTest::newRow("exact token") << QByteArray("PARAM") << QByteArray("PARAM") << true;
    QTest::newRow("token after a blank") << QByteArray(" PROG") << QByteArray("PROG") << false;
    QTest::newRow("other letter case") << QByteArray("prog") << QByteArray("PROG") << false;
    QTest::newRow("shorter than the token") << QByteArray("PRO") << QByteArray("PROG") << false;
    QTest::newRow("token after a frame")
        << QByteArray("nbr:1-80;\nPROG") << QByteArray("PROG") << false;
    QTest::newRow("identifier with its text")
        << QByteArray("ID:\x00\xFF\r\n", 7) << QByteArray("ID:") << true;
    QTest::newRow("empty buffer") << QByteArray() << QByteArray("data") << false;
}

void TestTokenWait::comparesTheStartOfTheBufferExactly()
{
    QFETCH(QByteArray, buffer);
    QFETCH(QByteArray, token);
    QFETCH(bool, seen);
    ReceiveBuffer Text2;
    Text2.set(buffer);
    QObject owner;
    qint64 now = 0;
    const WaitResult result = attente_jeton(Text2, token, 1s, owner, scriptedClock(now));
    QCOMPARE(result, seen ? WaitResult::TokenSeen : WaitResult::TimedOut);
    QCOMPARE(now, seen ? 0 : 1000);
}

void TestTokenWait::testsTheBufferBeforeAnyEventRuns()
{
    ReceiveBuffer Text2;
    Text2.set("eeprom");
    QObject owner;
    QTimer::singleShot(0, &owner, [&] { Text2.clear(); }); // would hide the token if it ran first
    QCOMPARE(attente_jeton(Text2, "eeprom", kShortLimit, owner), WaitResult::TokenSeen);
    QCOMPARE(Text2.text(), QByteArray("eeprom"));
}

void TestTokenWait::pendingEventsRunWhileItWaits()
{
    ReceiveBuffer Text2;
    QTimer tick; // stands for the receive tick that refills the buffer
    tick.setSingleShot(true);
    connect(&tick, &QTimer::timeout, [&] { Text2.set("data 80 44"); });
    tick.start(30ms);
    QObject owner;
    QCOMPARE(attente_jeton(Text2, "data", kGenerousLimit, owner), WaitResult::TokenSeen);
}

void TestTokenWait::timesOutNoEarlierThanItsLimit()
{
    ReceiveBuffer Text2;
    QObject owner;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(attente_jeton(Text2, "PROG", 200ms, owner), WaitResult::TimedOut);
    // The wait reads a clock of whole milliseconds: its start may lie up to 1 ms before ours.
    QVERIFY2(clock.elapsed() >= 199, qPrintable(QString::number(clock.elapsed())));
}

void TestTokenWait::nestedWaitRunsToItsEndInsideTheOuterOne()
{
    ReceiveBuffer Text2;
    QObject owner;
    std::optional<WaitResult> inner;
    QTimer::singleShot(10ms, &owner, [&] {
        Text2.clear(); // the nested exchange empties the buffer when it starts
        QTimer::singleShot(20ms, &owner, [&] { Text2.set("eeprom"); });
        inner = attente_jeton(Text2, "eeprom", kGenerousLimit, owner);
        QTimer::singleShot(20ms, &owner, [&] { Text2.set("Morvelandike"); });
    });
    QCOMPARE(attente_jeton(Text2, "Morvelandike", kGenerousLimit, owner), WaitResult::TokenSeen);
    QCOMPARE(inner, std::optional(WaitResult::TokenSeen));
}

void TestTokenWait::endsWhenItsOwnerDiesDuringTheWait()
{
    auto* owner = new QObject;
    auto Text2 = std::make_unique<ReceiveBuffer>();
    QObject context;
    QTimer::singleShot(20ms, &context, [&] {
        // The window goes, and the buffer with it.
        delete owner;
        Text2.reset();
    });
    QCOMPARE(attente_jeton(*Text2, "PROG", kGenerousLimit, *owner), WaitResult::Abandoned);
}

void TestTokenWait::fixedPauseLetsNoEventRun()
{
    bool ran = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    pause_fixe(50ms);
    QVERIFY(clock.elapsed() >= 50);
    QVERIFY(!ran);
    QTRY_VERIFY(ran); // still pending, and runs once events are processed again
}

QTEST_MAIN(TestTokenWait)
#include "tst_token_wait.moc"
