#include "Caption.h"
#include "Colours.h"
#include "ConfigPanel.h"
#include "GraphicButton.h"
#include "LinkControls.h"
#include "PtyBoard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

inline constexpr int kBoardPatienceMs = 10000; // only reached when the program is wrong
inline constexpr auto kAnswered = 5000ms;      // a limit the board always beats
inline constexpr auto kSilent = 400ms;         // a limit that runs out

const QStringList kInitialHex{"80", "44", "40", "C0", "FF", "07", "07", "01", "01", "50", "01"};
const QByteArray kDesignTransfer = QByteArray::fromHex("706172616D804440C0FF07070101"
                                                       "5001");
const QByteArray kDumpRequest = QByteArray::fromHex("766964616765010101");
const QByteArray kDumpAcknowledged = QByteArray::fromHex("6F6B010101"
                                                         "41434B010101");
const QByteArray kIdentifierRequest = QByteArray::fromHex("4944010101");
const QByteArray kDump("data:11 22 33 44 55 66 77 88 99 AA BB \r\nEEPROM 80 44\r\n");

// One turn of the board: say something, then listen until the program has sent that many
// more bytes.
struct BoardTurn {
    QByteArray say;
    int thenHear = 0;
};

// Plays the board on its own thread, so that it answers while the program's exchange waits
// inside its click. Each token goes out on its own, so it is the first thing of a tick.
class BoardScript {
public:
    BoardScript(PtyBoard& board, std::vector<BoardTurn> turns)
        : m_thread([this, &board, turns = std::move(turns)] { play(board, turns); })
    {
    }
    ~BoardScript() { m_thread.join(); }
    BoardScript(const BoardScript&) = delete;
    BoardScript& operator=(const BoardScript&) = delete;

    bool finished() const
    {
        const std::lock_guard lock(m_mutex);
        return m_finished;
    }
    QByteArray heard() const
    {
        const std::lock_guard lock(m_mutex);
        return m_heard;
    }
    // Blocks the calling thread, processing no event, until the board has heard that many
    // bytes; false when the bound runs out first.
    bool waitUntilHeard(int bytes, std::chrono::milliseconds bound)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, bound, [&] { return m_heard.size() >= bytes; });
    }

private:
    void play(PtyBoard& board, const std::vector<BoardTurn>& turns)
    {
        int expected = 0;
        for (const BoardTurn& turn : turns) {
            if (!turn.say.isEmpty())
                board.send(turn.say);
            expected += turn.thenHear;
            while (heard().size() < expected) {
                // Publish whatever arrives at once: a test may be waiting for part of it.
                const QByteArray more = board.receive(1, kBoardPatienceMs);
                if (more.isEmpty())
                    break;
                hear(more);
            }
        }
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    void hear(const QByteArray& bytes)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_heard += bytes;
        }
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_heard;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace

// The three exchanges against a board on a real pseudo-terminal, through the link's own
// port and receive tick.
class TestConfigExchanges : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void transferConfirmed_data();
    void transferConfirmed();
    void transferWithoutOpeningTokenSendsNothing_data();
    void transferWithoutOpeningTokenSendsNothing();
    void transferWithoutConfirmation();
    void readBackFillsTheViewAndTheBoxes_data();
    void readBackFillsTheViewAndTheBoxes();
    void readBackWithoutOpeningToken();
    void readBackWithoutDump();
    void identifierShown_data();
    void identifierShown();
    void identifierWithoutBanner();
    void identifierWithoutAnswer();
    void readBackRunsToItsEndInsideAnIdentifierWait();
    void dumpReceivedReachesTheBoardBeforeThePauseEnds();

private:
    QString boardPath() const { return m_dir.filePath(QStringLiteral("ttyBOARD")); }
    void setBoxes(const QStringList& texts);
    QStringList boxes() const;
    void awaitScript(BoardScript& script);
    QByteArray heardWhenSilent();
    void verifyOutcome(GraphicButton* button, const QString& status, bool red);

    QTemporaryDir m_dir;
    std::unique_ptr<PtyBoard> m_board;
    ReceiveBuffer m_text2;
    std::unique_ptr<QWidget> m_window;
    QComboBox* m_combo1 = nullptr;
    GraphicButton* m_command10 = nullptr;
    GraphicButton* m_command9 = nullptr;
    QCheckBox* m_check2 = nullptr;
    LinkControls* m_link = nullptr;
    ConfigPanel* m_panel = nullptr;
    ExchangeTiming m_timing;
};

void TestConfigExchanges::init()
{
    QVERIFY(m_dir.isValid());
    m_board = std::make_unique<PtyBoard>(boardPath());
    QVERIFY(m_board->isValid());
    m_text2.clear();

    m_window = std::make_unique<QWidget>();
    m_combo1 = new QComboBox(m_window.get());
    m_command10 = new GraphicButton(QStringLiteral("Connexion"), m_window.get());
    m_command9 = new GraphicButton(QStringLiteral("Communication"), m_window.get());
    m_check2 = new QCheckBox(m_window.get());
    m_link =
        new LinkControls(m_combo1, m_command10, m_check2, m_text2, m_dir.path(), m_window.get());
    m_link->setDeviceOverrides({{1, boardPath()}});
    m_panel = new ConfigPanel(
        m_text2, [this](const QByteArray& bytes) { return m_link->writeToPort(bytes); }, m_command9,
        m_dir.path(), m_window.get());
    m_panel->setUserNotice([](const QString& title, const QString& message) {
        QFAIL(qPrintable(title + QLatin1String(": ") + message));
    });

    m_timing.openingToken = kAnswered;
    m_timing.answerToken = kAnswered;
    m_timing.storedConfirmation = kAnswered;
    m_timing.settlePause = 50ms;
    m_timing.dumpPause = 100ms;
    m_timing.pause = pause_fixe;
    m_panel->setExchangeTiming(m_timing);

    m_link->Command10_MouseDown(1);
    QVERIFY(m_link->isOpen());
    QTRY_VERIFY(!m_link->pump().isArmed()); // the connection's own tick has passed
}

void TestConfigExchanges::cleanup()
{
    m_window.reset();
    m_board.reset();
}

void TestConfigExchanges::setBoxes(const QStringList& texts)
{
    for (int k = 0; k < kParameterCount; ++k)
        m_panel->PAR[std::size_t(k)]->setText(texts[k]);
}

QStringList TestConfigExchanges::boxes() const
{
    QStringList texts;
    for (const QLineEdit* box : m_panel->PAR)
        texts << box->text();
    return texts;
}

void TestConfigExchanges::awaitScript(BoardScript& script)
{
    // The last bytes leave the port once events run again.
    QTRY_VERIFY_WITH_TIMEOUT(script.finished(), 2 * kBoardPatienceMs);
}

QByteArray TestConfigExchanges::heardWhenSilent()
{
    return m_board->receive(1, 200); // the exchange has ended: anything sent is on its way
}

void TestConfigExchanges::verifyOutcome(GraphicButton* button, const QString& status, bool red)
{
    QCOMPARE(button->backColor(), colour::kButtonFace);
    QCOMPARE(m_panel->Label5->text(), status);
    QCOMPARE(m_panel->Label5->palette().color(QPalette::WindowText),
             colour::toQColor(red ? colour::kRed : colour::kBlue));
}

void TestConfigExchanges::transferConfirmed_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("textsAfter");
    QTest::newRow("design values") << "Hexa" << kInitialHex << kDesignTransfer << kInitialHex;
    QTest::newRow("decimal display switches first")
        << "Dec" << QStringList{"128", "68", "64", "192", "255", "07", "07", "01", "01", "80", "01"}
        << kDesignTransfer << kInitialHex;
    const QStringList eightBit{"00", "ff", "80", "7F", "1", "", "0000A0", "C0", "FE", "01", "81"};
    QTest::newRow("zero and 8-bit bytes")
        << "Hexa" << eightBit << QByteArray("param") + QByteArray::fromHex("00FF807F0100A0C0FE0181")
        << eightBit;
}

void TestConfigExchanges::transferConfirmed()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, line);
    QFETCH(QStringList, textsAfter);
    setBoxes(texts);
    m_panel->Command1->setText(caption);

    BoardScript board(*m_board, {{"PROG", int(line.size())}, {"PARAM", 0}});
    m_panel->Command12_Click();
    awaitScript(board);
    QCOMPARE(board.heard().toHex(' '), line.toHex(' '));
    verifyOutcome(m_panel->Command12, QString::fromUtf8("Transfert terminé - paramètres mémorisés"),
                  true);
    QCOMPARE(m_panel->Command1->text(), QStringLiteral("Hexa"));
    QCOMPARE(boxes(), textsAfter);
}

void TestConfigExchanges::transferWithoutOpeningTokenSendsNothing_data()
{
    QTest::addColumn<QByteArray>("boardSays");
    QTest::newRow("silent board") << QByteArray();
    QTest::newRow("token in other letter case") << QByteArray("prog");
    QTest::newRow("token not first in the tick") << QByteArray("\r\nPROG");
}

void TestConfigExchanges::transferWithoutOpeningTokenSendsNothing()
{
    QFETCH(QByteArray, boardSays);
    setBoxes({"128", "68", "64", "192", "255", "07", "07", "01", "01", "80", "01"});
    m_panel->Command1->setText("Dec");
    m_timing.openingToken = kSilent;
    m_panel->setExchangeTiming(m_timing);
    if (!boardSays.isEmpty())
        QVERIFY(m_board->send(boardSays));

    QElapsedTimer clock;
    clock.start();
    m_panel->Command12_Click();
    QVERIFY(clock.elapsed() >= kSilent.count());
    QVERIFY(heardWhenSilent().isEmpty());
    verifyOutcome(m_panel->Command12, ":::", false);
    // The switch to hexadecimal stays even though nothing went out.
    QCOMPARE(m_panel->Command1->text(), QStringLiteral("Hexa"));
    QCOMPARE(boxes(), kInitialHex);
}

void TestConfigExchanges::transferWithoutConfirmation()
{
    m_timing.storedConfirmation = kSilent;
    m_panel->setExchangeTiming(m_timing);
    BoardScript board(*m_board, {{"PROG", int(kDesignTransfer.size())}});
    m_panel->Command12_Click();
    awaitScript(board);
    QCOMPARE(board.heard().toHex(' '), kDesignTransfer.toHex(' '));
    verifyOutcome(m_panel->Command12, QString::fromUtf8("Connexion établie avec la platine"), true);
}

void TestConfigExchanges::readBackFillsTheViewAndTheBoxes_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("hexadecimal") << "Hexa";
    QTest::newRow("decimal caption is neither read nor changed") << "Dec";
}

void TestConfigExchanges::readBackFillsTheViewAndTheBoxes()
{
    QFETCH(QString, caption);
    m_panel->Command1->setText(caption);
    BoardScript board(
        *m_board, {{"eeprom", int(kDumpRequest.size())}, {kDump, int(kDumpAcknowledged.size())}});
    m_panel->Command13_Click();
    awaitScript(board);
    QCOMPARE(board.heard().toHex(' '), (kDumpRequest + kDumpAcknowledged).toHex(' '));
    verifyOutcome(m_panel->Command13, QString::fromUtf8("Connexion établie avec la platine"), true);
    QCOMPARE(m_panel->Text1->toPlainText(),
             QStringLiteral("data:11 22 33 44 55 66 77 88 99 AA BB \nEEPROM 80 44\n"));
    QCOMPARE(boxes(),
             (QStringList{"11", "22", "33", "44", "55", "66", "77", "88", "99", "AA", "BB"}));
    QCOMPARE(m_panel->Command1->text(), caption);
}

void TestConfigExchanges::readBackWithoutOpeningToken()
{
    m_timing.openingToken = kSilent;
    m_panel->setExchangeTiming(m_timing);
    m_panel->Text1->setPlainText("previous dump");
    m_panel->Command13_Click();
    QVERIFY(heardWhenSilent().isEmpty());
    verifyOutcome(m_panel->Command13, ":::", false);
    QCOMPARE(m_panel->Text1->toPlainText(), QStringLiteral("previous dump"));
    QCOMPARE(boxes(), kInitialHex);
}

void TestConfigExchanges::readBackWithoutDump()
{
    m_timing.answerToken = kSilent;
    m_panel->setExchangeTiming(m_timing);
    m_panel->Text1->setPlainText("previous dump");
    BoardScript board(*m_board, {{"eeprom", int(kDumpRequest.size())}});
    m_panel->Command13_Click();
    awaitScript(board);
    QCOMPARE(board.heard().toHex(' '), kDumpRequest.toHex(' '));
    QVERIFY(heardWhenSilent().isEmpty());
    verifyOutcome(m_panel->Command13, QString::fromUtf8("Connexion établie avec la platine"), true);
    QCOMPARE(m_panel->Text1->toPlainText(), QStringLiteral("previous dump"));
    QCOMPARE(boxes(), kInitialHex);
}

void TestConfigExchanges::identifierShown_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("identifier with line end")
        << QByteArray("ID:0x07\r\n") << QStringLiteral("ID composant : 0x07\r\n");
    QTest::newRow("nothing after the token")
        << QByteArray("ID:") << QStringLiteral("ID composant : ");
}

void TestConfigExchanges::identifierShown()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, identifier);
    BoardScript board(*m_board,
                      {{"Morvelandike V1.0\r\n", int(kIdentifierRequest.size())}, {answer, 0}});
    m_panel->Command15_Click();
    awaitScript(board);
    QCOMPARE(board.heard().toHex(' '), kIdentifierRequest.toHex(' '));
    verifyOutcome(m_panel->Command15, QString::fromLatin1(answer), true);
    QCOMPARE(m_panel->Label8->text(), identifier);
}

void TestConfigExchanges::identifierWithoutBanner()
{
    m_timing.openingToken = kSilent;
    m_panel->setExchangeTiming(m_timing);
    QVERIFY(m_board->send("morvelandike")); // wrong letter case
    m_panel->Command15_Click();
    QVERIFY(heardWhenSilent().isEmpty());
    verifyOutcome(m_panel->Command15, ":::", false);
    QCOMPARE(m_panel->Label8->text(), QString::fromUtf8("ID composant trouvé :"));
}

void TestConfigExchanges::identifierWithoutAnswer()
{
    m_timing.answerToken = kSilent;
    m_panel->setExchangeTiming(m_timing);
    BoardScript board(*m_board, {{"Morvelandike", int(kIdentifierRequest.size())}});
    m_panel->Command15_Click();
    awaitScript(board);
    QCOMPARE(board.heard().toHex(' '), kIdentifierRequest.toHex(' '));
    verifyOutcome(m_panel->Command15, QString::fromUtf8("Connexion établie avec la platine"), true);
    QCOMPARE(m_panel->Label8->text(), QString::fromUtf8("ID composant trouvé :"));
}

void TestConfigExchanges::readBackRunsToItsEndInsideAnIdentifierWait()
{
    // The user presses "EEPROM PIC" while the identifier query waits for the banner; the
    // board then serves the read-back first.
    std::optional<BoardScript> board;
    std::optional<colour::Code> identifierButtonDuringReadBack;
    QTimer::singleShot(50ms, m_panel, [&] {
        board.emplace(*m_board,
                      std::vector<BoardTurn>{{"eeprom", int(kDumpRequest.size())},
                                             {kDump, int(kDumpAcknowledged.size())},
                                             {"Morvelandike", int(kIdentifierRequest.size())},
                                             {"ID:CYWM", 0}});
        m_panel->Command13->click();
        identifierButtonDuringReadBack = m_panel->Command15->backColor();
    });
    m_panel->Command15_Click();
    QVERIFY(board.has_value());
    awaitScript(*board);
    QCOMPARE(board->heard().toHex(' '),
             (kDumpRequest + kDumpAcknowledged + kIdentifierRequest).toHex(' '));
    QCOMPARE(identifierButtonDuringReadBack, std::optional(colour::kLightCyan));
    QCOMPARE(m_panel->Command13->backColor(), colour::kButtonFace);
    verifyOutcome(m_panel->Command15, QStringLiteral("ID:CYWM"), true);
    QCOMPARE(m_panel->Label8->text(), QStringLiteral("ID composant : CYWM"));
    QCOMPARE(boxes(),
             (QStringList{"11", "22", "33", "44", "55", "66", "77", "88", "99", "AA", "BB"}));
}

void TestConfigExchanges::dumpReceivedReachesTheBoardBeforeThePauseEnds()
{
    // The board hears "ok" and, a pause later, "ACK": nothing may hold "ok" back until then.
    std::optional<BoardScript> board;
    bool okHeardDuringPause = false;
    m_timing.pause = [&](std::chrono::milliseconds length) {
        if (length == m_timing.dumpPause)
            okHeardDuringPause = board->waitUntilHeard(int(kDumpRequest.size()) + 5, 5s);
    };
    m_panel->setExchangeTiming(m_timing);
    board.emplace(*m_board, std::vector<BoardTurn>{{"eeprom", int(kDumpRequest.size())},
                                                   {kDump, int(kDumpAcknowledged.size())}});
    m_panel->Command13_Click();
    awaitScript(*board);
    QVERIFY(okHeardDuringPause);
    QCOMPARE(board->heard().toHex(' '), (kDumpRequest + kDumpAcknowledged).toHex(' '));
}

QTEST_MAIN(TestConfigExchanges)
#include "tst_config_exchanges.moc"
