/*
 * Exercises the choice of the board's serial port, first through the functions behind it and then
 * through the probe command. The function tests merge names that lead to one device, assign COM
 * numbers from an INI document and write the result back without disturbing other lines. The
 * command tests run probe against a simulated board, pseudo-terminals and files that are no serial
 * port, and check its report, its status and the param.ini it writes. Devices and files are set up
 * in a fresh temporary directory before the command starts.
 */
#include "../e2e/SimulatedBoard.h"
#include "CliRun.h"
#include "DeviceNames.h"
#include "IniDocument.h"
#include "NonRegularFiles.h"
#include "PortAssignment.h"
#include "PtyBoard.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// A name resolver for tables: "by-id/x -> tty0" style pairs, anything else is itself.
std::function<QString(const QString&)> resolver(const QMap<QString, QString>& links)
{
    // The map is captured by value, so the returned function stays usable after the caller's
    // temporary is gone.
    return [links](const QString& name) { return links.value(name, name); };
}

} // namespace

// Which device is the board: told apart by listening, and written into param.ini by the
// program's own settings rules.
class CliProbeTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void oneNamePerDevice_data();
    void oneNamePerDevice();
    void assignsPortNumbers_data();
    void assignsPortNumbers();
    void applyingKeepsEveryOtherLine();

    void tellsBoardSilentBusyAndMissingApart();
    void tellsWhatIsNoBoardApart();
    void refusedDeviceNamesTheDialoutGroup();
    void writesTheBoardIntoParamIniOnce();
    void applyingGivesTheBoardTheLastFreeNumber();
    void exitStatusAndOneLineErrors_data();
    void exitStatusAndOneLineErrors();

private:
    // The file need not exist: ttyNONE is a name built here with nothing behind it, to stand for a
    // missing device.
    QString path(const char* name) const { return m_dir->filePath(QLatin1String(name)); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void CliProbeTest::init()
{
    // Runs before each test and data row; assigning the new directory deletes the previous one
    // with its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// A device keeps the place of its first mention, but a stable name replaces its plain one. In the
// first row /dev/ttyUSB0 is second and its stable name fourth, so the stable name ends up second
// of three.
void CliProbeTest::oneNamePerDevice_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("kept");

    const QString ttyUsb0 = QStringLiteral("/dev/ttyUSB0");
    const QString stable = QStringLiteral("/dev/serial/by-id/usb-FTDI_A1-if00-port0");
    QTest::newRow("device, then its stable name: the stable name in the device's place")
        << QStringList{"/dev/ttyS0", ttyUsb0, "/dev/ttyACM0", stable}
        << QStringList{"/dev/ttyS0", stable, "/dev/ttyACM0"};
    QTest::newRow("stable name first stays") << QStringList{stable, ttyUsb0} << QStringList{stable};
    QTest::newRow("the same name twice") << QStringList{ttyUsb0, ttyUsb0} << QStringList{ttyUsb0};
    // Between two stable names the one listed first is kept, here by-id before by-path.
    QTest::newRow("two stable names of one device: the first")
        << QStringList{ttyUsb0, stable, "/dev/serial/by-path/pci-usb-0:1"} << QStringList{stable};
    QTest::newRow("nothing listed") << QStringList{} << QStringList{};
}

void CliProbeTest::oneNamePerDevice()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, kept);
    // Both stable names lead to /dev/ttyUSB0; the others, such as /dev/ttyS0, stand for
    // themselves.
    const auto deviceOf = resolver({{"/dev/serial/by-id/usb-FTDI_A1-if00-port0", "/dev/ttyUSB0"},
                                    {"/dev/serial/by-path/pci-usb-0:1", "/dev/ttyUSB0"}});
    // The leading :: is needed, because inside the class the plain name finds the test method and
    // not the function under test.
    QCOMPARE(::oneNamePerDevice(names, deviceOf), kept);
}

// A device already under [ports] keeps its number, and a new one gets the lowest free number from
// 1 to 7. With COM1 and COM3 taken, two boards get COM2 and COM4.
void CliProbeTest::assignsPortNumbers_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("boards");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("no file: from COM1") << QByteArray() << QStringList{"/dev/a", "/dev/b"}
                                        << QStringList{"COM1=/dev/a", "COM2=/dev/b"};
    QTest::newRow("first number the file leaves free")
        << QByteArray("[ports]\r\nCOM1=/dev/x\r\nCOM3=/dev/y\r\n")
        << QStringList{"/dev/a", "/dev/b"} << QStringList{"COM2=/dev/a", "COM4=/dev/b"};
    QTest::newRow("mapped device keeps its number")
        << QByteArray("[ports]\r\nCOM1=/dev/x\r\nCOM5=/dev/a\r\n") << QStringList{"/dev/a"}
        << QStringList{"COM5=/dev/a"};
    // The resolver in assignsPortNumbers leads /dev/stable to /dev/ttyUSB0, so the match is on the
    // device and not on the spelling, and the line takes the stable name.
    QTest::newRow("mapped under its device name: same number, stable name")
        << QByteArray("[ports]\r\nCOM2=/dev/ttyUSB0\r\n") << QStringList{"/dev/stable"}
        << QStringList{"COM2=/dev/stable"};
    QTest::newRow("an empty value maps nothing")
        << QByteArray("[ports]\r\nCOM1=\r\n") << QStringList{"/dev/a"}
        << QStringList{"COM1=/dev/a"};
    QTest::newRow("COM1 to COM6 taken: the last of the list")
        << QByteArray("[ports]\nCOM1=1\nCOM2=2\nCOM3=3\nCOM4=4\nCOM5=5\nCOM6=6\n")
        << QStringList{"/dev/a"} << QStringList{"COM7=/dev/a"};
    // With no number left the board is missing from the result; there is no COM8.
    QTest::newRow("COM1 to COM7 all taken")
        << QByteArray("[ports]\nCOM1=1\nCOM2=2\nCOM3=3\nCOM4=4\nCOM5=5\nCOM6=6\nCOM7=7\n")
        << QStringList{"/dev/a"} << QStringList{};
}

void CliProbeTest::assignsPortNumbers()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, boards);
    QFETCH(QStringList, lines);
    QStringList got;
    // Comparing the finished lines checks number, device and order together.
    for (const PortAssignment& assignment :
         assignPorts(boards, IniDocument(ini), resolver({{"/dev/stable", "/dev/ttyUSB0"}})))
        got << assignment.iniLine();
    QCOMPARE(got, lines);
}

void CliProbeTest::applyingKeepsEveryOtherLine()
{
    // The line endings are mixed, and each must stay as it is: [echelle] uses a bare newline, the
    // rest a carriage return and newline. Several sections share the key valeur, but only the one
    // under [COM] may change.
    IniDocument ini("; réglages\r\n[COM]\r\nvaleur=COM1\r\n[echelle]\nvaleur=150\n[ports]\r\n"
                    "COM1=/dev/x\r\n[PAR0]\r\nvaleur=12\r\n");
    // Port 2 becomes a new line at the end of [ports], before [PAR0], and [COM] then selects COM2.
    applyPorts(ini, {{2, QStringLiteral("/dev/serial/by-id/usb-b")}});
    QCOMPARE(ini.content(), QByteArray("; réglages\r\n[COM]\r\nvaleur=COM2\r\n[echelle]\n"
                                       "valeur=150\n[ports]\r\nCOM1=/dev/x\r\n"
                                       "COM2=/dev/serial/by-id/usb-b\r\n[PAR0]\r\nvaleur=12\r\n"));
}

void CliProbeTest::tellsBoardSilentBusyAndMissingApart()
{
    SimulatedBoard board(m_dir->path());
    QVERIFY(board.waitReady());
    // Nothing is written to this terminal, so the probe listens for its 1,5 s and reports silence.
    PtyBoard silent(path("ttySILENT"));
    PtyBoard held(path("ttyHELD"));
    QVERIFY(silent.isValid() && held.isValid());
    QSerialPort holder(held.devicePath());
    // QSerialPort opens a port for exclusive use, so the probe finds this one busy for as long as
    // holder lives.
    QVERIFY(holder.open(QIODevice::ReadWrite));

    // Five names give four report lines: the last is the device behind the first link, and the two
    // are merged.
    const CliRun run = runCli({"probe", silent.linkPath(), board.line(), held.linkPath(),
                               path("ttyNONE"), silent.devicePath()});

    // One board among the ports is enough for status 0, whatever the others turned out to be.
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.text().split('\n');
    QCOMPARE(lines.mid(0, 4),
             (QStringList{silent.linkPath() + " : silencieux : aucune trame complète en 1,5 s",
                          board.line() + " : carte trouvée, trames « nbr:1-80 »",
                          held.linkPath() + " : occupé par un autre programme",
                          path("ttyNONE") + " : périphérique introuvable"}));
    // After a blank line and the heading, only the port with a board is proposed. The last empty
    // string is what split leaves after the final newline.
    QCOMPARE(
        lines.mid(4),
        (QStringList{"", "À placer sous [ports] dans param.ini :", "COM1=" + board.line(), ""}));
}

void CliProbeTest::tellsWhatIsNoBoardApart()
{
    // This board sends bytes that form no frame, a case the report must keep apart from silence.
    SimulatedBoard wrongSpeed(m_dir->path(), {"--scene", "wrong-speed", "--rate", "max"});
    QVERIFY(wrongSpeed.waitReady());
    QFile notes(path("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("nbr:1-80;12\r\n") > 0);
    // Opening a FIFO for reading can block until a writer comes, so a probe that opened it without
    // looking at its type first might hang.
    QVERIFY(makeFifo(path("fifo")));

    // /dev/null is a character device, as a serial port is, but no terminal, so the file type
    // alone would not rule it out.
    const CliRun run =
        runCli({"probe", wrongSpeed.line(), path("notes.txt"), path("fifo"), "/dev/null"});

    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.text().split('\n'),
             (QStringList{wrongSpeed.line() +
                              " : des octets arrivent mais aucune trame : vitesse ou port erroné",
                          path("notes.txt") + " : n'est pas un port série",
                          path("fifo") + " : n'est pas un port série",
                          "/dev/null : n'est pas un port série", ""}));
}

void CliProbeTest::refusedDeviceNamesTheDialoutGroup()
{
    if (geteuid() == 0)
        QSKIP("root opens any device; the refusal shows when run unprivileged");
    PtyBoard locked(path("ttyLOCKED"));
    QVERIFY(locked.isValid());
    // The permissions are taken from the device itself, since the link only leads to it.
    QVERIFY(QFile::setPermissions(locked.devicePath(), {}));

    const CliRun run = runCli({"probe", locked.linkPath()});

    // A refusal is a finding about the port: it goes to standard output with status 1, unlike the
    // misuse errors with status 2.
    QCOMPARE(run.status, 1);
    QCOMPARE(run.text(), locked.linkPath() +
                             " : accès refusé : ajoutez votre compte au groupe dialout "
                             "(sudo usermod -aG dialout $USER), puis rouvrez votre "
                             "session\n");
}

void CliProbeTest::writesTheBoardIntoParamIniOnce()
{
    SimulatedBoard board(m_dir->path());
    QVERIFY(board.waitReady());
    PtyBoard silent(path("ttySILENT"));
    const QString ini = path("param.ini");
    {
        // The inner block closes the file, and so flushes it, before the probe reads it.
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[COM]\r\nvaleur=COM1\r\n[ports]\r\nCOM1=/dev/ttyS0\r\n[Base]\r\nvaleur=16\r\n");
    }
    // COM1 belongs to another device, so the board gets COM2 and [COM] selects it, while the
    // valeur under [Base] stays 16.
    const QByteArray expected = "[COM]\r\nvaleur=COM2\r\n[ports]\r\nCOM1=/dev/ttyS0\r\nCOM2=" +
                                QFile::encodeName(board.line()) + "\r\n[Base]\r\nvaleur=16\r\n";

    // The second run finds the board already mapped to COM2, and must neither add a line nor move
    // it to COM3. The silent port gets no number in either run.
    for (int run = 1; run <= 2; ++run) {
        const CliRun probe = runCli({"probe", board.line(), silent.linkPath(), "--apply", ini});
        QCOMPARE(probe.status, 0);
        QVERIFY2(probe.text().endsWith("\nCOM2=" + board.line() + "\n" + ini +
                                       " mis à jour : port COM2 choisi.\n"),
                 qPrintable(probe.text()));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
    }

    // A settings file that cannot be read is never overwritten.
    const CliRun refused = runCli({"probe", board.line(), "--apply", m_dir->path()});
    // A directory given as the settings file makes the reading fail, which ends in status 2
    // although the board itself is there.
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.err, "morvelandike-cli probe : impossible de lire " + m_dir->path() +
                              " (ce n'est pas un fichier ordinaire mais un dossier)\n");
}

void CliProbeTest::applyingGivesTheBoardTheLastFreeNumber()
{
    SimulatedBoard board(m_dir->path());
    QVERIFY(board.waitReady());
    const QString ini = path("param.ini");
    QByteArray mapped = "[COM]\r\nvaleur=COM1\r\n[ports]\r\n";
    // Takes COM1 to COM6, which leaves COM7, the last number that can be assigned.
    for (int n = 1; n <= 6; ++n)
        mapped += "COM" + QByteArray::number(n) + "=/dev/ttyS" + QByteArray::number(n) + "\r\n";
    {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(mapped) == mapped.size());
    }

    const CliRun run = runCli({"probe", board.line(), "--apply", ini});

    QCOMPARE(run.status, 0);
    QVERIFY2(run.text().endsWith("\nCOM7=" + board.line() + "\n" + ini +
                                 " mis à jour : port COM7 choisi.\n"),
             qPrintable(run.text()));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // replace changes mapped in place, where valeur=COM1 occurs once. The new line comes at the
    // very end because [ports] is the last section.
    QCOMPARE(file.readAll(), mapped.replace("valeur=COM1", "valeur=COM7") +
                                 "COM7=" + QFile::encodeName(board.line()) + "\r\n");
}

// A probe that runs to its end without finding a board returns 1 and writes no error. Wrong words
// return 2 with one line that points to the help: that of probe once the command is known, the
// general one otherwise.
void CliProbeTest::exitStatusAndOneLineErrors_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    QTest::newRow("help") << QStringList{"probe", "--help"} << 0 << QString();
    QTest::newRow("silent only") << QStringList{"probe", "SILENT"} << 1 << QString();
    QTest::newRow("unknown option")
        << QStringList{"probe", "--aply", "x"} << 2
        << "morvelandike-cli probe : option inconnue « --aply » (voir morvelandike-cli probe "
           "--help)\n";
    QTest::newRow("apply without its file")
        << QStringList{"probe", "--apply"} << 2
        << "morvelandike-cli probe : l'option --apply attend une valeur (voir morvelandike-cli "
           "probe --help)\n";
    QTest::newRow("no command") << QStringList{} << 2
                                << "morvelandike-cli : commande manquante (voir "
                                   "morvelandike-cli --help)\n";
    QTest::newRow("unknown command")
        << QStringList{"prob"} << 2
        << "morvelandike-cli : commande inconnue « prob » (voir morvelandike-cli --help)\n";
}

void CliProbeTest::exitStatusAndOneLineErrors()
{
    QFETCH(QStringList, words);
    QFETCH(int, status);
    QFETCH(QString, error);
    PtyBoard silent(path("ttySILENT"));
    // The link's path changes with each row's directory, so the table writes SILENT and the real
    // path is put in here.
    words.replaceInStrings(QStringLiteral("SILENT"), silent.linkPath());

    const CliRun run = runCli(words);

    QCOMPARE(run.status, status);
    QCOMPARE(run.err, error);
    // Help is an answer and not an error, so it is looked for on standard output.
    if (words.contains("--help"))
        QVERIFY(run.text().startsWith("Usage : morvelandike-cli probe"));
}

// The tests use no windows, so a QCoreApplication is enough to run them.
QTEST_GUILESS_MAIN(CliProbeTest)
#include "tst_cli_probe.moc"
