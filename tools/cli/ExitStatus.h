#pragma once

// What the command-line companion returns to the shell, so that scripts can tell a result
// from a failure they must look at.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitNothingFound =
    1; // probe: no board answered; record: the device went away
inline constexpr int kExitMisuse =
    2; // a wrong command line, a bad file, a device that will not open
