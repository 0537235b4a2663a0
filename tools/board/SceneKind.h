#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The scenes the board can play, each seeded: tests pick the one whose band they can rely on.
enum class SceneKind {
    Default,    // Wi-Fi on channels 1, 6 and 11, a hopping link, now and then a microwave oven
    Wifi6Busy,  // one busy Wi-Fi network on channel 6 over the noise floor
    Carrier,    // one steady narrow carrier over the noise floor
    Hopper,     // a Bluetooth-like link hopping over the noise floor
    Quiet,      // the noise floor alone
    WrongSpeed, // what a port set to the wrong speed makes of the frames
};

std::optional<SceneKind> sceneKindFromName(const QString& name);
QStringList sceneKindNames();
// One line per scene, its name and what it plays, for the help text.
QString sceneListText();
