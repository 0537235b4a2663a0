/*
 * Checks that errorCause, given an error number, and errorCauseOf, given an error's text, both
 * arrive at the same French cause. The data functions pair a system language with a number or with
 * a function that provokes a real failure. The test functions create a SystemLanguage first and
 * cause the error after it, since the text is worded at the moment of the failure. The last two
 * tests cover sentences that Qt words itself and an error that keeps the system's own words.
 */
#include "../e2e/WriteProtection.h"
#include "ErrorCause.h"
#include "SystemLanguage.h"

#include <QLibraryInfo>
#include <QSaveFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cerrno>
#include <cstring>

using Language = SystemLanguage::Language;
Q_DECLARE_METATYPE(Language)

namespace {

const QString kNoSpace = QStringLiteral("Aucun espace disponible sur le disque");
const QString kDenied = QStringLiteral("Accès refusé");
const QString kIsAFolder = QStringLiteral("C'est un dossier");

// What a failed operation left in its device's errorString().
using Failure = std::function<QString(const QString& folder)>;

// Returns the word "opened" when the open succeeds, so that an operation that should have failed
// shows up as a readable mismatch in the comparison.
QString openingFails(const QString& path, QIODevice::OpenMode mode)
{
    QFile file(path);
    return file.open(mode) ? QStringLiteral("opened") : file.errorString();
}

QString replacingFails(const QString& path)
{
    QSaveFile file(path);
    // Lets QSaveFile open the target itself when it cannot create its temporary file beside it, as
    // happens in a protected folder.
    file.setDirectWriteFallback(true);
    return file.open(QIODevice::WriteOnly) ? QStringLiteral("opened") : file.errorString();
}

// Adds the same failure twice with one expected cause, as "full disk, C" and "full disk, French":
// the answer must not depend on the system's language.
void addInBothLanguages(const char* name, const Failure& failure, const QString& cause)
{
    QTest::addRow("%s, C", name) << Language::C << failure << cause;
    QTest::addRow("%s, French", name) << Language::French << failure << cause;
}

// Leaves an empty file behind, closed when the local QFile goes away; a file already there is
// truncated.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

// The system's errors as users read them: in French inside French sentences, whatever the
// language the system words them in, and whether the system or Qt wrote the words.
class ErrorCauseTest : public QObject {
    Q_OBJECT

private slots:
    void errorNumbersUsersMeet_data();
    void errorNumbersUsersMeet();
    void failuresOfRealFilesAndPorts_data();
    void failuresOfRealFilesAndPorts();
    void qtsOwnSentencesTranslatedOrNot_data();
    void qtsOwnSentencesTranslatedOrNot();
    void rareErrorsKeepTheSystemsWords();
};

void ErrorCauseTest::errorNumbersUsersMeet_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("cause");

    struct Named {
        const char* name;
        int number;
        QString cause;
    };
    // The numbers come from the errno constants because their values differ between systems.
    const QList<Named> causes{
        {"EACCES", EACCES, kDenied},
        {"ENOENT", ENOENT, "Fichier ou dossier introuvable"},
        {"ENOTDIR", ENOTDIR, "Un élément du chemin n'est pas un dossier"},
        {"EISDIR", EISDIR, kIsAFolder},
        {"EROFS", EROFS, "Système de fichiers en lecture seule"},
        {"ELOOP", ELOOP, "Trop de niveaux de liens symboliques"},
        {"ENAMETOOLONG", ENAMETOOLONG, "Nom de fichier trop long"},
        {"ENOSPC", ENOSPC, kNoSpace},
        {"EDQUOT", EDQUOT, "Quota d'espace disque dépassé"},
        {"EFBIG", EFBIG, "Fichier trop volumineux"},
        {"EMFILE", EMFILE, "Trop de fichiers ouverts par le programme"},
        {"EIO", EIO, "Erreur d'entrée-sortie du disque ou du périphérique"},
        {"ENOTTY", ENOTTY, "Ce n'est pas un port série"},
        {"ENXIO", ENXIO, "Périphérique absent"},
        {"EBUSY", EBUSY, "Périphérique ou ressource occupé"},
        {"EPIPE", EPIPE, "Le programme qui lisait la sortie s'est arrêté"},
    };
    // Two rows for each entry, so the 16 causes make 32 runs.
    for (const Named& known : causes) {
        QTest::addRow("%s, C", known.name) << Language::C << known.number << known.cause;
        QTest::addRow("%s, French", known.name) << Language::French << known.number << known.cause;
    }
}

void ErrorCauseTest::errorNumbersUsersMeet()
{
    QFETCH(Language, language);
    QFETCH(int, number);
    QFETCH(QString, cause);
    const SystemLanguage system(language);
    // French rows stop here unless speaksFrench() holds; otherwise they could pass on another
    // language's words and prove nothing about French ones.
    QVERIFY(language == Language::C || SystemLanguage::speaksFrench());

    QCOMPARE(errorCause(number), cause);
    // How Qt's files and ports word the same error.
    QCOMPARE(errorCauseOf(qt_error_string(number)), cause);
}

void ErrorCauseTest::failuresOfRealFilesAndPorts_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("cause");

    // Opening for writing creates a file but not its parent folders, so the missing "absent" gives
    // ENOENT.
    addInBothLanguages(
        "missing folder",
        [](const QString& folder) {
            return openingFails(folder + "/absent/export.csv", QIODevice::WriteOnly);
        },
        "Fichier ou dossier introuvable");
    addInBothLanguages(
        "a file as a folder",
        [](const QString& folder) {
            touch(folder + "/notes.txt");
            return openingFails(folder + "/notes.txt/export.csv", QIODevice::WriteOnly);
        },
        "Un élément du chemin n'est pas un dossier");
    addInBothLanguages(
        "a folder written",
        [](const QString& folder) { return openingFails(folder, QIODevice::WriteOnly); },
        kIsAFolder);
    // Unix lets a folder be opened for reading, so here it is Qt that refuses, in its own words;
    // for writing, the system itself answers EISDIR.
    addInBothLanguages(
        "a folder read",
        [](const QString& folder) { return openingFails(folder, QIODevice::ReadOnly); },
        kIsAFolder);
    addInBothLanguages(
        "links in a loop",
        [](const QString& folder) {
            // The first link may point to a name that does not exist yet. Once both are there,
            // opening a leads to b and back to a until the system gives up with ELOOP.
            QFile::link(folder + "/a", folder + "/b");
            QFile::link(folder + "/b", folder + "/a");
            return openingFails(folder + "/a", QIODevice::ReadOnly);
        },
        "Trop de niveaux de liens symboliques");
    addInBothLanguages(
        "name too long",
        [](const QString& folder) {
            // 300 characters exceed the 255 bytes that common file systems allow for one name.
            return openingFails(folder + '/' + QString(300, 'x'), QIODevice::WriteOnly);
        },
        "Nom de fichier trop long");
    addInBothLanguages(
        "full disk",
        [](const QString&) {
            QFile full("/dev/full");
            // /dev/full opens normally and refuses writes with ENOSPC. Without Unbuffered, the
            // byte would go into QFile's buffer, write() would report success and the error would
            // come only at the flush.
            full.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            return full.write("x") < 0 ? full.errorString() : QStringLiteral("written");
        },
        kNoSpace);
    addInBothLanguages(
        "folder without write access",
        [](const QString& folder) {
            // Has to stay alive until the open has been tried, hence a named local and not a
            // temporary.
            const WriteProtection protection(folder);
            return openingFails(folder + "/export.csv", QIODevice::WriteOnly);
        },
        kDenied);
    addInBothLanguages(
        "a regular file as a serial port",
        [](const QString& folder) {
            touch(folder + "/ttyFILE");
            // The file itself can be opened, but it has no terminal settings to read, which gives
            // ENOTTY. The absolute path makes QSerialPort take it as it stands instead of looking
            // under /dev.
            QSerialPort port(folder + "/ttyFILE");
            return port.open(QIODevice::ReadOnly) ? QStringLiteral("opened") : port.errorString();
        },
        "Ce n'est pas un port série");
}

void ErrorCauseTest::failuresOfRealFilesAndPorts()
{
    QFETCH(Language, language);
    QFETCH(Failure, failure);
    QFETCH(QString, cause);
    const SystemLanguage system(language);
    // A new folder for each row, so that files and links made by one failure cannot disturb the
    // next.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    const QString errorText = failure(folder.path());

    QCOMPARE(errorCauseOf(errorText), cause);
}

void ErrorCauseTest::qtsOwnSentencesTranslatedOrNot_data()
{
    QTest::addColumn<bool>("translated");
    QTest::newRow("Qt's English") << false;
    QTest::newRow("Qt's French translation") << true;
}

void ErrorCauseTest::qtsOwnSentencesTranslatedOrNot()
{
    QFETCH(bool, translated);
    // Declared outside the condition because the application keeps a pointer to it until
    // removeTranslator, not a copy.
    QTranslator qtTexts;
    if (translated) {
        QVERIFY(qtTexts.load(QLocale(QLocale::French), "qtbase", "_",
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        // Must precede the failures below: tr() looks up the translation when it is called, so
        // texts made earlier would stay in English.
        QCoreApplication::installTranslator(&qtTexts);
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString existing = folder.filePath("export.csv");
    QVERIFY(touch(existing));

    QCOMPARE(errorCauseOf(QIODevice::tr("Unknown error")), "Erreur inconnue");
    QCOMPARE(errorCauseOf(openingFails(folder.path(), QIODevice::ReadOnly)), kIsAFolder);
    {
        // The inner block ends the protection before the temporary folder is cleaned up.
        const WriteProtection protection(folder.path());
        // Qt refuses a read-only file itself, but root passes its check: the system refuses.
        QCOMPARE(errorCauseOf(replacingFails(existing)),
                 ::geteuid() == 0 ? kDenied : "Le fichier existant est protégé en écriture");
    }
    QCoreApplication::removeTranslator(&qtTexts);
}

void ErrorCauseTest::rareErrorsKeepTheSystemsWords()
{
    // EXDEV is absent from the table of known causes, so the expected text is whatever strerror
    // gives in the current locale.
    QCOMPARE(errorCause(EXDEV), QString::fromLocal8Bit(std::strerror(EXDEV)));
    // A text that matches no known cause comes back unchanged.
    QCOMPARE(errorCauseOf("Cross-device link"), "Cross-device link");
}

// Provides the QCoreApplication that the translator is installed on, without needing a display.
QTEST_GUILESS_MAIN(ErrorCauseTest)
#include "tst_error_cause.moc"
