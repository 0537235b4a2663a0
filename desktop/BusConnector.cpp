#include "BusConnector.h"

#include <QDBusError>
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
    connect(m_opening, &QThread::finished, m_opening, &QObject::deleteLater);
    // One slot for both outcomes, so that no destruction falls between two.
    connect(m_opening, &QThread::finished, m_opening, [self = QPointer<BusConnector>(this), name] {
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
