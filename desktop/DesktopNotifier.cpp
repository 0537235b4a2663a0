/*
 * Sends each notice to the session bus's notification service as an asynchronous call and reports
 * the outcome by signal. A notice that finds the bus closed goes into a waiting list while the
 * connection opens: success sends the list on, failure answers each waiting notice with a negative
 * report. Results come back through the event loop, so the caller needs one running.
 */
#include "DesktopNotifier.h"

#include "BusConnector.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QLoggingCategory>
#include <QVariantMap>

#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcNotifications, "morvelandike.notifications")

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kApplicationName = QStringLiteral("Morvelandike");
// The desktop entry's file name without ".desktop": the desktop groups our notifications
// under the program's own name and icon.
const QString kDesktopEntry = QStringLiteral("morvelandike");

// A desktop service may be started on demand: give it time.
inline constexpr int kAnswerWaitMs = 10000;
inline constexpr qint32 kServerDefaultExpiry = -1;

} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent)
    : QObject(parent),
      m_bus(new BusConnector(QDBusConnection::SessionBus, QStringLiteral("notifications"), this))
{
    connect(m_bus, &BusConnector::opened, this, &DesktopNotifier::sendWaiting);
    connect(m_bus, &BusConnector::failed, this, &DesktopNotifier::dropWaiting);
}

void DesktopNotifier::notify(const QString& summary, const QString& body, const QString& iconName)
{
    const Notice notice{summary, body, iconName};
    if (m_bus->isOpen()) {
        send(notice);
        return;
    }
    // Queued before open(), which does nothing when the bus is already opening: this notice then
    // leaves with those that wait for the same opening.
    m_waiting.append(notice);
    m_bus->open();
}

void DesktopNotifier::send(const Notice& notice)
{
    QDBusMessage request =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    request << kApplicationName << quint32(0) /* replaces none */ << notice.iconName
            << notice.summary << notice.body << QStringList() /* no actions */
            << QVariantMap{{QStringLiteral("desktop-entry"), kDesktopEntry}}
            << kServerDefaultExpiry;
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus->connection().asyncCall(request, kAnswerWaitMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                // The watcher is freed once control is back in the event loop, since this slot
                // still reads its error.
                call->deleteLater();
                if (call->isError())
                    notShown(call->error().message());
                else
                    emit notified(true);
            });
}

void DesktopNotifier::sendWaiting()
{
    for (const Notice& notice : std::exchange(m_waiting, {}))
        send(notice);
}

void DesktopNotifier::dropWaiting(const QString& reason)
{
    // The list is emptied before the first signal, so a slot that calls notify() again starts a
    // new list. Only the count is used: three waiting notices give three notified(false).
    for (qsizetype i = std::exchange(m_waiting, {}).size(); i > 0; --i)
        notShown(reason);
}

void DesktopNotifier::notShown(const QString& reason)
{
    // The flag silences the debug line after the first failure, not the signal.
    if (!m_absenceTold)
        qCDebug(lcNotifications, "no desktop notifications: %s", qPrintable(reason));
    m_absenceTold = true;
    emit notified(false);
}
