#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

// Turns Ctrl-C (SIGINT) and SIGTERM into a Qt signal while it lives, so that a program
// leaves by its normal way out: a recording with its file complete, the simulator with its
// symlink and pipe removed. On Windows it does nothing: the console ends the process.
class InterruptWatcher : public QObject {
    Q_OBJECT
public:
    explicit InterruptWatcher(QObject* parent = nullptr);
    ~InterruptWatcher() override;

signals:
    void interrupted();

private:
    void drain();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
