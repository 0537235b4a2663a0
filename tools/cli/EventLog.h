#pragma once

#include "AlertEvent.h"

#include <QFile>
#include <QString>

#include <optional>

// The alerts appended to a file as JSON lines. Each line goes to the system in one write
// as soon as it is made, so a killed watch leaves only whole lines; a write that falls
// short (a full disk) is taken back, so the file never ends in half a line.
class EventLog {
public:
    // Opens or creates the file for appending; the cause, in French, when it cannot be.
    std::optional<QString> open(const QString& path);
    // The cause, in French, when the line could not be written whole.
    std::optional<QString> append(const AlertEvent& event);

private:
    QFile m_file;
};
