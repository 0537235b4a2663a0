#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// The program started from a terminal pipeline that closes early (or with a log reader that
// leaves): its next write to the dead pipe must fail quietly, not end the program.
class TestBrokenPipe : public QObject {
    Q_OBJECT
private slots:
    void programOutlivesAClosedOutput();
};

void TestBrokenPipe::programOutlivesAClosedOutput()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath("morvelandike");
    QVERIFY(QFile::copy(MORV_PROGRAM_EXE, program)); // its own program folder

    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_LOGGING_RULES", "*.debug=true"); // plenty to write at start-up
    process.setProcessEnvironment(environment);
    // The child's error output goes into a pipe that nobody reads any more.
    process.setChildProcessModifier([ends] {
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[0]);
    });
    process.start(program, {});
    ::close(ends[0]);
    ::close(ends[1]);
    QVERIFY(process.waitForStarted());

    // Killed by SIGPIPE it would finish at its first message; alive, it waits for its user.
    QVERIFY2(!process.waitForFinished(3000),
             qPrintable(QStringLiteral("ended with status %1 (%2)")
                            .arg(process.exitCode())
                            .arg(process.exitStatus() == QProcess::CrashExit ? "signal" : "exit")));
    process.kill();
    process.waitForFinished();
}

QTEST_GUILESS_MAIN(TestBrokenPipe)
#include "tst_broken_pipe.moc"
