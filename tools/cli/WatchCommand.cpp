/*
 * Applies alert rules to a live device or a recorded file. runWatch() settles the arguments and
 * picks watchDevice() or watchFile(); both feed sweeps to a Watch, whose engine returns events
 * that deliver() hands on with the console, the events file and the command runner. Everything
 * happens in callbacks of an event loop until stop() fixes the exit status. A live watch also
 * passes the clock's time to the engine, while a file tells it when the sweeps have ended.
 */
#include "WatchCommand.h"

#include "AlertDelivery.h"
#include "AlertEngine.h"
#include "CommandLine.h"
#include "Console.h"
#include "EventLog.h"
#include "ExitStatus.h"
#include "FileKind.h"
#include "FrameFeed.h"
#include "HookRunner.h"
#include "InterruptWatcher.h"
#include "SourceWatch.h"
#include "SweepFileReader.h"
#include "WatchRequest.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace {

const QString kCommand = QStringLiteral("watch");

// How often the clock is read for the rules that watch time pass (no-frames).
inline constexpr int kClockTickMs = 250;
// Sweeps of a file read between two turns of the event loop, which runs the commands and
// hears Ctrl-C.
inline constexpr int kReplayBatch = 1000;
// How long commands still running when the watch stops may take to end.
inline constexpr int kHookGraceMs = 5000;

// What a watch holds whatever it reads: the rules at work, where alerts go, how it ends.
class Watch {
public:
    // m_sources is chosen by asking m_engine, so m_engine must stay declared before it. The
    // request and the console are held by reference and must outlive the watch.
    Watch(const WatchRequest& request, Console& console, HookRunner::Backlog backlog)
        : m_request(request), m_console(console), m_engine(request.rules, request.threshold),
          m_sources(m_engine.readsSources() ? std::make_unique<SourceWatch>(request.threshold)
                                            : nullptr)
    {
        if (!request.command.isEmpty()) {
            m_hooks = std::make_unique<HookRunner>(request.command, request.commandText, backlog);
            QObject::connect(m_hooks.get(), &HookRunner::output, m_hooks.get(),
                             [this](const QByteArray& bytes) { m_console.err().write(bytes); });
            QObject::connect(m_hooks.get(), &HookRunner::problem, m_hooks.get(),
                             [this](const QString& message) { report(message); });
        }
        // An interruption is a normal way to end a watch, hence the success status.
        QObject::connect(&m_interrupt, &InterruptWatcher::interrupted, &m_loop,
                         [this] { stop(kExitSuccess); });
    }

    // The events file, when asked for; false when it will not open (said so).
    bool openEvents()
    {
        if (m_request.eventsPath.isEmpty())
            return true;
        m_log = std::make_unique<EventLog>();
        if (const auto reason = m_log->open(m_request.eventsPath)) {
            report(
                QStringLiteral("impossible d'ouvrir %1 (%2)").arg(m_request.eventsPath, *reason));
            return false;
        }
        return true;
    }

    void addSweep(const Sweep& sweep)
    {
        // The sweep goes through the source watch first, since the engine needs the active sources
        // along with it; when no rule reads sources, that work is skipped and the list is empty.
        deliver(m_engine.addSweep(sweep,
                                  m_sources ? m_sources->addSweep(sweep) : QList<ActiveSource>{}));
    }
    void passTime(qint64 nowMs) { deliver(m_engine.passTime(nowMs)); }
    void finish() { deliver(m_engine.finish()); }

    void report(const QString& message) { m_console.reportError(kCommand, message); }
    void stop(int status)
    {
        // The first stop wins. After a read error, watchFile() stops with kExitMisuse and then
        // still calls stopWhenCommandsDone(), whose success must not replace that status.
        if (m_stopped)
            return;
        m_stopped = true;
        m_status = status;
        m_loop.quit();
    }
    bool stopped() const { return m_stopped; }

    // Runs until stopped; then gives the commands still running a moment to end.
    int run()
    {
        // A stop can come before the loop runs, as when the first passTime() of watchDevice()
        // fails to write an event. Its quit() had no loop to end, and later stops do nothing, so
        // exec() would not return.
        if (!m_stopped)
            m_loop.exec();
        // The main loop has ended, so a local one keeps the commands' signals flowing. It quits on
        // idle or after kHookGraceMs, whichever comes first, and stopAll() follows in both cases.
        if (m_hooks && !m_hooks->isIdle()) {
            QEventLoop grace;
            QObject::connect(m_hooks.get(), &HookRunner::idle, &grace, &QEventLoop::quit);
            QTimer::singleShot(kHookGraceMs, &grace, &QEventLoop::quit);
            grace.exec();
            m_hooks->stopAll();
        }
        return m_status;
    }

    // Once the commands of every alert so far have run (a file's, which all wait), stop.
    void stopWhenCommandsDone()
    {
        // With nothing running there may be no idle signal to come, so waiting for one could last
        // forever.
        if (!m_hooks || m_hooks->isIdle()) {
            stop(kExitSuccess);
            return;
        }
        QObject::connect(m_hooks.get(), &HookRunner::idle, &m_loop, [this] { stop(kExitSuccess); });
    }

private:
    void deliver(const QList<AlertEvent>& events)
    {
        // Once stopped, events are dropped, so a failed write is not tried again by later sweeps.
        if (events.isEmpty() || m_stopped)
            return;
        AlertDelivery delivery(m_console, m_log.get(), m_hooks.get());
        if (const auto reason = delivery.deliver(events)) {
            report(QStringLiteral("impossible d'écrire dans %1 (%2)")
                       .arg(m_request.eventsPath, *reason));
            stop(kExitMisuse);
        }
    }

    const WatchRequest& m_request;
    Console& m_console;
    AlertEngine m_engine;
    std::unique_ptr<SourceWatch> m_sources;
    // Null without an events file, as m_hooks is without a command; deliver() passes both pointers
    // on as they are.
    std::unique_ptr<EventLog> m_log;
    std::unique_ptr<HookRunner> m_hooks;
    InterruptWatcher m_interrupt;
    QEventLoop m_loop;
    bool m_stopped = false;
    int m_status = kExitSuccess;
};

int watchDevice(const WatchRequest& request, Console& console)
{
    FrameFeed feed(request.source, request.reconnect);
    // The source is opened before the events file, so a refused device leaves that file untouched.
    if (const auto refusal = feed.open()) {
        console.reportError(kCommand, QStringLiteral("%1 : %2").arg(request.source, *refusal));
        return kExitMisuse;
    }
    // Live events do not wait for a slow command, so only the latest one is held back for it.
    Watch watch(request, console, HookRunner::Backlog::Latest);
    if (!watch.openEvents())
        return kExitMisuse;

    QObject::connect(&feed, &FrameFeed::frameLine, &feed,
                     [&watch](const QByteArray& line, qint64 timeMs) {
                         watch.addSweep(sweepFromFrameLine(line, timeMs));
                     });
    QObject::connect(&feed, &FrameFeed::lost, &feed, [&](const QString& reason) {
        // Without --reconnect a lost device ends the watch. With it the clock below keeps ticking,
        // so time still passes for the rules while the device is away.
        if (!request.reconnect) {
            watch.report(QStringLiteral("%1 perdu (%2)").arg(request.source, reason));
            watch.stop(kExitNothingFound);
            return;
        }
        watch.report(
            QStringLiteral("%1 perdu (%2) : attente de son retour").arg(request.source, reason));
    });
    QObject::connect(&feed, &FrameFeed::back, &feed,
                     [&] { watch.report(QStringLiteral("%1 de retour").arg(request.source)); });
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, &clock,
                     [&watch] { watch.passTime(QDateTime::currentMSecsSinceEpoch()); });
    // Gives the engine the time at once, without waiting for a first tick or a frame.
    watch.passTime(QDateTime::currentMSecsSinceEpoch());
    clock.start(kClockTickMs);
    return watch.run();
}

int watchFile(const WatchRequest& request, Console& console)
{
    SweepFileReader reader;
    if (!reader.open(request.source)) {
        console.reportError(kCommand, reader.error());
        return kExitMisuse;
    }
    // A replay runs far ahead of the commands, so every event has to queue for none to be lost.
    Watch watch(request, console, HookRunner::Backlog::Every);
    if (!watch.openEvents())
        return kExitMisuse;

    // A batch of sweeps at each turn of the event loop, as fast as they come.
    QTimer replay;
    // At an interval of 0 the timer fires at each turn of the loop. A file of 2500 sweeps takes
    // three turns: 1000, 1000, then 500 and the end.
    QObject::connect(&replay, &QTimer::timeout, &replay, [&] {
        Sweep sweep;
        for (int i = 0; i < kReplayBatch && !watch.stopped(); ++i) {
            // next() is false at the end and on a read error alike; error() tells them apart
            // below. finish() must come before any stop, since deliver() would drop its events,
            // and before stopWhenCommandsDone(), so that the commands it starts are waited for.
            if (!reader.next(sweep)) {
                replay.stop();
                watch.finish();
                for (const QString& damage : reader.damage())
                    watch.report(damage);
                if (!reader.error().isEmpty()) {
                    watch.report(reader.error());
                    watch.stop(kExitMisuse);
                }
                watch.stopWhenCommandsDone();
                return;
            }
            watch.addSweep(sweep);
        }
    });
    replay.start(0);
    return watch.run();
}

} // namespace

int runWatch(const QStringList& arguments, Console& console)
{
    ReadArguments read = readArguments(arguments, watchOptions());
    const auto request = read.error.isEmpty() ? watchRequestFrom(read, &read.error) : std::nullopt;
    // The request is used unchecked from here on, so help and every error must have been answered
    // by this call.
    if (const auto status = answerHelpOrMisuse(kCommand, read, watchHelpText(), console))
        return *status;
    const FileKind kind = fileKind(request->source);
    if (kind == FileKind::Regular)
        return watchFile(*request, console);
    if (kind == FileKind::Missing) {
        console.reportError(kCommand, QStringLiteral("%1 : introuvable").arg(request->source));
        return kExitMisuse;
    }
    // Whatever is neither a regular file nor missing is tried as a device, and FrameFeed::open()
    // has the last word.
    return watchDevice(*request, console);
}
