#pragma once

#include "AlertEvent.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

#include <deque>
#include <map>

// The environment a hook runs with: the watch's own, and the alert's facts in MORV_RULE,
// MORV_STATE (start or end), MORV_TIME, MORV_CHANNELS, MORV_KIND, MORV_LEVEL, MORV_BAND and
// MORV_OCCUPANCY (empty where the rule names none).
QProcessEnvironment hookEnvironment(const AlertEvent& event, QProcessEnvironment base);

// Runs the user's command on each alert start and end, without a shell (the user may name
// one), at most one run at a time per rule. An alert that comes while its rule's command
// still runs waits for it: live, only the latest one waits (an older waiting one is dropped,
// and said so), so that the command always learns the present state without falling behind;
// replaying a file, every alert waits its turn. A command that will not start, fails or
// crashes is said so; the next alert runs it again.
class HookRunner : public QObject {
    Q_OBJECT
public:
    enum class Backlog { Latest, Every };

    // The command as QProcess::splitCommand() splits it, and as the user wrote it.
    HookRunner(const QStringList& command, const QString& commandText, Backlog backlog,
               QObject* parent = nullptr);
    ~HookRunner() override;

    void run(const AlertEvent& event);
    bool isIdle() const;
    // The watch is over: the waiting alerts are dropped, the running commands stopped.
    void stopAll();

signals:
    void output(const QByteArray& bytes); // what a command printed
    void problem(const QString& message); // in French, for the error stream
    void idle();                          // nothing runs or waits any more

private:
    struct RuleRuns {
        QProcess* process = nullptr; // child of this runner, while it runs
        AlertEvent running;
        std::deque<AlertEvent> waiting;
    };

    void start(RuleRuns& runs, const AlertEvent& event);
    void ended(int ruleIndex, const QString& failure);
    QString describe(const AlertEvent& event) const;

    QStringList m_command;
    QString m_commandText;
    Backlog m_backlog;
    QProcessEnvironment m_environment;
    std::map<int, RuleRuns> m_rules;
};
