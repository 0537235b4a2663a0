#pragma once

#include <QString>
#include <QtGlobal>

// The progress line of a recording, for people watching the terminal:
// "1 234 trames, 15,4 trames/s, 00:01:20".
QString recordProgressText(qint64 frames, qint64 elapsedMs);
