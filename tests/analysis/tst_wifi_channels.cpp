/*
 * Checks the way from an access point's centre frequency to its Wi-Fi channel and band, and from
 * there to the board's own channels. Channel and band are worked out separately: a frequency
 * inside a band but on no channel keeps its band and gets channel 0. The last test builds networks
 * with the same wifiChannelOf, filters them with networksInReach and maps those left with
 * boardChannelOf.
 */
#include "NetworksInReach.h"
#include "WifiChannel.h"

#include <QTest>

// Lets the enum travel through the test table as a QVariant; it has to stand at namespace scope,
// before the first column of that type.
Q_DECLARE_METATYPE(WifiBand)

// Channels and bands of access points from their centre frequency, as the system reports it.
class WifiChannelsTest : public QObject {
    Q_OBJECT

private slots:
    void channelAndBand_data();
    void channelAndBand();
    void theNetworksTheBoardHears();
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
    // The 5 MHz grid counted from 2407 would make 2477 channel 14 (70 / 5), so the grid alone does
    // not decide.
    QTest::newRow("2.4 GHz between 13 and 14 is no channel") << 2477 << 0 << WifiBand::Ghz2_4;
    QTest::newRow("2.4 GHz off the grid") << 2414 << 0 << WifiBand::Ghz2_4;
    QTest::newRow("5 GHz channel 36") << 5180 << 36 << WifiBand::Ghz5;
    QTest::newRow("5 GHz channel 165") << 5825 << 165 << WifiBand::Ghz5;
    QTest::newRow("4.9 GHz (Japan) channel 184") << 4920 << 184 << WifiBand::Ghz5;
    QTest::newRow("6 GHz channel 1") << 5955 << 1 << WifiBand::Ghz6;
    // On the grid from 5950, channel 2 would be 5960; 5935 lies below the grid's start and is a
    // case of its own.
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

void WifiChannelsTest::theNetworksTheBoardHears()
{
    const auto network = [](int frequencyMhz) {
        return WifiNetwork{QStringLiteral("n%1").arg(frequencyMhz),
                           {},
                           frequencyMhz,
                           wifiChannelOf(frequencyMhz),
                           50};
    };
    // 2437 stands before 2412, so a result sorted by frequency would fail the order checks.
    const QList<WifiNetwork> around{network(5180), network(2437), network(5955), network(2412),
                                    network(2484)};
    const QList<WifiNetwork> inReach = networksInReach(around);
    QCOMPARE(inReach.size(), 3);
    QCOMPARE(inReach[0].frequencyMhz, 2437); // in the order given
    QCOMPARE(inReach[1].frequencyMhz, 2412);
    QCOMPARE(inReach[2].frequencyMhz, 2484);
    // The board channel is the number of MHz above 2400; it is not cut at the board's 80, as 2484
    // shows below.
    QCOMPARE(boardChannelOf(inReach[0]), 37); // Wi-Fi 6, centred on 2437 MHz
    QCOMPARE(boardChannelOf(inReach[1]), 12);
    QCOMPARE(boardChannelOf(inReach[2]), 84); // Japan's 14, past the board's last channel
}

QTEST_APPLESS_MAIN(WifiChannelsTest)
#include "tst_wifi_channels.moc"
