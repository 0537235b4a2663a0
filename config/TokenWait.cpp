#include "TokenWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <thread>

namespace {

// Longest sleep between two looks at the clock when no event comes.
inline constexpr std::chrono::milliseconds kWakeInterval{25};

} // namespace

WaitResult attente_jeton(const ReceiveBuffer& Text2, const QByteArray& token,
                         std::chrono::milliseconds limit, const QObject& owner)
{
    const QPointer<const QObject> alive(&owner);
    const QDeadlineTimer deadline(limit);
    QTimer wake;
    wake.start(kWakeInterval);
    for (;;) {
        if (Text2.startsWith(token))
            return WaitResult::TokenSeen;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!alive)
            return WaitResult::Abandoned;
        if (deadline.hasExpired())
            return WaitResult::TimedOut;
    }
}

void pause_fixe(std::chrono::milliseconds length)
{
    std::this_thread::sleep_for(length);
}
