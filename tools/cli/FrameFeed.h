#pragma once

#include "BoardPort.h"
#include "FrameLineSplitter.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

// The frame lines a board's device sends, each stamped with the moment its line ended.
// When the device goes away it says so once and, when asked to, opens it again as soon as
// it is back (a board unplugged and plugged in again, a pseudo-terminal made anew).
class FrameFeed : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 1000;

    FrameFeed(const QString& device, bool followReturns, QObject* parent = nullptr);

    // The first opening; why not, when the device will not open.
    std::optional<QString> open();
    bool isUp() const { return m_port.isOpen(); }

signals:
    void frameLine(const QByteArray& line, qint64 timeMs);
    void lost(const QString& reason); // the device went away
    void back();                      // and was opened again

private:
    void readReceived();
    void onPortError(QSerialPort::SerialPortError error);
    void retry();

    QString m_device;
    bool m_followReturns;
    QSerialPort m_port;
    FrameLineSplitter m_lines;
    QTimer m_retry;
};
