#pragma once

#include "AlertLog.h"
#include "Source.h"
#include "SourceChannels.h"

#include <QList>

#include <variant>
#include <vector>

// A line of the source list: a source heard in the span, or an alert that held there.
using SourceListLine = std::variant<Source, HeldAlert>;

// The source list's lines in its order. The alerts still on come first, the oldest first so
// that each keeps its place while they last, since they are what the user came to see; then
// the sources on the air as listedBefore puts them; then all that ended, alerts among the
// sources, the last heard first (an alert at its end, and before a source that ended with
// it), so that an alert sits beside the sources that were heard when it ended.
QList<SourceListLine> sourceListLines(QList<Source> sources, const QList<HeldAlert>& alerts);

// Whether two lines show the same source, or the same alert (its rule and start), from one
// look to the next.
bool sameLine(const SourceListLine& a, const SourceListLine& b);

// The channels the picture marks for a line picked: a source's where it is heard, an alert's
// that fired (none for a rule that names no channel).
std::vector<ChannelRange> markedChannels(const SourceListLine& line);
