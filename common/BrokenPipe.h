#pragma once

// A write to a pipe or socket whose reader has gone (a terminal pipeline closed early, a
// log reader that left) must fail like any write, not end the program: on POSIX systems the
// signal it raises is ignored from start-up on. Nothing to do on Windows.
void ignoreBrokenPipes();
