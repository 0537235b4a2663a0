/*
 * Ties the simulator process to the object's lifetime; after construction, waitReady() must
 * succeed before line() is opened or command() is used.
 */
#pragma once

#include "BoardSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// The board simulator running on a pseudo-terminal in a test's folder, steered through
// its control pipe.
class SimulatedBoard {
public:
    SimulatedBoard(const QString& folder, const QStringList& extraArguments = {})
        : m_line(folder + "/board-line"), m_control(folder + "/board-control")
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The fixed seed is passed on every start; a test's own arguments follow it.
        m_process.start(MORV_BOARD_EXE,
                        QStringList{"--link", m_line, "--control", m_control, "--seed", "2401"} +
                            extraArguments);
    }
    ~SimulatedBoard()
    {
        // Asked to end first, killed only after 5 s; the last wait collects the killed process.
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }

    bool waitReady()
    {
        // At most 100 × 50 ms = 5 s, with events still handled meanwhile.
        for (int i = 0; i < 100 && !(QFile::exists(m_line) && QFile::exists(m_control)); ++i)
            QTest::qWait(50);
        return QFile::exists(m_line) && QFile::exists(m_control);
    }
    QString line() const { return m_line; }
    QString eepromFile() const { return m_line + ".eeprom"; }

    // One line to the control pipe: prog, eeprom, banner, pause, resume, ...
    bool command(const QByteArray& text)
    {
        // With O_NONBLOCK, opening a pipe that nobody reads fails at once instead of blocking the
        // test.
        const int fd = ::open(QFile::encodeName(m_control).constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        const QByteArray bytes = text + '\n';
        const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::close(fd);
        return written;
    }

private:
    QString m_line;
    QString m_control;
    QProcess m_process;
};
