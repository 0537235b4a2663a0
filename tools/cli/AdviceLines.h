#pragma once

#include "ChannelScores.h"
#include "LevelStatistics.h"
#include "Source.h"

#include <QLocale>
#include <QStringList>

// The channel advice for people, with its reasons: "Conseil : canal 6", the channels as quiet,
// then what each channel of the plan was scored on. The networks around are not known here:
// only the measures of the file count.
QStringList adviceLines(const LevelStatistics& statistics, int threshold,
                        const QList<Source>& sources, ChannelPlan plan,
                        const QLocale& locale = QLocale());
