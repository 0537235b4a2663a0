/*
 * Checks the mapping from port numbers to names and device paths, the sorting of open errors into
 * kinds, and the French messages built from them. The functions under test are called directly
 * with plain values, so no serial device is needed. The message tests look for telling parts or
 * the opening words rather than the whole text, which leaves the remaining wording free to change.
 */
#include "LinkMessages.h"
#include "PortMapping.h"

#include <QTest>

using link_messages::OpenFailure;
using link_messages::PortFailure;

// Lets Qt Test store the enum in a data column and fetch it back.
Q_DECLARE_METATYPE(OpenFailure)

// Port numbers to devices, and the words the user reads when the link fails.
class LinkMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void devicePath_data();
    void devicePath();
    void portNumbersOutsideTheListAreRefused();
    void classify_data();
    void classify();
    void openFailureMessage_data();
    void openFailureMessage();
    void lostLinkMessageSaysWhetherItResumes();
    void logMessagesNameTheFile();
};

void LinkMessagesTest::devicePath_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("device");

#ifdef Q_OS_WIN
    QTest::newRow("COM1 default") << 1 << "COM1"
                                  << "COM1";
    QTest::newRow("COM7 default") << 7 << "COM7"
                                  << "COM7";
#else
    // Outside Windows the default device number is one less than the port number: COM1 gives
    // ttyUSB0 and COM7 gives ttyUSB6.
    QTest::newRow("COM1 default") << 1 << "COM1"
                                  << "/dev/ttyUSB0";
    QTest::newRow("COM7 default") << 7 << "COM7"
                                  << "/dev/ttyUSB6";
#endif
    // A mapped port takes its device from the map on either platform.
    QTest::newRow("COM3 mapped") << 3 << "COM3"
                                 << "/dev/ttyACM0";
}

void LinkMessagesTest::devicePath()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, device);
    // All rows get this map, so the COM1 and COM7 rows also prove that an entry for port 3 leaves
    // other ports at their defaults.
    const QMap<int, QString> overrides{{3, QStringLiteral("/dev/ttyACM0")}};
    QCOMPARE(ports::portName(number), name);
    QCOMPARE(ports::devicePath(number, overrides), device);
}

// Valid numbers run from 1 to 7; both ends and the numbers just outside them are tried.
void LinkMessagesTest::portNumbersOutsideTheListAreRefused()
{
    QVERIFY(ports::isPortNumber(1));
    QVERIFY(ports::isPortNumber(7));
    QVERIFY(!ports::isPortNumber(0));
    QVERIFY(!ports::isPortNumber(8));
}

void LinkMessagesTest::classify_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<bool>("accessible");
    QTest::addColumn<OpenFailure>("expected");

    QTest::newRow("missing") << QSerialPort::DeviceNotFoundError << false
                             << OpenFailure::NoSuchDevice;
    // The same error stands for two situations, told apart by whether the user may access the
    // device file. Without access it is a matter of rights; with access, another program holds the
    // device.
    QTest::newRow("file refused") << QSerialPort::PermissionError << false
                                  << OpenFailure::PermissionDenied;
    QTest::newRow("file usable, device held")
        << QSerialPort::PermissionError << true << OpenFailure::Busy;
    // Errors with no kind of their own fall under Other, even when the file is accessible.
    QTest::newRow("not a serial device")
        << QSerialPort::UnsupportedOperationError << true << OpenFailure::Other;
}

void LinkMessagesTest::classify()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(bool, accessible);
    QFETCH(OpenFailure, expected);
    QCOMPARE(link_messages::classifyOpenFailure(error, accessible), expected);
}

void LinkMessagesTest::openFailureMessage_data()
{
    QTest::addColumn<OpenFailure>("kind");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("expectedParts");

    // Shared start of the messages for COM2. The kinds differ in what follows the colon.
    const QString cannot = QStringLiteral("Impossible d'ouvrir COM2 (/dev/ttyUSB1) : ");
    // The suggested setting uses the first device present: with ttyS0 and ttyACM0 in the list, the
    // user is shown COM2=/dev/ttyS0.
    QTest::newRow("missing, others present")
        << OpenFailure::NoSuchDevice
        << QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyACM0")}
        << QStringList{cannot + QStringLiteral("ce périphérique n'existe pas."),
                       QStringLiteral("Ports série présents : /dev/ttyS0, /dev/ttyACM0."),
                       QStringLiteral("param.ini"), QStringLiteral("[ports]\nCOM2=/dev/ttyS0")};
    // With no device to suggest, the sample setting stops after "COM2=".
    QTest::newRow("missing, none present")
        << OpenFailure::NoSuchDevice << QStringList()
        << QStringList{QStringLiteral("Aucun port série n'est présent"),
                       QStringLiteral("[ports]\nCOM2=")};
    QTest::newRow("permission") << OpenFailure::PermissionDenied << QStringList()
                                << QStringList{cannot + QStringLiteral("accès refusé."),
                                               QStringLiteral("groupe dialout"),
                                               QStringLiteral("sudo usermod -aG dialout $USER"),
                                               QStringLiteral("reconnectez-vous")};
    QTest::newRow("busy") << OpenFailure::Busy << QStringList()
                          << QStringList{cannot +
                                         QStringLiteral("le périphérique est déjà "
                                                        "utilisé par un autre programme.")};
    // The system's reason is passed on for this kind. It is given below without a full stop, which
    // the message adds.
    QTest::newRow("other") << OpenFailure::Other << QStringList()
                           << QStringList{cannot + QStringLiteral("Inappropriate ioctl.")};
}

void LinkMessagesTest::openFailureMessage()
{
    QFETCH(OpenFailure, kind);
    QFETCH(QStringList, present);
    QFETCH(QStringList, expectedParts);

    // Filled alike for all rows except for the kind and the devices present, so differences in the
    // message come from those two.
    PortFailure failure;
    failure.kind = kind;
    failure.portName = QStringLiteral("COM2");
    failure.devicePath = QStringLiteral("/dev/ttyUSB1");
    failure.systemReason = QStringLiteral("Inappropriate ioctl");
    failure.devicesPresent = present;
    const QString message = link_messages::openFailureMessage(failure);
    // The parts may stand anywhere in the message. On failure, the full text and the part it lacks
    // are printed.
    for (const QString& part : expectedParts)
        QVERIFY2(message.contains(part),
                 qPrintable(message + QStringLiteral("\n--- lacks: ") + part));
}

// Both messages start alike; only the last argument decides the advice. With true, the link is
// said to resume by itself; with false, the user is told to press the button.
void LinkMessagesTest::lostLinkMessageSaysWhetherItResumes()
{
    const QString resumes = link_messages::linkLostMessage("COM1", "/dev/ttyUSB0", true);
    const QString waits = link_messages::linkLostMessage("COM1", "/dev/ttyUSB0", false);
    for (const QString& message : {resumes, waits})
        QVERIFY2(
            message.startsWith(QStringLiteral("La liaison avec COM1 (/dev/ttyUSB0) est coupée")),
            qPrintable(message));
    QVERIFY2(resumes.contains(QStringLiteral("reprendra d'elle-même")), qPrintable(resumes));
    QVERIFY2(waits.contains(QStringLiteral("Appuyez sur « Connexion »")), qPrintable(waits));
}

// Path and system reason must both appear, the reason in brackets. The verb tells a failed opening
// from a failed write.
void LinkMessagesTest::logMessagesNameTheFile()
{
    const QString opening = link_messages::logOpenFailureMessage("/x/log.txt", "Permission denied");
    const QString writing = link_messages::logWriteFailureMessage("/x/log.txt", "No space left");
    QVERIFY2(opening.contains(QStringLiteral("Impossible d'ouvrir le journal de réception "
                                             "/x/log.txt (Permission denied)")),
             qPrintable(opening));
    QVERIFY2(writing.contains(QStringLiteral("Impossible d'écrire dans le journal de réception "
                                             "/x/log.txt (No space left)")),
             qPrintable(writing));
}

QTEST_GUILESS_MAIN(LinkMessagesTest)
#include "tst_link_messages.moc"
