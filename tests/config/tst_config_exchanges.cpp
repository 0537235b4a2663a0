#include "Caption.h"
#include "ConfigPanel.h"
#include "Controls.h"
#include "FindControl.h"
#include "GraphicButton.h"
#include "PtyBoard.h"
#include "RawLog.h"
#include "ReceiveBuffer.h"
#include "ReceivePump.h"
#include "SerialLink.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <future>
#include <memory>

using namespace std::chrono_literals;

namespace {

inline constexpr int kListenEveryMs = 10;
inline constexpr int kEndOfLineMs = 5000; // only reached when the program is wrong

const QByteArray kDesignTransfer = "param" + QByteArray::fromHex("804440C0FF070701015001");
const QByteArray kDumpRequest("vidage\x01\x01\x01");
const QByteArray kDumpReceived("ok\x01\x01\x01");
const QByteArray kAcknowledge("ACK\x01\x01\x01");
const QByteArray kIdentifierRequest("ID\x01\x01\x01");
const QByteArray kDump("data:11 22 33 44 55 66 77 88 99 AA BB \r\nEEPROM 80 44\r\n");

// The link's own port and receive tick, as the window has them.
struct RealLink {
    explicit RealLink(const QString& folder) : log(folder), pump(port, Text2, log)
    {
        QObject::connect(&port, &SerialLink::received, &pump, &ReceivePump::arm);
    }

    SerialLink port;
    RawLog log;
    ReceiveBuffer Text2;
    ReceivePump pump;
};

// The board's turns in one exchange: once the program has written `afterHeard` bytes in all,
// the board says `say`. Played from a timer of the test's own event loop, so that the board
// answers while the exchange waits inside its click.
class ListeningBoard : public QObject {
public:
    struct Turn {
        int afterHeard;
        QByteArray say;
    };

    ListeningBoard(PtyBoard& board, QList<Turn> turns) : m_board(board), m_turns(std::move(turns))
    {
        connect(&m_listen, &QTimer::timeout, this, &ListeningBoard::listen);
        m_listen.start(kListenEveryMs);
    }

    QByteArray heard() const { return m_heard; }
    // For a pause that must run no event: reads on another thread while this one waits.
    QByteArray hearWithoutEvents(int bytes)
    {
        const QByteArray more = std::async(std::launch::async, [&] {
                                    return m_board.receive(bytes, kEndOfLineMs);
                                }).get();
        m_heard += more;
        return more;
    }

private:
    void listen()
    {
        if (m_listening)
            return; // reading the line runs events, this timer's among them
        const QScopedValueRollback listening(m_listening, true);
        m_heard += m_board.receive(1, 1);
        while (!m_turns.isEmpty() && m_heard.size() >= m_turns.first().afterHeard)
            m_board.send(m_turns.takeFirst().say);
    }

    PtyBoard& m_board;
    QList<Turn> m_turns;
    QByteArray m_heard;
    QTimer m_listen;
    bool m_listening = false;
};

} // namespace

// One exchange of each kind against a board on a real pseudo-terminal, through the link's
// own port and receive tick, with the exchanges' real waits.
class TestConfigExchanges : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void transferStoresTheBoxesOnTheBoard();
    void readBackFillsTheBoxesAndItsAnswersLeaveBeforeEachPause();
    void identifierShowsTheModule();

private:
    QString boardPath() const { return m_dir.filePath(QStringLiteral("ttyBOARD")); }

    QTemporaryDir m_dir;
    std::unique_ptr<PtyBoard> m_board;
    std::unique_ptr<RealLink> m_link;
    std::unique_ptr<ConfigPanel> m_panel;
    ExchangeTiming m_timing; // the real waits, with shorter pauses
};

void TestConfigExchanges::init()
{
    QVERIFY(m_dir.isValid());
    m_board = std::make_unique<PtyBoard>(boardPath());
    QVERIFY(m_board->isValid());
    m_link = std::make_unique<RealLink>(m_dir.path());
    m_link->port.setDeviceOverrides({{1, boardPath()}});
    QVERIFY(m_link->port.open());
    m_panel = std::make_unique<ConfigPanel>(
        m_link->Text2, [this](const QByteArray& bytes) { return m_link->port.write(bytes); },
        m_dir.path());
    m_panel->setUserNotice([](const QString& title, const QString& message) {
        QFAIL(qPrintable(title + QLatin1String(": ") + message));
    });
    m_timing = {};
    m_timing.settlePause = 50ms;
    m_timing.dumpPause = 100ms;
    m_panel->setExchangeTiming(m_timing);
}

void TestConfigExchanges::cleanup()
{
    m_panel.reset();
    m_link.reset();
    m_board.reset();
}

void TestConfigExchanges::transferStoresTheBoxesOnTheBoard()
{
    ListeningBoard board(*m_board, {{0, "PROG"}, {int(kDesignTransfer.size()), "PARAM"}});
    QTest::mouseClick(control<GraphicButton>(*m_panel, "Command12"), Qt::LeftButton);
    QCOMPARE(control<Caption>(*m_panel, "Label5")->text(),
             QString::fromUtf8("Transfert terminé - paramètres mémorisés"));
    QCOMPARE(board.heard().toHex(' '), kDesignTransfer.toHex(' '));
}

void TestConfigExchanges::readBackFillsTheBoxesAndItsAnswersLeaveBeforeEachPause()
{
    ListeningBoard board(*m_board, {{0, "eeprom"}, {int(kDumpRequest.size()), kDump}});
    // "ok" must be on the line while the board gets ready for "ACK": it may not wait for
    // events to run again.
    QByteArray heardDuringDumpPause;
    m_timing.pause = [&](std::chrono::milliseconds length) {
        if (length == m_timing.dumpPause)
            heardDuringDumpPause = board.hearWithoutEvents(int(kDumpReceived.size()));
    };
    m_panel->setExchangeTiming(m_timing);

    QTest::mouseClick(control<GraphicButton>(*m_panel, "Command13"), Qt::LeftButton);
    QCOMPARE(heardDuringDumpPause, kDumpReceived);
    QCOMPARE(control<QLineEdit>(*m_panel, elementName("PAR", 10))->text(), QStringLiteral("BB"));
    QVERIFY(control<QPlainTextEdit>(*m_panel, "Text1")->toPlainText().startsWith("data:11 22"));
    QTRY_COMPARE_WITH_TIMEOUT(board.heard().toHex(' '),
                              (kDumpRequest + kDumpReceived + kAcknowledge).toHex(' '),
                              kEndOfLineMs);
}

void TestConfigExchanges::identifierShowsTheModule()
{
    ListeningBoard board(*m_board, {{0, "Morvelandike V1.0\r\n"},
                                    {int(kIdentifierRequest.size()), "ID:07 CYWM6935\r\n"}});
    QTest::mouseClick(control<GraphicButton>(*m_panel, "Command15"), Qt::LeftButton);
    QCOMPARE(control<Caption>(*m_panel, "Label8")->text(),
             QStringLiteral("ID composant : 07 CYWM6935\r\n"));
    QCOMPARE(board.heard().toHex(' '), kIdentifierRequest.toHex(' '));
}

QTEST_MAIN(TestConfigExchanges)
#include "tst_config_exchanges.moc"
