/*
 * Checks how one line from the frame reader becomes a Sweep, and which board channels the listed
 * bands cover. The line is parsed with a time handed in, and levels are read back through hasLevel
 * and level, so a channel left unset can be told from one that has a level. The band rows look a
 * band up by its key in allBands() and compare its name, its channel span and its frequency text.
 */
#include "Bands.h"
#include "Sweep.h"

#include <QtTest>

class TestSweepAndBands : public QObject {
    Q_OBJECT
private slots:
    void sweepFollowsTheFrameReader();
    void bandSpans_data();
    void bandSpans();
};

void TestSweepAndBands::sweepFollowsTheFrameReader()
{
    // First channel 79, three channel numbers, two fields: 79 reads 00 (kept as 1), 80
    // reads " 7", 81 is beyond the board's channels.
    const Sweep sweep = sweepFromFrameLine("nbr:79-2;00; 7\r", 1234);
    QCOMPARE(sweep.timeMs, qint64(1234));
    // Channels before the first one named stay unset rather than reading as 0.
    QVERIFY(!sweep.hasLevel(1));
    QVERIFY(!sweep.hasLevel(78));
    QCOMPARE(sweep.level(79), 1);
    QCOMPARE(sweep.level(80), 7);

    const Sweep damaged = sweepFromFrameLine("nbr:1-3;12;xx;-5", 0);
    QCOMPARE(damaged.level(1), 12);
    QCOMPARE(damaged.level(2), 12); // a field that is no number carries the level before it
    QCOMPARE(damaged.level(3), -5);
    QCOMPARE(damaged.level(4), -5); // no further ";": the level before it again
    QVERIFY(!damaged.hasLevel(5));  // a count of 3 reads channel numbers 1 to 4
}

// Board channel k lies at 2400 + k MHz, and the printed range reaches 1 MHz past both ends: Wi-Fi
// 1 on 2 to 22 gives 2401 to 2423.
void TestSweepAndBands::bandSpans_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("frequencyName"); // what the occupancy table calls it
    QTest::newRow("wifi-1") << "wifi-1"
                            << "Wi-Fi 1" << 2 << 22 << "2.401–2.423 GHz (Wi-Fi 1)";
    QTest::newRow("wifi-6") << "wifi-6"
                            << "Wi-Fi 6" << 27 << 47 << "2.426–2.448 GHz (Wi-Fi 6)";
    // Centred on 2472 MHz, the block would reach channel 82; the board ends at 80, so the span is
    // cut there and the text ends at 2.481.
    QTest::newRow("wifi-13") << "wifi-13"
                             << "Wi-Fi 13" << 62 << 80 << "2.461–2.481 GHz (Wi-Fi 13)";
    QTest::newRow("ble-37") << "ble-37"
                            << "Bluetooth 37" << 1 << 3 << "2.400–2.404 GHz (BLE 37)";
    QTest::newRow("ble-38") << "ble-38"
                            << "Bluetooth 38" << 25 << 27 << "2.424–2.428 GHz (BLE 38)";
    QTest::newRow("ble-39") << "ble-39"
                            << "Bluetooth 39" << 79 << 80 << "2.478–2.481 GHz (BLE 39)";
    QTest::newRow("zigbee-11") << "zigbee-11"
                               << "Zigbee 11" << 4 << 6 << "2.403–2.407 GHz (Zigbee 11)";
    QTest::newRow("zigbee-26") << "zigbee-26"
                               << "Zigbee 26" << 79 << 80 << "2.478–2.481 GHz (Zigbee 26)";
}

void TestSweepAndBands::bandSpans()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, frequencyName);
    const auto& bands = allBands();
    const auto band =
        std::find_if(bands.begin(), bands.end(), [&key](const Band& b) { return b.key() == key; });
    // QVERIFY leaves the function on failure, so an unknown key does not reach the dereferences
    // below.
    QVERIFY(band != bands.end());
    QCOMPARE(band->name(), name);
    QCOMPARE(band->firstChannel, first);
    QCOMPARE(band->lastChannel, last);
    QCOMPARE(band->frequencyName(), frequencyName);
}

QTEST_GUILESS_MAIN(TestSweepAndBands)
#include "tst_sweep_and_bands.moc"
