#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QThread;

// A connection of one's own to a message bus, opened on a thread of its own: opening waits
// for the bus to answer, which a bus that hangs never does, and the caller's thread must go
// on meanwhile. The bus's address comes from the environment, as for any D-Bus program.
class BusConnector : public QObject {
    Q_OBJECT

public:
    BusConnector(QDBusConnection::BusType type, const QString& purpose, QObject* parent = nullptr);
    ~BusConnector() override;

    // Opens the connection unless it is open or opening; one lost since is dropped first.
    void open();
    bool isOpening() const { return m_opening != nullptr; }
    bool isOpen() const;
    QDBusConnection connection() const { return QDBusConnection(m_name); }

signals:
    void opened();
    void failed(const QString& reason); // D-Bus's own words, for debug lines

private:
    void openingDone();
    void drop();

    QDBusConnection::BusType m_type;
    QString m_purpose; // names the connections, as "morvelandike-wifi-3"
    QString m_name;    // of the current connection; empty before the first
    int m_count = 0;
    QThread* m_opening = nullptr; // deletes itself when done
};
