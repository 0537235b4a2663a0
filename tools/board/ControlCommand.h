#pragma once

#include "ExchangeMachine.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One line of the scripted control channel, as tests write it.
struct ControlCommand {
    enum class Kind {
        Announce, // prog, eeprom, banner
        Pause,    // stop sending frames
        Resume,   // send frames again
        Frame,    // frame L1,L2,...: one frame of these levels
        Raw,      // raw HEX: these bytes as they stand
        Unplug,   // the device vanishes: the line and its symlink go away
        Replug,   // and comes back at the same path
        Quit,
    };
    Kind kind = Kind::Quit;
    Announcement announcement = Announcement::Prog;
    QList<int> levels;
    QByteArray bytes;
    QByteArray text; // the line as written, for the log
};

struct ControlParse {
    std::optional<ControlCommand> command; // none for a blank line or an error
    QString error;                         // what is wrong with the line
};

ControlParse parseControlLine(const QByteArray& line);
