/*
 * Checks the step between an IniDocument and the values the program works with.
 * readStoredSettings() collects port, scale, base and parameters as text, and
 * writeStoredSettings() puts them back into a document. startScale() turns the stored scale text
 * into a usable number, and portOverrides() reads the [ports] section into a map from port number
 * to device path. Everything runs in memory, with no file touched.
 */
#include "IniDocument.h"
#include "StoredSettings.h"

#include <QtTest>

// What a param.ini gives at start-up, and what Quitter writes back.
class TestStoredSettings : public QObject {
    Q_OBJECT
private slots:
    void readsValues_data();
    void readsValues();
    void startScale_data();
    void startScale();
    void writesInOrderIntoEmptyFile();
    void portOverridesAreNotCut();
};

// A value that is not in the file comes back as an empty text, not as a default; choosing a
// fallback is left to later steps such as startScale().
void TestStoredSettings::readsValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("par0");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("scale");

    QTest::newRow("no file") << QByteArray() << ""
                             << ""
                             << ""
                             << "";
    QTest::newRow("port of five characters is cut to four")
        << QByteArray("[COM]\r\nvaleur=COM12\r\n") << "COM1"
        << ""
        << ""
        << "";
    QTest::newRow("port case kept") << QByteArray("[com]\r\nVALEUR=com1\r\n") << "com1"
                                    << ""
                                    << ""
                                    << "";
    QTest::newRow("parameter of five characters") << QByteArray("[PAR0]\r\nvaleur=12345\r\n") << ""
                                                  << "1234"
                                                  << ""
                                                  << "";
    QTest::newRow("full file")
        << QByteArray("[COM]\r\nvaleur=COM3\r\n[echelle]\r\nvaleur=120\r\n[Base]\r\nvaleur=Dec\r\n"
                      "[PAR0]\r\nvaleur=128\r\n")
        << "COM3"
        << "128"
        << "Dec"
        << "120";
    // The section is there but holds another key, which must not be taken for valeur.
    QTest::newRow("missing key in present section") << QByteArray("[Base]\r\nautre=Hexa\r\n") << ""
                                                    << ""
                                                    << ""
                                                    << "";
}

void TestStoredSettings::readsValues()
{
    QFETCH(QByteArray, file);
    const StoredSettings stored = readStoredSettings(IniDocument(file));
    QTEST(stored.port, "port");
    QTEST(stored.parameters[0], "par0");
    QTEST(stored.base, "base");
    QTEST(stored.scale, "scale");
}

// Whole numbers from 1 to 200 are accepted, both ends included. Anything else gives 190: 200 stays
// 200, while 201 falls back and is not cut down to 200.
void TestStoredSettings::startScale_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("scale");
    QTest::newRow("design value") << "190" << 190;
    QTest::newRow("lowest") << "1" << 1;
    QTest::newRow("highest") << "200" << 200;
    QTest::newRow("missing") << "" << 190;
    QTest::newRow("zero") << "0" << 190;
    QTest::newRow("above range") << "201" << 190;
    QTest::newRow("negative") << "-5" << 190;
    QTest::newRow("not a number") << "abc" << 190;
    // The text must be a whole number in full: 12.5 is not shortened to 12.
    QTest::newRow("fraction") << "12.5" << 190;
}

void TestStoredSettings::startScale()
{
    QFETCH(QString, stored);
    // The leading :: reaches the free function; inside this class the plain name means the test
    // slot, which takes no argument.
    QTEST(::startScale(stored), "scale");
}

void TestStoredSettings::writesInOrderIntoEmptyFile()
{
    StoredSettings settings;
    settings.port = "COM1";
    settings.scale = "190";
    settings.base = "Hexa";
    settings.parameters = {"80", "44", "40", "C0", "FF", "07", "07", "01", "01", "50", "01"};
    IniDocument ini;
    writeStoredSettings(ini, settings);

    QByteArray expected =
        "[COM]\r\nvaleur=COM1\r\n[echelle]\r\nvaleur=190\r\n[Base]\r\nvaleur=Hexa\r\n";
    // Adds the eleven sections PAR0 to PAR10, in number order, after the three named ones.
    for (int i = 0; i < 11; ++i)
        expected += "[PAR" + QByteArray::number(i) +
                    "]\r\nvaleur=" + settings.parameters[i].toLatin1() + "\r\n";
    QCOMPARE(ini.content(), expected);
}

// The four-character limit on the port value does not apply to these device paths. The number in
// the key becomes the map key, in either letter case: COM1 gives 1 and com7 gives 7.
void TestStoredSettings::portOverridesAreNotCut()
{
    const IniDocument ini(
        "[ports]\r\nCOM1 = /dev/serial/by-id/usb-board-port0\r\ncom7=/dev/ttyS0\r\n");
    const QMap<int, QString> devices = portOverrides(ini);
    QCOMPARE(devices.size(), 2);
    QCOMPARE(devices.value(1), QString("/dev/serial/by-id/usb-board-port0"));
    QCOMPARE(devices.value(7), QString("/dev/ttyS0"));
}

QTEST_APPLESS_MAIN(TestStoredSettings)
#include "tst_stored_settings.moc"
