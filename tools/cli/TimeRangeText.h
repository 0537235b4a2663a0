#pragma once

#include <QString>

// The stretch of time a recording covers, as the companion writes it for people:
// "du 2026-12-17 22:00:03 au 2026-12-18 06:00:00", in local time.
QString timeRangeText(qint64 firstMs, qint64 lastMs);
