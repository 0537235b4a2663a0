/*
 * Opens QFile objects on the process's own descriptors and tells whether a terminal is behind
 * them, hiding the Windows names of the same C calls.
 */
#include "StandardStreams.h"

#include <QFile>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

int descriptorOf(FILE* stream)
{
#ifdef Q_OS_WIN
    return _fileno(stream);
#else
    return fileno(stream);
#endif
}

bool isTerminal(FILE* stream)
{
#ifdef Q_OS_WIN
    return _isatty(descriptorOf(stream)) != 0;
#else
    return ::isatty(descriptorOf(stream)) == 1;
#endif
}

} // namespace

void openStandardStreams(QFile& out, QFile& err)
{
    // By descriptor, not by FILE*: the C library would keep its own buffer in between.
    out.open(descriptorOf(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(descriptorOf(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool standardErrorIsTerminal()
{
    return isTerminal(stderr);
}

bool openStandardInput(QFile& in)
{
#ifdef Q_OS_WIN
    _setmode(descriptorOf(stdin), _O_BINARY);
#endif
    // Buffered, unlike the outputs. A QFile opened on a descriptor does not close it by default,
    // so standard input outlives this object.
    return in.open(descriptorOf(stdin), QIODevice::ReadOnly);
}

bool standardInputIsTerminal()
{
    return isTerminal(stdin);
}
