/*
 * Reads NetworkManager's objects at each timer tick, reports the networks found in them, then asks
 * the interfaces for new scans. A tick opens the system bus first if needed, and the opening's
 * signal leads on to the reading. Replies arrive through the event loop, where an error, an
 * unexpected type or an absent interface becomes a verdict instead of a list. A scan's results are
 * not awaited: they show in a later reading. Pacing per interface is kept between readings.
 */
#include "NetworkManagerScanner.h"

#include "BusConnector.h"
#include "NetworkManagerVerdicts.h"
#include "NetworkManagerView.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
// Every object NetworkManager exports lies under its object manager.
const QString kObjectManagerPath = QStringLiteral("/org/freedesktop");
const QString kObjectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kWirelessInterface = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
const QString kManagedObjectsSignature = QStringLiteral("a{oa{sa{sv}}}");

} // namespace

NetworkManagerScanner::NetworkManagerScanner(std::chrono::milliseconds refreshInterval,
                                             std::chrono::milliseconds answerWait,
                                             std::function<qint64()> clock, QObject* parent)
    : WifiScanner(parent),
      m_bus(new BusConnector(QDBusConnection::SystemBus, QStringLiteral("wifi"), this)),
      m_answerWaitMs(int(answerWait.count())), m_clock(std::move(clock))
{
    m_refresh.setInterval(refreshInterval);
    connect(&m_refresh, &QTimer::timeout, this, &NetworkManagerScanner::refresh);
    connect(m_bus, &BusConnector::opened, this, &NetworkManagerScanner::read);
    connect(m_bus, &BusConnector::failed, this, [this] { tell(noSystemBusVerdict()); });
}

void NetworkManagerScanner::start()
{
    // The timer first fires after a whole interval, hence the direct refresh that follows.
    m_refresh.start();
    refresh();
}

void NetworkManagerScanner::stop()
{
    // Stops the timer only: a reading under way still reports, and may still request scans.
    m_refresh.stop();
}

void NetworkManagerScanner::refresh()
{
    // One reading at a time: a tick that finds one under way, or the bus still opening, is
    // skipped, not queued.
    if (m_reading || m_bus->isOpening())
        return;
    if (m_bus->isOpen())
        read();
    else
        m_bus->open(); // reads once open
}

void NetworkManagerScanner::read()
{
    m_reading = true;
    const QDBusMessage request = QDBusMessage::createMethodCall(
        kService, kObjectManagerPath, kObjectManagerInterface, QStringLiteral("GetManagedObjects"));
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus->connection().asyncCall(request, m_answerWaitMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                // Cleared for errors and timeouts too, or no later tick would read again, and
                // before the report, whose slots may call start().
                m_reading = false;
                readingDone(call->reply());
            });
}

void NetworkManagerScanner::readingDone(const QDBusMessage& reply)
{
    // Tested before the signature, since an error carries arguments of its own and would pass for
    // an unreadable answer.
    if (reply.type() == QDBusMessage::ErrorMessage) {
        tell(verdictOfError(reply.errorName()));
        return;
    }
    // This also rules out a reply without arguments, on which constFirst() below would be invalid.
    if (reply.signature() != kManagedObjectsSignature) {
        tell(unreadableAnswerVerdict());
        return;
    }
    const NetworkManagerView view =
        viewOfManagedObjects(reply.arguments().constFirst().value<QDBusArgument>());
    if (view.devices.isEmpty()) {
        tell(noWifiDeviceVerdict());
        return;
    }
    report(State::Available, QString(), view.networks);
    requestScans(view.devices);
}

void NetworkManagerScanner::tell(const ScannerVerdict& verdict)
{
    report(verdict.state, verdict.text);
}

void NetworkManagerScanner::requestScans(const QList<WirelessDevice>& devices)
{
    const qint64 now = m_clock();
    QHash<QString, ScanPacing> kept; // devices gone are forgotten
    for (const WirelessDevice& device : devices) {
        // A copy, blank for an interface met for the first time; it is changed here and stored in
        // the new table.
        ScanPacing pacing = m_pacing.value(device.path);
        if (pacing.mayRequest(now, device.lastScanMs)) {
            // Noted when asked, not when answered, so a request still unanswered at the next
            // refresh holds back another one.
            pacing.requested(now);
            requestScan(device.path);
        }
        kept.insert(device.path, pacing);
    }
    // Replies are handled later, from the event loop, so they look up their interface in this new
    // table.
    m_pacing = kept;
}

void NetworkManagerScanner::requestScan(const QString& devicePath)
{
    QDBusMessage request = QDBusMessage::createMethodCall(kService, devicePath, kWirelessInterface,
                                                          QStringLiteral("RequestScan"));
    request << QVariantMap(); // no options: every SSID
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus->connection().asyncCall(request, m_answerWaitMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, devicePath](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                // Looked up again by path, because a reading may have replaced the table since the
                // request and dropped this interface.
                const auto pacing = m_pacing.find(devicePath);
                if (pacing == m_pacing.end())
                    return;
                // Too soon, not allowed, or no answer: all say to wait before asking again.
                if (call->isError())
                    pacing->refused(m_clock());
                else
                    pacing->accepted();
            });
}
