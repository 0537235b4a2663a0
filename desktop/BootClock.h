#pragma once

#include <QtGlobal>

// NetworkManager's clock for its time stamps: milliseconds since the system started, time
// asleep included (Linux's boot time clock).
qint64 bootClockMs();
