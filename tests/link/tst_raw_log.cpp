/*
 * Runs RawLog against real files in a temporary folder and compares what is on disk with records
 * built by logRecord. Successful appends are checked byte for byte, across closing and reopening
 * and through a link. The failure tests use a read-only folder, a file size limit and paths that
 * are not regular files. They check the return value and also count the problem signals, because a
 * failure must be reported once and not repeated.
 */
#include "FileContent.h"
#include "FileSizeLimit.h"
#include "LogRecord.h"
#include "NonRegularFiles.h"
#include "RawLog.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Fixed times, passed both to append and to logRecord, so the expected stamp can be worked out
// exactly.
const QDateTime kFirst(QDate(2024, 3, 1), QTime(8, 0, 0));
const QDateTime kSecond(QDate(2024, 3, 1), QTime(8, 0, 1));

} // namespace

// log.txt on disk: appending, reopening, and the failures that must not pass for success.
class RawLogTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void createsTheFileAndWritesEachRecordAtOnce();
    void reopeningAppendsAfterEarlierRecords();
    void appendWhileClosedWritesNothing();
    void folderWithoutWriteAccessIsReportedOnce();
    void fullDiskIsReportedOnceAndClosesTheLog();
    void onlyARegularFileIsOpened_data();
    void onlyARegularFileIsOpened();

private:
    QString logPath() const { return m_dir.filePath(QStringLiteral("log.txt")); }

    QTemporaryDir m_dir;
};

void RawLogTest::init()
{
    QVERIFY(m_dir.isValid());
    // The folder is shared by all the tests, and an old log would be appended to.
    QFile::remove(logPath());
}

void RawLogTest::createsTheFileAndWritesEachRecordAtOnce()
{
    RawLog log(m_dir.path());
    QCOMPARE(log.filePath(), logPath());
    // Constructing the object must not touch the disk; the file appears with open.
    QVERIFY(!QFile::exists(logPath()));
    QVERIFY(log.open());
    QVERIFY(QFile::exists(logPath()));
    // The length is given because the text holds a zero byte, at which a plain literal would be
    // cut. The count is 4 for "nbr:", 2 for the raw bytes and 2 for the line end.
    QVERIFY(log.append(QByteArray("nbr:\0\xff\r\n", 8), kFirst));
    // Read while still open: a killed program loses nothing already received.
    QCOMPARE(fileContent(logPath()), logRecord(kFirst, QByteArray("nbr:\0\xff\r\n", 8)));
}

void RawLogTest::reopeningAppendsAfterEarlierRecords()
{
    {
        // Written without RawLog, and closed by the end of the block, so its content is on disk
        // before the log opens.
        QFile earlier(logPath());
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\r\n");
    }
    RawLog log(m_dir.path());
    QVERIFY(log.open());
    QVERIFY(log.append("one", kFirst));
    log.close();
    QVERIFY(!log.isOpen());
    QVERIFY(log.open());
    // Empty data still produces a record, with its own stamp.
    QVERIFY(log.append(QByteArray(), kSecond));
    log.close();
    QCOMPARE(fileContent(logPath()),
             "earlier\r\n" + logRecord(kFirst, "one") + logRecord(kSecond, QByteArray()));
}

// A closed log refuses quietly: false, no file and no signal, since nothing has failed on disk.
void RawLogTest::appendWhileClosedWritesNothing()
{
    RawLog log(m_dir.path());
    QSignalSpy problems(&log, &RawLog::problem);
    QVERIFY(!log.append("lost", kFirst));
    QVERIFY(!QFile::exists(logPath()));
    QCOMPARE(problems.count(), 0);
}

void RawLogTest::folderWithoutWriteAccessIsReportedOnce()
{
    if (geteuid() == 0)
        QSKIP("root writes into any folder");
    const QString folder = m_dir.filePath(QStringLiteral("readonly"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    RawLog log(folder);
    QSignalSpy problems(&log, &RawLog::problem);
    QVERIFY(!log.open());
    QVERIFY(!log.isOpen());
    QCOMPARE(problems.count(), 1);
    const QString message = problems.at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("Impossible d'ouvrir le journal")),
             qPrintable(message));
    QVERIFY2(message.contains(log.filePath()), qPrintable(message));
    // Write access is needed again for the temporary folder to be deleted.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void RawLogTest::fullDiskIsReportedOnceAndClosesTheLog()
{
    RawLog log(m_dir.path());
    QSignalSpy problems(&log, &RawLog::problem);
    QVERIFY(log.open());
    {
        // In force only inside this block. The log was opened before it, so it is the write that
        // fails.
        const FileSizeLimit full(8); // less than one record
        QVERIFY(!log.append("frame", kFirst));
    }
    QVERIFY(!log.isOpen());
    QCOMPARE(problems.count(), 1);
    const QString message = problems.at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("Impossible d'écrire dans le journal")),
             qPrintable(message));
    // The limit stands for a full disk; a short write's cause is found all the same.
    QVERIFY2(message.contains(QStringLiteral("(Fichier trop volumineux)")), qPrintable(message));
    // The limit is gone by now, but the failure has closed the log. The append is refused for that
    // reason, without a second message.
    QVERIFY(!log.append("frame", kSecond));
    QCOMPARE(problems.count(), 1);
}

void RawLogTest::onlyARegularFileIsOpened_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("opens");
    QTest::newRow("link to a regular file") << "link" << true;
    QTest::newRow("named pipe") << "fifo" << false; // opening it plainly blocks for good
    QTest::newRow("device") << "device" << false;
    QTest::newRow("folder") << "folder" << false;
}

void RawLogTest::onlyARegularFileIsOpened()
{
    QFETCH(QString, what);
    QFETCH(bool, opens);
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.txt"));
    if (what == QLatin1String("link")) {
        // Creates an empty target for the link; the temporary QFile closes it at the end of the
        // statement.
        QFile(elsewhere).open(QIODevice::WriteOnly);
        QVERIFY(QFile::link(elsewhere, logPath()));
    } else if (what == QLatin1String("fifo")) {
        QVERIFY(makeFifo(logPath()));
    } else if (what == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), logPath()));
    } else {
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("log.txt")));
    }
    RawLog log(m_dir.path());
    QSignalSpy problems(&log, &RawLog::problem);
    QCOMPARE(log.open(), opens);
    QCOMPARE(problems.count(), opens ? 0 : 1);
    if (opens) {
        QVERIFY(log.append("nbr:1-1;05\r\n", kFirst));
        // Read from the link's target, which shows that the record went through the link and did
        // not replace it.
        QCOMPARE(fileContent(elsewhere), logRecord(kFirst, "nbr:1-1;05\r\n"));
    } else {
        QVERIFY2(problems.at(0).at(0).toString().contains(QStringLiteral("fichier ordinaire")),
                 qPrintable(problems.at(0).at(0).toString()));
    }
    // Clears whichever object this row made, and calls that do not apply simply fail. The folder
    // needs rmdir, because the QFile::remove in init cannot delete it and the next row would find
    // the name taken.
    QFile::remove(logPath());
    QDir(m_dir.path()).rmdir(QStringLiteral("log.txt"));
    QFile::remove(elsewhere);
}

QTEST_GUILESS_MAIN(RawLogTest)
#include "tst_raw_log.moc"
