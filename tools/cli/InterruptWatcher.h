#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

// Turns Ctrl-C (SIGINT) and SIGTERM into a Qt signal while it lives, so that a recording
// ends by its normal way out with its file complete. On Windows it does nothing: the
// console ends the process, and the rows already written are on disk.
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
