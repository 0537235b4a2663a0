/*
 * Plays the program's side against an ExchangeMachine, without any serial line. announce() opens
 * an exchange, returns the token to send and sets the state that decides which message is awaited.
 * receive() then takes bytes in pieces of any size and returns a step holding the answers, the
 * events and whether the EEPROM changed. The parameter and identifier exchanges end after one
 * message, while the read-back goes through a dump, "ok" and "ACK" before the machine is idle
 * again.
 */
#include "Eeprom.h"
#include "ExchangeMachine.h"

#include <QtTest>

Q_DECLARE_METATYPE(Announcement)
Q_DECLARE_METATYPE(LineEnd)
Q_DECLARE_METATYPE(ExchangeMachine::State)

// The board's side of the configuration exchanges, fed the bytes the program sends.
class TestBoardExchange : public QObject {
    Q_OBJECT

private:
    // Takes numbers so that 00 and values above 7F can be written plainly; a string literal
    // without a length would stop at the first zero.
    static QByteArray bytes(std::initializer_list<int> values)
    {
        QByteArray result;
        for (int value : values)
            result += char(value);
        return result;
    }

    // Three 01 bytes close the text messages "vidage", "ok", "ACK" and "ID". The "param" message
    // goes without them, since its length is fixed.
    static const QByteArray& endOfMessage()
    {
        static const QByteArray end("\x01\x01\x01", 3);
        return end;
    }

    // Each call gives a new machine holding the design values, with no exchange open.
    static ExchangeMachine machine(LineEnd lineEnd = LineEnd::CrLf)
    {
        return ExchangeMachine(Eeprom(), "07 CYWM6935", lineEnd);
    }

private slots:
    // Each announcement pairs its token with the one state that may follow it. The LF row shows
    // that the line end comes from the machine's setting and is not part of the token.
    void announcementsSendTheirToken_data()
    {
        QTest::addColumn<Announcement>("announcement");
        QTest::addColumn<LineEnd>("lineEnd");
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<ExchangeMachine::State>("state");
        QTest::newRow("PROG") << Announcement::Prog << LineEnd::CrLf << QByteArray("PROG\r\n")
                              << ExchangeMachine::State::AwaitingParameters;
        QTest::newRow("eeprom") << Announcement::Eeprom << LineEnd::CrLf << QByteArray("eeprom\r\n")
                                << ExchangeMachine::State::AwaitingDumpRequest;
        QTest::newRow("banner") << Announcement::Banner << LineEnd::CrLf
                                << QByteArray("Morvelandike scanner v1.0\r\n")
                                << ExchangeMachine::State::AwaitingIdRequest;
        QTest::newRow("PROG, LF") << Announcement::Prog << LineEnd::Lf << QByteArray("PROG\n")
                                  << ExchangeMachine::State::AwaitingParameters;
    }

    void announcementsSendTheirToken()
    {
        QFETCH(Announcement, announcement);
        QFETCH(LineEnd, lineEnd);
        QFETCH(QByteArray, token);
        QFETCH(ExchangeMachine::State, state);
        ExchangeMachine board = machine(lineEnd);
        const ExchangeStep step = board.announce(announcement);
        QCOMPARE(step.answers, QList<QByteArray>{token});
        QCOMPARE(board.state(), state);
    }

    void transferStoresTheElevenBytesHoweverTheyArrive_data()
    {
        QTest::addColumn<int>("splitAt");
        // The message is 5 letters and 11 bytes, 16 in all, so the splits at 0 and 16 also cover
        // an empty first or second piece.
        for (int at = 0; at <= 16; ++at)
            QTest::newRow(qPrintable(QStringLiteral("split at %1").arg(at))) << at;
    }

    void transferStoresTheElevenBytesHoweverTheyArrive()
    {
        QFETCH(int, splitAt);
        // Every byte value is kept: 00, and 80 to FF included.
        const QByteArray parameters =
            bytes({0x00, 0xFF, 0x80, 0x7F, 0x01, 0x0A, 0x0D, 0x3B, 0xC0, 0x0A, 0x05});
        // The values include 01, 0A and 0D, which serve as end marks elsewhere, so the transfer
        // has to go by count and not stop at a terminator.
        const QByteArray message = "param" + parameters;
        ExchangeMachine board = machine();
        board.announce(Announcement::Prog);
        const ExchangeStep first = board.receive(message.left(splitAt));
        const ExchangeStep second = board.receive(message.mid(splitAt));
        // Exactly one answer over both calls: an early one would mean that a partial message had
        // been accepted.
        QCOMPARE(first.answers.size() + second.answers.size(), 1);
        // Only at split 16 does the first call hold the whole message; at any other split the
        // second call completes it.
        const ExchangeStep& done = splitAt == message.size() ? first : second;
        QCOMPARE(done.answers, QList<QByteArray>{"PARAM OK\r\n"});
        QVERIFY(done.eepromChanged);
        QCOMPARE(board.eeprom().parameters(), parameters);
        QCOMPARE(board.eeprom().channelCount(), 0x0A);
        QCOMPARE(board.eeprom().firstChannel(), 0x05);
        QCOMPARE(board.state(), ExchangeMachine::State::Idle);
    }

    void transferSkipsWhatComesBeforeParam()
    {
        ExchangeMachine board = machine();
        board.announce(Announcement::Prog);
        // Stray bytes ahead of the keyword, here the start of a frame, must be dropped without
        // upsetting the count of eleven that begins after "param".
        const ExchangeStep step = board.receive("nbr:xx" + QByteArray("param") +
                                                bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        QCOMPARE(step.answers.size(), 1);
        QCOMPARE(board.eeprom().parameters(), bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    }

    // Nothing was announced, so even complete and well-formed messages must leave the image
    // untouched and get no answer.
    void messagesWithoutAnOpenExchangeAreIgnored()
    {
        ExchangeMachine board = machine();
        const QByteArray before = board.eeprom().image();
        const ExchangeStep step = board.receive(
            "param" + bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) + "ID" + endOfMessage());
        QVERIFY(step.answers.isEmpty());
        QVERIFY(!step.eepromChanged);
        QCOMPARE(board.eeprom().image(), before);
        QVERIFY(!step.events.isEmpty()); // said what it ignored
    }

    void announcingAgainStartsOver()
    {
        ExchangeMachine board = machine();
        board.announce(Announcement::Prog);
        // Only 3 of the 11 bytes arrive before the next announcement. They must be forgotten, so
        // that "ID" is read as a request and not as parameters, and the EEPROM must still hold its
        // old values, since an unfinished transfer stores nothing.
        board.receive("param" + bytes({1, 2, 3}));
        board.announce(Announcement::Banner);
        const ExchangeStep step = board.receive("ID" + endOfMessage());
        QCOMPARE(step.answers, QList<QByteArray>{"ID:07 CYWM6935\r\n"});
        QCOMPARE(board.eeprom().parameters(), Eeprom().parameters());
    }

    void readBackDumpIsLaidOutAsTheProgramReadsIt_data()
    {
        QTest::addColumn<QByteArray>("parameters");
        QTest::newRow("design values") << Eeprom().parameters();
        QTest::newRow("extremes") << bytes(
            {0x00, 0xFF, 0x80, 0x7F, 0x01, 0x0A, 0x0D, 0x3B, 0xC0, 0x0A, 0x05});
    }

    void readBackDumpIsLaidOutAsTheProgramReadsIt()
    {
        QFETCH(QByteArray, parameters);
        Eeprom eeprom;
        eeprom.setParameters(parameters);
        ExchangeMachine board(eeprom, "07 CYWM6935", LineEnd::CrLf);
        board.announce(Announcement::Eeprom);
        const ExchangeStep step = board.receive("vidage" + endOfMessage());
        QCOMPARE(step.answers.size(), 1);
        const QByteArray dump = step.answers.first();
        QVERIFY(dump.startsWith("data"));
        for (int k = 0; k < Eeprom::kParameterCount; ++k) {
            // Positions counted from 1: parameter k at 6 + 3k and 7 + 3k.
            const QByteArray field = dump.mid(6 + 3 * k - 1, 2);
            QCOMPARE(field, QByteArray(1, parameters[k]).toHex().toUpper());
        }
        // Fits in one receive tick of the program (150 ms of a 3840 byte/s line).
        QVERIFY(dump.size() < 576);
        // The dump does not end the exchange. The machine wants "ok" and then "ACK", in that
        // order, and answers neither; only its state shows that they arrived.
        QCOMPARE(board.state(), ExchangeMachine::State::AwaitingOk);
        QVERIFY(board.receive("ok" + endOfMessage()).answers.isEmpty());
        QCOMPARE(board.state(), ExchangeMachine::State::AwaitingAck);
        QVERIFY(board.receive("ACK" + endOfMessage()).answers.isEmpty());
        QCOMPARE(board.state(), ExchangeMachine::State::Idle);
    }

    void dumpRequestNeedsItsEndBytes()
    {
        ExchangeMachine board = machine();
        board.announce(Announcement::Eeprom);
        // The keyword alone does not trigger the dump, nor do two of the three end bytes. The
        // machine keeps what it has received between calls, and the third 01 completes the
        // request.
        QVERIFY(board.receive("vidage").answers.isEmpty());
        QVERIFY(board.receive(QByteArray("\x01\x01", 2)).answers.isEmpty());
        QCOMPARE(board.receive(QByteArray("\x01", 1)).answers.size(), 1);
    }

    void identifierQueryAnswersTheIdentifier()
    {
        ExchangeMachine board(Eeprom(), "42 TEST", LineEnd::Lf);
        board.announce(Announcement::Banner);
        // The keyword itself may be cut in two: "I" gets no answer, and "D" with the end bytes
        // completes the request.
        QCOMPARE(board.receive("I").answers.size(), 0);
        QCOMPARE(board.receive("D" + endOfMessage()).answers, QList<QByteArray>{"ID:42 TEST\n"});
        QCOMPARE(board.state(), ExchangeMachine::State::Idle);
    }

    void announcementNamesAreRead()
    {
        // Names are lower case even where the token sent is "PROG", so that spelling is refused as
        // a name.
        QVERIFY(announcementFromName(QStringLiteral("prog")) == Announcement::Prog);
        QVERIFY(announcementFromName(QStringLiteral("eeprom")) == Announcement::Eeprom);
        QVERIFY(announcementFromName(QStringLiteral("banner")) == Announcement::Banner);
        QVERIFY(!announcementFromName(QStringLiteral("PROG")));
    }
};

QTEST_GUILESS_MAIN(TestBoardExchange)
#include "tst_board_exchange.moc"
