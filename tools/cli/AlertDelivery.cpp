/*
 * Takes the alerts one by one through all their outputs, and stops at the first the events file
 * refuses: that alert is already printed, but its command is not run and the alerts after it go
 * nowhere.
 */
#include "AlertDelivery.h"

#include "AlertEventText.h"
#include "Console.h"
#include "EventLog.h"
#include "HookRunner.h"

std::optional<QString> AlertDelivery::deliver(const QList<AlertEvent>& events)
{
    for (const AlertEvent& event : events) {
        m_console.print(alertEventLine(event));
        if (m_log) {
            if (const auto failure = m_log->append(event))
                return failure;
        }
        if (m_hooks)
            m_hooks->run(event);
    }
    return std::nullopt;
}
