/*
 * Runs the simulated board on its pseudo-terminal from Qt signals. Scan frames come from m_clock
 * through frameDue(), or recorded ones from m_replay through sendStream(), and go to m_writer.
 * Bytes from the program go through m_exchange, whose steps apply() turns into saved settings and
 * answers posted to m_answers. While an answer holds the line, m_held keeps stream bytes in
 * m_deferred and skips clocked frames. A normal end goes through finishWhenDrained() and
 * checkFinished(), which wait for the line to empty and be read.
 */
#include "Board.h"

#include "EepromFile.h"
#include "HexText.h"
#include "LogRecords.h"

#include <QFile>

#include <cstdio>
#include <utility>

namespace {

// Once done, the board gives the program time to read the last bytes before the line (and
// its symlink) goes away: at least a receive tick, at most a couple of seconds when nobody
// reads. Bytes just written may take a moment to show as unread.
inline constexpr int kLastReadGraceMs = 200;
inline constexpr int kLastReadWaitMs = 2000;
inline constexpr int kLastReadPollMs = 50;

void report(const QString& message)
{
    std::fprintf(stderr, "morvelandike-board: %s\n", qPrintable(message));
}

QString readable(const QByteArray& text)
{
    return QString::fromLatin1(text.trimmed());
}

} // namespace

// A rate of 0 stands for as fast as the line allows, so a sweep then lasts kLineRateSweepMs; 5
// frames a second give sweeps of 200 ms. The parts held by pointer do not exist until start()
// makes them.
Board::Board(BoardOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_device(m_options.linkPath),
      m_frames(m_options.seed, m_options.lineEnd, m_options.damage, m_options.scene,
               m_options.framesPerSecond > 0 ? 1000.0 / m_options.framesPerSecond
                                             : kLineRateSweepMs),
      m_clock(m_options.framesPerSecond)
{
    m_paused = m_options.startPaused;
    m_finishPoll.setInterval(kLastReadPollMs);
    connect(&m_finishPoll, &QTimer::timeout, this, &Board::checkFinished);
}

// The order matters: what can fail comes before the clock or the replay starts, so an error
// returns with nothing being sent. m_exchange is needed by the first bytes received, and the
// inputs are connected before anything can signal.
QString Board::start()
{
    const EepromLoad loaded = loadEeprom(m_options.eepromPath);
    if (!loaded.error.isEmpty())
        return loaded.error;
    m_exchange =
        std::make_unique<ExchangeMachine>(loaded.eeprom, m_options.identifier, m_options.lineEnd);
    // A board scans what its EEPROM says, unless told otherwise for this run.
    m_frames.setScanRange(m_options.firstChannel.value_or(loaded.eeprom.firstChannel()),
                          m_options.channelCount.value_or(loaded.eeprom.channelCount()));

    // Read before connectInputs(), which wires the replay only if m_replay exists.
    if (!m_options.replayPath.isEmpty()) {
        if (const QString error = loadReplay(); !error.isEmpty())
            return error;
    }
    if (!m_options.controlPath.isEmpty()) {
        m_control = std::make_unique<ControlChannel>(m_options.controlPath);
        if (const QString error = m_control->open(); !error.isEmpty())
            return error;
    }
    if (const QString error = m_device.plugIn(); !error.isEmpty())
        return error;
    // The descriptor exists only once plugIn() has succeeded.
    m_writer.attach(m_device.masterFd());
    m_keyboard = std::make_unique<KeyboardInput>();
    connectInputs();

    report(QStringLiteral("line %1 -> %2").arg(m_device.linkPath(), m_device.devicePath()));
    if (m_keyboard->isTerminal())
        report(QStringLiteral("keys: p PROG, e eeprom, i banner, q quit"));
    // One source feeds the line, the replay or the clock, never both.
    if (m_replay)
        m_replay->start();
    else
        m_clock.start();
    // Comes last because the answer may hold the stream, which needs holdStream() connected.
    if (m_options.announceOnStart)
        announce(*m_options.announceOnStart);
    return {};
}

QString Board::loadReplay()
{
    QFile file(m_options.replayPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the log %1: %2")
            .arg(m_options.replayPath, file.errorString());
    const LogParse parsed = parseLog(file.readAll());
    for (const QString& warning : parsed.warnings)
        report(QStringLiteral("%1: %2").arg(m_options.replayPath, warning));
    // Warnings alone do not stop the replay; a log without a single record does.
    if (parsed.records.isEmpty())
        return QStringLiteral("the log %1 holds no record to replay").arg(m_options.replayPath);
    m_replay = std::make_unique<ReplayPlayer>(parsed.records, m_options.replayPace);
    return {};
}

void Board::connectInputs()
{
    connect(&m_device, &PtyDevice::received, this, &Board::received);
    connect(&m_writer, &LineWriter::drained, this, &Board::lineDrained);
    connect(&m_writer, &LineWriter::lineFull, this, &Board::lineFull);
    connect(&m_writer, &LineWriter::writeFailed, this, [](const QString& reason) {
        report(QStringLiteral("writing to the line failed: %1").arg(reason));
    });
    connect(&m_answers, &QuietAnswers::streamHeld, this, &Board::holdStream);
    connect(&m_clock, &FrameClock::due, this, &Board::frameDue);
    connect(m_keyboard.get(), &KeyboardInput::key, this, &Board::keyPressed);
    if (m_replay) {
        connect(m_replay.get(), &ReplayPlayer::record, this, &Board::sendStream);
        connect(m_replay.get(), &ReplayPlayer::finished, this, &Board::finishWhenDrained);
    }
    if (m_control) {
        connect(m_control.get(), &ControlChannel::command, this, &Board::runCommand);
        connect(m_control.get(), &ControlChannel::rejected, this,
                [](const QString& error) { report(QStringLiteral("control: %1").arg(error)); });
    }
}

// Unlike finishWhenDrained(), does not wait for queued bytes or for the program to read them.
void Board::stopNow()
{
    m_clock.stop();
    emit finished(0);
}

// A frame that cannot go out now is skipped, not kept for later, and does not count towards the
// frame limit. m_frames.next() is called only for a frame that is sent, so skipping one does not
// use it up.
void Board::frameDue()
{
    if (m_paused || m_held || m_finishing || !m_device.isPluggedIn())
        return;
    if (!m_writer.isIdle()) {
        // The rate asks for more than the line carries: this sweep is lost, as on the board.
        log(QStringLiteral("frame dropped: the line is still busy"));
        return;
    }
    m_writer.send(m_frames.next());
    ++m_framesSent;
    if (m_options.frameLimit > 0 && m_framesSent >= m_options.frameLimit)
        finishWhenDrained();
}

// Replayed records and frames or raw bytes from the control pipe are kept while an answer holds
// the line, where a clocked frame would be skipped. A pause does not stop them.
void Board::sendStream(const QByteArray& bytes)
{
    if (m_held)
        m_deferred.append(bytes);
    else
        m_writer.send(bytes);
}

void Board::holdStream(bool held)
{
    // Set before the flush below, so that a drain signalled from then on counts as the stream's
    // own.
    m_held = held;
    if (held)
        return;
    // Sent in the order they came.
    for (const QByteArray& bytes : std::as_const(m_deferred))
        m_writer.send(bytes);
    m_deferred.clear();
    // lineDrained() tells nobody of an idle line during a hold. If nothing was deferred, no later
    // drain would make up for it, so the clock and the replay are told here.
    if (m_writer.isIdle())
        lineIdle();
    checkFinished();
}

void Board::lineDrained()
{
    // During a hold the line belongs to the answer, even when it is empty for a moment.
    if (!m_held)
        lineIdle();
    checkFinished();
}

void Board::lineIdle()
{
    m_clock.lineIdle();
    if (m_replay)
        m_replay->lineIdle();
}

void Board::lineFull()
{
    // Nobody has read the line for many seconds: the program has the port closed, and a
    // closed serial port drops what arrives.
    log(QStringLiteral("nobody reads the line: dropping %1 unread bytes")
            .arg(m_device.unreadByProgram()));
    m_device.discardUnread();
}

void Board::received(const QByteArray& bytes)
{
    log(QStringLiteral("received %1").arg(QLatin1String(hexText(bytes))));
    apply(m_exchange->receive(bytes));
}

void Board::announce(Announcement announcement)
{
    apply(m_exchange->announce(announcement));
}

// Carries out what the exchange decided: settings first, then answers, so that the new EEPROM is
// on file before its answer is queued.
void Board::apply(const ExchangeStep& step)
{
    for (const QString& event : step.events)
        log(event);
    if (step.eepromChanged) {
        const Eeprom& eeprom = m_exchange->eeprom();
        // A failed save is reported and the run goes on with the new settings in memory.
        if (const QString error = saveEeprom(m_options.eepromPath, eeprom); !error.isEmpty())
            report(error);
        // From here the EEPROM's range also replaces one given for this run by --first or --count.
        m_frames.setScanRange(eeprom.firstChannel(), eeprom.channelCount());
        log(QStringLiteral("frames now from channel %1, %2 channels")
                .arg(eeprom.firstChannel())
                .arg(eeprom.channelCount()));
    }
    for (const QByteArray& answer : step.answers) {
        log(QStringLiteral("answer queued: %1 bytes, \"%2\"")
                .arg(answer.size())
                .arg(readable(answer.left(40))));
        // Answers go through m_answers, not straight to m_writer, so that the stream can be held
        // around them.
        m_answers.post(answer);
    }
}

void Board::runCommand(const ControlCommand& command)
{
    log(QStringLiteral("control: %1").arg(QString::fromLatin1(command.text)));
    switch (command.kind) {
    case ControlCommand::Kind::Announce:
        announce(command.announcement);
        break;
    case ControlCommand::Kind::Pause:
        m_paused = true;
        break;
    case ControlCommand::Kind::Resume:
        m_paused = false;
        // Frames skipped during the pause leave no drain behind them to announce an idle line, so
        // it is announced here. If the line is busy or held, lineDrained() or holdStream() does it
        // later.
        if (m_writer.isIdle() && !m_held)
            lineIdle();
        break;
    case ControlCommand::Kind::Frame:
        sendStream(m_frames.frameOf(command.levels));
        break;
    case ControlCommand::Kind::Raw:
        sendStream(command.bytes);
        break;
    case ControlCommand::Kind::Unplug:
        unplug();
        break;
    case ControlCommand::Kind::Replug:
        replug();
        break;
    case ControlCommand::Kind::Quit:
        // Lets queued bytes out first, while the q key leaves at once.
        finishWhenDrained();
        break;
    }
}

void Board::keyPressed(char key)
{
    switch (key) {
    case 'p':
        announce(Announcement::Prog);
        break;
    case 'e':
        announce(Announcement::Eeprom);
        break;
    case 'i':
        announce(Announcement::Banner);
        break;
    case 'q':
        stopNow();
        break;
    default:
        break;
    }
}

void Board::unplug()
{
    // Line first: whatever the answers let go of afterwards has nowhere to go.
    m_device.unplug();
    m_writer.attach(-1);
    // Emptied before the reset: if that ends a hold, holdStream() finds nothing left to send.
    m_deferred.clear();
    m_answers.reset();
    log(QStringLiteral("unplugged"));
}

// On failure the board keeps running unplugged, and another replug can be tried.
void Board::replug()
{
    if (const QString error = m_device.plugIn(); !error.isEmpty()) {
        report(error);
        return;
    }
    m_writer.attach(m_device.masterFd());
    log(QStringLiteral("plugged in again: %1").arg(m_device.devicePath()));
    lineIdle();
}

// Reached from the frame limit, the end of the replay and the quit command. m_finishing also makes
// frameDue() skip a frame already on its way.
void Board::finishWhenDrained()
{
    m_finishing = true;
    m_clock.stop();
    checkFinished();
}

// Called on each event that may have emptied the line, then every 50 ms by m_finishPoll. Nothing
// ends while the writer, an answer or a deferred chunk is pending. After that the program gets at
// least 200 ms to read: if it has read everything by 120 ms, the end comes at the first check from
// 200 ms on; if it never reads, at the first check from 2000 ms on.
void Board::checkFinished()
{
    if (!m_finishing || !m_writer.isIdle() || m_answers.isBusy() || !m_deferred.isEmpty())
        return;
    // Started once, when the line is first found empty; later calls measure from that moment.
    if (!m_finishClock.isValid())
        m_finishClock.start();
    const qint64 waited = m_finishClock.elapsed();
    const bool read = waited >= kLastReadGraceMs && m_device.unreadByProgram() == 0;
    if (!read && waited < kLastReadWaitMs) {
        m_finishPoll.start();
        return;
    }
    m_finishPoll.stop();
    emit finished(0);
}

void Board::log(const QString& event) const
{
    if (m_options.verbose)
        report(event);
}
