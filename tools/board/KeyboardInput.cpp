#include "KeyboardInput.h"

#include <unistd.h>

KeyboardInput::KeyboardInput(QObject* parent) : QObject(parent)
{
    if (::isatty(STDIN_FILENO)) {
        // Started in the background (run-demo style): the terminal belongs to someone else.
        if (::tcgetpgrp(STDIN_FILENO) != ::getpgrp())
            return;
        if (::tcgetattr(STDIN_FILENO, &m_savedTerminal) == 0) {
            termios keys = m_savedTerminal;
            keys.c_lflag &= ~tcflag_t(ICANON | ECHO); // Ctrl-C still interrupts
            keys.c_cc[VMIN] = 1;
            keys.c_cc[VTIME] = 0;
            m_terminalChanged = ::tcsetattr(STDIN_FILENO, TCSANOW, &keys) == 0;
        }
    }
    m_readable = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(m_readable.get(), &QSocketNotifier::activated, this, &KeyboardInput::readAvailable);
}

KeyboardInput::~KeyboardInput()
{
    if (m_terminalChanged)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &m_savedTerminal);
}

void KeyboardInput::readAvailable()
{
    char keys[64];
    const ssize_t count = ::read(STDIN_FILENO, keys, sizeof keys);
    if (count <= 0) {
        // End of input, or the terminal was taken away: no more keys.
        m_readable->setEnabled(false);
        return;
    }
    for (ssize_t i = 0; i < count; ++i)
        emit key(keys[i]);
}
