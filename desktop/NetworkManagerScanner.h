#pragma once

#include "BootClock.h"
#include "ScanPacing.h"
#include "WifiScanner.h"

#include <QHash>
#include <QTimer>

#include <functional>

class BusConnector;
class QDBusMessage;
struct ScannerVerdict;
struct WirelessDevice;

// The Wi-Fi networks NetworkManager sees, read over the system bus without ever waiting
// for it: one request for all its objects at each refresh, and a scan asked of each Wi-Fi
// interface when its last one is old and it has not refused lately.
class NetworkManagerScanner : public WifiScanner {
    Q_OBJECT

public:
    // clock: NetworkManager's own (boot time, in ms), which its LastScan stamps follow.
    explicit NetworkManagerScanner(std::chrono::milliseconds refreshInterval = kWifiRefreshInterval,
                                   std::chrono::milliseconds answerWait = kWifiAnswerWait,
                                   std::function<qint64()> clock = bootClockMs,
                                   QObject* parent = nullptr);

    void start() override;
    void stop() override;

private:
    void refresh();
    void read();
    void readingDone(const QDBusMessage& reply);
    void tell(const ScannerVerdict& verdict);
    void requestScans(const QList<WirelessDevice>& devices);
    void requestScan(const QString& devicePath);

    BusConnector* m_bus; // a child
    QTimer m_refresh;
    int m_answerWaitMs;
    std::function<qint64()> m_clock;
    bool m_reading = false;
    QHash<QString, ScanPacing> m_pacing; // by device path
};
