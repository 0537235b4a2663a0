#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <termios.h>

#include <memory>

// Keys pressed on the simulator's own terminal, one at a time without Enter. A terminal is
// only read while the simulator runs in its foreground; piped input is read as keys too.
class KeyboardInput : public QObject {
    Q_OBJECT
public:
    explicit KeyboardInput(QObject* parent = nullptr);
    ~KeyboardInput() override;

    bool isTerminal() const { return m_terminalChanged; }

signals:
    void key(char key);

private:
    void readAvailable();

    bool m_terminalChanged = false;
    termios m_savedTerminal{};
    std::unique_ptr<QSocketNotifier> m_readable;
};
