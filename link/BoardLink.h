#pragma once

#include "LinkHealth.h"
#include "RawLog.h"
#include "ReceiveBuffer.h"
#include "ReceivePump.h"
#include "SerialLink.h"

#include <QMap>
#include <QObject>

// The board link as the window uses it: the serial port chosen in the port list, opened and
// closed by "Connexion", the receive pump with its receive buffer, the raw log and the link's
// health. The window feeds it its controls' events through the slots and shows what it
// emits; it holds no control.
class BoardLink : public QObject {
    Q_OBJECT
public:
    explicit BoardLink(const QString& programFolder, QObject* parent = nullptr);

    void setDeviceOverrides(const QMap<int, QString>& overrides);

    // The receive buffer (Text2): what the last receive tick read.
    ReceiveBuffer& receiveBuffer() { return m_text2; }
    const LinkHealth& health() const { return m_health; }
    bool isOpen() const { return m_link.isOpen(); }
    bool writeToPort(const QByteArray& bytes) { return m_link.write(bytes); }
    // Quitting: closes the port without a word, and it does not come back.
    void closeIfOpen();
    void closeLog() { m_log.close(); }

public slots:
    // The port list's entry `index` was chosen; the next opening uses port index + 1.
    void Combo1_Click(int index);
    void Command10_MouseDown(int button);
    void Check2_Click(bool ticked);

signals:
    // A press on "Connexion": true after the left button, false after the right one.
    void connectionAsked(bool on);
    // The raw log failed and is closed: "Enregistrer dans un fichier" must not stay ticked.
    void logStopped();
    void problem(const QString& message);    // the port could not be opened, or was lost
    void logProblem(const QString& message); // the raw log failed
    // Each receive tick begins with this; a tick that read a scan frame hands it on.
    void tickStarted();
    void scanFrame(const QByteArray& text);
    // Every frame line the board sends, read by a tick or not, and when its end arrived.
    void frameLineReceived(const QByteArray& line, qint64 arrivedAt);

private:
    void onLogProblem(const QString& message);

    SerialLink m_link{this};
    RawLog m_log;
    ReceiveBuffer m_text2;
    ReceivePump m_pump; // a child: its Timer2 can be found by name
    LinkHealth m_health;
};
