#pragma once

#include "SourceListLines.h"
#include "WifiNetwork.h"

#include <QLocale>
#include <QStringList>

enum SourceListColumn {
    SourceColumn,
    FrequenciesColumn,
    FirstColumn,
    LastColumn,
    ActiveColumn,
    PeakColumn,
    PeakDbmColumn,
    SourceListColumns
};

// What a line of the source list shows, one text per column, and its tooltip. A source: its
// kind (named by the networks around on a Wi-Fi source's channel), frequencies, first and last
// heard, active share and peak, and why it was taken for what it is. An alert: its rule, the
// channels that fired, its start and end, the highest occupancy and level it saw (empty where
// its rule measures none), and what fired as the alert log says it.
struct LineTexts {
    QStringList cells;
    QString toolTip;
};

LineTexts lineTexts(const SourceListLine& line, const QList<WifiNetwork>& networks,
                    const QLocale& locale);

// The Active column's text: "87 %".
QString percentCell(double percent, const QLocale& locale);
