#pragma once

#include "LinkHealth.h"
#include "RawLog.h"
#include "ReceiveBuffer.h"
#include "ReceivePump.h"
#include "SerialLink.h"

#include <QMap>
#include <QObject>

class GraphicButton;
class QCheckBox;
class QComboBox;

// The link's controls on the command bar: the port list Combo1, the "Connexion" button
// Command10 and the log box Check2. Forwards their events to the port, the pump and the
// raw log it owns, and passes every failure message on to the window.
class LinkControls : public QObject {
    Q_OBJECT
public:
    LinkControls(QComboBox* Combo1, GraphicButton* Command10, QCheckBox* Check2,
                 ReceiveBuffer& Text2, const QString& programFolder, QObject* parent = nullptr);

    void setDeviceOverrides(const QMap<int, QString>& overrides);

    bool writeToPort(const QByteArray& bytes) { return m_link.write(bytes); }
    bool isOpen() const { return m_link.isOpen(); }
    // Quitting: closes the port without touching the button or Timer2.
    void closeIfOpen();
    void closeLog() { m_log.close(); }

    ReceivePump& pump() { return m_pump; }
    SerialLink& link() { return m_link; }
    RawLog& log() { return m_log; }
    const LinkHealth& health() const { return m_health; }

    void Combo1_Click();
    void Command10_MouseDown(int button);
    void Check2_Click();

signals:
    void problem(const QString& message);    // the port could not be opened, or was lost
    void logProblem(const QString& message); // the raw log failed and is closed

private:
    void onLogProblem(const QString& message);

    QComboBox* m_combo1;
    GraphicButton* m_command10;
    QCheckBox* m_check2;
    SerialLink m_link;
    RawLog m_log;
    ReceivePump m_pump;
    LinkHealth m_health;
};
