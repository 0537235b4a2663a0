#pragma once

#include "AlertEvent.h"

#include <QList>
#include <QString>

#include <optional>

class Console;
class EventLog;
class HookRunner;

// Where each alert goes, in this order: its line on the output, its JSON line in the
// events file, the user's command. The file and the command are optional.
class AlertDelivery {
public:
    AlertDelivery(Console& console, EventLog* log, HookRunner* hooks)
        : m_console(console), m_log(log), m_hooks(hooks)
    {
    }

    // The cause, in French, when the events file could not take a line.
    std::optional<QString> deliver(const QList<AlertEvent>& events);

private:
    Console& m_console;
    EventLog* m_log;
    HookRunner* m_hooks;
};
