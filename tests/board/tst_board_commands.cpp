/*
 * Checks the two text parsers that steer the simulator, parseControlLine() for one line of the
 * control pipe and parseBoardOptions() for the command line, together with the hex conversion in
 * both directions. Each parser hands back an optional value beside an error text. Accepted input
 * must fill the value, refused input must leave it empty and give a reason, and a blank control
 * line must leave both empty. Most cases are table rows, with the _data() function filling the
 * columns that the test of the same name fetches.
 */
#include "BoardOptions.h"
#include "ControlCommand.h"
#include "HexText.h"

#include <QtTest>

// QTest data columns handle their values through Qt's meta-type system, so an enum used as a
// column type is declared to it.
Q_DECLARE_METATYPE(ControlCommand::Kind)

// How the simulator is told what to do: its command line and its control pipe.
class TestBoardCommands : public QObject {
    Q_OBJECT

private:
    // Puts a program name in front, where argv[0] stands in a real command line, so that the tests
    // list only the options themselves.
    static OptionsParse parse(const QStringList& options)
    {
        return parseBoardOptions(QStringList{QStringLiteral("morvelandike-board")} + options);
    }

private slots:
    // Three different words share the kind Announce, so this table alone cannot tell them apart;
    // controlArgumentsAreKept() looks at the announcement itself for "eeprom".
    void controlLinesAreRead_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<ControlCommand::Kind>("kind");
        QTest::newRow("prog") << QByteArray("prog") << ControlCommand::Kind::Announce;
        QTest::newRow("eeprom, blanks around")
            << QByteArray("  eeprom \r") << ControlCommand::Kind::Announce;
        QTest::newRow("banner") << QByteArray("banner") << ControlCommand::Kind::Announce;
        QTest::newRow("pause") << QByteArray("pause") << ControlCommand::Kind::Pause;
        QTest::newRow("resume") << QByteArray("resume") << ControlCommand::Kind::Resume;
        QTest::newRow("frame") << QByteArray("frame 0, 7,31,-3") << ControlCommand::Kind::Frame;
        QTest::newRow("raw") << QByteArray("raw 70 61 72") << ControlCommand::Kind::Raw;
        QTest::newRow("unplug") << QByteArray("unplug") << ControlCommand::Kind::Unplug;
        QTest::newRow("replug") << QByteArray("replug") << ControlCommand::Kind::Replug;
        QTest::newRow("quit") << QByteArray("quit") << ControlCommand::Kind::Quit;
    }

    void controlLinesAreRead()
    {
        QFETCH(QByteArray, line);
        QFETCH(ControlCommand::Kind, kind);
        const ControlParse parsed = parseControlLine(line);
        // A failed check leaves the test function at once, so the optional is not dereferenced
        // below when parsing failed, and the parser's own reason is printed.
        QVERIFY2(parsed.command, qPrintable(parsed.error));
        QCOMPARE(parsed.command->kind, kind);
        // Only the outer whitespace is dropped from the kept text: "  eeprom \r" becomes "eeprom",
        // while "frame 0, 7,31,-3" keeps its inner blanks.
        QCOMPARE(parsed.command->text, line.trimmed());
    }

    void controlArgumentsAreKept()
    {
        QCOMPARE(parseControlLine("frame 0, 7,31,-3").command->levels, (QList<int>{0, 7, 31, -3}));
        // Blanks between the hex digits are free: "70617201 00" reads as 70 61 72 01 00. The
        // length 5 is spelled out because the expected bytes end in a zero, at which a plain C
        // string would stop.
        QCOMPARE(parseControlLine("raw 70617201 00").command->bytes, QByteArray("par\x01\x00", 5));
        QVERIFY(parseControlLine("eeprom").command->announcement == Announcement::Eeprom);
    }

    // Command words are case-sensitive, so "PROG" is refused although "prog" is accepted. A level
    // may be negative, as the accepted -3 shows, but -10 and 100 are out of range. Hex needs whole
    // bytes: "706" leaves half a byte over.
    void badControlLinesSayWhy_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("unknown") << QByteArray("reboot");
        QTest::newRow("capitals") << QByteArray("PROG");
        QTest::newRow("argument where none goes") << QByteArray("pause now");
        QTest::newRow("frame without levels") << QByteArray("frame");
        QTest::newRow("frame level not a number") << QByteArray("frame 1,x,3");
        QTest::newRow("frame level too high") << QByteArray("frame 100");
        QTest::newRow("frame level too low") << QByteArray("frame -10");
        QTest::newRow("raw odd digits") << QByteArray("raw 706");
        QTest::newRow("raw not hex") << QByteArray("raw zz");
        QTest::newRow("raw nothing") << QByteArray("raw");
    }

    void badControlLinesSayWhy()
    {
        QFETCH(QByteArray, line);
        const ControlParse parsed = parseControlLine(line);
        QVERIFY(!parsed.command);
        QVERIFY(!parsed.error.isEmpty());
    }

    // A missing command is not by itself a failure. Callers have to look at the error text to tell
    // a blank line, which is to be passed over, from a bad one.
    void blankControlLinesAreNothing()
    {
        const ControlParse parsed = parseControlLine(" \t\r");
        QVERIFY(!parsed.command);
        QVERIFY(parsed.error.isEmpty());
    }

    void hexTextRoundTrips()
    {
        // The length is given because the first byte is zero and would otherwise end the string at
        // once.
        const QByteArray bytes("\x00\x7f\x80\xff", 4);
        QCOMPARE(hexText(bytes), QByteArray("00 7F 80 FF"));
        QCOMPARE(bytesFromHex(hexText(bytes)), bytes);
        // Reading is looser than writing: hexText() gives upper case with blanks between bytes,
        // but bytesFromHex() also takes lower case and digits run together.
        QCOMPARE(bytesFromHex("007f80FF"), bytes);
    }

    // Gives nothing but --link and checks what the other options fall back to. The EEPROM path is
    // derived from the link path by adding a suffix, so "dir/line" gives "dir/line.eeprom".
    void defaultsPlayTheBoardAsShipped()
    {
        const OptionsParse parsed = parse({QStringLiteral("--link"), QStringLiteral("dir/line")});
        QVERIFY2(parsed.options, qPrintable(parsed.error));
        const BoardOptions& options = *parsed.options;
        QCOMPARE(options.linkPath, QStringLiteral("dir/line"));
        QCOMPARE(options.eepromPath, QStringLiteral("dir/line.eeprom"));
        // The two channel settings stay unset instead of taking a number, which keeps "not given"
        // distinct from every value a user could type.
        QVERIFY(!options.firstChannel);
        QVERIFY(!options.channelCount);
        QCOMPARE(options.framesPerSecond, kDefaultFramesPerSecond);
        // Zero stands for no --frames option; typing --frames 0 is refused, so the two cannot be
        // confused.
        QCOMPARE(options.frameLimit, 0);
        QVERIFY(options.lineEnd == LineEnd::CrLf);
        QVERIFY(options.damage.kinds.isEmpty());
        QVERIFY(options.replayPath.isEmpty());
        QVERIFY(!options.verbose);
    }

    void everyOptionIsRead()
    {
        const OptionsParse parsed = parse({"--link",
                                           "l",
                                           "--first",
                                           "10",
                                           "--count",
                                           "5",
                                           "--rate",
                                           "max",
                                           "--frames",
                                           "3",
                                           "--seed",
                                           "4294967295",
                                           "--line-end",
                                           "lf",
                                           "--damage",
                                           "letters,no-dash",
                                           "--damage-every",
                                           "4",
                                           "--eeprom",
                                           "e.bin",
                                           "--control",
                                           "ctl",
                                           "--answer-on-start",
                                           "banner",
                                           "--identifier",
                                           "99 X",
                                           "--verbose"});
        QVERIFY2(parsed.options, qPrintable(parsed.error));
        const BoardOptions& options = *parsed.options;
        QCOMPARE(options.firstChannel, 10);
        QCOMPARE(options.channelCount, 5);
        // "max" is stored as the rate 0.0. The option --rate 0 is itself refused, so a zero rate
        // cannot come from a typed zero.
        QCOMPARE(options.framesPerSecond, 0.0);
        QCOMPARE(options.frameLimit, 3);
        // The largest seed that fits in 32 bits, 2^32 - 1; one more, 4294967296, is among the
        // refused command lines.
        QCOMPARE(options.seed, 4294967295u);
        QVERIFY(options.lineEnd == LineEnd::Lf);
        // The list must keep the order typed, since a damage plan takes its kinds in turn.
        QCOMPARE(options.damage.kinds,
                 (QList<DamageKind>{DamageKind::Letters, DamageKind::NoDash}));
        QCOMPARE(options.damage.every, 4);
        // An explicit --eeprom wins over the path derived from the link, which would have been
        // "l.eeprom".
        QCOMPARE(options.eepromPath, QStringLiteral("e.bin"));
        QCOMPARE(options.controlPath, QStringLiteral("ctl"));
        QVERIFY(options.announceOnStart == Announcement::Banner);
        QCOMPARE(options.identifier, QByteArray("99 X"));
        QVERIFY(options.verbose);

        // Replay is parsed on its own because it cannot be combined with --rate, which the long
        // command line above uses.
        const OptionsParse replay =
            parse({"--link", "l", "--replay", "log.txt", "--replay-pace", "line"});
        QVERIFY2(replay.options, qPrintable(replay.error));
        QCOMPARE(replay.options->replayPath, QStringLiteral("log.txt"));
        QVERIFY(replay.options->replayPace == ReplayPace::Line);
    }

    // Covers values outside their range, unknown words, and options that are well formed but do
    // not go together: a replay with a rate, a pace without a replay, or --paused with no
    // --control from which a resume could come.
    void wrongCommandLinesSayWhy_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no link") << QStringList{"--rate", "5"};
        QTest::newRow("first above a byte") << QStringList{"--link", "l", "--first", "256"};
        QTest::newRow("count negative") << QStringList{"--link", "l", "--count", "-1"};
        QTest::newRow("rate zero") << QStringList{"--link", "l", "--rate", "0"};
        QTest::newRow("rate words") << QStringList{"--link", "l", "--rate", "fast"};
        QTest::newRow("frames zero") << QStringList{"--link", "l", "--frames", "0"};
        QTest::newRow("seed too big") << QStringList{"--link", "l", "--seed", "4294967296"};
        QTest::newRow("line end") << QStringList{"--link", "l", "--line-end", "cr"};
        QTest::newRow("damage kind") << QStringList{"--link", "l", "--damage", "letters,typos"};
        QTest::newRow("damage every zero") << QStringList{"--link", "l", "--damage-every", "0"};
        QTest::newRow("announcement") << QStringList{"--link", "l", "--answer-on-start", "PROG"};
        QTest::newRow("replay pace")
            << QStringList{"--link", "l", "--replay", "x", "--replay-pace", "fast"};
        QTest::newRow("replay with a rate")
            << QStringList{"--link", "l", "--replay", "x", "--rate", "5"};
        QTest::newRow("pace without replay") << QStringList{"--link", "l", "--replay-pace", "line"};
        QTest::newRow("paused with nothing to resume it") << QStringList{"--link", "l", "--paused"};
        QTest::newRow("unknown option") << QStringList{"--link", "l", "--speed", "9600"};
        QTest::newRow("stray argument") << QStringList{"--link", "l", "extra"};
    }

    void wrongCommandLinesSayWhy()
    {
        QFETCH(QStringList, arguments);
        const OptionsParse parsed = parse(arguments);
        QVERIFY(!parsed.options);
        QVERIFY(!parsed.error.isEmpty());
        // Help text stays empty on an error, so a caller can tell a mistake from a request for
        // help.
        QVERIFY(parsed.help.isEmpty());
    }

    void helpListsTheOptions()
    {
        // Help is given without --link, although a command line that lacks it is otherwise
        // refused.
        const OptionsParse parsed = parse({QStringLiteral("--help")});
        QVERIFY(!parsed.options);
        for (const char* option :
             {"--link", "--rate", "--damage", "--control", "--replay", "--eeprom"})
            QVERIFY2(parsed.help.contains(QLatin1String(option)), option);
    }
};

QTEST_GUILESS_MAIN(TestBoardCommands)
#include "tst_board_commands.moc"
