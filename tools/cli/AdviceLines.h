#pragma once

#include "ChannelScores.h"
#include "LevelStatistics.h"
#include "Source.h"

#include <QLocale>
#include <QStringList>

#include <optional>

// The plan a --channels value names: "1-6-11" or "1-5-9-13"; nothing for anything else.
std::optional<ChannelPlan> channelPlanFromName(const QString& name);

// The channel advice for people, with its reasons: "Conseil : canal 6", the channels as quiet,
// then what each channel of the plan was scored on. The networks around are not known here:
// only the measures of the file count.
QStringList adviceLines(const LevelStatistics& statistics, int threshold,
                        const QList<Source>& sources, ChannelPlan plan,
                        const QLocale& locale = QLocale());
