#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A source on the air as whatever tells sources apart reports it: its kind, one of
// sourceKindKeys(), its channels and its highest level.
struct ActiveSource {
    QString kind;
    int firstChannel = 0;
    int lastChannel = 0;
    int peakLevel = 0;
};

// The kinds a rule can name: wifi, hopper, ble, zigbee, carrier, microwave, wideband.
const QStringList& sourceKindKeys();
