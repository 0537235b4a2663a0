#pragma once

#include <QObject>
#include <QSerialPort>
#include <QTimer>

// Waits for a device that went away to come back: its port is opened again every second,
// quietly, until it opens. A device that comes back busy or not yet allowed is tried again.
class DeviceReturn : public QObject {
    Q_OBJECT
public:
    DeviceReturn(QSerialPort& port, QString device, QObject* parent = nullptr);

    void waitForIt();

signals:
    void returned();

private:
    void tryOpen();

    QSerialPort& m_port;
    QString m_device;
    QTimer m_retry;
};
