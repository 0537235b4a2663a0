#pragma once

#include "../analysis/ImageFixtures.h"
#include "../analysis/SweepFixtures.h"
#include "AnalysisModel.h"
#include "AnalysisWindow.h"
#include "NoBuses.h"
#include "TestUserSettings.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

// A quarter past two on a December afternoon, and sweeps at the line's rate from there.
inline qint64 sweepTime(int i)
{
    const qint64 start = QDateTime(QDate(2026, 12, 17), QTime(14, 15)).toMSecsSinceEpoch();
    return start + qint64(i) * 1000 / 15;
}

// Sweeps `from` to `to` - 1 into the live model, each told to the window as the program does.
inline void feed(AnalysisModel& live, AnalysisWindow& window, int from, int to,
                 const std::function<Sweep(int)>& sweep)
{
    for (int i = from; i < to; ++i) {
        live.addSweep(sweep(i));
        window.sweepAdded();
    }
}

// A Wi-Fi network on channel 6 (board channels 27 to 47) over a floor of 4, in every sweep.
inline Sweep wifi6Sweep(int i)
{
    QStringList network;
    for (int k = 28; k <= 46; ++k)
        network << QStringLiteral("%1=%2").arg(k).arg(22 + i % 3);
    return sweepOf(network.join(QLatin1Char(' ')), sweepTime(i), 4);
}

// To look at the window: MORV_SHOTS=/some/folder saves what the tests show there.
inline void saveShot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("MORV_SHOTS");
    if (!folder.isEmpty())
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
