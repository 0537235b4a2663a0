#pragma once

#include "CommandLine.h"
#include "Console.h"

#include <QBuffer>
#include <QStringList>

// What a command left behind: its exit status and both streams.
struct CliRun {
    int status = -1;
    QByteArray out;
    QString err;

    QString text() const { return QString::fromUtf8(out); }
};

// Runs a command of the companion in this process, its streams into buffers.
inline CliRun runCli(const QStringList& words)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Console console(out, err);
    CliRun run;
    run.status = runCommandLine(words, console);
    run.out = out.data();
    run.err = QString::fromUtf8(err.data());
    return run;
}

// The built companion.
inline QString cliExecutable()
{
    return QStringLiteral(MORV_CLI_EXE);
}
