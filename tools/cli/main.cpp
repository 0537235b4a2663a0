#include "BrokenPipe.h"
#include "CommandLine.h"
#include "Console.h"
#include "RuntimeFolder.h"
#include "StandardStreams.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <memory>
#include <optional>

int main(int argc, char* argv[])
{
    // Drawing needs fonts, hence a GUI application, but never a screen: the companion runs
    // on machines that have none, and an image is all it draws. The runtime folder outlives
    // the application.
    std::optional<RuntimeFolder> runtime;
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && commandDraws(QString::fromLocal8Bit(argv[1]))) {
        runtime.emplace();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QLatin1String(kProgramName));

    // `stats | head` closes the pipe early: our writes then fail quietly instead of ending
    // the process, and a recording ends by its normal way out.
    ignoreBrokenPipes();
    QFile out;
    QFile err;
    openStandardStreams(out, err);
    Console console(out, err, standardErrorIsTerminal());
    // Qt's own list: on Windows it keeps the characters that argv cannot hold.
    return runCommandLine(QCoreApplication::arguments().mid(1), console);
}
