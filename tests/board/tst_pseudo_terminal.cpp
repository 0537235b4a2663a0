#include "PseudoTerminal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A lock left by a program on another machine (a shared folder): nobody here can tell
// whether it still holds the line.
const QByteArray kElsewhere = "999999\ngone\nhost\n";

QString lockPath(const QDir& folder, const QString& device)
{
    return folder.filePath(QStringLiteral("LCK..") +
                           QString(device).remove(QStringLiteral("/dev/")).replace('/', '_'));
}

// The lock a Qt program takes on the line, with what it says of its holder.
bool leaveLock(const QDir& folder, const QString& device, const QByteArray& holder = kElsewhere)
{
    QFile lock(lockPath(folder, device));
    return lock.open(QIODevice::WriteOnly) && lock.write(holder) > 0;
}

QByteArray holderHere(qint64 pid)
{
    return QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

// A process of this machine that has ended.
qint64 endedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

QString ptsDevice(int number)
{
    return QStringLiteral("/dev/pts/%1").arg(number);
}

} // namespace

// The line that the simulator and the tests give the program: never one that a stale lock
// file claims, since the program could not open it.
class PseudoTerminalTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void linesClaimedByALockArePassedOver_data();
    void linesClaimedByALockArePassedOver();
    void everyLineClaimedSaysSo();

private:
    QString linkPath() const { return m_dir.filePath(QStringLiteral("line")); }
    QDir locks() const { return QDir(m_dir.filePath(QStringLiteral("locks"))); }

    QTemporaryDir m_dir;
};

void PseudoTerminalTest::init()
{
    QVERIFY(m_dir.isValid());
    locks().removeRecursively();
    QVERIFY(QDir().mkpath(locks().path()));
}

void PseudoTerminalTest::linesClaimedByALockArePassedOver_data()
{
    QTest::addColumn<QByteArray>("holder");
    QTest::addColumn<bool>("claimed");
    QTest::newRow("another machine's") << kElsewhere << true;
    QTest::newRow("a program here still running")
        << holderHere(QCoreApplication::applicationPid()) << true;
    // Removed, as a Qt program opening the line would remove it.
    QTest::newRow("a program here that has ended") << holderHere(endedProcess()) << false;
}

void PseudoTerminalTest::linesClaimedByALockArePassedOver()
{
    QFETCH(QByteArray, holder);
    QFETCH(bool, claimed);
    // The system hands out the lowest free line: the one just let go, unless another
    // program takes it meanwhile; the next few are locked as well.
    int first = 0;
    {
        PseudoTerminal probe(linkPath(), {locks().path()});
        QCOMPARE(probe.open(), QString());
        first = QFileInfo(probe.devicePath()).fileName().toInt();
    }
    for (int number = first; number < first + 8; ++number)
        QVERIFY(leaveLock(locks(), ptsDevice(number), holder));

    PseudoTerminal line(linkPath(), {locks().path()});
    QCOMPARE(line.open(), QString());
    const int taken = QFileInfo(line.devicePath()).fileName().toInt();
    const bool amongLocked = taken >= first && taken < first + 8;
    QVERIFY2(amongLocked != claimed, qPrintable(line.devicePath()));
    QCOMPARE(QFileInfo::exists(lockPath(locks(), ptsDevice(taken))), false);
    QCOMPARE(QFileInfo::exists(lockPath(locks(), ptsDevice(first + 7))), true);
    QCOMPARE(QFileInfo(linkPath()).symLinkTarget(), line.devicePath());
}

void PseudoTerminalTest::everyLineClaimedSaysSo()
{
    for (int number = 0; number < 1024; ++number)
        QVERIFY(leaveLock(locks(), ptsDevice(number)));
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
    };
    const qsizetype openBefore = openFiles();
    PseudoTerminal line(linkPath(), {locks().path()});
    const QString error = line.open();
    QVERIFY2(error.contains(QStringLiteral("claimed by a lock file")), qPrintable(error));
    QVERIFY(!line.isOpen());
    QVERIFY(!QFileInfo::exists(linkPath()));
    QCOMPARE(openFiles(), openBefore); // the lines passed over are let go
}

QTEST_GUILESS_MAIN(PseudoTerminalTest)
#include "tst_pseudo_terminal.moc"
