/*
 * Checks how many waiting bytes one tick may read, and that the queue keeps the arrival time of
 * each piece it was given. Times are plain numbers passed in by the test, so no port, timer or
 * application object is needed.
 */
#include "ReceiveQueue.h"
#include "TickText.h"

#include <QtTest>

// What one receive tick reads of what waits, and the queue that remembers when it came.
class TestTickText : public QObject {
    Q_OBJECT
private slots:
    void readsUpToTheNextFrameHead_data();
    void readsUpToTheNextFrameHead();
    void queueKnowsWhenTheFirstWaitingByteCame();
};

void TestTickText::readsUpToTheNextFrameHead_data()
{
    QTest::addColumn<QByteArray>("waiting");
    QTest::addColumn<qsizetype>("read");
    const QByteArray a = "nbr:1-1;05\r\n"; // 12 bytes
    QTest::newRow("nothing") << QByteArray() << qsizetype(0);
    QTest::newRow("one frame") << a << qsizetype(12);
    QTest::newRow("two frames") << a + a << qsizetype(12);
    // A lone "n" may be the start of "nbr:", so it stays behind for the next tick.
    QTest::newRow("a head of one letter") << a + "n" << qsizetype(12);
    QTest::newRow("no head after the line feed") << a + "PROG\r\n" << qsizetype(18);
    QTest::newRow("capitals are no head") << a + "NBR:1" << qsizetype(17);
    // The first line feed is followed by "xx", so the cut moves to the next one: 12 + 4 = 16.
    QTest::newRow("head after a later line") << a + "xx\r\n" + a << qsizetype(16);
    QTest::newRow("no line feed") << QByteArray("nbr:1-1;05nbr:1-1;05") << qsizetype(20);
    QTest::newRow("bare CR is no line end") << QByteArray("nbr:1-1;05\rnbr:1") << qsizetype(16);
    // Exactly 16 bytes stay behind, which the limit allows; in the next row 17 would, so all 12 +
    // 17 = 29 are read.
    QTest::newRow("left behind: the bound")
        << a + "nbr:" + QByteArray(16 - 4, ';') << qsizetype(12);
    QTest::newRow("left behind: over the bound")
        << a + "nbr:" + QByteArray(16 - 3, ';') << qsizetype(29);
}

void TestTickText::readsUpToTheNextFrameHead()
{
    QFETCH(QByteArray, waiting);
    QTEST(tickTextLength(waiting, 16), "read");
}

void TestTickText::queueKnowsWhenTheFirstWaitingByteCame()
{
    ReceiveQueue queue;
    queue.append("nbr:1-1;05\r\nnb", 100);
    queue.append("r:1-1;06\r\n", 130);
    QCOMPARE(queue.take(12), QByteArray("nbr:1-1;05\r\n"));
    QCOMPARE(queue.firstArrival(), qint64(100)); // "nb" came with the first piece
    QCOMPARE(queue.take(2), QByteArray("nb"));
    QCOMPARE(queue.firstArrival(), qint64(130));
    QCOMPARE(queue.bytes(), QByteArray("r:1-1;06\r\n"));
    // Asking for more than waits gives the 10 bytes there are.
    QCOMPARE(queue.take(100), QByteArray("r:1-1;06\r\n"));
    QVERIFY(queue.isEmpty());
}

QTEST_APPLESS_MAIN(TestTickText)
#include "tst_tick_text.moc"
