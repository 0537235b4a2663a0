/*
 * Tests reading a frame in layers: the lenient header numbers, the strict two-character level
 * fields, whole frames through readFrame, and the channel loop in readChannels. Typed-in tables
 * cover the small cases. For the channel loop, referenceChannels walks each channel number plainly
 * and its result is compared with the reader's, first over a dense grid of headers, then for
 * far-off, fractional and megabyte-sized input. The helpers at the top turn readings into text or
 * compare them directly.
 */
#include "FrameNumbers.h"
#include "FrameReader.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// "channel=level" pairs in reading order, for readable table rows.
QString describe(const FrameReading& reading)
{
    // The text keeps the order of the updates, so comparing two texts also compares order. It
    // leaves out channelsTaken: a refused frame and one that touches no channel both give an empty
    // text, which is why tests check that flag separately where it matters.
    QStringList parts;
    for (const LevelUpdate& update : reading.updates)
        parts << QStringLiteral("%1=%2").arg(update.channel).arg(update.level);
    return parts.join(u' ');
}

bool sameReading(const FrameReading& a, const FrameReading& b)
{
    // The sizes must be compared before std::equal, which takes no end for b and would read past a
    // shorter list.
    return a.channelsTaken == b.channelsTaken && a.updates.size() == b.updates.size() &&
           std::equal(a.updates.cbegin(), a.updates.cend(), b.updates.cbegin(),
                      [](const LevelUpdate& x, const LevelUpdate& y) {
                          return x.channel == y.channel && x.level == y.level;
                      });
}

// The channel loop walked one channel number at a time, cursor searches included: the
// yardstick for the shortcuts the reader takes.
FrameReading referenceChannels(QByteArrayView line, qint64 first, qint64 count)
{
    FrameReading reading;
    if (count < 0)
        return reading;
    reading.channelsTaken = true;
    qsizetype from = 0;
    Level level;
    // The end is included, so a count of C visits C + 1 numbers: 10-5 covers 10 to 15. Numbers
    // outside the channel range still move the cursor and change the level; only the append is
    // skipped for them.
    for (qint64 k = first; k <= first + count; ++k) {
        const qsizetype q = line.indexOf(';', from);
        // When no semicolon is left, the field is the first two characters of the line. For
        // "nbr:1-5;03;04" channel 3 gets "nb", which is no number, so it repeats 4; channel 4 then
        // starts over with 3.
        const QByteArrayView field =
            q < 0 ? line.first(qMin<qsizetype>(2, line.size()))
                  : line.sliced(q + 1, qMin<qsizetype>(2, line.size() - q - 1));
        // A field that is no number leaves the previous level standing.
        if (const std::optional<int> read = readLevelField(field))
            level = *read;
        // A level of 0, read or not yet set, becomes 1. The 1 is kept, so a bad field after "00"
        // repeats 1, and the level is sure to hold a value when it is appended below.
        if (levelValue(level) == 0)
            level = 1;
        from = q + 1; // back to the start when no ";" was found
        if (k >= kFirstChannel && k <= kLastChannel)
            reading.updates.append({int(k), *level});
    }
    return reading;
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    // A fixed seed gives the same bytes on each run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256)); // NUL included
    return bytes;
}

// Lines that exercise the cursor: few and many fields, bad fields, an empty last field,
// and lines whose first two characters are themselves a number.
const QList<QByteArray> kCursorLines = {
    "nbr:1-80;03;04;05",
    "nbr:1-80",
    "nbr:x;ab;  ;-;+",
    "nbr:1-9;ab;05;  ;-3;00;x;",
    ";;;",
    "",
    "12",
    "7;ab;09",
    "nbr:0-0;31\r",
};

} // namespace

// A slot with a _data partner runs once for each row the partner adds;
// defaultFrameFillsChannelsInOrder has none and runs once. The tests share only the constant lines
// above.
class tst_frame_reader : public QObject {
    Q_OBJECT
private slots:
    void headerNumber_data();
    void headerNumber();
    void levelField_data();
    void levelField();
    void frame_data();
    void frame();
    void defaultFrameFillsChannelsInOrder();
    void channelsMatchReference_data();
    void channelsMatchReference();
    void farHeadersMatchReference_data();
    void farHeadersMatchReference();
    void fractionsRoundHalfToEven_data();
    void fractionsRoundHalfToEven();
    void megabyteTextsAreRead_data();
    void megabyteTextsAreRead();
};

void tst_frame_reader::headerNumber_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << QByteArray() << 0.0;
    QTest::newRow("digits") << QByteArray("80") << 80.0;
    // Blanks, tabs and LFs are skipped anywhere in a header number. Any other character that does
    // not fit ends it, and what was read so far counts; with no digit read, the value is 0.
    QTest::newRow("blanks inside") << QByteArray(" 1 000 000 ") << 1000000.0;
    QTest::newRow("tab and LF inside") << QByteArray("\t1\n2") << 12.0;
    QTest::newRow("plus") << QByteArray("+5") << 5.0;
    QTest::newRow("minus") << QByteArray("-5") << -5.0;
    QTest::newRow("minus then blank") << QByteArray("- 5") << -5.0;
    QTest::newRow("fraction") << QByteArray("1.5") << 1.5;
    QTest::newRow("fraction only") << QByteArray(".25") << 0.25;
    QTest::newRow("trailing point") << QByteArray("5.") << 5.0;
    QTest::newRow("second point stops") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("letters stop") << QByteArray("12abc") << 12.0;
    QTest::newRow("no exponent") << QByteArray("1e3") << 1.0;
    QTest::newRow("not a number") << QByteArray("abc") << 0.0;
    QTest::newRow("two signs") << QByteArray("+-1") << 0.0;
    QTest::newRow("lone sign") << QByteArray("-") << 0.0;
    QTest::newRow("lone point") << QByteArray(".") << 0.0;
    QTest::newRow("CR is not a blank") << QByteArray("\r5") << 0.0;
    QTest::newRow("NUL stops") << QByteArray("4\0"
                                             "5",
                                             3)
                               << 4.0;
    QTest::newRow("int32 max") << QByteArray("2147483647") << 2147483647.0;
    QTest::newRow("eleven digits") << QByteArray("99999999999") << 99999999999.0;
    // The value decides, not the length: 502 digits are fine here, while 400 nines exceed the
    // range of a double and give 0.
    QTest::newRow("leading zeros") << (QByteArray(500, '0') + "42") << 42.0;
    QTest::newRow("too large for a double") << QByteArray(400, '9') << 0.0;
    QTest::newRow("largest that fits") << ("1" + QByteArray(308, '0')) << 1e308;
}

void tst_frame_reader::headerNumber()
{
    QFETCH(QByteArray, field);
    QFETCH(double, value);
    QCOMPARE(readHeaderNumber(field), value);
}

void tst_frame_reader::levelField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("value");
    QTest::newRow("two zeros") << QByteArray("00") << true << 0;
    QTest::newRow("07") << QByteArray("07") << true << 7;
    QTest::newRow("blank then digit") << QByteArray(" 7") << true << 7;
    QTest::newRow("digit then blank") << QByteArray("7 ") << true << 7;
    QTest::newRow("31") << QByteArray("31") << true << 31;
    QTest::newRow("one digit at line end") << QByteArray("5") << true << 5;
    QTest::newRow("negative") << QByteArray("-5") << true << -5;
    QTest::newRow("plus") << QByteArray("+5") << true << 5;
    QTest::newRow("trailing point") << QByteArray("9.") << true << 9;
    QTest::newRow("fraction rounded down") << QByteArray(".5") << true << 0;
    QTest::newRow("letters") << QByteArray("ab") << false << 0;
    // Unlike a header number, a level field must be a number as a whole: "1a" is rejected here,
    // where "12abc" in a header gives 12. Blanks around the digit are allowed, a tab or CR is not.
    QTest::newRow("digit then letter") << QByteArray("1a") << false << 0;
    QTest::newRow("one blank") << QByteArray(" ") << false << 0;
    QTest::newRow("two blanks") << QByteArray("  ") << false << 0;
    QTest::newRow("lone sign") << QByteArray("-") << false << 0;
    QTest::newRow("empty at line end") << QByteArray() << false << 0;
    QTest::newRow("comma") << QByteArray("1,") << false << 0;
    QTest::newRow("CR") << QByteArray("5\r") << false << 0;
    QTest::newRow("NUL") << QByteArray("\0"
                                       "5",
                                       2)
                         << false << 0;
    QTest::newRow("tab") << QByteArray("\t5") << false << 0;
}

void tst_frame_reader::levelField()
{
    QFETCH(QByteArray, field);
    QFETCH(bool, isNumber);
    QFETCH(int, value);
    const std::optional<int> read = readLevelField(field);
    QCOMPARE(read.has_value(), isNumber);
    // The value is looked at only when there is one, since reading an empty optional is undefined.
    if (isNumber)
        QCOMPARE(*read, value);
}

void tst_frame_reader::frame_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("levels");
    QTest::addColumn<bool>("channelsTaken");

    QTest::newRow("six numbers, six fields")
        << QByteArray("nbr:10-5;01;02;03;04;05;06\n") << "10=1 11=2 12=3 13=4 14=5 15=6" << true;
    QTest::newRow("six numbers, five fields: last repeats")
        << QByteArray("nbr:10-5;01;02;03;04;05\n") << "10=1 11=2 12=3 13=4 14=5 15=5" << true;
    QTest::newRow("fields run out, then start over")
        << QByteArray("nbr:1-5;03;04") << "1=3 2=4 3=4 4=3 5=4 6=4" << true;
    QTest::newRow("more fields than numbers")
        << QByteArray("nbr:1-1;03;04;05;06") << "1=3 2=4" << true;
    QTest::newRow("zeros, leading zero, blank, 31")
        << QByteArray("nbr:1-3;00;07; 7;31") << "1=1 2=7 3=7 4=31" << true;
    QTest::newRow("digit then blank") << QByteArray("nbr:1-0;7 ") << "1=7" << true;
    QTest::newRow("first field letters, later bad field repeats")
        << QByteArray("nbr:1-3;ab;05;xy;-") << "1=1 2=5 3=5 4=5" << true;
    QTest::newRow("empty field at line end repeats")
        << QByteArray("nbr:1-1;09;") << "1=9 2=9" << true;
    QTest::newRow("negative level kept") << QByteArray("nbr:1-0;-5") << "1=-5" << true;
    QTest::newRow("tag alone: channel 0 only") << QByteArray("nbr:") << "" << true;
    QTest::newRow("no dash: F = C = 0") << QByteArray("nbr:5;12;13") << "" << true;
    QTest::newRow("no semicolon: C = 0, field is the tag")
        << QByteArray("nbr:5-3") << "5=1" << true;
    // The count is read only from a dash that comes before the first semicolon. Here C stays 0, so
    // channel 5 alone is visited, and "-3" serves as its level field.
    QTest::newRow("semicolon before dash: C = 0") << QByteArray("nbr:5;-3;12") << "5=-3" << true;
    QTest::newRow("negative count: no channel") << QByteArray("nbr:1--2;10;11") << "" << false;
    QTest::newRow("count not a number") << QByteArray("nbr:2-x;10;11") << "2=10" << true;
    // F becomes 0, so the unrecorded channel 0 uses up 05 and channel 1 starts with 06.
    QTest::newRow("first channel not a number")
        << QByteArray("nbr:x-2;05;06;07") << "1=6 2=7" << true;
    QTest::newRow("text after the line is not read")
        << QByteArray("nbr:1-2;10;11\n;20;21") << "1=10 2=11 3=11" << true;
    QTest::newRow("CR before LF never read")
        << QByteArray("nbr:1-1;10;11\r\n") << "1=10 2=11" << true;
    QTest::newRow("blanks and tabs in the header")
        << QByteArray("nbr: 1 \t-\t2 ;03;04;05") << "1=3 2=4 3=5" << true;
    // The header is read across the LF, giving F = 1 and C = 2, but the level fields come from the
    // line cut at the LF. That line has no semicolon, so channels 1 to 3 get the starting level 1.
    QTest::newRow("LF inside the header cuts the line")
        << QByteArray("nbr:1\n-2;03;04;05") << "1=1 2=1 3=1" << true;
    QTest::newRow("header semicolon after the LF")
        << QByteArray("nbr:1-1\n;03;04") << "1=1 2=1" << true;
    QTest::newRow("first channel far above 80") << QByteArray("nbr:1000000-5;03") << "" << true;
    QTest::newRow("first channel too large for a double")
        << ("nbr:" + QByteArray(400, '9') + "-1;03;04") << "1=4" << true;
    // The count does not fit 32 bits, and the reading has to end at channel 80 all the same.
    QTest::newRow("starts at 79, count past 80")
        << QByteArray("nbr:79-99999999999;03;04;05") << "79=3 80=4" << true;
    QTest::newRow("fraction in F rounds to even") << QByteArray("nbr:2.5-0;03") << "2=3" << true;
    QTest::newRow("fraction in F rounds up") << QByteArray("nbr:1.6-1;03;04") << "2=3 3=4" << true;
    QTest::newRow("fraction in C") << QByteArray("nbr:1-1.5;03;04;05") << "1=3 2=4 3=5" << true;
    QTest::newRow("count -0.4 rounds to 0") << QByteArray("nbr:1--0.4;03") << "1=3" << true;
    QTest::newRow("count -0.6 rounds to -1") << QByteArray("nbr:1--0.6;03") << "" << false;
}

void tst_frame_reader::frame()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, levels);
    QFETCH(bool, channelsTaken);
    const FrameReading reading = readFrame(text);
    QCOMPARE(describe(reading), levels);
    QCOMPARE(reading.channelsTaken, channelsTaken);
}

void tst_frame_reader::defaultFrameFillsChannelsInOrder()
{
    QByteArray text = "nbr:1-80;";
    QStringList expected;
    for (int k = 1; k <= 80; ++k) {
        const int sent = (k * 7) % 32; // 0 to 31, zeros included
        // Odd channels are padded with a zero and even ones with a blank: channel 5 sends "03",
        // channel 10 sends " 6". Channels 32 and 64 send 0 and are expected as 1.
        text += QByteArray::number(sent).rightJustified(2, k % 2 ? '0' : ' ') + ';';
        expected << QStringLiteral("%1=%2").arg(k).arg(sent == 0 ? 1 : sent);
    }
    // The count of 80 visits number 81 as well. It finds only the CR after the last semicolon, and
    // being above the last channel it leaves no update.
    text += "\r\n";
    const FrameReading reading = readFrame(text);
    QCOMPARE(describe(reading), expected.join(u' '));
    QVERIFY(reading.channelsTaken);
}

void tst_frame_reader::channelsMatchReference_data()
{
    QTest::addColumn<QByteArray>("line");
    // The empty line gets a name of its own, since a row named by its own text would have no name.
    for (const QByteArray& line : kCursorLines)
        QTest::newRow(line.isEmpty() ? "(empty)" : line.constData()) << line;
}

void tst_frame_reader::channelsMatchReference()
{
    QFETCH(QByteArray, line);
    // The grid has 126 first channels and 133 counts, 16758 pairs per line. It covers starts below
    // channel 1 and above 80, refused negative counts, and ranges that end before, at and after
    // the last channel.
    for (qint64 first = -40; first <= 85; ++first) {
        for (qint64 count = -2; count <= 130; ++count) {
            const FrameReading reading = readChannels(line, double(first), double(count));
            const FrameReading reference = referenceChannels(line, first, count);
            // The readings are compared directly and turned into text only on a mismatch, which
            // spares building two texts per pair.
            if (!sameReading(reading, reference))
                QFAIL(qPrintable(QStringLiteral("F=%1 C=%2: %3 instead of %4")
                                     .arg(first)
                                     .arg(count)
                                     .arg(describe(reading), describe(reference))));
        }
    }
}

void tst_frame_reader::farHeadersMatchReference_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("count");
    QTest::addColumn<qint64>("referenceFirst"); // the reference walks from here in full
    QTest::addColumn<qint64>("referenceCount");
    for (const QByteArray& line : kCursorLines) {
        QTest::addRow("F=-100000, C=100080: %s", line.constData())
            << line << -100000.0 << 100080.0 << qint64(-100000) << qint64(100080);
        // The reference gets a shorter count because numbers above 80 add nothing: -100000 +
        // 100080 = 80. Walking the full count would take over two billion steps.
        QTest::addRow("F=-100000, C=2147483647: %s", line.constData())
            << line << -100000.0 << 2147483647.0 << qint64(-100000) << qint64(100080);
        // The odd start shifts the place in the cycle of fields, and the range ends at channel 37.
        // The fourth line has seven semicolons, so its cycle is eight steps: from -100000 channel
        // 1 comes after 100001 steps, remainder 1, and reads "05"; from -100003 the remainder is 4
        // and it reads "00".
        QTest::addRow("F=-100003, C=100040: %s", line.constData())
            << line << -100003.0 << 100040.0 << qint64(-100003) << qint64(100040);
        QTest::addRow("F=1, C=99999999999: %s", line.constData())
            << line << 1.0 << 99999999999.0 << qint64(1) << qint64(79);
    }
    // This picks the line by position, so adding lines in front of it in kCursorLines changes what
    // the last row tests.
    const QByteArray& fields = kCursorLines.at(3);
    QTest::newRow("F=-1000000") << fields << -1000000.0 << 99999999999.0 << qint64(-1000000)
                                << qint64(1000080);
}

void tst_frame_reader::farHeadersMatchReference()
{
    QFETCH(QByteArray, line);
    QFETCH(double, first);
    QFETCH(double, count);
    QFETCH(qint64, referenceFirst);
    QFETCH(qint64, referenceCount);
    QCOMPARE(describe(readChannels(line, first, count)),
             describe(referenceChannels(line, referenceFirst, referenceCount)));
}

void tst_frame_reader::fractionsRoundHalfToEven_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("count");
    QTest::addColumn<qint64>("wholeFirst");
    QTest::addColumn<qint64>("wholeCount");
    QTest::newRow("0.5 down to 0") << 0.5 << 3.0 << qint64(0) << qint64(3);
    QTest::newRow("1.5 up to 2") << 1.5 << 3.0 << qint64(2) << qint64(3);
    // F and C are rounded each on its own: 2 and 2 end at channel 4, while rounding the sum of 5.0
    // would end at 5.
    QTest::newRow("2.5 down to 2") << 2.5 << 2.5 << qint64(2) << qint64(2);
    QTest::newRow("3.5 up to 4") << 3.5 << 3.5 << qint64(4) << qint64(4);
    QTest::newRow("below half") << 1.49 << 7.2 << qint64(1) << qint64(7);
    QTest::newRow("negative fraction") << -2.5 << 6.7 << qint64(-2) << qint64(7);
    // -0.51 rounds to -1, so no channel is taken; a count of -0.5 would round to 0 and still visit
    // one.
    QTest::newRow("count just below -0.5") << 5.0 << -0.51 << qint64(5) << qint64(-1);
}

void tst_frame_reader::fractionsRoundHalfToEven()
{
    QFETCH(double, first);
    QFETCH(double, count);
    QFETCH(qint64, wholeFirst);
    QFETCH(qint64, wholeCount);
    for (const QByteArray& line : kCursorLines) {
        const FrameReading reading = readChannels(line, first, count);
        const FrameReading reference = referenceChannels(line, wholeFirst, wholeCount);
        QCOMPARE(describe(reading), describe(reference));
        QCOMPARE(reading.channelsTaken, reference.channelsTaken);
    }
}

void tst_frame_reader::megabyteTextsAreRead_data()
{
    constexpr qsizetype kMiB = 1024 * 1024;
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("random bytes") << randomBytes(kMiB, 1);
    QTest::newRow("tag and random bytes") << "nbr:" + randomBytes(kMiB, 2);
    QTest::newRow("tag, header, random bytes") << "nbr:1-80;" + randomBytes(kMiB, 3);
    QTest::newRow("all semicolons") << "nbr:1-80" + QByteArray(kMiB, ';');
    // The digits overflow a double, so F is 0; with C = 3 and the single field 05, channels 1 to 3
    // all get 5.
    QTest::newRow("header of digits") << "nbr:" + QByteArray(kMiB, '7') + "-3;05";
    // The megabyte of blanks is one field, of which two characters are read. Channel 1 gets the
    // starting level 1, channel 2 reads 09, and the rest keep 9.
    QTest::newRow("line of blanks") << "nbr:1-80;" + QByteArray(kMiB, ' ') + ";09";
}

void tst_frame_reader::megabyteTextsAreRead()
{
    QFETCH(QByteArray, text);
    const FrameReading reading = readFrame(text);

    // The header text cannot give F a sign, so a short reference walk suffices.
    const FrameHeader header = readFrameHeader(text);
    // In the default rounding mode std::nearbyint takes halves to the even neighbour, the rule the
    // fraction tests expect of the reader.
    const double first = std::nearbyint(header.firstChannel);
    const double count = std::nearbyint(header.channelCount);
    QVERIFY(first >= 0);
    FrameReading reference;
    // This flag stands by itself when F lies above the last channel: the walk is then skipped and
    // the expected reading has no updates.
    reference.channelsTaken = count >= 0;
    // F is checked before the conversion because a double too large for qint64 must not be cast.
    // The count is cut to what reaches channel 80, which keeps the walk to at most 81 steps.
    if (first <= kLastChannel)
        reference = referenceChannels(frameLine(text), qint64(first),
                                      qint64(qMin(count, kLastChannel - first)));
    QCOMPARE(describe(reading), describe(reference));
    QCOMPARE(reading.channelsTaken, reference.channelsTaken);
}

QTEST_MAIN(tst_frame_reader)
#include "tst_frame_reader.moc"
