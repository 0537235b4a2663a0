#pragma once

// What the command-line companion returns to the shell, so that scripts can tell a result
// from a failure they must look at.
inline constexpr int kExitSuccess = 0;
// probe: no board answered; record: no frame came or the device went away; stats and
// render: the file holds no readable frame.
inline constexpr int kExitNothingFound = 1;
// A wrong command line, a file that cannot be read or written, a device that will not open.
inline constexpr int kExitMisuse = 2;
