#include "StandardStreams.h"

#include <QFile>

#include <cstdio>

#ifdef Q_OS_WIN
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

} // namespace

void openStandardStreams(QFile& out, QFile& err)
{
    // By descriptor, not by FILE*: the C library would keep its own buffer in between.
    out.open(descriptorOf(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(descriptorOf(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool standardErrorIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(descriptorOf(stderr)) != 0;
#else
    return ::isatty(descriptorOf(stderr)) == 1;
#endif
}
