#include "WifiChannel.h"

#include <QTest>

Q_DECLARE_METATYPE(WifiBand)

// Channels and bands of access points from their centre frequency, as the system reports it.
class WifiChannelsTest : public QObject {
    Q_OBJECT

private slots:
    void channelAndBand_data();
    void channelAndBand();
};

void WifiChannelsTest::channelAndBand_data()
{
    QTest::addColumn<int>("frequencyMhz");
    QTest::addColumn<int>("channel");
    QTest::addColumn<WifiBand>("band");

    QTest::newRow("2.4 GHz channel 1") << 2412 << 1 << WifiBand::Ghz2_4;
    QTest::newRow("2.4 GHz channel 6") << 2437 << 6 << WifiBand::Ghz2_4;
    QTest::newRow("2.4 GHz channel 13") << 2472 << 13 << WifiBand::Ghz2_4;
    QTest::newRow("2.4 GHz channel 14 lies off the 5 MHz grid") << 2484 << 14 << WifiBand::Ghz2_4;
    QTest::newRow("2.4 GHz between 13 and 14 is no channel") << 2477 << 0 << WifiBand::Ghz2_4;
    QTest::newRow("2.4 GHz off the grid") << 2414 << 0 << WifiBand::Ghz2_4;
    QTest::newRow("5 GHz channel 36") << 5180 << 36 << WifiBand::Ghz5;
    QTest::newRow("5 GHz channel 165") << 5825 << 165 << WifiBand::Ghz5;
    QTest::newRow("4.9 GHz (Japan) channel 184") << 4920 << 184 << WifiBand::Ghz5;
    QTest::newRow("6 GHz channel 1") << 5955 << 1 << WifiBand::Ghz6;
    QTest::newRow("6 GHz channel 2 below channel 1") << 5935 << 2 << WifiBand::Ghz6;
    QTest::newRow("6 GHz channel 233") << 7115 << 233 << WifiBand::Ghz6;
    QTest::newRow("no frequency") << 0 << 0 << WifiBand::Unknown;
    QTest::newRow("60 GHz is not known") << 58320 << 0 << WifiBand::Unknown;
}

void WifiChannelsTest::channelAndBand()
{
    QFETCH(int, frequencyMhz);
    QFETCH(int, channel);
    QFETCH(WifiBand, band);

    QCOMPARE(wifiChannelOf(frequencyMhz), channel);
    QCOMPARE(wifiBandOf(frequencyMhz), band);
}

QTEST_APPLESS_MAIN(WifiChannelsTest)
#include "tst_wifi_channels.moc"
