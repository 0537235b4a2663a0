#pragma once

#include "RecordingWriter.h"
#include "Sweep.h"

#include <QFile>
#include <QList>
#include <QString>

// A CSV recording of these sweeps, as `record` writes them; false when it could not be
// written whole.
inline bool writeRecording(const QString& path, const QList<Sweep>& sweeps)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    RecordingWriter writer(file);
    for (const Sweep& sweep : sweeps) {
        if (writer.write(sweep)) // a cause: the row was not written
            return false;
    }
    return true;
}
