/*
 * Waits for the board without freezing the window: attente_jeton alternates between testing the
 * buffer and running events until the token, the deadline or the owner's end.
 */
#include "TokenWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <thread>

namespace {

// Longest sleep between two looks at the clock when no event comes.
inline constexpr std::chrono::milliseconds kWakeInterval{25};

} // namespace

void runPendingEvents()
{
    QTimer wake;
    wake.setSingleShot(true);
    // The timeout is itself an event, so it ends WaitForMoreEvents even on a silent line.
    wake.start(kWakeInterval);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

WaitResult attente_jeton(const ReceiveBuffer& Text2, const QByteArray& token,
                         std::chrono::milliseconds limit, const QObject& owner, WaitClock clock)
{
    const QPointer<const QObject> alive(&owner);
    const qint64 deadline = clock.now() + limit.count();
    for (;;) {
        if (Text2.startsWith(token))
            return WaitResult::TokenSeen;
        clock.step();
        // Comes right after the step, because the buffer may have gone with the owner.
        if (!alive)
            return WaitResult::Abandoned;
        if (clock.now() >= deadline)
            return WaitResult::TimedOut;
    }
}

void pause_fixe(std::chrono::milliseconds length)
{
    std::this_thread::sleep_for(length);
}
