/*
 * Checks the exact bytes logRecord() builds from a moment, the received bytes and a locale: short
 * date and time with nothing between them, two CR LF, the received bytes unchanged, then three CR
 * LF. One test varies the bytes under a French locale, the other varies the locale around a single
 * "x". Their rows come from the _data functions, fetched by column name.
 */
#include "LogRecord.h"

#include <QTest>

namespace {

// Minute and second have one digit and the hour is past noon, so zero padding and the 12-hour
// clock both show: 14:03:07 in France, 2:03:07 PM in the United States.
const QDateTime kChristmas(QDate(2023, 12, 25), QTime(14, 3, 7));

// Both ends are included: 0x80 to 0xFF gives 128 bytes. The counter is an int so that it can pass
// 255 and end the loop.
QByteArray bytesFrom(int first, int last)
{
    QByteArray bytes;
    for (int b = first; b <= last; ++b)
        bytes.append(char(b));
    return bytes;
}

} // namespace

// The bytes of one raw-log record.
class LogRecordTest : public QObject {
    Q_OBJECT

private slots:
    void recordBytes_data();
    void recordBytes();
    void stampRunsDateIntoTime_data();
    void stampRunsDateIntoTime();
};

void LogRecordTest::recordBytes_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray stamp = "25/12/202314:03:07";
    const QByteArray head = stamp + "\r\n\r\n";
    const QByteArray tail = "\r\n\r\n\r\n";
    QTest::newRow("empty tick") << QByteArray() << head + tail;
    QTest::newRow("frame with its CR LF")
        << QByteArray("nbr:1-2; 5;31\r\n") << head + "nbr:1-2; 5;31\r\n" + tail;
    // The length of 5 carries the array past its NUL bytes; without it the array would stop after
    // "a".
    QTest::newRow("NUL bytes") << QByteArray("a\0\0b\0", 5)
                               << head + QByteArray("a\0\0b\0", 5) + tail;
    QTest::newRow("bytes 0x80 to 0xFF")
        << bytesFrom(0x80, 0xFF) << head + bytesFrom(0x80, 0xFF) + tail;
    QTest::newRow("every byte value") << bytesFrom(0, 255) << head + bytesFrom(0, 255) + tail;
}

void LogRecordTest::recordBytes()
{
    QFETCH(QByteArray, received);
    QFETCH(QByteArray, expected);
    QCOMPARE(logRecord(kChristmas, received, QLocale(QLocale::French, QLocale::France)), expected);
}

void LogRecordTest::stampRunsDateIntoTime_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("stamp");

    // The time-zone name of the long time formats stays out of the stamp.
    QTest::newRow("France") << QLocale(QLocale::French, QLocale::France)
                            << QByteArray("25/12/202314:03:07");
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany)
                             << QByteArray("25.12.2314:03:07");
    QTest::newRow("United States")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QByteArray("12/25/232:03:07 PM");
}

void LogRecordTest::stampRunsDateIntoTime()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, stamp);
    QCOMPARE(logRecord(kChristmas, "x", locale), stamp + "\r\n\r\nx\r\n\r\n\r\n");
}

QTEST_GUILESS_MAIN(LogRecordTest)
#include "tst_log_record.moc"
