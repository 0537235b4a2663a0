#pragma once

#include "BoardPort.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// What one device did while it was listened to.
struct ProbeResult {
    // BytesWithoutFrames: something came, but never a frame line (a wrong speed, another
    // device).
    enum class Outcome { Board, Silent, BytesWithoutFrames, Refused };

    QString device; // as the user or the system named it
    Outcome outcome = Outcome::Silent;
    QByteArray frameLine;           // the first complete frame line, for a board
    std::optional<QString> refusal; // why it would not open, for people
};

inline constexpr std::chrono::milliseconds kProbeListenTime{1500};

// Opens every device at once, writes nothing, and listens until each has sent a complete
// frame line or the time is up. Results come in the order of `devices`.
QList<ProbeResult> probeDevices(const QStringList& devices,
                                std::chrono::milliseconds listenTime = kProbeListenTime);
