/*
 * Runs the user's command for alerts, one process at a time for each rule, and hands it the alert
 * through environment variables. run() starts the command when the rule is free and otherwise
 * queues the alert. ended() passes on the last output, reports a failure, then starts the next
 * waiting alert or, when no rule has anything left, emits idle(). Both work on the rule's entry in
 * m_rules, where a null process means that nothing runs. stopAll(), which the destructor also
 * calls, empties the queues and kills what still runs.
 */
#include "HookRunner.h"

#include "AlertFields.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStandardPaths>

QProcessEnvironment hookEnvironment(const AlertEvent& event, QProcessEnvironment base)
{
    const AlertFacts& facts = event.facts;
    // insert() replaces a variable of the same name, so a MORV_RULE inherited in base does not
    // reach the command.
    base.insert(QStringLiteral("MORV_RULE"), event.rule);
    base.insert(QStringLiteral("MORV_STATE"), alert_fields::state(event.state));
    base.insert(QStringLiteral("MORV_TIME"), alert_fields::time(event.timeMs));
    base.insert(QStringLiteral("MORV_CHANNELS"), alert_fields::channels(facts));
    base.insert(QStringLiteral("MORV_KIND"), facts.kind);
    base.insert(QStringLiteral("MORV_LEVEL"), alert_fields::level(facts));
    base.insert(QStringLiteral("MORV_BAND"), facts.band);
    base.insert(QStringLiteral("MORV_OCCUPANCY"), alert_fields::occupancy(facts));
    return base;
}

namespace {

// Why a command would not start, in French, as far as the file system tells.
QString startFailure(const QString& program, const QString& systemReason)
{
    // A program without a slash is looked up in PATH; one with a slash is taken as a path.
    const bool named = !program.contains(QLatin1Char('/'));
    const QString found = named ? QStandardPaths::findExecutable(program) : program;
    if (found.isEmpty() || !QFileInfo::exists(found))
        return QStringLiteral("introuvable");
    // Asked after existence, because isExecutable() is false for a missing file too.
    if (!QFileInfo(found).isExecutable())
        return QStringLiteral("pas exécutable");
    // The file is there and executable, yet did not start, as with a script whose interpreter is
    // missing: only the system's reason can tell more.
    return QStringLiteral("impossible à lancer (%1)").arg(systemReason);
}

} // namespace

HookRunner::HookRunner(const QStringList& command, const QString& commandText, Backlog backlog,
                       QObject* parent)
    : QObject(parent), m_command(command), m_commandText(commandText), m_backlog(backlog),
      m_environment(QProcessEnvironment::systemEnvironment())
{
}

HookRunner::~HookRunner()
{
    stopAll();
}

void HookRunner::run(const AlertEvent& event)
{
    // The first alert of a rule creates its entry. Entries of a std::map stay in place when others
    // are added, so the reference remains valid.
    RuleRuns& runs = m_rules[event.ruleIndex];
    if (!runs.process) {
        start(runs, event);
        return;
    }
    // With Latest, if a start is running and its end waits, a new start has that end reported as
    // dropped and waits instead, so at most one alert waits.
    if (m_backlog == Backlog::Latest && !runs.waiting.empty()) {
        emit problem(QStringLiteral("commande « %1 » encore en cours pour « %2 » : %3 n'est pas "
                                    "transmis")
                         .arg(m_commandText, event.rule, describe(runs.waiting.front())));
        runs.waiting.clear();
    }
    runs.waiting.push_back(event);
}

bool HookRunner::isIdle() const
{
    // Entries are never erased, so a rule that has run stays in the map and its state must be
    // looked at.
    for (const auto& [index, runs] : m_rules) {
        if (runs.process || !runs.waiting.empty())
            return false;
    }
    return true;
}

void HookRunner::stopAll()
{
    for (auto& [index, runs] : m_rules) {
        runs.waiting.clear();
        if (!runs.process)
            continue;
        // The pointer is taken out and the signals are cut before the kill, so that the end it
        // causes is not reported as a crash and does not emit idle().
        QProcess* process = std::exchange(runs.process, nullptr);
        process->disconnect(this);
        emit problem(QStringLiteral("commande « %1 » (%2) encore en cours à l'arrêt : interrompue")
                         .arg(m_commandText, describe(runs.running)));
        process->kill();
        process->waitForFinished();
        delete process;
    }
}

void HookRunner::start(RuleRuns& runs, const AlertEvent& event)
{
    const int ruleIndex = event.ruleIndex;
    auto* process = new QProcess(this);
    runs.process = process;
    // Kept so that messages about this run name its own alert and not one that came later.
    runs.running = event;
    // Merged, what the command writes to its error stream also arrives through
    // readAllStandardOutput().
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setProcessEnvironment(hookEnvironment(event, m_environment));
    connect(process, &QProcess::readyReadStandardOutput, this,
            [this, process] { emit output(process->readAllStandardOutput()); });
    connect(process, &QProcess::finished, this,
            [this, ruleIndex](int exitCode, QProcess::ExitStatus status) {
                // Tested first, because the exit code means nothing after a crash.
                if (status == QProcess::CrashExit)
                    ended(ruleIndex, QStringLiteral("arrêtée brutalement"));
                else if (exitCode != 0)
                    ended(ruleIndex, QStringLiteral("code de sortie %1").arg(exitCode));
                else
                    ended(ruleIndex, QString());
            });
    // Queued: a command that cannot start is told from the event loop, not from inside
    // start(), so that a long backlog of alerts never runs it from within itself.
    connect(
        process, &QProcess::errorOccurred, this,
        [this, ruleIndex, process](QProcess::ProcessError error) {
            // A crash raises this signal too but is told by finished; after a failed start
            // finished does not come.
            if (error != QProcess::FailedToStart)
                return;
            ended(ruleIndex, startFailure(m_command.first(), process->errorString()));
        },
        Qt::QueuedConnection);
    // The first element is the program, so m_command must not be empty.
    process->start(m_command.first(), m_command.mid(1));
}

void HookRunner::ended(int ruleIndex, const QString& failure)
{
    RuleRuns& runs = m_rules[ruleIndex];
    if (!runs.process)
        return;
    QProcess* process = std::exchange(runs.process, nullptr);
    // Output still unread must be taken before the signals are cut below.
    if (const QByteArray rest = process->readAllStandardOutput(); !rest.isEmpty())
        emit output(rest);
    process->disconnect(this);
    // This may run inside the process's own finished signal, where deleting it at once would
    // destroy the sender.
    process->deleteLater();
    if (!failure.isEmpty())
        emit problem(QStringLiteral("commande « %1 » (%2) : %3")
                         .arg(m_commandText, describe(runs.running), failure));
    if (!runs.waiting.empty()) {
        // Copied, since pop_front() destroys the element.
        const AlertEvent next = runs.waiting.front();
        runs.waiting.pop_front();
        start(runs, next);
    } else if (isIdle()) {
        emit idle();
    }
}

QString HookRunner::describe(const AlertEvent& event) const
{
    const QString state =
        event.state == AlertEvent::State::Start ? QStringLiteral("début") : QStringLiteral("fin");
    return QStringLiteral("%1 de « %2 » à %3")
        .arg(state, event.rule,
             QDateTime::fromMSecsSinceEpoch(event.timeMs).toString(QStringLiteral("HH:mm:ss.zzz")));
}
