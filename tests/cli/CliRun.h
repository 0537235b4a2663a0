#pragma once

#include "CommandLine.h"
#include "Console.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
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

// The built companion, beside the program in the build's bin folder.
inline QString cliExecutable()
{
    return QFileInfo(QStringLiteral(MORV_PROGRAM_EXE))
        .dir()
        .filePath(QStringLiteral("morvelandike-cli"));
}
