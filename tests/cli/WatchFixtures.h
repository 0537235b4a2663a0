#pragma once

#include "FileContent.h"
#include "RecordingFixture.h"
#include "Sweep.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// Recordings made for the watch tests, and what a watch leaves behind.

inline constexpr int kFloorLevel = 2;

// Channels raised to a level from one moment to another of a recording.
struct Burst {
    qint64 fromMs;
    qint64 toMs; // not included
    int firstChannel;
    int lastChannel;
    int level;
};

// Sweeps every everyMs from startMs for durationMs, at the floor but where a burst stands.
inline QList<Sweep> sweepsWith(qint64 startMs, qint64 durationMs, qint64 everyMs,
                               const QList<Burst>& bursts)
{
    QList<Sweep> sweeps;
    for (qint64 t = 0; t < durationMs; t += everyMs) {
        Sweep sweep;
        sweep.timeMs = startMs + t;
        for (int k = 1; k <= 80; ++k)
            sweep.setLevel(k, kFloorLevel);
        for (const Burst& burst : bursts) {
            if (t >= burst.fromMs && t < burst.toMs) {
                for (int k = burst.firstChannel; k <= burst.lastChannel; ++k)
                    sweep.setLevel(k, burst.level);
            }
        }
        sweeps.append(sweep);
    }
    return sweeps;
}

// The local time as a watch line writes it.
inline QString lineTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// A shell script the watch can run as its command.
inline bool writeScript(const QString& path, const QByteArray& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0)
        return false;
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// The objects of a JSON-lines file; a line that is no whole object makes an empty list.
inline QList<QJsonObject> jsonLines(const QByteArray& content, QString* fault)
{
    QList<QJsonObject> objects;
    if (!content.isEmpty() && !content.endsWith('\n')) {
        *fault = QStringLiteral("the file ends inside a line");
        return {};
    }
    for (const QByteArray& line : content.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            *fault = QStringLiteral("not a JSON object: %1").arg(QString::fromUtf8(line));
            return {};
        }
        objects.append(document.object());
    }
    return objects;
}
