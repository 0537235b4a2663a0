#pragma once

#include <QString>

#include <functional>
#include <optional>

// The name of the environment variable that sets record's clock, for tests only: an ISO 8601
// moment ("2026-10-25T00:59:58Z", or with a UTC offset, or local) at which the clock starts
// when record starts, then runs at the pace of the real one. Tests of rotation need not wait
// for an hour to turn.
inline constexpr char kTestClockVariable[] = "MORVELANDIKE_TEST_CLOCK";

// The clock that stamps record's rows, in milliseconds since 1970 UTC: the system's, or the
// tests' one. Nothing when the variable holds no moment; then `error` says so in French.
std::optional<std::function<qint64()>> recordClock(QString* error);
