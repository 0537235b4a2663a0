#pragma once

#include "PseudoTerminal.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>

// The board's end of the line: a pseudo-terminal that can be plugged in and out, telling
// what the program writes to it.
class PtyDevice : public QObject {
    Q_OBJECT
public:
    explicit PtyDevice(QString linkPath, QObject* parent = nullptr);

    // Creates the pseudo-terminal and points the symlink at it. Empty on success, else why not.
    QString plugIn();
    // Closes it and removes the symlink: to the program, the device has vanished.
    void unplug();

    bool isPluggedIn() const { return m_terminal.isOpen(); }
    int masterFd() const { return m_terminal.masterFd(); }
    QString linkPath() const { return m_terminal.linkPath(); }
    QString devicePath() const { return m_terminal.devicePath(); }

    // Bytes sent to the program that it has not read yet.
    int unreadByProgram() const;
    // Drops them, as a serial port that nobody has open drops what arrives.
    void discardUnread();

signals:
    void received(const QByteArray& bytes);

private:
    void readAvailable();

    PseudoTerminal m_terminal;
    std::unique_ptr<QSocketNotifier> m_readable;
};
