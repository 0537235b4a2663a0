/*
 * Checks the helpers that read, replace, append to and overwrite files by putting real files,
 * links, FIFOs and device nodes in their way. init() gives the test a new temporary folder, path()
 * and write() fill it, and the test then looks both at what the helper returned and at what is
 * left on disk. The writing helpers answer std::nullopt for success or a reason in French for a
 * refusal, in which the tests look for one word. The last test needs no file: it checks how the
 * process takes a write to a pipe without a reader.
 */
#include "BrokenPipe.h"
#include "FileReplace.h"
#include "NonRegularFiles.h"
#include "RegularFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Our files are read and written only when they are regular files, and nothing that stands
// at their path (a named pipe, a device, a folder) can block, flood or be replaced.
class TestFileSafety : public QObject {
    Q_OBJECT
private slots:
    void init();
    void readsOnlyBoundedRegularFiles_data();
    void readsOnlyBoundedRegularFiles();
    void replacesOnlyRegularFiles();
    void replacingThroughASymlinkKeepsTheLink();
    void writesInPlaceWhenTheFolderRefusesATemporaryFile();
    void appendsOnlyToRegularFiles();
    void overwritesOnlyRegularFiles();
    void aBrokenPipeIsAFailedWriteNotTheEnd();

private:
    QString path(const QString& name) const { return m_folder->filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const;

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestFileSafety::init()
{
    // Qt Test calls init() before each test function and each data row, so no row finds the files
    // of another. The assignment destroys the previous QTemporaryDir, which removes its folder.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

// A failed check in here returns from this helper only: the failure is recorded, but the calling
// test runs on. The bytes are flushed when the file closes at the end of the scope.
void TestFileSafety::write(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestFileSafety::readsOnlyBoundedRegularFiles_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reasonHolds");
    using S = FileRead::Status;
    QTest::newRow("missing") << "missing" << int(S::Missing) << QByteArray() << QString();
    QTest::newRow("small file") << "small" << int(S::Read) << QByteArray("[COM]\r\n") << QString();
    // The bound is inclusive: 16 bytes pass with a bound of 16, while the 17 bytes of the next row
    // are refused.
    QTest::newRow("exactly the bound")
        << "bound" << int(S::Read) << QByteArray(16, 'x') << QString();
    QTest::newRow("one byte over") << "over" << int(S::Refused) << QByteArray() << "dépasse";
    QTest::newRow("link to a file")
        << "link" << int(S::Read) << QByteArray("[COM]\r\n") << QString();
    QTest::newRow("folder") << "folder" << int(S::Refused) << QByteArray() << "un dossier";
    QTest::newRow("named pipe") << "fifo" << int(S::Refused) << QByteArray() << "FIFO";
    QTest::newRow("endless device")
        << "device" << int(S::Refused) << QByteArray() << "périphérique";
}

void TestFileSafety::readsOnlyBoundedRegularFiles()
{
    QFETCH(QString, what);
    QFETCH(int, status);
    QFETCH(QByteArray, content);
    QFETCH(QString, reasonHolds);
    constexpr qint64 kBound = 16;
    write("small", "[COM]\r\n");
    write("bound", QByteArray(kBound, 'x'));
    write("over", QByteArray(kBound + 1, 'x'));
    QVERIFY(QFile::link(path("small"), path("link")));
    QVERIFY(QDir(m_folder->path()).mkdir("folder"));
    QVERIFY(makeFifo(path("fifo"))); // no writer: opening it plainly would block for good
    // /dev/zero reports a size of 0 but its data never ends, so a check of the size alone would
    // let it through.
    QVERIFY(QFile::link("/dev/zero", path("device")));

    const FileRead read = readRegularFile(path(what), kBound);
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.content, content);
    // An expected word left empty is contained in any reason, so this line binds only the rows
    // that name one.
    QVERIFY2(read.reason.contains(reasonHolds), qPrintable(read.reason));
    // Looking before another reader opens the file finds the same.
    QCOMPARE(refusalToRead(path(what), kBound).value_or(QString()), read.reason);
}

void TestFileSafety::replacesOnlyRegularFiles()
{
    QVERIFY(makeFifo(path("export.csv")));
    const auto refusal = replaceFileContent(path("export.csv"), "Frequence;Valeur\r\n");
    QVERIFY(refusal);
    QVERIFY2(refusal->contains("FIFO"), qPrintable(*refusal));
    // Renaming a finished temporary file over the path would work on a FIFO too and leave a
    // regular file there, so the node itself is looked at after the refusal.
    QVERIFY(isFifo(path("export.csv")));

    if (::geteuid() != 0)
        QSKIP("only root makes device nodes; the named pipe above stands for them");
    QVERIFY(makeNullDevice(path("null")));
    const auto deviceRefusal = replaceFileContent(path("null"), "x");
    QVERIFY(deviceRefusal);
    QVERIFY2(deviceRefusal->contains("périphérique"), qPrintable(*deviceRefusal));
    QVERIFY(isCharacterDevice(path("null")));
}

void TestFileSafety::replacingThroughASymlinkKeepsTheLink()
{
    write("target.ini", "old");
    QVERIFY(QFile::link(path("target.ini"), path("param.ini")));
    QCOMPARE(replaceFileContent(path("param.ini"), "new"), std::nullopt);
    // A rename onto param.ini would put a regular file where the link was and leave "old" in
    // target.ini, hence the checks on both ends of the link.
    QVERIFY(QFileInfo(path("param.ini")).isSymLink());
    QFile target(path("target.ini"));
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("new"));
}

void TestFileSafety::writesInPlaceWhenTheFolderRefusesATemporaryFile()
{
    if (::geteuid() == 0)
        QSKIP("root writes into any folder; the suite runs this test as an unprivileged user too");
    write("param.ini", "[COM]\r\nvaleur=COM1\r\n");
    // Without the write permission no entry can be created or renamed in the folder, but param.ini
    // itself stays writable, which leaves writing in place as the way through.
    QVERIFY(QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::ExeOwner));
    const auto failure = replaceFileContent(path("param.ini"), "[COM]\r\nvaleur=COM2\r\n");
    // The rights come back before any check can leave the test, since QTemporaryDir could not
    // delete param.ini from a read-only folder.
    QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(failure, std::nullopt);
    QFile file(path("param.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[COM]\r\nvaleur=COM2\r\n"));
}

void TestFileSafety::appendsOnlyToRegularFiles()
{
    write("log.txt", "earlier\r\n");
    QVERIFY(QFile::link(path("log.txt"), path("linked-log.txt")));
    QFile linked;
    QCOMPARE(openRegularForAppend(linked, path("linked-log.txt")), std::nullopt);
    QCOMPARE(linked.write("later\r\n"), qint64(7));
    // QFile buffers what it is given, so it is closed before the file is read through another
    // QFile.
    linked.close();
    QFile log(path("log.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("earlier\r\nlater\r\n"));

    QVERIFY(makeFifo(path("fifo.txt")));
    QFile fifo;
    // Opening a FIFO for writing with no reader blocks, or fails with ENXIO when opened
    // non-blocking; the refusal must still name the FIFO.
    const auto noReader = openRegularForAppend(fifo, path("fifo.txt"));
    QVERIFY(noReader && noReader->contains("FIFO"));
    // With a reader waiting, opening would succeed: the kind is checked on what was opened.
    const int readerFd =
        ::open(QFile::encodeName(path("fifo.txt")).constData(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets the read end open at once although nobody writes.
    QVERIFY(readerFd >= 0);
    const auto withReader = openRegularForAppend(fifo, path("fifo.txt"));
    ::close(readerFd);
    QVERIFY(withReader && withReader->contains("FIFO"));
    QVERIFY(!fifo.isOpen());

    QFile device;
    // Ordinary users may write to /dev/null, so this case needs no root.
    const auto deviceRefusal = openRegularForAppend(device, "/dev/null");
    QVERIFY(deviceRefusal && deviceRefusal->contains("périphérique"));
}

void TestFileSafety::overwritesOnlyRegularFiles()
{
    // The old text has 30 bytes and the new one 8: without truncation, 22 old bytes would remain
    // after the new ones.
    write("night.csv", "an older and longer recording\n");
    QFile recording;
    QCOMPARE(openRegularForOverwrite(recording, path("night.csv")), std::nullopt);
    QCOMPARE(recording.write("time;ms\n"), qint64(8));
    recording.close();
    QFile written(path("night.csv"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("time;ms\n"));

    QVERIFY(makeFifo(path("fifo.csv")));
    QFile fifo;
    const auto noReader = openRegularForOverwrite(fifo, path("fifo.csv"));
    QVERIFY(noReader && noReader->contains("FIFO"));
    QVERIFY(isFifo(path("fifo.csv")));

    QFile device;
    const auto deviceRefusal = openRegularForOverwrite(device, "/dev/null");
    QVERIFY(deviceRefusal && deviceRefusal->contains("périphérique"));
}

void TestFileSafety::aBrokenPipeIsAFailedWriteNotTheEnd()
{
    // This has to come before the write, because SIGPIPE ends the process by default.
    ignoreBrokenPipes();
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    ::close(ends[0]); // the reader has gone
    const ssize_t written = ::write(ends[1], "x", 1);
    // errno is saved at once, as the close() that follows may change it.
    const int error = errno;
    ::close(ends[1]);
    QCOMPARE(written, ssize_t(-1));
    QCOMPARE(error, EPIPE);
}

QTEST_GUILESS_MAIN(TestFileSafety)
#include "tst_file_safety.moc"
