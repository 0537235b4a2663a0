/*
 * Appends alerts to a file as JSON lines and cuts the file back when a write falls short.
 */
#include "EventLog.h"

#include "EventJson.h"
#include "RegularFile.h"

std::optional<QString> EventLog::open(const QString& path)
{
    return openRegularForAppend(m_file, path);
}

std::optional<QString> EventLog::append(const AlertEvent& event)
{
    const QByteArray line = alertJsonLine(event);
    const qint64 before = m_file.size();
    if (m_file.write(line) == line.size())
        return std::nullopt;
    // Taken before resize(), which can change the file's error.
    const QString reason = m_file.errorString();
    m_file.resize(before);
    return reason;
}
