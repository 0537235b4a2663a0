#pragma once

#include "../analysis/SweepFixtures.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

// Where the window keeps its options.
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

// The window reads the networks around over the system bus: the tests' windows find none
// there, whatever runs on the machine.
inline void withoutSystemBus()
{
    static const QTemporaryDir folder;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + folder.filePath(QStringLiteral("none")).toUtf8());
}

// A quarter past two on a December afternoon, and sweeps at the line's rate from there.
inline qint64 sweepTime(int i)
{
    const qint64 start = QDateTime(QDate(2026, 12, 17), QTime(14, 15)).toMSecsSinceEpoch();
    return start + qint64(i) * 1000 / 15;
}

// A Wi-Fi network on channel 6 (board channels 27 to 47) over a floor of 4, in every sweep.
inline Sweep wifi6Sweep(int i)
{
    QStringList network;
    for (int k = 28; k <= 46; ++k)
        network << QStringLiteral("%1=%2").arg(k).arg(22 + i % 3);
    return sweepOf(network.join(QLatin1Char(' ')), sweepTime(i), 4);
}

// Pixels of exactly this colour in an area of an image.
inline int pixelsOf(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) | 0xFF000000) == (colour | 0xFF000000);
    }
    return count;
}

// To look at the window: MORV_SHOTS=/some/folder saves what the tests show there.
inline void saveShot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("MORV_SHOTS");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
