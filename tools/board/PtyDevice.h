#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>

// The board's end of a pseudo-terminal. The program opens the other end as a serial device
// through a symlink; a descriptor of that end is kept open here so that the line stays raw and
// usable while the program has it closed.
class PtyDevice : public QObject {
    Q_OBJECT
public:
    explicit PtyDevice(QString linkPath, QObject* parent = nullptr);
    ~PtyDevice() override;

    // Creates the pseudo-terminal and points the symlink at it. Empty on success, else why not.
    QString plugIn();
    // Closes it and removes the symlink: to the program, the device has vanished.
    void unplug();

    bool isPluggedIn() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    QString linkPath() const { return m_linkPath; }
    QString devicePath() const { return m_devicePath; }

    // Bytes sent to the program that it has not read yet.
    int unreadByProgram() const;
    // Drops them, as a serial port that nobody has open drops what arrives.
    void discardUnread();

signals:
    void received(const QByteArray& bytes);

private:
    void readAvailable();
    QString pointLinkAtDevice();

    QString m_linkPath;
    QString m_devicePath;
    int m_master = -1;
    int m_lineKeeper = -1;
    std::unique_ptr<QSocketNotifier> m_readable;
};
