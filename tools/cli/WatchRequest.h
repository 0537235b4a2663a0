#pragma once

#include "AlertRule.h"
#include "ArgumentReader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What `watch` is asked to do.
struct WatchRequest {
    QString source; // a device, or a recorded file
    QList<AlertRule> rules;
    QStringList command; // --exec, split; empty without
    QString commandText; // --exec as written
    QString eventsPath;  // empty without --events
    bool reconnect = false;
    int threshold = 0;
};

// The options `watch` takes, for readArguments().
QList<CommandOption> watchOptions();
QString watchHelpText();

// The request, or why the words are wrong (in French, in *error).
std::optional<WatchRequest> watchRequestFrom(const ReadArguments& read, QString* error);
