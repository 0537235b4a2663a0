/*
 * Pins down IniDocument, which takes the bytes of a settings file, answers reads by section and
 * key, replaces or adds lines on write and saves its content to a path. The table tests pass bytes
 * to the constructor and then look at read(), at content() alone, or at content() after one
 * write(). Two longer tests make a run of writes on one document. The last four work on real
 * files, each in a temporary folder of its own, through load() and saveAtomically().
 */
#include "FileContent.h"
#include "IniDocument.h"
#include "NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// The settings file rules: what reads give, what writes change, and how the file is saved.
class TestIniDocument : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void untouchedContentIsKeptByteForByte_data();
    void untouchedContentIsKeptByteForByte();
    void writes_data();
    void writes();
    void writesFourteenValuesIntoEmptyDocument();
    void rewritesFileWithOtherSections();
    void loadsOnlyARegularFileOfSaneSize();
    void savesByReplacingOldFile();
    void saveOntoFolderFails();
    void readOnlyFolderStillSavesAWritableFile();

private:
    static void writeFile(const QString& path, const QByteArray& bytes);
};

// Puts the bytes straight on disk, without IniDocument, so that the code under test does not
// prepare its own input. The file closes when the function returns, so the caller can read it at
// once. A failed check marks the test as failed but leaves only this function: the caller runs on.
void TestIniDocument::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Each row is one lookup. The capacity counts one place more than the characters it lets through,
// as a C buffer with its closing NUL does: capacity 5 gives at most 4 characters, so COM12 comes
// back as COM1.
void TestIniDocument::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("expected");

    const QByteArray ports = "[COM]\r\nvaleur=COM12\r\n";
    QTest::newRow("five-character port cut to four") << ports << "COM"
                                                     << "valeur"
                                                     << "" << 5 << "COM1";
    QTest::newRow("letter case of the value kept")
        << QByteArray("[COM]\r\nvaleur=com1\r\n") << "COM"
        << "valeur"
        << "" << 5 << "com1";
    QTest::newRow("five-character parameter cut to four")
        << QByteArray("[PAR3]\r\nvaleur=12345\r\n") << "PAR3"
        << "valeur"
        << "" << 5 << "1234";
    // An empty byte array stands for a missing file, since load() gives an empty document for one.
    QTest::newRow("no file") << QByteArray() << "COM"
                             << "valeur"
                             << "" << 5 << "";
    QTest::newRow("no file gives the default") << QByteArray() << "COM"
                                               << "valeur"
                                               << "COM2" << 5 << "COM2";
    // The cut comes after the choice between value and default, so the caller's own default is
    // shortened too: abcdefg becomes abcd at capacity 5.
    QTest::newRow("default cut like a value") << QByteArray() << "COM"
                                              << "valeur"
                                              << "abcdefg" << 5 << "abcd";
    QTest::newRow("missing section") << QByteArray("[Base]\r\nvaleur=Hexa\r\n") << "COM"
                                     << "valeur"
                                     << "-" << 5 << "-";
    QTest::newRow("missing key") << QByteArray("[COM]\r\nport=COM3\r\n") << "COM"
                                 << "valeur"
                                 << "-" << 5 << "-";
    // The search for a key ends at the next section line. Otherwise COM would answer with Hexa,
    // which belongs to Base.
    QTest::newRow("key of the next section does not count")
        << QByteArray("[COM]\r\nport=COM3\r\n[Base]\r\nvaleur=Hexa\r\n") << "COM"
        << "valeur"
        << "-" << 5 << "-";
    // Lines above the first section line belong to no section, so COM4 is not found even though
    // [COM] follows.
    QTest::newRow("key before any section does not count")
        << QByteArray("valeur=COM4\r\n[COM]\r\n") << "COM"
        << "valeur"
        << "-" << 5 << "-";
    QTest::newRow("section name ignores letter case")
        << QByteArray("[com]\r\nvaleur=COM3\r\n") << "COM"
        << "valeur"
        << "" << 5 << "COM3";
    QTest::newRow("key ignores letter case") << QByteArray("[COM]\r\nVaLeUr=COM3\r\n") << "COM"
                                             << "valeur"
                                             << "" << 5 << "COM3";
    // Both spaces and tabs are removed, at both ends of the key and of the value.
    QTest::newRow("blanks around key and value removed")
        << QByteArray("[COM]\r\n  valeur \t=  COM3 \t\r\n") << "COM"
        << "valeur"
        << "" << 5 << "COM3";
    QTest::newRow("blanks around the section name")
        << QByteArray("  [ echelle ]  \r\nvaleur=120\r\n") << "echelle"
        << "valeur"
        << "" << 5 << "120";
    QTest::newRow("blanks inside the value kept")
        << QByteArray("[about]\r\nsite=a b\r\n") << "about"
        << "site"
        << "" << 100 << "a b";
    // The default stands in for a missing section or key only. A key with nothing after its equals
    // sign has been found, and its value is the empty text.
    QTest::newRow("empty value is not the default") << QByteArray("[Base]\r\nvaleur=\r\n") << "Base"
                                                    << "valeur"
                                                    << "Hexa" << 5 << "";
    QTest::newRow("first matching section wins")
        << QByteArray("[COM]\r\nvaleur=COM2\r\n[COM]\r\nvaleur=COM5\r\n") << "COM"
        << "valeur"
        << "" << 5 << "COM2";
    // The first [COM] line settles which section is searched. It has no keys, so the default comes
    // back and COM5 in the second [COM] is never reached.
    QTest::newRow("first section wins even without the key")
        << QByteArray("[COM]\r\n[COM]\r\nvaleur=COM5\r\n") << "COM"
        << "valeur"
        << "-" << 5 << "-";
    QTest::newRow("first matching key wins")
        << QByteArray("[COM]\r\nvaleur=COM2\r\nVALEUR=COM5\r\n") << "COM"
        << "valeur"
        << "" << 5 << "COM2";
    // Only the first equals sign splits the line; the one in ?q=1 stays part of the value.
    QTest::newRow("value holding an equals sign")
        << QByteArray("[about]\r\nsite=https://a.test/?q=1\r\n") << "about"
        << "site"
        << "" << 100 << "https://a.test/?q=1";
    QTest::newRow("LF line ends") << QByteArray("[COM]\nvaleur=COM6\n") << "COM"
                                  << "valeur"
                                  << "" << 5 << "COM6";
    QTest::newRow("last line without line end") << QByteArray("[COM]\r\nvaleur=COM6") << "COM"
                                                << "valeur"
                                                << "" << 5 << "COM6";
    // Each byte becomes one character: \xe9 is é in Latin-1. The three bytes thus count as three
    // characters and fit capacity 5, whereas the same text in UTF-8 would take five bytes.
    QTest::newRow("8-bit text read as Latin-1")
        << QByteArray("[PAR0]\r\nvaleur=\xe9t\xe9\r\n") << "PAR0"
        << "valeur"
        << "" << 5 << QString::fromUtf8("été");
    // Device paths are far longer than four characters, so such a caller passes a large capacity.
    // The row also finds COM1 when asked for com1, and drops the blanks around its equals sign.
    QTest::newRow("large capacity does not cut")
        << QByteArray("[ports]\r\nCOM1 = /dev/serial/by-id/usb-board\r\n") << "ports"
        << "com1"
        << "" << 4096 << "/dev/serial/by-id/usb-board";
    // The length of 22 takes in the whole literal, including AB and the line end after the NUL.
    // The read must still stop at 12, although four characters would have fitted.
    QTest::newRow("a value ends at its first NUL")
        << QByteArray("[PAR0]\r\nvaleur=12\0AB\r\n", 22) << "PAR0"
        << "valeur"
        << "" << 5 << "12";
    // One place less than the capacity is zero characters, so even a key that is found gives an
    // empty text.
    QTest::newRow("capacity of one leaves room for nothing") << ports << "COM"
                                                             << "valeur"
                                                             << "" << 1 << "";
}

void TestIniDocument::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultText);
    QFETCH(int, capacity);
    // QTEST compares with the "expected" column of the current row, which is why that column is
    // not fetched above.
    QTEST(IniDocument(file).read(section, key, defaultText, capacity), "expected");
}

void TestIniDocument::untouchedContentIsKeptByteForByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("CR LF") << QByteArray("[COM]\r\nvaleur=COM1\r\n");
    QTest::newRow("mixed line ends, no final one")
        << QByteArray("; settings\n[COM]\r\nvaleur=COM1\n\r\n  [Base] \nvaleur=Dec");
    // A length is given because the literal holds a NUL, at which the array would otherwise end.
    QTest::newRow("lone CR and NUL inside a line") << QByteArray("a\rb\r\n[x]\r\nk=\0v\r\n", 17);
    QTest::newRow("blank lines only") << QByteArray("\r\n\n\r\n");
}

// Splitting the bytes into lines and joining them again must lose nothing: not the kind of line
// end, blanks around a section name, blank lines or a missing final line end. A save rewrites the
// whole file, so a loss here would alter lines the user never changed.
void TestIniDocument::untouchedContentIsKeptByteForByte()
{
    QFETCH(QByteArray, file);
    QCOMPARE(IniDocument(file).content(), file);
}

// Each row makes one write and compares the whole document, so a change to a neighbouring line
// fails as well. A replaced line keeps the line end it had, while an added line ends in CR LF
// whatever the rest of the file uses.
void TestIniDocument::writes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("value replaced in place")
        << QByteArray("[COM]\r\nvaleur=COM1\r\n[Base]\r\nvaleur=Hexa\r\n") << "COM"
        << "valeur"
        << "COM3" << QByteArray("[COM]\r\nvaleur=COM3\r\n[Base]\r\nvaleur=Hexa\r\n");
    // The new line is put together from the key as the file spells it, an equals sign and the
    // value. Thus "  VALEUR = COM1  " becomes "VALEUR=COM3", although the caller asked for valeur.
    QTest::newRow("key spelling of the file kept, blanks around it dropped")
        << QByteArray("[com]\r\n  VALEUR = COM1  \r\n") << "COM"
        << "valeur"
        << "COM3" << QByteArray("[com]\r\nVALEUR=COM3\r\n");
    // The replaced line is the last one and has no line end, so none is added. The LF lines before
    // it stay LF.
    QTest::newRow("line end of the replaced line kept")
        << QByteArray("[COM]\nvaleur=COM1\n[Base]\nvaleur=Dec") << "Base"
        << "valeur"
        << "Hexa" << QByteArray("[COM]\nvaleur=COM1\n[Base]\nvaleur=Hexa");
    // The literal is in two pieces because "\04" in one piece would be read as a single octal
    // escape. Its three characters are 4, NUL and 4, and only the first is written.
    QTest::newRow("a value written ends at its first NUL")
        << QByteArray("[PAR0]\r\nvaleur=80\r\n") << "PAR0"
        << "valeur"
        << QString::fromLatin1("4\0"
                               "4",
                               3)
        << QByteArray("[PAR0]\r\nvaleur=4\r\n");
    QTest::newRow("only the first matching key replaced")
        << QByteArray("[COM]\r\nvaleur=COM1\r\nvaleur=COM2\r\n") << "COM"
        << "valeur"
        << "COM7" << QByteArray("[COM]\r\nvaleur=COM7\r\nvaleur=COM2\r\n");
    // The write picks the same section as a read does. Had it replaced COM2 in the second [COM], a
    // later read, which looks only in the first, would not find COM7.
    QTest::newRow("only the first matching section written")
        << QByteArray("[COM]\r\nautre=1\r\n[COM]\r\nvaleur=COM2\r\n") << "COM"
        << "valeur"
        << "COM7" << QByteArray("[COM]\r\nautre=1\r\nvaleur=COM7\r\n[COM]\r\nvaleur=COM2\r\n");
    // The new key goes after autre=1 and not at the very end of the section, which would put it
    // below the comment. The blank line and the comment thus stay next to [echelle], which they
    // introduce.
    QTest::newRow("missing key after the last key line, before blank lines and comments")
        << QByteArray("[COM]\r\nautre=1\r\n\r\n; the scale\r\n[echelle]\r\nvaleur=190\r\n") << "COM"
        << "valeur"
        << "COM2"
        << QByteArray(
               "[COM]\r\nautre=1\r\nvaleur=COM2\r\n\r\n; the scale\r\n[echelle]\r\nvaleur=190\r\n");
    // With no key line to follow, the section line itself is the place to insert after, so the
    // blank line moves down below the new key.
    QTest::newRow("missing key right after a section line without keys")
        << QByteArray("[COM]\r\n\r\n[Base]\r\nvaleur=Dec\r\n") << "COM"
        << "valeur"
        << "COM2" << QByteArray("[COM]\r\nvaleur=COM2\r\n\r\n[Base]\r\nvaleur=Dec\r\n");
    // The unended line autre=1 first gets a line end, or the new key would be glued to it as
    // autre=1valeur=COM2. That line end is CR LF, although the line above ends in LF.
    QTest::newRow("missing key in a last section without final line end")
        << QByteArray("[COM]\nautre=1") << "COM"
        << "valeur"
        << "COM2" << QByteArray("[COM]\nautre=1\r\nvaleur=COM2\r\n");
    // The blank line at the end stays where it is and no further one is added before the new
    // section.
    QTest::newRow("missing section appended at the end")
        << QByteArray("[COM]\r\nvaleur=COM1\r\n\r\n") << "Base"
        << "valeur"
        << "Dec" << QByteArray("[COM]\r\nvaleur=COM1\r\n\r\n[Base]\r\nvaleur=Dec\r\n");
    // The same need for a line end arises with a new section: without it, [Base] would run on from
    // the comment and not be a section line.
    QTest::newRow("missing section after a last line without line end")
        << QByteArray("; only a comment") << "Base"
        << "valeur"
        << "Dec" << QByteArray("; only a comment\r\n[Base]\r\nvaleur=Dec\r\n");
    QTest::newRow("new lines end in CR LF in an LF file")
        << QByteArray("[COM]\nvaleur=COM1\n") << "Base"
        << "valeur"
        << "Dec" << QByteArray("[COM]\nvaleur=COM1\n[Base]\r\nvaleur=Dec\r\n");
    QTest::newRow("empty value written") << QByteArray("[Base]\r\nvaleur=Dec\r\n") << "Base"
                                         << "valeur"
                                         << "" << QByteArray("[Base]\r\nvaleur=\r\n");
    // Each CR and each LF turns into one space, so CR LF gives two and the final LF gives one.
    // Left as they were, they would put [M] on a line of its own, where it would start a new
    // section.
    QTest::newRow("line breaks in a value cannot split the line")
        << QByteArray() << "COM"
        << "valeur"
        << "CO\r\n[M]\n"
        << QByteArray("[COM]\r\nvaleur=CO  [M] \r\n");
    // The counterpart of the Latin-1 read: é goes out as the single byte \xe9, so a value written
    // can be read back unchanged.
    QTest::newRow("8-bit text written as Latin-1")
        << QByteArray() << "PAR0"
        << "valeur" << QString::fromUtf8("été") << QByteArray("[PAR0]\r\nvaleur=\xe9t\xe9\r\n");
}

void TestIniDocument::writes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    IniDocument ini(file);
    ini.write(section, key, value);
    QTEST(ini.content(), "expected");
}

// Builds a complete settings file from nothing: three named values and eleven parameters, PAR0 to
// PAR10. Each write finds its section missing and appends it, so the order of the calls becomes
// the order in the file.
void TestIniDocument::writesFourteenValuesIntoEmptyDocument()
{
    IniDocument ini;
    ini.write("COM", "valeur", "COM1");
    ini.write("echelle", "valeur", "190");
    ini.write("Base", "valeur", "Hexa");
    const QStringList parameters = {"80", "44", "40", "C0", "FF", "07",
                                    "07", "01", "01", "50", "01"};
    // PAR1 is written before PAR10, and the two must stay apart: section names are compared whole,
    // not by their first characters.
    for (int i = 0; i < parameters.size(); ++i)
        ini.write(QStringLiteral("PAR%1").arg(i), "valeur", parameters[i]);

    QCOMPARE(ini.content(), QByteArray("[COM]\r\nvaleur=COM1\r\n"
                                       "[echelle]\r\nvaleur=190\r\n"
                                       "[Base]\r\nvaleur=Hexa\r\n"
                                       "[PAR0]\r\nvaleur=80\r\n"
                                       "[PAR1]\r\nvaleur=44\r\n"
                                       "[PAR2]\r\nvaleur=40\r\n"
                                       "[PAR3]\r\nvaleur=C0\r\n"
                                       "[PAR4]\r\nvaleur=FF\r\n"
                                       "[PAR5]\r\nvaleur=07\r\n"
                                       "[PAR6]\r\nvaleur=07\r\n"
                                       "[PAR7]\r\nvaleur=01\r\n"
                                       "[PAR8]\r\nvaleur=01\r\n"
                                       "[PAR9]\r\nvaleur=50\r\n"
                                       "[PAR10]\r\nvaleur=01\r\n"));
}

void TestIniDocument::rewritesFileWithOtherSections()
{
    // A user's file: comments, sections the program does not know, its own sections in
    // another order, one of them holding a second key, and PAR sections missing.
    IniDocument ini("; Morvelandike settings\r\n"
                    "[ports]\r\n"
                    "COM1=/dev/ttyUSB0\r\n"
                    "\r\n"
                    "[Base]\r\n"
                    "valeur=Dec\r\n"
                    "[about]\r\n"
                    "site=https://example.org/board\r\n"
                    "[com]\r\n"
                    "note=bench board\r\n"
                    "Valeur=COM2\r\n"
                    "\r\n"
                    "; scale last\r\n"
                    "[echelle]\r\n"
                    "valeur = 120\r\n"
                    "[PAR1]\r\n"
                    "valeur=44\r\n");
    // COM finds [com], passes over its note line and changes Valeur where it stands, with the
    // file's spelling of both names kept.
    ini.write("COM", "valeur", "COM4");
    ini.write("echelle", "valeur", "150");
    ini.write("Base", "valeur", "Hexa");
    // The second value is 45 where the file holds 44, so the expected text shows that PAR1 was
    // really rewritten.
    const QStringList parameters = {"80", "45", "40", "C0", "FF", "07",
                                    "07", "01", "01", "50", "01"};
    // PAR1 exists and is changed in place; the other ten are appended in call order. That is why
    // PAR0 comes after PAR1 in the expected text.
    for (int i = 0; i < parameters.size(); ++i)
        ini.write(QStringLiteral("PAR%1").arg(i), "valeur", parameters[i]);

    QCOMPARE(ini.content(), QByteArray("; Morvelandike settings\r\n"
                                       "[ports]\r\n"
                                       "COM1=/dev/ttyUSB0\r\n"
                                       "\r\n"
                                       "[Base]\r\n"
                                       "valeur=Hexa\r\n"
                                       "[about]\r\n"
                                       "site=https://example.org/board\r\n"
                                       "[com]\r\n"
                                       "note=bench board\r\n"
                                       "Valeur=COM4\r\n"
                                       "\r\n"
                                       "; scale last\r\n"
                                       "[echelle]\r\n"
                                       "valeur=150\r\n"
                                       "[PAR1]\r\n"
                                       "valeur=45\r\n"
                                       "[PAR0]\r\nvaleur=80\r\n"
                                       "[PAR2]\r\nvaleur=40\r\n"
                                       "[PAR3]\r\nvaleur=C0\r\n"
                                       "[PAR4]\r\nvaleur=FF\r\n"
                                       "[PAR5]\r\nvaleur=07\r\n"
                                       "[PAR6]\r\nvaleur=07\r\n"
                                       "[PAR7]\r\nvaleur=01\r\n"
                                       "[PAR8]\r\nvaleur=01\r\n"
                                       "[PAR9]\r\nvaleur=50\r\n"
                                       "[PAR10]\r\nvaleur=01\r\n"));
}

// load() gives back a document and a refusal text. An empty refusal means the document can be
// used, and that includes a missing file. A refused path gives a text and an empty document, so
// callers must look at the refusal to tell the two empty documents apart.
void TestIniDocument::loadsOnlyARegularFileOfSaneSize()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A missing file is the normal case of a first start, so it must not count as a refusal.
    const auto missing = IniDocument::load(folder.filePath("missing.ini"));
    QCOMPARE(missing.document.content(), QByteArray());
    QVERIFY(missing.refusal.isEmpty());

    const QByteArray bytes("[COM]\r\nvaleur=COM3\r\n");
    writeFile(folder.filePath("param.ini"), bytes);
    const auto regular = IniDocument::load(folder.filePath("param.ini"));
    QCOMPARE(regular.document.content(), bytes);
    QVERIFY(regular.refusal.isEmpty());

    // A named pipe with no writer would hold start-up for good; a device reads forever.
    QVERIFY(makeFifo(folder.filePath("fifo.ini")));
    // One byte over the limit, in an ordinary file that can be read, so its size is the only
    // ground for refusing it.
    writeFile(folder.filePath("huge.ini"), QByteArray(IniDocument::kLargestFile + 1, ';'));
    // The name "." leads to the temporary folder itself, which covers the case of a folder in
    // place of a file.
    for (const QString& name : {QString("fifo.ini"), QString("huge.ini"), QString(".")}) {
        const auto refused = IniDocument::load(folder.filePath(name));
        QCOMPARE(refused.document.content(), QByteArray());
        QVERIFY2(!refused.refusal.isEmpty(), qPrintable(name));
    }
    QVERIFY(!IniDocument::load("/dev/zero").refusal.isEmpty());
}

// Covers both cases of a save: no file at the path yet, and an old file that is longer than the
// new content.
void TestIniDocument::savesByReplacingOldFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("param.ini");

    IniDocument created;
    created.write("COM", "valeur", "COM1");
    QVERIFY(created.saveAtomically(path)); // creates the file when missing
    QCOMPARE(fileContent(path), created.content());

    writeFile(path, QByteArray(4096, 'x')); // a longer old file: nothing of it may remain
    // The new content is far shorter than the 4096 bytes on disk. Writing over the start of the
    // old file without cutting it would leave a tail of x, and the comparison below would fail.
    IniDocument replacing("[COM]\r\nvaleur=COM2\r\n");
    QVERIFY(replacing.saveAtomically(path));
    QCOMPARE(fileContent(path), replacing.content());
    // Hidden entries are listed too, so a temporary file left behind by either save would show up,
    // even under a name that starts with a dot.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"param.ini"});
}

// A folder stands where the file should go. The save must report failure through its return value
// and leave the folder in place.
void TestIniDocument::saveOntoFolderFails()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("param.ini");
    QVERIFY(QDir(folder.path()).mkdir("param.ini"));
    QVERIFY(!IniDocument("[COM]\r\nvaleur=COM6\r\n").saveAtomically(path));
    QVERIFY(QFileInfo(path).isDir());
}

// Two saves in a folder that takes no new files: the first may still write the existing file, the
// second may not, as the file is read-only by then. The first must succeed and the second must
// fail without harming what the first one wrote.
void TestIniDocument::readOnlyFolderStillSavesAWritableFile()
{
    // Permission bits do not hold root back, so under root the second save could succeed and the
    // test would prove nothing.
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders; the suite runs this as an unprivileged user");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("param.ini");
    writeFile(path, "[COM]\r\nvaleur=COM5\r\n");

    // No temporary file can be made beside it: the file itself is written in place.
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool saved = IniDocument("[COM]\r\nvaleur=COM6\r\n").saveAtomically(path);
    // With the file read-only as well, both ways of saving are closed.
    QFile::setPermissions(path, QFile::ReadOwner);
    const bool savedReadOnly = IniDocument("[COM]\r\nvaleur=COM7\r\n").saveAtomically(path);
    // The permissions come back before any check, because a failed QVERIFY returns at once and
    // QTemporaryDir could then not delete the file in its folder. The two results are kept in
    // variables for this reason.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(saved);
    QVERIFY(!savedReadOnly);
    // COM6 proves both halves: the first save reached the file, and the failed one neither emptied
    // it nor changed it to COM7.
    QCOMPARE(fileContent(path), QByteArray("[COM]\r\nvaleur=COM6\r\n"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"param.ini"});
}

// These tests need no event loop, so this main creates no application object. The .moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestIniDocument)
#include "tst_ini_document.moc"
