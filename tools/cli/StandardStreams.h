#pragma once

class QFile;

// The process's standard output and error as unbuffered files on their descriptors, so
// that every write reaches the system at once: a recording piped elsewhere loses nothing
// already written when it is killed.
void openStandardStreams(QFile& out, QFile& err);

// Whether people watch the error stream: a progress line is only drawn for them.
bool standardErrorIsTerminal();

// Standard input, for reading as it is: on Windows in binary mode, so that line ends and a
// Ctrl-Z byte are not taken for text controls.
bool openStandardInput(QFile& in);

// Whether standard input is a terminal: nothing is sent there but what people type.
bool standardInputIsTerminal();
