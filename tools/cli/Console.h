#pragma once

#include <QIODevice>
#include <QString>

// Where a command writes: its results to the output, messages for people to the error
// stream. Tests hand in buffers; main hands in the process's own streams.
class Console {
public:
    Console(QIODevice& out, QIODevice& err, bool errorIsTerminal = false)
        : m_out(out), m_err(err), m_errorIsTerminal(errorIsTerminal)
    {
    }

    QIODevice& out() { return m_out; }
    // The error stream as it is, for what other programs write there.
    QIODevice& err() { return m_err; }

    // One line of text, UTF-8, with its line end.
    void print(const QString& line);
    // One line on the error stream, after any progress line that stands there:
    // "morvelandike-cli stats : <reason>".
    void reportError(const QString& command, const QString& reason);
    // Misuse of a command: the reason and where to read how to use it.
    void reportMisuse(const QString& command, const QString& reason);

    // A progress line rewritten in place; only on a terminal, where people watch it.
    bool errorIsTerminal() const { return m_errorIsTerminal; }
    void showProgress(const QString& text);
    void endProgress();

private:
    QIODevice& m_out;
    QIODevice& m_err;
    bool m_errorIsTerminal = false;
    bool m_progressShown = false;
};

inline constexpr char kProgramName[] = "morvelandike-cli";
