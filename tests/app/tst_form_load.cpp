/*
 * Runs the main window against a settings file in a temporary folder and checks both directions:
 * what start-up puts in the controls from param.ini, and which bytes quitting leaves there. Most
 * tests go through start(), which writes the file, builds the window on that folder, installs the
 * end-of-program callback and only then calls Form_Load. The settings path has to be prepared
 * before the window is built, so the test for unusable files repeats those steps by hand around a
 * pipe, link, folder or oversized file.
 */
#include "BarDisplay.h"
#include "Caption.h"
#include "Colours.h"
#include "CommandBar.h"
#include "ConfigPanel.h"
#include "DiagramPanel.h"
#include "FileContent.h"
#include "GraphicButton.h"
#include "LineControl.h"
#include "MainWindow.h"
#include "NonRegularFiles.h"
#include "WindowControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Start-up from param.ini and what "Quitter" and the close box leave on disk.
class TestFormLoad : public QObject {
    Q_OBJECT
private slots:
    void startsFromFile_data();
    void startsFromFile();
    void thresholdLinesAlwaysStartAtDesignPlaces();
    void panelsAreWidened();
    void quitWritesEverySettingInOrder();
    void quitKeepsOtherSectionsAndLines();
    void closeBoxWritesNothing();
    void unusableSettingsFileIsLeftAloneAndToldOnce_data();
    void unusableSettingsFileIsLeftAloneAndToldOnce();

private:
    // Member order matters: members are destroyed in reverse, so the window goes before the
    // temporary folder it was given is removed.
    struct Session {
        QTemporaryDir folder;
        std::unique_ptr<MainWindow> window;
        // Set by the end-of-program callback, so a test can see that the program asked to end
        // while the test itself goes on.
        bool ended = false;
    };
    // An empty ini with writeIni true still creates an empty file; only writeIni false starts with
    // no param.ini at all.
    static std::unique_ptr<Session> start(const QByteArray& ini, bool writeIni = true);
    static QByteArray readSettings(const Session& session);
    // Gives each port its own device name, so a message naming the device also tells which port
    // was tried: 3 gives "no-such-device-3".
    static QString missingDevice(int port);
    static void writeBytes(const QString& path, const QByteArray& bytes);
};

QString TestFormLoad::missingDevice(int port)
{
    return QStringLiteral("no-such-device-%1").arg(port);
}

std::unique_ptr<TestFormLoad::Session> TestFormLoad::start(const QByteArray& ini, bool writeIni)
{
    auto session = std::make_unique<Session>();
    // The QFile lives only in this block, so its destructor has flushed and closed the file before
    // the window is built.
    if (writeIni) {
        QFile file(session->folder.filePath("param.ini"));
        file.open(QIODevice::WriteOnly);
        file.write(ini);
    }
    session->window = std::make_unique<MainWindow>(session->folder.path());
    // The callback outlives this function, so it keeps the address of the heap object, which stays
    // the same when the unique_ptr is returned. Capturing the local pointer variable by reference
    // would leave it dangling.
    Session* raw = session.get();
    session->window->setEndProgram([raw] { raw->ended = true; });
    session->window->Form_Load();
    return session;
}

void TestFormLoad::writeBytes(const QString& path, const QByteArray& bytes)
{
    // A failed check here leaves only this helper: the failure is recorded, but the calling test
    // carries on with its next line.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestFormLoad::readSettings(const Session& session)
{
    return fileContent(session.folder.filePath("param.ini"));
}

void TestFormLoad::startsFromFile_data()
{
    // The ini column holds only the lines under test; startsFromFile() adds the port mappings. The
    // other columns are the expected results, and base is the text expected on Command1.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("selectedPort");
    QTest::addColumn<int>("portNumber");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("par9");
    QTest::addColumn<QString>("base");

    QTest::newRow("nothing stored: COM7, design scale, empty boxes and base")
        << QByteArray() << "COM7" << 7 << 190 << ""
        << "";
    QTest::newRow("COM3") << QByteArray("[COM]\r\nvaleur=COM3\r\n") << "COM3" << 3 << 190 << ""
                          << "";
    // This row and the next two pin how a stored port is matched: COM12 selects COM1, whose name
    // it begins with, while com1 differs in case and COM9 is not listed, so both fall back to
    // COM7.
    QTest::newRow("COM12 is read as COM1")
        << QByteArray("[COM]\r\nvaleur=COM12\r\n") << "COM1" << 1 << 190 << ""
        << "";
    QTest::newRow("com1 matches nothing")
        << QByteArray("[COM]\r\nvaleur=com1\r\n") << "COM7" << 7 << 190 << ""
        << "";
    QTest::newRow("typed port not in the list")
        << QByteArray("[COM]\r\nvaleur=COM9\r\n") << "COM7" << 7 << 190 << ""
        << "";
    QTest::newRow("values as stored")
        << QByteArray("[echelle]\r\nvaleur=25\r\n[Base]\r\nvaleur=Dec\r\n[PAR9]\r\nvaleur=80\r\n")
        << "COM7" << 7 << 25 << "80"
        << "Dec";
    // A scale of 999 is expected to give the default 190, not the nearest value allowed, while a
    // text that is too long is kept in part: ABCDE becomes ABCD.
    QTest::newRow("five characters cut to four, bad scale")
        << QByteArray("[echelle]\r\nvaleur=999\r\n[PAR9]\r\nvaleur=ABCDE\r\n") << "COM7" << 7 << 190
        << "ABCD"
        << "";
}

void TestFormLoad::startsFromFile()
{
    QFETCH(QByteArray, ini);
    // Every port mapped to a device that is not there, so that the port tried can be read.
    QByteArray ports = "[ports]\r\n";
    // Yields lines such as COM3=no-such-device-3. Each ini row is empty or ends with a line break,
    // so the [ports] header starts on a line of its own.
    for (int n = 1; n <= 7; ++n)
        ports += "COM" + QByteArray::number(n) + '=' + missingDevice(n).toLatin1() + "\r\n";
    const auto session = start(ini + ports);
    MainWindow& w = *session->window;

    QCOMPARE(control<QComboBox>(w, "Combo1")->count(), 7);
    QTEST(control<QComboBox>(w, "Combo1")->currentText(), "selectedPort");
    QTEST(control<QScrollBar>(w, "HScroll1")->value(), "scale");
    QFETCH(int, scale);
    QCOMPARE(control<Caption>(w, "Eche")->text(), QString("echelle %1").arg(scale));
    QTEST(element<QLineEdit>(w, "PAR", 9)->text(), "par9");
    QTEST(control<QPushButton>(w, "Command1")->text(), "base");
    // Both sides are cast to qint16 because QCOMPARE wants operands of one type.
    QCOMPARE(qint16(w.spectrum().mode_affichage), qint16(0));
    QCOMPARE(control<GraphicButton>(w, "Command7")->backColor(), button_state::kIdle);
    QVERIFY(!boardLink(w).isOpen());

    // The port left selected is the one "Connexion" tries (no such device here).
    QFETCH(int, portNumber);
    // The spy has to be connected before the button is pressed: the count is read straight after
    // the call, without running the event loop.
    QSignalSpy problems(&boardLink(w), &BoardLink::problem);
    boardLink(w).Command10_MouseDown(1);
    QCOMPARE(problems.count(), 1);
    const QString tried = problems.at(0).at(0).toString();
    // For the COM3 row the message must contain "COM3 (no-such-device-3)", which proves both the
    // selected port and its lookup in [ports].
    QVERIFY2(
        tried.contains(QStringLiteral("COM%1 (%2)").arg(portNumber).arg(missingDevice(portNumber))),
        qPrintable(tried));
}

void TestFormLoad::thresholdLinesAlwaysStartAtDesignPlaces()
{
    // The file stores a scale but no line positions. Start-up is expected to put curseur at 5000
    // and bruit at 7000, which the captions show as 17 and 7 at this scale.
    const auto session = start("[echelle]\r\nvaleur=190\r\n");
    const MainWindow& w = *session->window;
    QCOMPARE(control<LineControl>(w, "curseur")->y1(), 5000.0f);
    QCOMPARE(control<LineControl>(w, "curseur")->y2(), 5000.0f);
    QCOMPARE(control<LineControl>(w, "bruit")->y1(), 7000.0f);
    QCOMPARE(control<Caption>(w, "curseur_max")->text(), QString("17"));
    QCOMPARE(control<Caption>(w, "curseur_min")->text(), QString("7"));

    // The captions use the scale read before the lines were placed.
    const auto scaled = start("[echelle]\r\nvaleur=100\r\n");
    // The lines stand at the same places, yet the smaller scale gives larger captions: 34 and 14
    // at 100, against 17 and 7 at 190. Captions computed before the scale was read would not
    // change this way.
    QCOMPARE(control<Caption>(*scaled->window, "curseur_max")->text(), QString("34"));
    QCOMPARE(control<Caption>(*scaled->window, "curseur_min")->text(), QString("14"));
}

void TestFormLoad::panelsAreWidened()
{
    const auto session = start(QByteArray(), false);
    // At 15 twips to the pixel, 12795 / 15 = 853. The design widths are 8235 twips for Frame1 and
    // 1455 for Frame2, so this passes only once start-up has resized them.
    QCOMPARE(control<DiagramPanel>(*session->window, "Frame1")->width(), 853); // 12795 twips
    QCOMPARE(control<ConfigPanel>(*session->window, "Frame2")->width(), 853);
    // Widening must not reveal the panels: both are still hidden after Form_Load.
    QVERIFY(control<DiagramPanel>(*session->window, "Frame1")->isHidden());
    QVERIFY(control<ConfigPanel>(*session->window, "Frame2")->isHidden());
}

void TestFormLoad::quitWritesEverySettingInOrder()
{
    // Without a file to begin with, each byte compared at the end was written by the quit button.
    const auto session = start(QByteArray(), false);
    MainWindow& w = *session->window;
    control<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    control<QScrollBar>(w, "HScroll1")->setValue(190);
    control<QPushButton>(w, "Command1")->setText("Hexa");
    // Start-up leaves these boxes empty when nothing is stored, so the test fills in values it can
    // recognise, one for each of PAR 0 to 10.
    const QStringList design = {"80", "44", "40", "C0", "FF", "07", "07", "01", "01", "50", "01"};
    for (int i = 0; i < 11; ++i)
        element<QLineEdit>(w, "PAR", i)->setText(design[i]);

    // The callback only sets a flag, so control returns here and the file can be read afterwards.
    w.Command6_Click();
    QVERIFY(session->ended);

    // The comparison is byte for byte, so it fixes the section order (COM, echelle, Base, then
    // PAR0 to PAR10), the CRLF line ends and the absence of anything else.
    QByteArray expected =
        "[COM]\r\nvaleur=COM1\r\n[echelle]\r\nvaleur=190\r\n[Base]\r\nvaleur=Hexa\r\n";
    for (int i = 0; i < 11; ++i)
        expected += "[PAR" + QByteArray::number(i) + "]\r\nvaleur=" + design[i].toLatin1() + "\r\n";
    QCOMPARE(readSettings(*session), expected);
}

void TestFormLoad::quitKeepsOtherSectionsAndLines()
{
    // The known sections stand in another order than the one used for a new file, mixed with a
    // comment and sections the window does not write. Any rewrite from scratch would show.
    const QByteArray before =
        "; my board\r\n[ports]\r\nCOM2=/dev/ttyMORV0\r\n[Base]\r\nvaleur=Dec\r\n"
        "[about]\r\nsite=https://example.org/\r\n[COM]\r\nvaleur=COM2\r\n";
    const auto session = start(before);
    MainWindow& w = *session->window;
    QCOMPARE(control<QComboBox>(w, "Combo1")->currentText(), QString("COM2"));
    QSignalSpy problems(&boardLink(w), &BoardLink::problem);
    boardLink(w).Command10_MouseDown(1);
    // COM2 is mapped under [ports], so the message must name the mapped path beside the port.
    QVERIFY(problems.at(0).at(0).toString().contains(QStringLiteral("COM2 (/dev/ttyMORV0)")));
    control<QComboBox>(w, "Combo1")->setEditText("COM9"); // a typed port is saved as typed

    w.Command6_Click();

    const QByteArray after = readSettings(*session);
    // Stored values change in place, as COM2 becomes COM9 while [COM] stays after [about].
    // Sections the file lacked are added behind, beginning with echelle. The empty PAR boxes are
    // saved too, as "valeur=" with nothing after it.
    QVERIFY2(
        after.startsWith("; my board\r\n[ports]\r\nCOM2=/dev/ttyMORV0\r\n[Base]\r\nvaleur=Dec\r\n"
                         "[about]\r\nsite=https://example.org/\r\n[COM]\r\nvaleur=COM9\r\n"
                         "[echelle]\r\nvaleur=190\r\n[PAR0]\r\nvaleur=\r\n"),
        after.constData());
    // PAR10 is the last section added, and nothing may follow it.
    QVERIFY(after.endsWith("[PAR10]\r\nvaleur=\r\n"));
}

void TestFormLoad::closeBoxWritesNothing()
{
    // No file is written first, so a param.ini found at the end could only come from the window.
    const auto session = start(QByteArray(), false);
    session->window->show();
    QVERIFY(session->window->close());
    // Closing the window also reaches the end-of-program callback; it differs from Command6_Click
    // in saving nothing.
    QVERIFY(session->ended);
    QVERIFY(!QFile::exists(session->folder.filePath("param.ini")));
}

void TestFormLoad::unusableSettingsFileIsLeftAloneAndToldOnce_data()
{
    // "what" picks the obstacle to build, and "cause" is a piece of the French message expected
    // for it.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("cause");
    QTest::newRow("named pipe") << "fifo"
                                << "FIFO"; // start-up used to wait for a writer
    QTest::newRow("endless device") << "device"
                                    << "périphérique";
    QTest::newRow("folder") << "folder"
                            << "dossier";
    QTest::newRow("far too large") << "huge"
                                   << "dépasse";
}

void TestFormLoad::unusableSettingsFileIsLeftAloneAndToldOnce()
{
    QFETCH(QString, what);
    QFETCH(QString, cause);
    Session session;
    const QString path = session.folder.filePath("param.ini");
    // The file opens with a valid COM2 setting, followed by 2 MiB of semicolons. Finding COM7
    // selected later therefore shows that not even the readable beginning was used.
    const QByteArray huge = "[COM]\r\nvaleur=COM2\r\n" + QByteArray(2 * 1024 * 1024, ';');
    if (what == "fifo")
        QVERIFY(makeFifo(path));
    else if (what == "device")
        QVERIFY(QFile::link("/dev/zero", path));
    else if (what == "folder")
        QVERIFY(QDir(session.folder.path()).mkdir("param.ini"));
    else
        writeBytes(path, huge);

    session.window = std::make_unique<MainWindow>(session.folder.path());
    // Capturing by reference works here because the session is a local of this test and owns the
    // window that holds the callback.
    session.window->setEndProgram([&session] { session.ended = true; });
    session.window->Form_Load();
    MainWindow& w = *session.window;
    w.show();

    // The defaults, as with no file at all.
    QCOMPARE(control<QComboBox>(w, "Combo1")->currentText(), QString("COM7"));
    QCOMPARE(control<QScrollBar>(w, "HScroll1")->value(), 190);
    // Retries while running the event loop, since the message box may appear only after Form_Load
    // has returned. On failure the macro leaves the test, so first() below never meets an empty
    // list.
    QTRY_COMPARE(w.findChildren<QMessageBox*>().size(), 1);
    const QString message = w.findChildren<QMessageBox*>().first()->text();
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)) && message.contains(cause),
             qPrintable(message));

    // Quitting normally saves the settings. Here it must still end the program, but neither
    // replace nor alter what stands at the path.
    w.Command6_Click();
    QVERIFY(session.ended);
    // Each kind is checked by its own nature: a save that replaced the pipe, link or folder with a
    // regular file would fail here, and the oversized file must keep the same bytes.
    if (what == "fifo")
        QVERIFY(isFifo(path));
    else if (what == "device")
        QCOMPARE(QFileInfo(path).symLinkTarget(), QString("/dev/zero"));
    else if (what == "folder")
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(readSettings(session), huge);
}

// The tests create widgets, so they need the application object that this macro sets up before
// running them.
QTEST_MAIN(TestFormLoad)
#include "tst_form_load.moc"
