#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QVariantList>

// A service played by python-dbusmock from one of its templates ("networkmanager",
// "notification_daemon") on a private bus, and driven by the test through the mock's own
// interface (org.freedesktop.DBus.Mock) on each of its objects.
class DbusMock {
public:
    // busName: the name the template takes on the bus; ready once it has it.
    DbusMock(const QString& busAddress, const QString& templateName, const QString& busName);
    ~DbusMock();

    bool isReady() const { return m_ready; }
    QString error() const { return m_error; }

    // A method of the mock interface on the object at path; the reply, or the error.
    QDBusMessage call(const QString& path, const QString& method,
                      const QVariantList& arguments = {});
    // The arguments of each call the object at path received for that method, oldest first.
    QList<QVariantList> callsOf(const QString& path, const QString& method);
    void stop();

private:
    QString m_busName;
    QString m_connectionName;
    QProcess m_process;
    bool m_ready = false;
    QString m_error;
};
