/*
 * Runs the transfer, read-back and identifier exchanges of BoardExchanges against a ScriptedLine,
 * which stands for the port, the clock and the board. A test scripts the receive ticks, hands the
 * line's buffer, writer and timing to the exchanges, and creates Heard before it starts one, so
 * that no signal is missed. An exchange first waits for its opening token, then sends its request
 * and waits for the answer. The checks cover the outcome, the bytes written, the signals and the
 * time spent on the scripted clock, so waits of up to two minutes take no real time.
 */
#include "BoardExchanges.h"
#include "ScriptedLine.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using Outcome = BoardExchanges::Outcome;

namespace {

// Lets one data table cover the three exchanges: run() turns a value into the call and
// openingToken() into the word that the board must say first.
enum class Exchange { Transfer, ReadBack, Identifier };

// Eleven bytes, so a transfer writes 16 with "param" before them. This constant must stay above
// kDesignTransfer, which is built from it when the program starts.
const QByteArray kDesignBytes = QByteArray::fromHex("804440C0FF070701015001");
const QByteArray kDesignTransfer = "param" + kDesignBytes;
const QByteArray kDumpRequest("vidage\x01\x01\x01");
// The literal is split because a hex escape takes every hex digit that follows: joined, the last
// \x01 would run on into the A and C of "ACK". The exchange writes the two halves separately, with
// a pause between them.
const QByteArray kDumpAcknowledged("ok\x01\x01\x01"
                                   "ACK\x01\x01\x01");
const QByteArray kIdentifierRequest("ID\x01\x01\x01");
const QByteArray kDump("data:11 22 33 44 55 66 77 88 99 AA BB \r\nEEPROM 80 44\r\n");
// A line that begins with none of the awaited words, used to show that a wait passes over other
// traffic.
const QByteArray kFrame("nbr:1-80;;31;30\r\n");

const QString kWaiting = QStringLiteral(":::");
const QString kConnected = QString::fromUtf8("Connexion établie avec la platine");
const QString kTransferDone = QString::fromUtf8("Transfert terminé - paramètres mémorisés");

qint64 msOf(std::chrono::milliseconds length)
{
    return length.count();
}

// The transfer always sends kDesignBytes here; tests that need other parameters call transfer()
// themselves.
Outcome run(BoardExchanges& exchanges, Exchange exchange)
{
    switch (exchange) {
    case Exchange::Transfer:
        return exchanges.transfer(kDesignBytes);
    case Exchange::ReadBack:
        return exchanges.readBack();
    case Exchange::Identifier:
        return exchanges.askIdentifier();
    }
    // Reached only with a value outside the enum, since each case above returns.
    return Outcome::Abandoned;
}

QByteArray openingToken(Exchange exchange)
{
    switch (exchange) {
    case Exchange::Transfer:
        return "PROG";
    case Exchange::ReadBack:
        return "eeprom";
    case Exchange::Identifier:
        return "Morvelandike";
    }
    return {};
}

// What the exchanges told the panel, in the order they said it.
class Heard {
public:
    // The spies record from their construction on, so a Heard is created before the exchange runs.
    // What they recorded stays readable after the exchanges are destroyed, which
    // destroyedDuringAWaitTouchesNothing() relies on.
    explicit Heard(BoardExchanges* exchanges)
        : m_statuses(exchanges, &BoardExchanges::statusChanged),
          m_answered(exchanges, &BoardExchanges::boardAnswered),
          m_dumps(exchanges, &BoardExchanges::dumpReceived),
          m_identifiers(exchanges, &BoardExchanges::identifierReceived)
    {
    }

    QStringList statuses() const { return firstArguments<QString>(m_statuses); }
    bool boardAnswered() const { return !m_answered.isEmpty(); }
    int answeredCount() const { return int(m_answered.size()); }
    QByteArrayList dumps() const { return firstArguments<QByteArray>(m_dumps); }
    // "answer" -> "identifier", one per identifier received.
    QStringList identifiers() const
    {
        QStringList shown;
        // The signal carries the whole answer first and the identifier taken from it second;
        // joining them lets one string check both.
        for (const QList<QVariant>& arguments : m_identifiers)
            shown << arguments.at(0).toString() + " -> " + arguments.at(1).toString();
        return shown;
    }

private:
    // Takes the first argument of each recorded emission, in order, and converts it from QVariant
    // to T.
    template <typename T> static QList<T> firstArguments(const QSignalSpy& spy)
    {
        QList<T> values;
        for (const QList<QVariant>& arguments : spy)
            values << arguments.at(0).value<T>();
        return values;
    }

    QSignalSpy m_statuses;
    QSignalSpy m_answered;
    QSignalSpy m_dumps;
    QSignalSpy m_identifiers;
};

} // namespace

// Needed to carry Exchange through the QVariant-based data columns; the macro specializes a Qt
// template and so stands outside any namespace.
Q_DECLARE_METATYPE(Exchange)

// The steps of the three exchanges against scripted receive ticks: what goes to the port,
// which of the board's words open and answer them, what the user is told, how they end.
class TestBoardExchanges : public QObject {
    Q_OBJECT
private slots:
    void transfer_data();
    void transfer();
    void readBack_data();
    void readBack();
    void identifier_data();
    void identifier();

    void tokenLeftFromBeforeOpensNothing_data();
    void tokenLeftFromBeforeOpensNothing();
    void waitsGiveUpAtTheirLimits_data();
    void waitsGiveUpAtTheirLimits();
    void pausesComeBeforeWhatTheBoardMustBeReadyFor_data();
    void pausesComeBeforeWhatTheBoardMustBeReadyFor();
    void closedPortSendsNothingAndTheWaitRunsOut_data();
    void closedPortSendsNothingAndTheWaitRunsOut();
    void exchangeRunsWholeInsideAnotherOnesWait();
    void destroyedDuringAWaitTouchesNothing_data();
    void destroyedDuringAWaitTouchesNothing();
};

void TestBoardExchanges::transfer_data()
{
    QTest::addColumn<QByteArray>("parameters");
    QTest::addColumn<QByteArrayList>("ticks");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<Outcome>("outcome");
    const QStringList stored{kWaiting, kConnected, kTransferDone};
    // The connection is announced at the opening token, so a board that opens but never confirms
    // still leaves both of these statuses.
    const QStringList unanswered{kWaiting, kConnected};
    QTest::newRow("stored") << kDesignBytes << QByteArrayList{"PROG", "PARAM"} << kDesignTransfer
                            << stored << Outcome::Done;
    // The first byte is zero, so code that handled the parameters as a C string would send none of
    // them; the bytes from 0x80 up would show a text conversion.
    const QByteArray eightBit = QByteArray::fromHex("00FF807F0100A0C0FE0181");
    QTest::newRow("zero and 8-bit bytes go out as they are")
        << eightBit << QByteArrayList{"PROG", "PARAM"} << "param" + eightBit << stored
        << Outcome::Done;
    // A token needs only to begin the received text: "PROGRAM" opens like "PROG", and "PARAM OK"
    // confirms like "PARAM".
    QTest::newRow("tokens with more after them")
        << kDesignBytes << QByteArrayList{"PROGRAM", "PARAM OK\r\n"} << kDesignTransfer << stored
        << Outcome::Done;
    // Each tick replaces the buffer's text, so the token of the next tick stands at its start
    // again and the frame before it does no harm.
    QTest::newRow("frames before each token")
        << kDesignBytes << QByteArrayList{kFrame, "PROG", kFrame, "PARAM"} << kDesignTransfer
        << stored << Outcome::Done;
    QTest::newRow("silent board") << kDesignBytes << QByteArrayList{} << QByteArray()
                                  << QStringList{kWaiting} << Outcome::NoOpeningToken;
    QTest::newRow("token after a blank") << kDesignBytes << QByteArrayList{" PROG"} << QByteArray()
                                         << QStringList{kWaiting} << Outcome::NoOpeningToken;
    QTest::newRow("token in other letter case")
        << kDesignBytes << QByteArrayList{"prog"} << QByteArray() << QStringList{kWaiting}
        << Outcome::NoOpeningToken;
    // Here frame and token share one tick. "PROG" is in the buffer but not at its start, so the
    // exchange does not open and writes nothing.
    QTest::newRow("token after a frame in the same tick")
        << kDesignBytes << QByteArrayList{kFrame + "PROG"} << QByteArray() << QStringList{kWaiting}
        << Outcome::NoOpeningToken;
    QTest::newRow("never stored") << kDesignBytes << QByteArrayList{"PROG"} << kDesignTransfer
                                  << unanswered << Outcome::NoAnswer;
    QTest::newRow("stored in other letter case")
        << kDesignBytes << QByteArrayList{"PROG", "Param"} << kDesignTransfer << unanswered
        << Outcome::NoAnswer;
}

void TestBoardExchanges::transfer()
{
    QFETCH(QByteArray, parameters);
    QFETCH(QByteArrayList, ticks);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, statuses);
    QFETCH(Outcome, outcome);
    ScriptedLine line(ticks);
    BoardExchanges exchanges(line.buffer(), line.writer());
    exchanges.setTiming(line.timing());
    const Heard heard(&exchanges);

    QCOMPARE(exchanges.transfer(parameters), outcome);
    // Compared as hex so that a failure shows control and 8-bit bytes legibly.
    QCOMPARE(line.written().toHex(' '), written.toHex(' '));
    QCOMPARE(heard.statuses(), statuses);
    // The signal comes once, at the opening token, and not again for the answer: a NoAnswer
    // outcome still counts one.
    QCOMPARE(heard.answeredCount(), outcome == Outcome::NoOpeningToken ? 0 : 1);
}

void TestBoardExchanges::readBack_data()
{
    QTest::addColumn<QByteArrayList>("ticks");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArrayList>("dumps");
    QTest::addColumn<Outcome>("outcome");
    // The acknowledgement follows the dump, so the rows where no dump is recognized expect
    // kDumpRequest alone.
    const QByteArray whole = kDumpRequest + kDumpAcknowledged;
    QTest::newRow("dump read") << QByteArrayList{"eeprom", kDump} << whole << QByteArrayList{kDump}
                               << Outcome::Done;
    QTest::newRow("frames before each token") << QByteArrayList{kFrame, "eeprom\r\n", kFrame, kDump}
                                              << whole << QByteArrayList{kDump} << Outcome::Done;
    // The word "data" is enough to end the wait, and the dump is handed on as received, without a
    // check of what it holds.
    QTest::newRow("bare token as the dump")
        << QByteArrayList{"eeprom", "data"} << whole << QByteArrayList{"data"} << Outcome::Done;
    QTest::newRow("silent board") << QByteArrayList{} << QByteArray() << QByteArrayList{}
                                  << Outcome::NoOpeningToken;
    QTest::newRow("token in other letter case")
        << QByteArrayList{"EEPROM"} << QByteArray() << QByteArrayList{} << Outcome::NoOpeningToken;
    QTest::newRow("no dump") << QByteArrayList{"eeprom"} << kDumpRequest << QByteArrayList{}
                             << Outcome::NoAnswer;
    // The line end before "data" keeps the token from the start of the text, so this dump is
    // neither acknowledged nor reported.
    QTest::newRow("dump not first in its tick")
        << QByteArrayList{"eeprom", "\r\n" + kDump} << kDumpRequest << QByteArrayList{}
        << Outcome::NoAnswer;
}

void TestBoardExchanges::readBack()
{
    QFETCH(QByteArrayList, ticks);
    QFETCH(QByteArray, written);
    QFETCH(QByteArrayList, dumps);
    QFETCH(Outcome, outcome);
    ScriptedLine line(ticks);
    BoardExchanges exchanges(line.buffer(), line.writer());
    exchanges.setTiming(line.timing());
    const Heard heard(&exchanges);

    QCOMPARE(exchanges.readBack(), outcome);
    QCOMPARE(line.written().toHex(' '), written.toHex(' '));
    QCOMPARE(heard.dumps(), dumps);
    const bool opened = outcome != Outcome::NoOpeningToken;
    QCOMPARE(heard.statuses(),
             opened ? (QStringList{kWaiting, kConnected}) : (QStringList{kWaiting}));
    QCOMPARE(heard.answeredCount(), opened ? 1 : 0);
}

void TestBoardExchanges::identifier_data()
{
    QTest::addColumn<QByteArrayList>("ticks");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("identifiers");
    QTest::addColumn<Outcome>("outcome");
    // The identifier is all that follows "ID:", line end included: "ID:07 CYWM6935\r\n" gives "07
    // CYWM6935\r\n".
    QTest::newRow("identifier with line end")
        << QByteArrayList{"Morvelandike V1.0\r\n", "ID:07 CYWM6935\r\n"} << kIdentifierRequest
        << QStringList{"ID:07 CYWM6935\r\n -> 07 CYWM6935\r\n"} << Outcome::Done;
    QTest::newRow("nothing after the token")
        << QByteArrayList{"Morvelandike", "ID:"} << kIdentifierRequest << QStringList{"ID: -> "}
        << Outcome::Done;
    // 0xC0 and 0xFF are not valid UTF-8; read as Latin-1 they give one character each, À and ÿ.
    QTest::newRow("8-bit characters read one each")
        << QByteArrayList{"Morvelandike", "ID:\xC0\xFF"} << kIdentifierRequest
        << QStringList{QString::fromUtf8("ID:Àÿ -> Àÿ")} << Outcome::Done;
    QTest::newRow("silent board") << QByteArrayList{} << QByteArray() << QStringList{}
                                  << Outcome::NoOpeningToken;
    QTest::newRow("banner in other letter case") << QByteArrayList{"morvelandike"} << QByteArray()
                                                 << QStringList{} << Outcome::NoOpeningToken;
    QTest::newRow("no answer") << QByteArrayList{"Morvelandike"} << kIdentifierRequest
                               << QStringList{} << Outcome::NoAnswer;
    QTest::newRow("answer in other letter case")
        << QByteArrayList{"Morvelandike", "id:07"} << kIdentifierRequest << QStringList{}
        << Outcome::NoAnswer;
}

void TestBoardExchanges::identifier()
{
    QFETCH(QByteArrayList, ticks);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, identifiers);
    QFETCH(Outcome, outcome);
    ScriptedLine line(ticks);
    BoardExchanges exchanges(line.buffer(), line.writer());
    exchanges.setTiming(line.timing());
    const Heard heard(&exchanges);

    QCOMPARE(exchanges.askIdentifier(), outcome);
    QCOMPARE(line.written().toHex(' '), written.toHex(' '));
    QCOMPARE(heard.identifiers(), identifiers);
    const bool opened = outcome != Outcome::NoOpeningToken;
    // The answer itself goes to the status line through the identifier.
    QCOMPARE(heard.statuses(),
             opened ? (QStringList{kWaiting, kConnected}) : (QStringList{kWaiting}));
    QCOMPARE(heard.answeredCount(), opened ? 1 : 0);
}

void TestBoardExchanges::tokenLeftFromBeforeOpensNothing_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::newRow("transfer") << Exchange::Transfer;
    QTest::newRow("read-back") << Exchange::ReadBack;
    QTest::newRow("identifier") << Exchange::Identifier;
}

void TestBoardExchanges::tokenLeftFromBeforeOpensNothing()
{
    QFETCH(Exchange, exchange);
    ScriptedLine line;
    // The script is empty, so no tick ever refills the buffer: an exchange that opened could only
    // have taken this old token.
    line.buffer().set(openingToken(exchange)); // a tick read it before the click
    BoardExchanges exchanges(line.buffer(), line.writer());
    exchanges.setTiming(line.timing());
    const Heard heard(&exchanges);

    QCOMPARE(run(exchanges, exchange), Outcome::NoOpeningToken);
    QVERIFY(line.written().isEmpty());
    QVERIFY(!heard.boardAnswered());
}

void TestBoardExchanges::waitsGiveUpAtTheirLimits_data()
{
    // Ticks come a second apart, and the pauses count: the board writes its EEPROM for up to
    // two minutes.
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<QByteArrayList>("ticks");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::newRow("transfer: no opening") << Exchange::Transfer << QByteArrayList{} << msOf(10s);
    // One second for the tick that brings "PROG", half a second of pause, then the full 120-second
    // wait: 121500 ms on the line's clock.
    QTest::newRow("transfer: never stored")
        << Exchange::Transfer << QByteArrayList{"PROG"} << msOf(1s + 500ms + 120s);
    QTest::newRow("read-back: no opening") << Exchange::ReadBack << QByteArrayList{} << msOf(10s);
    QTest::newRow("read-back: no dump")
        << Exchange::ReadBack << QByteArrayList{"eeprom"} << msOf(1s + 500ms + 10s);
    QTest::newRow("identifier: no banner") << Exchange::Identifier << QByteArrayList{} << msOf(10s);
    // No pause follows the banner, so the total is 1 s + 10 s = 11000 ms, against 11500 ms for the
    // read-back.
    QTest::newRow("identifier: no answer")
        << Exchange::Identifier << QByteArrayList{"Morvelandike"} << msOf(1s + 10s);
}

void TestBoardExchanges::waitsGiveUpAtTheirLimits()
{
    QFETCH(Exchange, exchange);
    QFETCH(QByteArrayList, ticks);
    QFETCH(qint64, elapsedMs);
    ScriptedLine line(ticks);
    BoardExchanges exchanges(line.buffer(), line.writer());
    exchanges.setTiming(line.timing());
    QVERIFY(run(exchanges, exchange) != Outcome::Done);
    // An exact comparison works because the clock moves only by whole ticks of 1000 ms and by the
    // pauses.
    QCOMPARE(line.elapsedMs(), elapsedMs);
}

void TestBoardExchanges::pausesComeBeforeWhatTheBoardMustBeReadyFor_data()
{
    // Half a second after its opening token before the board can take "param" or "vidage",
    // and a second after "ok" before it can take "ACK".
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<QByteArrayList>("ticks");
    QTest::addColumn<QList<ScriptedLine::Pause>>("pauses");
    QTest::newRow("transfer") << Exchange::Transfer << QByteArrayList{"PROG", "PARAM"}
                              << QList<ScriptedLine::Pause>{{500, {}}};
    // Each pair holds the pause and what had been written when it began. The first begins before
    // anything is sent, the second after "vidage" and "ok" but before "ACK", so a pause moved to
    // another place fails even with the right length.
    QTest::newRow("read-back") << Exchange::ReadBack << QByteArrayList{"eeprom", kDump}
                               << QList<ScriptedLine::Pause>{
                                      {500, {}}, {1000, kDumpRequest + "ok\x01\x01\x01"}};
    QTest::newRow("identifier: none")
        << Exchange::Identifier << QByteArrayList{"Morvelandike", "ID:07"}
        << QList<ScriptedLine::Pause>{};
}

void TestBoardExchanges::pausesComeBeforeWhatTheBoardMustBeReadyFor()
{
    QFETCH(Exchange, exchange);
    QFETCH(QByteArrayList, ticks);
    QFETCH(QList<ScriptedLine::Pause>, pauses);
    ScriptedLine line(ticks);
    BoardExchanges exchanges(line.buffer(), line.writer());
    exchanges.setTiming(line.timing());
    QCOMPARE(run(exchanges, exchange), Outcome::Done);
    QCOMPARE(line.pauses(), pauses);
}

void TestBoardExchanges::closedPortSendsNothingAndTheWaitRunsOut_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::newRow("transfer") << Exchange::Transfer;
    QTest::newRow("read-back") << Exchange::ReadBack;
    QTest::newRow("identifier") << Exchange::Identifier;
}

void TestBoardExchanges::closedPortSendsNothingAndTheWaitRunsOut()
{
    // The user disconnected; the board still says its opening token on its side.
    QFETCH(Exchange, exchange);
    ScriptedLine line({openingToken(exchange)});
    // The writer looks at the port at each call, so from here on it refuses the bytes and returns
    // false.
    line.closePort();
    BoardExchanges exchanges(line.buffer(), line.writer());
    exchanges.setTiming(line.timing());
    const Heard heard(&exchanges);
    // A refused write does not end the exchange early: the token has opened it, the board gets no
    // request, and the wait for the answer runs to its limit.
    QCOMPARE(run(exchanges, exchange), Outcome::NoAnswer);
    QVERIFY(line.written().isEmpty());
    QCOMPARE(heard.statuses(), (QStringList{kWaiting, kConnected}));
}

void TestBoardExchanges::exchangeRunsWholeInsideAnotherOnesWait()
{
    // The user asks for the read-back while the identifier query waits for the banner; the
    // board serves the read-back first.
    ScriptedLine line({"eeprom", kDump, "Morvelandike", "ID:CYWM"});
    BoardExchanges exchanges(line.buffer(), line.writer());
    exchanges.setTiming(line.timing());
    const Heard heard(&exchanges);
    std::optional<Outcome> inner;
    // The action runs before step 0 takes its tick. The inner read-back therefore uses steps 1 and
    // 2 for "eeprom" and the dump; step 0 then goes on with "Morvelandike", and step 3 brings
    // "ID:CYWM".
    line.atStep(0, [&] { inner = exchanges.readBack(); });

    QCOMPARE(exchanges.askIdentifier(), Outcome::Done);
    // The optional stays empty if the action never ran, which would fail here as well.
    QCOMPARE(inner, std::optional(Outcome::Done));
    QCOMPARE(line.written().toHex(' '),
             (kDumpRequest + kDumpAcknowledged + kIdentifierRequest).toHex(' '));
    QCOMPARE(heard.dumps(), QByteArrayList{kDump});
    QCOMPARE(heard.identifiers(), QStringList{"ID:CYWM -> CYWM"});
    // The first waiting text is the identifier query's and the second the read-back's; the
    // read-back then connects, and the query last.
    QCOMPARE(heard.statuses(), (QStringList{kWaiting, kWaiting, kConnected, kConnected}));
}

void TestBoardExchanges::destroyedDuringAWaitTouchesNothing_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<QByteArrayList>("ticks");
    QTest::addColumn<int>("destroyedAtStep");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("statuses");
    QTest::newRow("transfer, waiting for its opening")
        << Exchange::Transfer << QByteArrayList{"PROG", "PARAM"} << 0 << QByteArray()
        << QStringList{kWaiting};
    // Step 0 brought "PROG", so by step 1 the parameters are already written and the connection
    // announced; neither can be taken back.
    QTest::newRow("transfer, waiting for the board to store")
        << Exchange::Transfer << QByteArrayList{"PROG", "PARAM"} << 1 << kDesignTransfer
        << QStringList{kWaiting, kConnected};
    QTest::newRow("read-back, waiting for the dump")
        << Exchange::ReadBack << QByteArrayList{"eeprom", kDump} << 1 << kDumpRequest
        << QStringList{kWaiting, kConnected};
    QTest::newRow("identifier, waiting for the answer")
        << Exchange::Identifier << QByteArrayList{"Morvelandike", "ID:07"} << 1
        << kIdentifierRequest << QStringList{kWaiting, kConnected};
}

void TestBoardExchanges::destroyedDuringAWaitTouchesNothing()
{
    // The window closed while the exchange waited, taking the exchanges with it.
    QFETCH(Exchange, exchange);
    QFETCH(QByteArrayList, ticks);
    QFETCH(int, destroyedAtStep);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, statuses);
    ScriptedLine line(ticks);
    // On the heap because the object is deleted while its own exchange is still running. QPointer
    // turns null at that moment, whereas a plain pointer would dangle.
    QPointer exchanges = new BoardExchanges(line.buffer(), line.writer());
    exchanges->setTiming(line.timing());
    const Heard heard(exchanges);
    // After the deletion the same step still puts its scripted text in the buffer. The awaited
    // word does arrive, so an exchange that carried on would send or report more than the rows
    // allow.
    line.atStep(destroyedAtStep, [&] { delete exchanges.get(); });

    QCOMPARE(run(*exchanges, exchange), Outcome::Abandoned);
    // Proves that the deletion took place during the run, so the checks below do speak of
    // destroyed exchanges.
    QVERIFY(!exchanges);
    QCOMPARE(line.written().toHex(' '), written.toHex(' '));
    QCOMPARE(heard.statuses(), statuses);
    QVERIFY(heard.dumps().isEmpty());
    QVERIFY(heard.identifiers().isEmpty());
}

QTEST_GUILESS_MAIN(TestBoardExchanges)
#include "tst_board_exchanges.moc"
