#pragma once

#include "BoardOptions.h"
#include "ControlChannel.h"
#include "ExchangeMachine.h"
#include "FrameClock.h"
#include "FrameGenerator.h"
#include "KeyboardInput.h"
#include "LineWriter.h"
#include "PtyDevice.h"
#include "QuietAnswers.h"
#include "ReplayPlayer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>

// The simulated board: ties the line, the frames or the replay, the exchanges and the ways
// the board is driven (keys, control pipe).
class Board : public QObject {
    Q_OBJECT
public:
    explicit Board(BoardOptions options, QObject* parent = nullptr);

    // Sets everything up and starts sending. Empty on success, else why the board cannot run.
    QString start();
    // Leaves at once (Ctrl-C, SIGTERM, the q key).
    void stopNow();

signals:
    void finished(int exitCode);

private:
    QString loadReplay();
    void connectInputs();
    void frameDue();
    void sendStream(const QByteArray& bytes);
    void holdStream(bool held);
    void lineDrained();
    void lineIdle();
    void lineFull();
    void received(const QByteArray& bytes);
    void announce(Announcement announcement);
    void apply(const ExchangeStep& step);
    void runCommand(const ControlCommand& command);
    void keyPressed(char key);
    void unplug();
    void replug();
    void finishWhenDrained();
    void checkFinished();
    void log(const QString& event) const;

    BoardOptions m_options;
    PtyDevice m_device;
    LineWriter m_writer;
    QuietAnswers m_answers{m_writer};
    FrameGenerator m_frames;
    FrameClock m_clock;
    std::unique_ptr<ExchangeMachine> m_exchange;
    std::unique_ptr<ReplayPlayer> m_replay;
    std::unique_ptr<ControlChannel> m_control;
    std::unique_ptr<KeyboardInput> m_keyboard;
    bool m_paused = false;
    bool m_held = false;
    bool m_finishing = false;
    QList<QByteArray> m_deferred; // stream bytes that came while an answer held the line
    qint64 m_framesSent = 0;
    QTimer m_finishPoll;
    QElapsedTimer m_finishClock;
};
