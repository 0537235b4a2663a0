/*
 * Runs a python-dbusmock process against a given bus and talks to it over a separate named
 * connection. The constructor starts the process and waits until the bus name is taken, or leaves
 * an error. After that, requests to the mock go through one blocking call, and the log of received
 * calls is read back the same way. The destructor ends the process before it drops the connection.
 */
#include "DbusMock.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QTest>

namespace {

inline constexpr int kStartWaitMs = 30000; // python starts slowly on a loaded machine
inline constexpr int kCallWaitMs = 30000;
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

// Numbers the connection names, test-mock-1, test-mock-2 and so on, because connectToBus hands
// back the existing connection when a name is already in use.
int g_mocks = 0;

} // namespace

DbusMock::DbusMock(const QString& busAddress, const QString& templateName, const QString& busName)
    : m_busName(busName), m_connectionName(QStringLiteral("test-mock-%1").arg(++g_mocks))
{
    const QString python = QStringLiteral(MORV_PYTHON3);
    if (python.isEmpty() || python.endsWith(QLatin1String("NOTFOUND"))) {
        m_error = QStringLiteral("python3 not found: run scripts/install-packages test");
        return;
    }
    // The template says which bus it serves; both lead to the private one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    m_process.setProcessEnvironment(environment);
    m_process.setStandardOutputFile(QProcess::nullDevice()); // the mock's log of calls
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(python, {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                             QStringLiteral("--template"), templateName});

    const QDBusConnection bus = QDBusConnection::connectToBus(busAddress, m_connectionName);
    const QDeadlineTimer deadline(kStartWaitMs);
    // An early exit of python ends the wait instead of using up the whole limit, and qWait keeps
    // this process's events running between polls.
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning &&
           !bus.interface()->isServiceRegistered(busName).value())
        QTest::qWait(20);
    m_ready = bus.interface()->isServiceRegistered(busName).value();
    if (!m_ready) {
        m_process.waitForFinished(0);
        m_error = QStringLiteral("python-dbusmock's %1 did not start: %2")
                      .arg(templateName, QString::fromLocal8Bit(m_process.readAllStandardError()));
    }
}

DbusMock::~DbusMock()
{
    stop();
    QDBusConnection::disconnectFromBus(m_connectionName);
}

QDBusMessage DbusMock::call(const QString& path, const QString& method,
                            const QVariantList& arguments)
{
    QDBusMessage request = QDBusMessage::createMethodCall(m_busName, path, kMockInterface, method);
    request.setArguments(arguments);
    // Looks up by name the connection the constructor opened.
    return QDBusConnection(m_connectionName).call(request, QDBus::Block, kCallWaitMs);
}

QList<QVariantList> DbusMock::callsOf(const QString& path, const QString& method)
{
    const QDBusMessage reply = call(path, QStringLiteral("GetMethodCalls"), {method});
    QList<QVariantList> calls;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return calls;
    const QDBusArgument logged = reply.arguments().constFirst().value<QDBusArgument>();
    logged.beginArray();
    while (!logged.atEnd()) {
        // The fields come off the message in order, so the timestamp has to be read to reach the
        // arguments, then is dropped.
        quint64 time = 0;
        QVariantList arguments;
        logged.beginStructure();
        logged >> time >> arguments;
        logged.endStructure();
        calls << arguments;
    }
    logged.endArray();
    return calls;
}

void DbusMock::stop()
{
    // Makes a second stop harmless, such as the destructor's after a test has stopped the mock
    // itself.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(kCallWaitMs))
        m_process.kill();
    m_process.waitForFinished();
}
