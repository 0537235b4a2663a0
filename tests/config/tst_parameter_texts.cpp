/*
 * Checks the functions that read, convert, pack and report the texts of the parameter boxes. Qt
 * Test runs each slot that has a _data partner once per row of that partner's table, so the names
 * and types in QFETCH must match those in addColumn. Base switching and byte packing are all or
 * nothing: accepted boxes give a result and no refusals, while a refused box gives a list of
 * refusals and no result. The hexadecimal reader returns only the fault and leaves its value in
 * resultat_conversion, which the tests therefore read straight after the call.
 */
#include "AcquisitionTime.h"
#include "BaseSwitch.h"
#include "BoxRefusal.h"
#include "DumpFields.h"
#include "ParameterBytes.h"
#include "ParameterTable.h"
#include "ParameterText.h"

#include <QtTest>

namespace {

// Takes the first kParameterCount entries in box order. The list must hold at least that many,
// because copy_n does not look at its length.
ParameterTexts texts(const QStringList& list)
{
    ParameterTexts result;
    std::copy_n(list.begin(), kParameterCount, result.begin());
    return result;
}

// The same settings in both notations, entry by entry: 80 hex is 128, C0 hex is 192, 50 hex is 80.
// Small values keep two digits in the decimal list as well, since the tests compare texts and not
// numbers.
const QStringList kInitialHex{"80", "44", "40", "C0", "FF", "07", "07", "01", "01", "50", "01"};
const QStringList kInitialDec{"128", "68", "64", "192", "255", "07", "07", "01", "01", "80", "01"};

// Captions in the order of kParameterRows, so that the index in a refusal selects the caption of
// the same box.
ParameterTexts labels()
{
    ParameterTexts result;
    for (int k = 0; k < kParameterCount; ++k)
        result[std::size_t(k)] = QString::fromUtf8(kParameterRows[std::size_t(k)].caption);
    return result;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<TextFault>)

class TestParameterTexts : public QObject {
    Q_OBJECT
private slots:
    void hexConversion_data();
    void hexConversion();
    void refusedHexLeavesZeroNotAWrappedValue();
    void decimalReading_data();
    void decimalReading();

    void switchesEveryBoxBothWays_data();
    void switchesEveryBoxBothWays();
    void designValuesMakeARoundTrip();
    void refusalLeavesEveryBoxAndTheCaption_data();
    void refusalLeavesEveryBoxAndTheCaption();
    void otherCaptionChangesNothing();

    void acquisitionTooltip_data();
    void acquisitionTooltip();
    void acquisitionTooltipSaysWhenItCannotCompute_data();
    void acquisitionTooltipSaysWhenItCannotCompute();

    void dumpFields_data();
    void dumpFields();

    void parameterBytesForTheDesignValues();
    void parameterBytesRefusals_data();
    void parameterBytesRefusals();

    void refusalReportNamesTheBoxAndItsText();
};

void TestParameterTexts::hexConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<std::optional<TextFault>>("fault");
    // An empty optional means that no fault is expected.
    const std::optional<TextFault> accepted;
    QTest::newRow("ff") << "ff" << 255 << accepted;
    QTest::newRow("Ff") << "Ff" << 255 << accepted;
    QTest::newRow("FF") << "FF" << 255 << accepted;
    QTest::newRow("leading zeros") << "0000FF" << 255 << accepted;
    // No text at all reads as 0 here, whereas the decimal reader refuses it.
    QTest::newRow("empty") << "" << 0 << accepted;
    // 7FFF hex is 32767, the last value accepted; 8000 hex, one more, is refused in a row below.
    QTest::newRow("largest") << "7FFF" << 32767 << accepted;
    QTest::newRow("digits only") << "0A" << 10 << accepted;
    QTest::newRow("letter G") << "G" << 0 << std::optional(TextFault::NotHexadecimal);
    QTest::newRow("blank") << " 1" << 0 << std::optional(TextFault::NotHexadecimal);
    QTest::newRow("sign") << "-1" << 0 << std::optional(TextFault::NotHexadecimal);
    // U+FB00 is a single character whose upper case is the two letters FF. A reader that converted
    // to upper case before checking would take it for 255.
    QTest::newRow("ligature ff") << QString(QChar(0xFB00)) << 0
                                 << std::optional(TextFault::NotHexadecimal);
    QTest::newRow("8000") << "8000" << 0 << std::optional(TextFault::AboveHexLimit);
    QTest::newRow("FFFF") << "FFFF" << 0 << std::optional(TextFault::AboveHexLimit);
    // FFFFF is already above the limit when the G comes, yet the stray letter is the fault to
    // report. The characters therefore count before the size does.
    QTest::newRow("long and stray") << "FFFFFG" << 0 << std::optional(TextFault::NotHexadecimal);
}

void TestParameterTexts::hexConversion()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(std::optional<TextFault>, fault);
    // No row expects 1234, so a conversion that leaves the variable untouched fails, on the
    // refused rows too, where 0 is expected.
    resultat_conversion = 1234;
    QCOMPARE(convertion_hex_dec(text), fault);
    QCOMPARE(int(resultat_conversion), value);
}

void TestParameterTexts::refusedHexLeavesZeroNotAWrappedValue()
{
    // Leaves 16 behind, so the 0 expected after the next call has to come from the refusal itself.
    convertion_hex_dec("10");
    convertion_hex_dec("10000"); // 65536 would wrap to 0 and 18000 to a negative value
    QCOMPARE(int(resultat_conversion), 0);
    // A wrapped 10000 hex would also give 0, so this second value is needed to tell a refusal from
    // a wrap: the low 16 bits of 18000 hex are 8000, which is -32768 as a signed number.
    QVERIFY(convertion_hex_dec("18000").has_value());
    QVERIFY(resultat_conversion >= 0);
}

void TestParameterTexts::decimalReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<std::optional<TextFault>>("fault");
    const std::optional<TextFault> accepted;
    QTest::newRow("zero") << "0" << 0 << accepted;
    QTest::newRow("leading zeros") << "007" << 7 << accepted;
    QTest::newRow("largest") << "32767" << 32767 << accepted;
    // The limit applies to the value and not to the number of digits.
    QTest::newRow("many zeros") << "000000000000000010" << 10 << accepted;
    // Unlike the hexadecimal reader, this one wants at least one digit.
    QTest::newRow("empty") << "" << 0 << std::optional(TextFault::NotDecimal);
    QTest::newRow("blank") << " 5" << 0 << std::optional(TextFault::NotDecimal);
    QTest::newRow("sign") << "+5" << 0 << std::optional(TextFault::NotDecimal);
    QTest::newRow("fraction") << "1.5" << 0 << std::optional(TextFault::NotDecimal);
    QTest::newRow("hex letter") << "1A" << 0 << std::optional(TextFault::NotDecimal);
    QTest::newRow("too large") << "32768" << 0 << std::optional(TextFault::AboveDecimalLimit);
    // The value does not fit in 32 bits, so the reader has to notice the limit before its sum
    // overflows.
    QTest::newRow("would overflow int")
        << "99999999999999" << 0 << std::optional(TextFault::AboveDecimalLimit);
}

void TestParameterTexts::decimalReading()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(std::optional<TextFault>, fault);
    // Value and fault come back together, without a shared variable; a refused text has the value
    // 0.
    const TextReading reading = readDecimalText(text);
    QCOMPARE(reading.fault, fault);
    QCOMPARE(reading.value, value);
}

// The caption names the notation the boxes are in before the switch: with "Hexa" they are read as
// hexadecimal and rewritten in decimal, with "Dec" the reverse. Results are padded to two
// characters but may be longer, as with 300, which becomes 12C.
void TestParameterTexts::switchesEveryBoxBothWays_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("newCaption");
    QTest::newRow("hex A") << "Hexa"
                           << "A"
                           << "10"
                           << "Dec";
    QTest::newRow("hex 7") << "Hexa"
                           << "7"
                           << "07"
                           << "Dec";
    // The empty box counts as 0 and is then padded, so it does not stay empty after the switch.
    QTest::newRow("hex empty") << "Hexa"
                               << ""
                               << "00"
                               << "Dec";
    QTest::newRow("hex lower case") << "Hexa"
                                    << "ff"
                                    << "255"
                                    << "Dec";
    QTest::newRow("hex largest") << "Hexa"
                                 << "7FFF"
                                 << "32767"
                                 << "Dec";
    QTest::newRow("dec 10") << "Dec"
                            << "10"
                            << "0A"
                            << "Hexa";
    QTest::newRow("dec 255") << "Dec"
                             << "255"
                             << "FF"
                             << "Hexa";
    QTest::newRow("dec 300") << "Dec"
                             << "300"
                             << "12C"
                             << "Hexa";
    QTest::newRow("dec 0") << "Dec"
                           << "0"
                           << "00"
                           << "Hexa";
    // Leading zeros do not survive: 0015 is fifteen, written again as 0F.
    QTest::newRow("dec leading zeros") << "Dec"
                                       << "0015"
                                       << "0F"
                                       << "Hexa";
}

void TestParameterTexts::switchesEveryBoxBothWays()
{
    QFETCH(QString, caption);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, newCaption);
    ParameterTexts boxes;
    // With the same text in all boxes, the loop below notices a box that was skipped or treated
    // differently.
    boxes.fill(before);
    const BaseSwitch result = switchBase(caption, boxes);
    QVERIFY(result.refusals.empty());
    // Must stay ahead of the loop: QVERIFY leaves the function on failure, and an empty optional
    // must not be dereferenced.
    QVERIFY(result.texts.has_value());
    for (const QString& text : *result.texts)
        QCOMPARE(text, after);
    QCOMPARE(result.caption, newCaption);
}

void TestParameterTexts::designValuesMakeARoundTrip()
{
    const BaseSwitch toDec = switchBase("Hexa", texts(kInitialHex));
    QVERIFY(toDec.texts.has_value());
    QCOMPARE(*toDec.texts, texts(kInitialDec));
    // Feeds the caption and the texts of the first switch into the second, as two switches in a
    // row would. The texts come back identical because kInitialHex is already in upper case with
    // two digits; a 7 would return as 07.
    const BaseSwitch back = switchBase(toDec.caption, *toDec.texts);
    QVERIFY(back.texts.has_value());
    QCOMPARE(*back.texts, texts(kInitialHex));
    QCOMPARE(back.caption, QStringLiteral("Hexa"));
}

// The last two columns run in parallel, in ascending box order: refusedIndices[i] has the fault
// faults[i]. The boxes not listed hold valid texts, which must not be converted either.
void TestParameterTexts::refusalLeavesEveryBoxAndTheCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QList<int>>("refusedIndices");
    QTest::addColumn<QList<int>>("faults");
    QStringList hexWithTwo = kInitialHex;
    hexWithTwo[3] = "G1";
    hexWithTwo[9] = "8000";
    QTest::newRow("hex: stray letter and too large")
        << "Hexa" << hexWithTwo << QList<int>{3, 9}
        << QList<int>{int(TextFault::NotHexadecimal), int(TextFault::AboveHexLimit)};
    QStringList decWithOne = kInitialDec;
    // The highest index shows that the check reaches the last box.
    decWithOne[10] = "";
    QTest::newRow("dec: empty last box")
        << "Dec" << decWithOne << QList<int>{10} << QList<int>{int(TextFault::NotDecimal)};
    QStringList decWithTwo = kInitialDec;
    decWithTwo[0] = "-1";
    decWithTwo[5] = "40000";
    QTest::newRow("dec: sign and too large")
        << "Dec" << decWithTwo << QList<int>{0, 5}
        << QList<int>{int(TextFault::NotDecimal), int(TextFault::AboveDecimalLimit)};
}

void TestParameterTexts::refusalLeavesEveryBoxAndTheCaption()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, boxes);
    QFETCH(QList<int>, refusedIndices);
    QFETCH(QList<int>, faults);
    const BaseSwitch result = switchBase(caption, texts(boxes));
    QVERIFY(!result.texts.has_value());
    QCOMPARE(result.caption, caption);
    // The sizes are compared first so that the index into result.refusals stays in range.
    QCOMPARE(int(result.refusals.size()), refusedIndices.size());
    for (int i = 0; i < refusedIndices.size(); ++i) {
        const BoxRefusal& refusal = result.refusals[std::size_t(i)];
        QCOMPARE(refusal.index, refusedIndices[i]);
        // The refusal quotes the text exactly as it stood in the box.
        QCOMPARE(refusal.text, boxes[refusedIndices[i]]);
        // Faults are compared as int, which lets the table use a plain QList<int> column.
        QCOMPARE(int(refusal.fault), faults[i]);
    }
}

// The caption is matched exactly, including letter case. An unknown one gives neither texts nor
// refusals, which sets it apart from a switch refused because of a box.
void TestParameterTexts::otherCaptionChangesNothing()
{
    for (const QString& caption : {QString(), QStringLiteral("hexa"), QStringLiteral("Hex")}) {
        const BaseSwitch result = switchBase(caption, texts(kInitialHex));
        QVERIFY(!result.texts.has_value());
        QVERIFY(result.refusals.empty());
        QCOMPARE(result.caption, caption);
    }
}

void TestParameterTexts::acquisitionTooltip_data()
{
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("tooltip");
    // 0A hex is 10, times 3 gives 30.
    QTest::newRow("0A x 03") << "0A"
                             << "03" << QString::fromUtf8("Valeur tempo acqui = 30 µS");
    // Both texts are read as hexadecimal even if the boxes show decimal, so 10 gives 16.
    QTest::newRow("decimal display 10 x 01")
        << "10"
        << "01" << QString::fromUtf8("Valeur tempo acqui = 16 µS");
    // 32767 times 32767 is 1073676289, which fits in a 32-bit int but not in 16 bits.
    QTest::newRow("largest values do not overflow")
        << "7FFF"
        << "7FFF" << QString::fromUtf8("Valeur tempo acqui = 1073676289 µS");
    QTest::newRow("empty counts as 0") << ""
                                       << "05" << QString::fromUtf8("Valeur tempo acqui = 0 µS");
}

void TestParameterTexts::acquisitionTooltip()
{
    QFETCH(QString, delay);
    QFETCH(QString, multiplier);
    QFETCH(QString, tooltip);
    // The leading :: is needed because the slot has the same name and would hide the free
    // function.
    QCOMPARE(::acquisitionTooltip(delay, multiplier), tooltip);
}

// The culprit column holds the start of the explanation: which of the two factors failed, with its
// text quoted.
void TestParameterTexts::acquisitionTooltipSaysWhenItCannotCompute_data()
{
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("culprit");
    QTest::newRow("delay not hexadecimal") << "0G"
                                           << "01" << QString::fromUtf8("la tempo « 0G »");
    QTest::newRow("multiplier too large") << "01"
                                          << "8000" << QString::fromUtf8("le coefficient « 8000 »");
    QTest::newRow("decimal text with a sign") << "-3"
                                              << "01" << QString::fromUtf8("la tempo « -3 »");
}

void TestParameterTexts::acquisitionTooltipSaysWhenItCannotCompute()
{
    QFETCH(QString, delay);
    QFETCH(QString, multiplier);
    QFETCH(QString, culprit);
    const QString tooltip = ::acquisitionTooltip(delay, multiplier);
    QVERIFY2(tooltip.startsWith(QStringLiteral("Valeur tempo acqui incalculable : ") + culprit),
             qPrintable(tooltip));
    // A message about a failure must not look like a result, and the results above contain " = ".
    QVERIFY2(!tooltip.contains(QStringLiteral(" = ")), qPrintable(tooltip));
}

// The rows fit two-character fields that start at offset 5 + 3k, whatever character separates
// them. In the 21-character dump, field 5 starts at offset 20, so only the 6 is left for it.
void TestParameterTexts::dumpFields_data()
{
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("full dump with line end")
        << QByteArray("data:80 44 40 C0 FF 07 07 01 01 50 01 \r\n")
        << QStringList{"80", "44", "40", "C0", "FF", "07", "07", "01", "01", "50", "01"};
    QTest::newRow("21 characters")
        << QByteArray("data 11 22 33 44 55 6")
        << QStringList{"11", "22", "33", "44", "55", "6", "", "", "", "", ""};
    // Missing fields become empty texts; the number of entries does not shrink with the dump.
    QTest::newRow("token only") << QByteArray("data")
                                << QStringList{"", "", "", "", "", "", "", "", "", "", ""};
    // The length is given because the data contain a zero byte, at which a plain C string would
    // end. Each byte must become the Latin-1 character of the same value; decoding as UTF-8 would
    // lose FF.
    QTest::newRow("8-bit characters kept")
        << QByteArray("data \xFF\x80|a\x00|zz|zz|zz|zz|zz|zz|zz|zz|zz", 38)
        << QStringList{QString::fromLatin1("\xFF\x80"),
                       QString::fromLatin1("a\0", 2),
                       "zz",
                       "zz",
                       "zz",
                       "zz",
                       "zz",
                       "zz",
                       "zz",
                       "zz",
                       "zz"};
}

void TestParameterTexts::dumpFields()
{
    QFETCH(QByteArray, dump);
    QFETCH(QStringList, fields);
    QCOMPARE(::dumpFields(dump), texts(fields));
}

void TestParameterTexts::parameterBytesForTheDesignValues()
{
    const ParameterBytes result = buildParameterBytes(texts(kInitialHex));
    QVERIFY(result.refusals.empty());
    // One byte per box, in box order.
    QCOMPARE(result.bytes, QByteArray::fromHex("804440C0FF07070101"
                                               "5001"));
}

void TestParameterTexts::parameterBytesRefusals_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fault");
    // 100 hex is 256: a valid number for the hexadecimal reader, but one more than a byte holds.
    QTest::newRow("above a byte") << 4 << "100" << int(TextFault::AboveByte);
    // 8000 is too large for a byte as well, but the reader's own limit is the fault reported.
    QTest::newRow("above the hex limit") << 0 << "8000" << int(TextFault::AboveHexLimit);
    QTest::newRow("not hexadecimal") << 10 << "1G" << int(TextFault::NotHexadecimal);
}

void TestParameterTexts::parameterBytesRefusals()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, fault);
    QStringList boxes = kInitialHex;
    boxes[index] = text;
    const ParameterBytes result = buildParameterBytes(texts(boxes));
    // One bad box empties the whole block, so its valid neighbours are not returned as a partial
    // one.
    QVERIFY(result.bytes.isEmpty());
    QCOMPARE(int(result.refusals.size()), 1);
    QCOMPARE(result.refusals.front().index, index);
    QCOMPARE(result.refusals.front().text, text);
    QCOMPARE(int(result.refusals.front().fault), fault);
}

void TestParameterTexts::refusalReportNamesTheBoxAndItsText()
{
    // Box 5 comes before box 4 on purpose of the check: the report keeps the order of the list and
    // does not sort by index.
    const BoxRefusals refusals{{5, "1G", TextFault::NotHexadecimal},
                               {4, "100", TextFault::AboveByte}};
    const QString report = refusalReport("Rien n'a été envoyé :", refusals, labels());
    const QStringList lines = report.split('\n');
    // The heading plus one line per refusal. A line break at the end would make split return a
    // fourth, empty entry.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString::fromUtf8("Rien n'a été envoyé :"));
    // Only the start is compared: caption, quoted text and the first words of the reason.
    QVERIFY2(lines[1].startsWith(QString::fromUtf8("- Valeur registre REG_PA : « 1G » n'est pas")),
             qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(
                 QString::fromUtf8("- Valeur registre REG_SYN_LOCK_CNT : « 100 » dépasse FF")),
             qPrintable(lines[2]));
}

QTEST_MAIN(TestParameterTexts)
#include "tst_parameter_texts.moc"
