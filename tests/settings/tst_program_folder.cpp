/*
 * Checks which folder is chosen for the program's own files. programFolderFor() takes the
 * executable's folder, a callback that says whether a folder may be written, and a per-user
 * folder. It keeps the first if the callback agrees and the folder is not that of an installed
 * copy; otherwise it creates and returns the per-user one. The callback lets tests play a
 * read-only install or a root user without being one, while the other functions are tried on real
 * folders.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// Where param.ini, log.txt and temp.txt live.
class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void writableExecutableFolderIsKept();
    void readOnlyInstallUsesPerUserFolder();
    void installedCopyUsesPerUserFolderEvenWhereItMayWrite();
    void writabilityOfFolders();
    void readOnlyFolderIsNotWritable();
    void thisProgramRunsFromItsOwnFolder();
};

void TestProgramFolder::writableExecutableFolderIsKept()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString perUser = root.filePath("home/data/morvelandike");
    // Records which folder the callback is asked about: it must be the executable's folder, not
    // the per-user one.
    QString asked;
    const QString chosen = programFolderFor(
        root.path(),
        [&asked](const QString& folder) {
            asked = folder;
            return true;
        },
        perUser);
    QCOMPARE(asked, root.path());
    QCOMPARE(chosen, root.path());
    QVERIFY2(!QFileInfo::exists(perUser), "the per-user folder is made only when used");
}

void TestProgramFolder::readOnlyInstallUsesPerUserFolder()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString perUser = root.filePath("home/data/morvelandike");
    const auto readOnly = [](const QString&) { return false; };

    // None of home, data and morvelandike exists yet, so the whole path has to be created.
    QCOMPARE(programFolderFor("/usr/bin", readOnly, perUser), perUser);
    QVERIFY(QFileInfo(perUser).isDir());

    // Second start: the folder and what it holds are kept.
    QFile settings(perUser + "/param.ini");
    // Opening for writing is enough to create an empty file, whose survival is checked after the
    // second call.
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.close();
    QCOMPARE(programFolderFor("/usr/bin", readOnly, perUser), perUser);
    QVERIFY(settings.exists());
}

void TestProgramFolder::installedCopyUsesPerUserFolderEvenWhereItMayWrite()
{
    // Laid out as an install: <prefix>/bin and <prefix>/share/applications/morvelandike.desktop.
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    QVERIFY(QDir(prefix.path()).mkpath("share/applications"));
    const QString bin = prefix.filePath("bin");
    // Asked before the .desktop file exists: the bin and share/applications folders alone do not
    // make an installed copy.
    QVERIFY(!isInstalledCopy(bin));
    QFile entry(prefix.filePath("share/applications/morvelandike.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.close();
    QVERIFY(isInstalledCopy(bin));

    // Root may write into <prefix>/bin: the per-user folder is used all the same.
    const QString perUser = prefix.filePath("home/data/morvelandike");
    // The callback says yes, so only the .desktop entry can lead to the per-user folder here.
    QCOMPARE(programFolderFor(
                 bin, [](const QString&) { return true; }, perUser),
             perUser);
    QVERIFY(!QFileInfo::exists(QDir(bin).filePath("param.ini")));
}

void TestProgramFolder::writabilityOfFolders()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QFile file(root.filePath("param.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QVERIFY(isWritableFolder(root.path()));
    QVERIFY(!isWritableFolder(root.filePath("missing")));
    // The file can be written, but it is not a folder.
    QVERIFY(!isWritableFolder(file.fileName()));
}

void TestProgramFolder::readOnlyFolderIsNotWritable()
{
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool writable = isWritableFolder(root.path());
    // Write permission is restored before the check, since a failed QVERIFY would return first.
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!writable);
}

void TestProgramFolder::thisProgramRunsFromItsOwnFolder()
{
    // A build tree the user may write: the program folder is the executable's own.
    const QString executableFolder = QCoreApplication::applicationDirPath();
    if (!isWritableFolder(executableFolder))
        QSKIP("this build tree belongs to another user");
    QCOMPARE(resolveProgramFolder(), executableFolder);
}

// This main creates a QCoreApplication, which applicationDirPath() needs.
QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_program_folder.moc"
