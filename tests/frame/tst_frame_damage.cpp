/*
 * Feeds single frame lines to isDamagedFrame and compares its verdict with the table. The number
 * after the dash is taken as how many fields must follow, so 1-3 with two fields is damaged while
 * surplus fields are not. The rows pass lines with and without the closing CR.
 */
#include "FrameDamage.h"

#include <QtTest>

// Which frame lines the link's health counts as damaged.
class TestFrameDamage : public QObject {
    Q_OBJECT
private slots:
    void judgesFrameLines_data();
    void judgesFrameLines();
};

void TestFrameDamage::judgesFrameLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("damaged");
    QByteArray full = "nbr:1-80";
    // The levels run from 0 to 31 and are padded with a blank, so k = 32 adds "; 0": a zero level
    // is no damage.
    for (int k = 1; k <= 80; ++k)
        full += ';' + QByteArray::number(k % 32).rightJustified(2, ' ');
    QTest::newRow("the board's frame") << full + "\r" << false;
    QTest::newRow("short count, all there") << QByteArray("nbr:10-3;05;07; 9\r") << false;
    QTest::newRow("more fields than announced") << QByteArray("nbr:1-1;05;07") << false;
    QTest::newRow("a missing field") << QByteArray("nbr:1-3;05;07\r") << true;
    QTest::newRow("letters in a field") << QByteArray("nbr:1-2;05;xy") << true;
    QTest::newRow("a lone blank field") << QByteArray("nbr:1-2;05; ") << true;
    QTest::newRow("no dash") << QByteArray("nbr:1 80;05") << true;
    QTest::newRow("no semicolon") << QByteArray("nbr:1-80") << true;
    QTest::newRow("semicolon before the dash") << QByteArray("nbr:1;-1;05") << true;
    QTest::newRow("negative count") << QByteArray("nbr:1--2;05") << true;
    // This check is stricter than reading: readFrame rounds such a count and still takes the
    // channels.
    QTest::newRow("count with a fraction") << QByteArray("nbr:1-1.5;05;06") << true;
    QTest::newRow("huge count") << QByteArray("nbr:1-99999999999;05") << true;
    QTest::newRow("count of zero") << QByteArray("nbr:1-0;") << false;
}

void TestFrameDamage::judgesFrameLines()
{
    QFETCH(QByteArray, line);
    QTEST(isDamagedFrame(line), "damaged");
}

QTEST_APPLESS_MAIN(TestFrameDamage)
#include "tst_frame_damage.moc"
