#pragma once

#include <QString>

#include <functional>

// What the benchmarks read of their own process (Linux), and waits that let the event loop
// run as the program's own loop would.

// CPU time used so far, user and system.
double cpuSeconds();
// Times the process has waited for something to happen so far (its voluntary context
// switches): how often its event loop slept and woke up.
long voluntaryWaits();
// A memory figure of /proc/self/status, in MiB: "VmRSS:" resident now, "VmHWM:" its peak.
double residentMiB(const char* field = "VmRSS:");

// The same for another process of ours (a program a benchmark started); -1 when it is gone.
double cpuSeconds(qint64 pid);
double residentMiB(qint64 pid, const char* field = "VmRSS:");

void runFor(int milliseconds);
// Runs the event loop until the condition holds or the time is up; whether it holds.
bool waitFor(const std::function<bool()>& condition, int milliseconds);
// Until a program started beside the benchmark has made its file (the board's line).
bool waitForFile(const QString& path, int milliseconds);
