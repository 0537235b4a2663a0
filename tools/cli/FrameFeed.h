#pragma once

#include "BoardPort.h"
#include "FrameLineSplitter.h"

#include <QDateTime>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <functional>

// The frame lines a board's device sends, each stamped with the moment its line ended.
// When the device goes away, what came before the loss is read first, the loss is said once
// and, when asked to, the device is opened again every second, quietly, until it is back (a
// board unplugged and plugged in again, a pseudo-terminal made anew).
//
// A feed that may take its frames a little late can have them gathered: the bytes wait in the
// device and are taken in every kGatherMs, in one read, instead of waking the reader for every
// few bytes as they trickle in. A frame then comes at most kGatherMs after its end, stamped
// when it is taken; a device that brings more than the line can is read at once.
class FrameFeed : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 1000;
    static constexpr int kGatherMs = 200;
    using Clock = std::function<qint64()>; // milliseconds since 1970 UTC
    enum class Reading { Prompt, Gathered };

    FrameFeed(const QString& device, bool followReturns, Reading reading = Reading::Prompt,
              Clock clock = &QDateTime::currentMSecsSinceEpoch, QObject* parent = nullptr);

    // The first opening; why not, when the device will not open.
    std::optional<QString> open();
    bool isUp() const { return m_port.isOpen(); }

signals:
    void frameLine(const QByteArray& line, qint64 timeMs);
    void lost(const QString& reason); // the device went away
    void back();                      // and was opened again

private:
    void opened();
    void onReadyRead();
    void takeGathered();
    void readReceived();
    void onPortError(QSerialPort::SerialPortError error);
    void retry();

    QString m_device;
    bool m_followReturns;
    Reading m_reading;
    Clock m_clock;
    QSerialPort m_port;
    FrameLineSplitter m_lines;
    QTimer m_retry;
    QTimer m_gather;
    bool m_taking = false; // gathered bytes are being taken in
};
