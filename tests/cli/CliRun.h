#pragma once

#include "CommandLine.h"
#include "Console.h"

#include <QBuffer>
#include <QProcess>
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

// Runs the built companion with `input` on its standard input, through a pipe.
inline CliRun runCliOnInput(const QStringList& words, const QByteArray& input)
{
    QProcess cli;
    cli.start(cliExecutable(), words);
    CliRun run;
    if (!cli.waitForStarted())
        return run;
    cli.write(input);
    cli.closeWriteChannel();
    if (!cli.waitForFinished(60000)) {
        cli.kill();
        cli.waitForFinished();
        return run;
    }
    run.status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.out = cli.readAllStandardOutput();
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}
