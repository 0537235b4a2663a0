#pragma once

#include "WifiNetwork.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>

// How often a scanner reads the networks again.
inline constexpr std::chrono::milliseconds kWifiRefreshInterval{30000};
// The longest a scanner waits for the system's answer to one request.
inline constexpr std::chrono::milliseconds kWifiAnswerWait{4000};

// The Wi-Fi networks around as a system's own scanner reports them, and whether it can:
// the part of a scanner that callers see, whatever system it reads.
class WifiScanner : public QObject {
    Q_OBJECT

public:
    enum class State {
        Reading,    // nothing read yet
        Available,  // the networks are those read last
        NoService,  // the system's scanner cannot be reached
        NoDevice,   // it knows no Wi-Fi interface
        NotAllowed, // it refuses to tell
    };

    using QObject::QObject;

    // Reads at once, then again at the scanner's pace.
    virtual void start() = 0;
    // Reads no more until started again (an answer on its way still counts): a view that is
    // not shown asks the system nothing.
    virtual void stop() = 0;

    const QList<WifiNetwork>& networks() const { return m_networks; }
    State state() const { return m_state; }
    // Why there are no networks to show, one French line; empty while reading or available.
    const QString& stateText() const { return m_stateText; }

signals:
    void networksChanged();
    void stateChanged();

protected:
    // A reading's outcome; networks only count when available.
    void report(State state, const QString& text, const QList<WifiNetwork>& networks = {});

private:
    State m_state = State::Reading;
    QString m_stateText;
    QList<WifiNetwork> m_networks;
};
