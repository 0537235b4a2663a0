#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

// Turns SIGINT and SIGTERM into a Qt signal, so that the simulator leaves by its normal way
// out and removes its symlink and pipe.
class SignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit SignalWatcher(QObject* parent = nullptr);

signals:
    void terminationAsked(int signalNumber);

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_readable;
};
