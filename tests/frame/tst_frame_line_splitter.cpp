/*
 * Feeds byte streams to FrameLineSplitter and checks which frame lines come out. A line is handed
 * over once its LF has arrived, without the LF but with a CR if there was one. The splitter keeps
 * an unfinished line between calls of feed, so the tests use a fresh one per case, and the later
 * ones check how that kept state survives cuts, is given up when too long, and is cleared by
 * reset.
 */
#include "FrameLineSplitter.h"

#include <QtTest>

// The splitter must find the same frame lines however the stream is cut into pieces.
class TestFrameLineSplitter : public QObject {
    Q_OBJECT
private slots:
    void picksFrameLines_data();
    void picksFrameLines();
    void sameLinesWhereverTheStreamIsCut();
    void overlongLineIsDroppedAndTheNextOneIsRead();
    void resetDropsABegunLine();
};

void TestFrameLineSplitter::picksFrameLines_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArrayList>("lines");

    QTest::newRow("two frames") << QByteArray("nbr:1-2;05;07\r\nnbr:1-2;08;09\r\n")
                                << QByteArrayList{"nbr:1-2;05;07\r", "nbr:1-2;08;09\r"};
    QTest::newRow("bare LF") << QByteArray("nbr:1-1;05\n") << QByteArrayList{"nbr:1-1;05"};
    QTest::newRow("tag alone") << QByteArray("nbr:\n") << QByteArrayList{"nbr:"};
    QTest::newRow("not ended yet") << QByteArray("nbr:1-2;05;07") << QByteArrayList{};
    QTest::newRow("tail of a frame, then a frame")
        << QByteArray(";12;13\r\nnbr:1-1;05\r\n") << QByteArrayList{"nbr:1-1;05\r"};
    QTest::newRow("capitals are no frame") << QByteArray("NBR:1-1;05\n") << QByteArrayList{};
    QTest::newRow("a blank before the tag is no frame")
        << QByteArray(" nbr:1-1;05\n") << QByteArrayList{};
    QTest::newRow("tag in mid-line is no frame")
        << QByteArray("PROGnbr:1-1;05\nnbr:1-1;06\n") << QByteArrayList{"nbr:1-1;06"};
    QTest::newRow("short line") << QByteArray("nb\nnbr:1-1;06\n") << QByteArrayList{"nbr:1-1;06"};
    QTest::newRow("empty lines") << QByteArray("\n\r\n\nnbr:1-1;06\n")
                                 << QByteArrayList{"nbr:1-1;06"};
    // The sizes are explicit because a NUL would otherwise end the text: 8 characters, the NUL,
    // the 5 and the LF make 11, and 10 without the LF. The literal is split so that \0 and 5 are
    // not read together as one octal escape.
    QTest::newRow("NUL bytes stay in the line") << QByteArray("nbr:1-1;\0"
                                                              "5\n",
                                                              11)
                                                << QByteArrayList{QByteArray("nbr:1-1;\0"
                                                                             "5",
                                                                             10)};
}

void TestFrameLineSplitter::picksFrameLines()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArrayList, lines);
    FrameLineSplitter splitter;
    QCOMPARE(splitter.feed(stream), lines);
}

void TestFrameLineSplitter::sameLinesWhereverTheStreamIsCut()
{
    const QByteArray stream("xx;31\r\nnbr:1-3;05;07;09\r\nPROG\r\nnbr:2-1;11;12\r\nnbr:9");
    const QByteArrayList expected{"nbr:1-3;05;07;09\r", "nbr:2-1;11;12\r"};
    for (qsizetype first = 0; first <= stream.size(); ++first) {
        // Starting at first lets the middle piece be empty, and the outer pieces can be empty too.
        // The 51 bytes have 52 cut positions, which gives 1378 pairs, including cuts inside the
        // tag and between CR and LF.
        for (qsizetype second = first; second <= stream.size(); ++second) {
            // A new splitter per pair is needed because the unended "nbr:9" stays behind and would
            // run into the next round's stream.
            FrameLineSplitter splitter;
            QByteArrayList lines = splitter.feed(QByteArrayView(stream).first(first));
            lines += splitter.feed(QByteArrayView(stream).sliced(first, second - first));
            lines += splitter.feed(QByteArrayView(stream).sliced(second));
            QVERIFY2(lines == expected,
                     qPrintable(QStringLiteral("cut at %1 and %2").arg(first).arg(second)));
        }
    }
}

void TestFrameLineSplitter::overlongLineIsDroppedAndTheNextOneIsRead()
{
    FrameLineSplitter splitter;
    // The eight characters in front push the line past kLongestLine although no LF has come.
    const QByteArray endless = "nbr:1-80" + QByteArray(FrameLineSplitter::kLongestLine, ';');
    QVERIFY(splitter.feed(endless).isEmpty());
    // This piece still belongs to the dropped line. The splitter has to go on discarding up to the
    // LF, which arrives at the start of the next piece.
    QVERIFY(splitter.feed(";05;06").isEmpty());
    QCOMPARE(splitter.feed("\nnbr:1-1;07\n"), QByteArrayList{"nbr:1-1;07"});
    // Counted once, as a frame line; a long line of anything else is no frame line at all.
    QCOMPARE(splitter.overlongLines(), 1);
    QVERIFY(splitter.feed(QByteArray(2 * FrameLineSplitter::kLongestLine, 'x') + '\n').isEmpty());
    QCOMPARE(splitter.overlongLines(), 1);
}

void TestFrameLineSplitter::resetDropsABegunLine()
{
    FrameLineSplitter splitter;
    QVERIFY(splitter.feed("nbr:1-2;05").isEmpty());
    // Without the reset the two pieces would join into one line, "nbr:1-2;05nbr:1-1;07".
    splitter.reset();
    QCOMPARE(splitter.feed("nbr:1-1;07\n"), QByteArrayList{"nbr:1-1;07"});
}

QTEST_GUILESS_MAIN(TestFrameLineSplitter)
#include "tst_frame_line_splitter.moc"
