#pragma once

#include <QList>
#include <QObject>
#include <QString>

class BusConnector;

// The name of the program's icon, as installed beside its desktop entry.
inline constexpr char kProgramIconName[] = "morvelandike";

// Shows notifications through the desktop's notification service (freedesktop's, on the
// session bus) without ever waiting for it; where there is none, quietly nothing, told once
// as a debug line.
class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifier(QObject* parent = nullptr);

    void notify(const QString& summary, const QString& body,
                const QString& iconName = QLatin1String(kProgramIconName));

signals:
    // Once per notify(): whether a notification service took it.
    void notified(bool shown);

private:
    struct Notice {
        QString summary;
        QString body;
        QString iconName;
    };

    void send(const Notice& notice);
    void sendWaiting();
    void dropWaiting(const QString& reason);
    void notShown(const QString& reason);

    BusConnector* m_bus = nullptr; // a child; none where the system has no D-Bus
    QList<Notice> m_waiting;       // for the bus to open
    bool m_absenceTold = false;
};
