/*
 * Runs a whole analysis window against a NetworkManager the test controls, and checks what the
 * user would see. The system bus address is set once, before any window exists; each test then
 * decides what answers on that bus: a mock with access points, a mock with only a wired device, or
 * nothing. The live model is filled directly, the window is shown, and its widgets are found by
 * object name. Readings reach the window some time after it is shown, so the first check on their
 * result is retried until it holds or a limit passes.
 */
#include "AnalysisWindow.h"
#include "ChannelAxis.h"
#include "LinkHealth.h"
#include "NetworkManagerMock.h"
#include "PaintStyle.h"
#include "PictureView.h"
#include "PrivateBus.h"
#include "WindowFixtures.h"

#include <QLabel>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// An upper limit, not a delay: the QTRY macros go on as soon as the comparison holds.
inline constexpr int kWaitMs = 30000;

// Both on channel 6, so both should name the same source; only the strength, 80 against 45, sets
// their order.
const WifiNetwork kHome{QStringLiteral("Maison"), QStringLiteral("AA:BB:CC:DD:EE:01"), 2437, 6, 80};
const WifiNetwork kNeighbour{QStringLiteral("Voisin"), QStringLiteral("AA:BB:CC:DD:EE:02"), 2437, 6,
                             45};
// The strongest of all at 90, so it would head the table if 5 GHz networks were not left out.
const WifiNetwork kOffice{QStringLiteral("Bureau 5G"), QStringLiteral("AA:BB:CC:DD:EE:03"), 5180,
                          36, 90};
// Kept for the second showing: added while the window is hidden, it makes the third row.
const WifiNetwork kFar{QStringLiteral("Loin"), QStringLiteral("AA:BB:CC:DD:EE:04"), 2412, 1, 20};

// Joins the cells of each row into one string, so that a failed comparison prints the row's full
// content. Every cell needs an item, since item() gives null where none was set.
QStringList rowsOf(const QTableWidget& table)
{
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column)
            cells << table.item(row, column)->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// The analysis window and the networks around, read from a mock NetworkManager on a private
// system bus: the table, the brackets over the plots, the Wi-Fi sources named by them, no
// question asked while the window is closed, and one line where NetworkManager is missing.
class TestWindowNetworks : public QObject {
    Q_OBJECT

private:
    AnalysisModel m_live;
    LinkHealth m_health;
    // Declared before the bus and the mock, so it is destroyed after them: members go in reverse
    // order.
    BusSocketLink m_systemBus;
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<NetworkManagerMock> m_networkManager;
    // What the mock returned for wlan0; access points are added under it.
    QString m_device;

    // For tests that need a Wi-Fi device. The test without one builds its mock by hand, as this
    // would add wlan0.
    void startNetworkManager()
    {
        m_networkManager = std::make_unique<NetworkManagerMock>(m_bus->address());
        QVERIFY2(m_networkManager->isReady(), qPrintable(m_networkManager->error()));
        m_device = m_networkManager->addWifiDevice(QStringLiteral("wlan0"));
        QVERIFY(!m_device.isEmpty());
    }

private slots:
    void initTestCase()
    {
        // The address has to be in the environment before the first connection to the system bus.
        // It is the link's own address, so it can be given out before the bus runs; the link is
        // pointed at the real socket afterwards.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_systemBus.address().toUtf8());
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(m_bus->isRunning(), qPrintable(m_bus->error()));
        QVERIFY(m_systemBus.pointAt(m_bus->socketPath()));
    }

    void init()
    {
        useTestSettings();
        m_live.clear();
    }

    // Runs after each test, failed or not, and takes the service off the bus. The test without
    // NetworkManager relies on it: the bus still runs there, with no such service on it.
    void cleanup() { m_networkManager.reset(); }

    void theNetworksAroundInTheWindow()
    {
        startNetworkManager();
        // The strongest 2.4 GHz network goes in last, so the order expected in the table cannot
        // come from the order of adding.
        for (const WifiNetwork& network : {kNeighbour, kOffice, kHome})
            QVERIFY(!m_networkManager->addAccessPoint(m_device, network).isEmpty());
        AnalysisWindow window(m_live, m_health);
        for (int i = 0; i < 300; ++i) // a network on channel 6
            m_live.addSweep(wifi6Sweep(i));
        QCOMPARE(m_networkManager->readCount(), 0); // nothing asked before the window shows
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The 2.4 GHz networks, strongest first.
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("networkTable"));
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(*table),
                                  (QStringList{"Maison|AA:BB:CC:DD:EE:01|6|2437 MHz|80 %",
                                               "Voisin|AA:BB:CC:DD:EE:02|6|2437 MHz|45 %"}),
                                  kWaitMs);
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("networkLine"))->isVisible());
        // The network heard is named by those on its channel.
        auto* sources = window.findChild<QTableWidget*>(QStringLiteral("sourceTable"));
        // Checked first, because item(0, 0) would be null in an empty table.
        QCOMPARE(sources->rowCount(), 1);
        QCOMPARE(sources->item(0, 0)->text(),
                 QStringLiteral("Réseau Wi-Fi (canal 6) : « Maison », « Voisin »"));
        // Bracketed over the plots, in the exported picture as on screen.
        AnalysisPicture exportedSize;
        // A second picture, made only to learn where the plots lie at the default export size. The
        // view on screen has its own size and so its own layout, read further down.
        exportedSize.setSize(kDefaultPictureSize);
        const AnalysisLayout& layout = exportedSize.layout();
        // 27 to 47 is the channel range of the wifi-6 band in the occupancy export.
        const int left = int(channel_axis::xOf(layout.traces, 27));
        const int right = int(channel_axis::xOf(layout.traces, 47));
        const QRect tracesTop(left, layout.traces.top(), right - left, layout.traces.height() / 3);
        const QImage exported = window.pictureImage();
        QVERIFY(pixelsOf(exported, tracesTop, paint_style::kNetworkMark) > 0);
        const QRect waterfallBottom(left, layout.waterfall.bottom() - layout.waterfall.height() / 4,
                                    right - left, layout.waterfall.height() / 4);
        QVERIFY(pixelsOf(exported, waterfallBottom, paint_style::kNetworkMark) > 0);
        auto* view = window.findChild<PictureView*>(QStringLiteral("picture"));
        const QRect& shownTraces = view->picture().layout().traces;
        QVERIFY(pixelsOf(view->grab().toImage(), shownTraces, paint_style::kNetworkMark) > 0);
        saveShot(window, QStringLiteral("analysis-networks"));

        // Closed, it asks nothing; shown again, it reads at once and sees what changed.
        window.hide();
        // Counted once hidden, then compared after the next showing: exactly one more reading
        // means that adding a network while hidden caused none.
        const int readings = m_networkManager->readCount();
        QVERIFY(!m_networkManager->addAccessPoint(m_device, kFar).isEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Maison, Voisin and Loin; the 5 GHz network is still left out.
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 3, kWaitMs);
        QCOMPARE(m_networkManager->readCount(), readings + 1);
    }

    void oneLineWithoutNetworkManager()
    {
        AnalysisWindow window(m_live, m_health);
        for (int i = 0; i < 300; ++i)
            m_live.addSweep(wifi6Sweep(i));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* line = window.findChild<QLabel*>(QStringLiteral("networkLine"));
        // Waits for the text before looking at visibility, which is checked once only.
        QTRY_COMPARE_WITH_TIMEOUT(line->text(),
                                  QStringLiteral("NetworkManager n'est pas joignable : il n'est "
                                                 "pas lancé sur ce système"),
                                  kWaitMs);
        QVERIFY(line->isVisible());
        QCOMPARE(window.findChild<QTableWidget*>(QStringLiteral("networkTable"))->rowCount(), 0);
        // Nothing else changes: the source is there, named by its kind alone.
        auto* sources = window.findChild<QTableWidget*>(QStringLiteral("sourceTable"));
        QCOMPARE(sources->rowCount(), 1);
        QCOMPARE(sources->item(0, 0)->text(), QStringLiteral("Réseau Wi-Fi (canal 6)"));
    }

    void oneLineWithoutAWifiDevice()
    {
        // NetworkManager answers here but has only a wired device, so the message must differ from
        // the one for a missing service.
        m_networkManager = std::make_unique<NetworkManagerMock>(m_bus->address());
        QVERIFY2(m_networkManager->isReady(), qPrintable(m_networkManager->error()));
        QVERIFY(!m_networkManager->addEthernetDevice(QStringLiteral("eth0")).isEmpty());
        AnalysisWindow window(m_live, m_health);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE_WITH_TIMEOUT(
            window.findChild<QLabel*>(QStringLiteral("networkLine"))->text(),
            QStringLiteral("Aucune interface Wi-Fi : NetworkManager n'en gère aucune"), kWaitMs);
    }
};

QTEST_MAIN(TestWindowNetworks)
#include "tst_window_networks.moc"
