#include "PseudoTerminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The lock a Qt program takes on the line, as a program that ended while holding it leaves it.
bool leaveStaleLock(const QDir& folder, const QString& device)
{
    QFile lock(folder.filePath(QStringLiteral("LCK..") +
                               QString(device).remove(QStringLiteral("/dev/")).replace('/', '_')));
    return lock.open(QIODevice::WriteOnly) && lock.write("999999\ngone\nhost\n") > 0;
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

void PseudoTerminalTest::linesClaimedByALockArePassedOver()
{
    // The system hands out the lowest free line: the one just let go, unless another
    // program takes it meanwhile; the next few are claimed as well.
    int first = 0;
    {
        PseudoTerminal probe(linkPath(), {locks().path()});
        QCOMPARE(probe.open(), QString());
        first = QFileInfo(probe.devicePath()).fileName().toInt();
    }
    for (int number = first; number < first + 8; ++number)
        QVERIFY(leaveStaleLock(locks(), ptsDevice(number)));

    PseudoTerminal line(linkPath(), {locks().path()});
    QCOMPARE(line.open(), QString());
    const int taken = QFileInfo(line.devicePath()).fileName().toInt();
    QVERIFY2(taken >= first + 8 || taken < first, qPrintable(line.devicePath()));
    QCOMPARE(QFileInfo(linkPath()).symLinkTarget(), line.devicePath());
}

void PseudoTerminalTest::everyLineClaimedSaysSo()
{
    for (int number = 0; number < 1024; ++number)
        QVERIFY(leaveStaleLock(locks(), ptsDevice(number)));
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
