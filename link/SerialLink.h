#pragma once

#include "FrameLineSplitter.h"
#include "ReceiveQueue.h"
#include "SteadyClock.h"

#include <QMap>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

// The serial port to the board: 38400 bit/s, 8N1, no flow control, on the device that the
// chosen port number maps to. Bytes are taken from the port as they arrive and wait, with
// their arrival time, until a receive tick reads them; every frame line among them is
// reported as it completes. Failures become one French message each; when the device goes
// away while the user wants the link, it is opened again every second, silently, until it
// is back.
class SerialLink : public QObject {
    Q_OBJECT
public:
    // An open asked for by the user reports its failure; the pump's own re-opens do not.
    enum class Report { User, Silent };

    explicit SerialLink(QObject* parent = nullptr);

    // Takes effect at the next opening; numbers outside 1..7 are ignored.
    void setPortNumber(int number);
    int portNumber() const { return m_portNumber; }
    void setDeviceOverrides(const QMap<int, QString>& overrides);
    QString portName() const;
    QString devicePath() const;

    bool open(Report report = Report::User);
    void close();
    bool isOpen() const { return m_port.isOpen(); }

    // Queues the bytes and returns at once; false when the port is closed.
    bool write(const QByteArray& bytes);
    // Takes what the port holds but has not announced yet, as its receive event would: a
    // tick does so first, so that it reads everything received up to its start.
    void drainPort();
    // Everything received and not yet read by a tick, including what had arrived when the
    // device went away; empty once closed by the user.
    const ReceiveQueue& waiting() const { return m_waiting; }
    QByteArray take(qsizetype count);
    // The steady clock of the arrival times, and of the ticks' due times; tests set it.
    void setClock(SteadyClock clock) { m_clock = std::move(clock); }
    qint64 now() const { return m_clock(); }

    // While true, a device that went away is opened again as soon as it returns.
    void setWantConnected(bool want);

signals:
    void received(); // received characters are waiting
    void bytesReceived(qsizetype count);
    // A complete frame line ("nbr:" to its LF, without the LF) and when its LF arrived, in
    // milliseconds since 1970 UTC: every frame the board sends, read by a tick or not.
    void frameLineReceived(const QByteArray& line, qint64 arrivedAt);
    void problem(const QString& message);

private:
    void reportOpenFailure();
    void onReadyRead();
    void onPortError(QSerialPort::SerialPortError error);
    void retryOpen();

    QSerialPort m_port;
    QTimer m_retry{this}; // named "reconnect"
    QMap<int, QString> m_overrides;
    ReceiveQueue m_waiting;
    FrameLineSplitter m_frameLines;
    SteadyClock m_clock = steadyMilliseconds;
    int m_portNumber = 1;
    bool m_wantConnected = false;
};
