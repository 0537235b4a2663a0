#include "BusConnector.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QMetaType>
#include <QPointer>
#include <QThread>

namespace {

// Connection names are the process's own: two connectors never share one.
int g_connectors = 0;

} // namespace

BusConnector::BusConnector(QDBusConnection::BusType type, const QString& purpose, QObject* parent)
    : QObject(parent), m_type(type),
      m_purpose(QStringLiteral("morvelandike-%1-%2").arg(purpose).arg(++g_connectors))
{
    // Qt's D-Bus thread hands replies on as QDBusMessage, a type of the registry that Qt
    // keeps for types it does not build in. Made before that thread, the registry is
    // destroyed after it when the process ends, so a reply that comes during the process's
    // end finds its type (otherwise: "Trying to construct an instance of an invalid type").
    QMetaType::fromType<QDBusMessage>().id();
}

BusConnector::~BusConnector()
{
    // Still opening: the connection that opens late is closed then (see open()).
    if (!m_opening)
        drop();
}

bool BusConnector::isOpen() const
{
    return !m_name.isEmpty() && !m_opening && connection().isConnected();
}

void BusConnector::open()
{
    if (m_opening || isOpen())
        return;
    drop();
    m_name = QStringLiteral("%1-%2").arg(m_purpose).arg(++m_count);
    const QDBusConnection::BusType type = m_type;
    const QString name = m_name;
    m_opening = QThread::create([type, name] { QDBusConnection::connectToBus(type, name); });
    // One slot for all that follows: a second one on the thread could be dropped, its call
    // deleted with the thread when the deletion came first.
    connect(m_opening, &QThread::finished, m_opening,
            [thread = m_opening, self = QPointer<BusConnector>(this), name] {
                thread->deleteLater();
                if (self)
                    self->openingDone();
                else
                    QDBusConnection::disconnectFromBus(name);
            });
    m_opening->start();
}

void BusConnector::openingDone()
{
    m_opening = nullptr;
    if (connection().isConnected())
        emit opened();
    else
        emit failed(connection().lastError().message());
}

void BusConnector::drop()
{
    if (!m_name.isEmpty())
        QDBusConnection::disconnectFromBus(m_name);
}
