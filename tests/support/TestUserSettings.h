#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

// Where the analysis window keeps its options.
inline QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Morvelandike"),
                     QStringLiteral("morvelandike"));
}

// The window keeps its options per user: tests keep theirs apart from the user's and from
// other test programs running at the same time, and start each time from none.
inline void useTestSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    static const QTemporaryDir folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    userSettings().clear();
}
