#pragma once

#include <QByteArray>
#include <QString>

// The board's end of a pseudo-terminal, for tests that play the board themselves. The
// program opens the other end, through a symlink, as a real serial device.
class PtyBoard {
public:
    explicit PtyBoard(const QString& linkPath);
    ~PtyBoard();
    PtyBoard(const PtyBoard&) = delete;
    PtyBoard& operator=(const PtyBoard&) = delete;

    bool isValid() const { return m_master >= 0; }
    QString linkPath() const { return m_linkPath; }
    QString devicePath() const { return m_devicePath; }

    bool send(const QByteArray& bytes);
    // Everything the program wrote, waiting up to timeoutMs for at least minBytes.
    QByteArray receive(int minBytes, int timeoutMs);

private:
    int m_master = -1;
    int m_slaveKeeper = -1; // keeps the line open and raw while the program has it closed
    QString m_linkPath;
    QString m_devicePath;
};
