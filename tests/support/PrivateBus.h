#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <vector>

// A message bus of the test's own (dbus-daemon) on a socket in a folder of its own: the
// program's system or session bus in the tests, never the machine's.
class PrivateBus {
public:
    // extraRules: <policy> rules added to the default one, which allows everything.
    explicit PrivateBus(const QString& extraRules = QString());
    ~PrivateBus();

    bool isRunning() const { return !m_address.isEmpty(); }
    QString error() const { return m_error; }
    QString address() const { return m_address; } // "unix:path=..."
    QString socketPath() const { return m_dir.filePath(QStringLiteral("bus")); }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

// D-Bus reads a bus's address once per process: the tests name this socket path as the
// address for the whole run and point it, case by case, at a bus, a silent socket or nothing.
class BusSocketLink {
public:
    BusSocketLink();

    QString address() const { return QStringLiteral("unix:path=") + path(); }
    bool pointAt(const QString& socketPath);
    void pointAtNothing();

private:
    QString path() const { return m_dir.filePath(QStringLiteral("link")); }

    QTemporaryDir m_dir;
};

// A socket that takes connections and never answers: a bus that hangs. Closing it ends the
// connections, as a bus that dies would.
class SilentSocket {
public:
    SilentSocket();
    ~SilentSocket() { close(); }

    bool isListening() const { return m_server >= 0; }
    QString path() const { return m_dir.filePath(QStringLiteral("silent")); }
    // Whether a client connected and still waits for an answer.
    bool hasWaitingClient();
    void close();

private:
    QTemporaryDir m_dir;
    int m_server = -1;
    std::vector<int> m_clients;
};
