#pragma once

#include "ExchangeMachine.h"
#include "FrameFormat.h"
#include "FrameGenerator.h"
#include "ReplaySchedule.h"
#include "SceneKind.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

inline constexpr double kDefaultFramesPerSecond = 5.0;
inline constexpr double kMostFramesPerSecond = 1000.0;
inline constexpr int kHighestHeaderValue = 255; // first channel and count are one byte each

// What the simulator was asked to do on its command line.
struct BoardOptions {
    QString linkPath;
    std::optional<int> firstChannel;                  // none: the EEPROM's parameter
    std::optional<int> channelCount;                  // none: the EEPROM's parameter
    double framesPerSecond = kDefaultFramesPerSecond; // 0: as fast as the line allows
    qint64 frameLimit = 0;                            // 0: no limit
    quint32 seed = 1;
    SceneKind scene = SceneKind::Default;
    LineEnd lineEnd = LineEnd::CrLf;
    DamagePlan damage;
    QString eepromPath;
    QString controlPath;
    bool startPaused = false; // no frame until "resume" on the control pipe
    std::optional<Announcement> announceOnStart;
    QByteArray identifier = "07 CYWM6935";
    QString replayPath;
    ReplayPace replayPace = ReplayPace::Stamps;
    bool verbose = false;
};

struct OptionsParse {
    std::optional<BoardOptions> options; // none when help was asked or the line is wrong
    QString help;                        // when asked for
    QString error;                       // what is wrong with the line
};

// arguments as in main's argv, the program's name first.
OptionsParse parseBoardOptions(const QStringList& arguments);
