/*
 * Runs the simulated board as a console program: options are parsed first, then the board is
 * built, wired to the interrupt watcher and started, and the event loop runs until the board says
 * it has finished. Help ends with status 0, wrong options with 2, a failed start with 1.
 */
#include "Board.h"
#include "BoardOptions.h"
#include "InterruptWatcher.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("morvelandike-board"));

    const OptionsParse parsed = parseBoardOptions(QCoreApplication::arguments());
    if (!parsed.help.isEmpty()) {
        std::fputs(qPrintable(parsed.help), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "morvelandike-board: %s\nTry --help.\n", qPrintable(parsed.error));
        return 2;
    }

    InterruptWatcher interrupt;
    // A simulator left in the background must not stop on touching the terminal.
    std::signal(SIGTTIN, SIG_IGN);
    std::signal(SIGTTOU, SIG_IGN);
    Board board(*parsed.options);
    // Both connections are made before start(), so a signal sent while starting finds its
    // receiver. The code carried by finished becomes the program's exit status through exec().
    QObject::connect(&interrupt, &InterruptWatcher::interrupted, &board, &Board::stopNow);
    QObject::connect(&board, &Board::finished, &app,
                     [](int exitCode) { QCoreApplication::exit(exitCode); });
    if (const QString error = board.start(); !error.isEmpty()) {
        std::fprintf(stderr, "morvelandike-board: %s\n", qPrintable(error));
        return 1;
    }
    return QCoreApplication::exec();
}
