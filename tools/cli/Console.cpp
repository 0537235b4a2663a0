#include "Console.h"

namespace {

// Back to the line start and clear it: the next text replaces the progress line.
constexpr char kRewriteLine[] = "\r\x1b[K";

void writeLine(QIODevice& device, const QString& line)
{
    device.write(line.toUtf8() + '\n');
}

// "morvelandike-cli stats", or the program alone before a command is known.
QString invocation(const QString& command)
{
    const QString program = QLatin1String(kProgramName);
    return command.isEmpty() ? program : program + QLatin1Char(' ') + command;
}

} // namespace

void Console::print(const QString& line)
{
    writeLine(m_out, line);
}

void Console::reportError(const QString& command, const QString& reason)
{
    endProgress();
    // Messages shared with the window may run over several lines; here each is one.
    QString flat = reason;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    writeLine(m_err, QStringLiteral("%1 : %2").arg(invocation(command), flat));
}

void Console::reportMisuse(const QString& command, const QString& reason)
{
    reportError(command, QStringLiteral("%1 (voir %2 --help)").arg(reason, invocation(command)));
}

void Console::showProgress(const QString& text)
{
    if (!m_errorIsTerminal)
        return;
    m_err.write(kRewriteLine + text.toUtf8());
    m_progressShown = true;
}

void Console::endProgress()
{
    if (m_progressShown)
        m_err.write("\n");
    m_progressShown = false;
}
