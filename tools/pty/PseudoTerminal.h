#pragma once

#include <QString>
#include <QStringList>

// A pseudo-terminal that stands for a serial line, for the board simulator and for tests
// that play the board: the master end for whoever plays the board, the line end kept open,
// raw and at 38400 bit/s (so that it stays usable while the program has it closed), and a
// symlink to the line for the program to open as its serial device. A line that a serial
// lock file already claims is passed over. POSIX only.
class PseudoTerminal {
public:
    // Where programs built on Qt look for serial lock files.
    static const QStringList kSystemLockFolders;

    explicit PseudoTerminal(QString linkPath, QStringList lockFolders = kSystemLockFolders);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Creates it and points the symlink at the line. Empty on success, else why not.
    QString open();
    // Closes it and removes the symlink (only ours): to the program, the device vanished.
    void close();

    bool isOpen() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    int lineFd() const { return m_line; }
    QString linkPath() const { return m_linkPath; }
    QString devicePath() const { return m_devicePath; }

private:
    // The board's end and the name of the line; not the line itself.
    QString createMaster();
    QString openLine();
    // A lock file in one of the lock folders that claims the line; empty when none does.
    // Stale ones we may remove are removed.
    QString claimingLock() const;
    QString pointLinkAtDevice();

    QString m_linkPath;
    QStringList m_lockFolders;
    QString m_devicePath;
    int m_master = -1;
    int m_line = -1; // kept open: the line stays raw while the program has it closed
};
