#include "RawLog.h"

#include "LinkMessages.h"
#include "LogRecord.h"
#include "RegularFile.h"
#include "WholeWrite.h"

#include <QDir>

RawLog::RawLog(const QString& programFolder, QObject* parent)
    : QObject(parent), m_path(QDir(programFolder).filePath(QStringLiteral("log.txt")))
{
}

bool RawLog::open()
{
    if (m_file.isOpen())
        return true;
    // Unbuffered: each record goes to the system in one write, and a full disk shows at once.
    // Only a regular file is opened: a named pipe at log.txt would block the window.
    const auto failure = openRegularForAppend(m_file, m_path);
    if (!failure)
        return true;
    emit problem(
        link_messages::logOpenFailureMessage(QDir::toNativeSeparators(filePath()), *failure));
    return false;
}

void RawLog::close()
{
    m_file.close();
}

bool RawLog::append(const QByteArray& received, const QDateTime& when)
{
    if (!m_file.isOpen())
        return false;
    const auto failure = writeWhole(m_file, logRecord(when, received));
    if (!failure)
        return true;
    m_file.close();
    emit problem(
        link_messages::logWriteFailureMessage(QDir::toNativeSeparators(filePath()), *failure));
    return false;
}
