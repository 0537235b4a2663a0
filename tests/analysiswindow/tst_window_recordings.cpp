/*
 * Drives the analysis window through opening, playing back and exporting recordings, with real
 * files in a temporary folder. The file questions are replaced by callbacks that note what was
 * asked and return the answer held in the test's members, so a test sets the answer, clicks a
 * button, then looks at the window, the file and the noted messages. Opening ends some time after
 * the click and is waited for; exports are checked as soon as the click returns. The live model
 * belongs to the test, not to the window, so it can keep growing while a file is shown.
 */
#include "../e2e/DialogAnswerer.h"
#include "AnalysisWindow.h"
#include "LinkHealth.h"
#include "LogRecord.h"
#include "NonRegularFiles.h"
#include "PictureView.h"
#include "RecordingCsv.h"
#include "RecordingWriter.h"
#include "SweepFileReader.h"
#include "WindowFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

// Recorded files in the window: opening a raw log or a CSV recording beside the live history,
// going back to it, and the exports, each through answers the test gives.
class TestWindowRecordings : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run: init() does not empty it, so files of earlier tests and rows
    // are still there. Tests use different names or clear the place first.
    QTemporaryDir m_folder;
    AnalysisModel m_live;
    LinkHealth m_health;
    // Left empty, it answers the question with no name at all.
    QString m_answer;             // to the next file question
    QStringList m_questionStarts; // where each file question started
    QStringList m_errors;
    bool m_replace = true;   // the answer to "replace it?"
    QStringList m_questions; // asked with yes or no

    // The callbacks hold the test object, not copies of its members: they read the answers when
    // the question comes, so a test may set them after setFilePrompts(). The test object outlives
    // the windows, which are local to each test.
    FilePrompts prompts()
    {
        FilePrompts answers;
        answers.askOpenName = [this](const QString& folder) {
            m_questionStarts << folder;
            return m_answer;
        };
        // The save question starts from a full path, the open question from a folder; only the
        // folder is kept, so that both give the same kind of entry.
        answers.askSaveName = [this](const QString&, const QString& initialPath, const QString&) {
            m_questionStarts << QFileInfo(initialPath).absolutePath();
            return m_answer;
        };
        answers.askYesNo = [this](const QString& question) {
            m_questions << question;
            return m_replace;
        };
        answers.showError = [this](const QString& message) { m_errors << message; };
        return answers;
    }

    // Adds the sweeps from "from" up to but not including "to", so calls with 0, 50 and 50, 80
    // follow on without a gap or a repeat. The model gets each sweep before the window is told of
    // it, as the window shows what the model holds.
    void feedLive(AnalysisWindow& window, int from, int to)
    {
        for (int i = from; i < to; ++i) {
            m_live.addSweep(wifi6Sweep(i));
            window.sweepAdded();
        }
    }

    // Returns the path, or an empty string when the file cannot be opened or is not written whole.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return QString();
        return path;
    }

    // 120 sweeps as the program logs them, three frames to a receive tick.
    QString rawLog()
    {
        QByteArray log;
        for (int tick = 0; tick < 40; ++tick) {
            QByteArray received;
            // Tick 2, for example, carries sweeps 6, 7 and 8, all logged under the time of sweep
            // 6.
            for (int i = 3 * tick; i < 3 * tick + 3; ++i)
                received += frameLineOf(movingSweep(i)) + "\r\n";
            log += logRecord(QDateTime::fromMSecsSinceEpoch(sweepTime(3 * tick)), received,
                             QLocale(QLocale::French, QLocale::France));
        }
        return writeFile(QStringLiteral("log.txt"), log);
    }

    QString csvRecording()
    {
        SweepHistory sweeps;
        for (int i = 0; i < 120; ++i)
            sweeps.append(movingSweep(i));
        const QString path = m_folder.filePath(QStringLiteral("enregistrement.csv"));
        // saveRecording() gives a true value on failure, hence the empty path in that case.
        return saveRecording(path, sweeps, 0, sweeps.size()) ? QString() : path;
    }

    // A sweep that differs from its neighbours, so that a lost or swapped one shows. Sweep 0 is
    // made from "1=10" and sweep 119 from "40=29"; the pattern starts again at sweep 80, from
    // where only the time tells two sweeps apart.
    static Sweep movingSweep(int i)
    {
        return sweepOf(QStringLiteral("%1=%2").arg(1 + i % 80).arg(10 + i % 20), sweepTime(i), 3);
    }

    static QPushButton* button(AnalysisWindow& window, const QString& name)
    {
        return window.findChild<QPushButton*>(name);
    }

private slots:
    void initTestCase()
    {
        useTestSettings();
        QVERIFY(m_folder.isValid());
    }

    // The members outlive each test and each data row, so answers and notes start afresh here.
    // Replacing is allowed unless a test says otherwise.
    void init()
    {
        m_live.clear();
        m_answer.clear();
        m_questionStarts.clear();
        m_errors.clear();
        m_replace = true;
        m_questions.clear();
    }

    // A recording plays back through the same model as it was read: paused, it holds; played to
    // its end at ×60, it is the model the reading gave; the slider goes to a moment of it.
    void aRecordingPlaysBackAsReceived()
    {
        m_answer = csvRecording();
        AnalysisWindow window(m_live, m_health);
        window.setFilePrompts(prompts());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* playback = window.findChild<QWidget*>(QStringLiteral("playback"));
        QPushButton* play = button(window, QStringLiteral("play"));
        QPushButton* pause = button(window, QStringLiteral("pause"));
        QCOMPARE(play->text(), QStringLiteral("Lecture"));
        QCOMPARE(pause->text(), QStringLiteral("Pause"));
        auto* speed = window.findChild<QComboBox*>(QStringLiteral("playbackSpeed"));
        QCOMPARE(speed->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(speed->itemText(i), QStringList({"×1", "×10", "×60"})[i]);
        QVERIFY(!playback->isEnabled()); // live

        button(window, QStringLiteral("open"))->click();
        // The click only starts the reading; the window turns to the recording later.
        QTRY_VERIFY(window.showsRecording());
        QVERIFY(playback->isEnabled());
        const AnalysisModel& model = window.shownModel();
        // Copies, not references: playing refills the same model, and these are what its final
        // state is compared with.
        const QList<Source> readSources = model.sources();
        const ChannelSummary readHold = model.holds().channel(5, kStartThreshold);
        QVERIFY(model.isFinished());

        play->click(); // at ×1, from the start
        // The two buttons are enabled in turn, which lets the test tell a running playback from a
        // stopped one.
        QVERIFY(!play->isEnabled() && pause->isEnabled());
        QTRY_VERIFY(model.history().size() > 5);
        pause->click();
        const qsizetype paused = model.history().size();
        // Three tick lengths, so that a timer left running would have had time to add sweeps.
        QTest::qWait(3 * kPlayTickMs); // ticks that must not come
        QCOMPARE(model.history().size(), paused);
        QVERIFY(play->isEnabled() && !pause->isEnabled());

        speed->setCurrentIndex(2); // ×60
        play->click();
        // Play becomes available again by itself only when the playback has run out.
        QTRY_VERIFY_WITH_TIMEOUT(play->isEnabled(), 30000); // the end
        QCOMPARE(model.history().size(), 120);
        QVERIFY(model.isFinished());
        const QList<Source> playedSources = model.sources();
        // The sizes must agree before the loop indexes both lists.
        QCOMPARE(playedSources.size(), readSources.size());
        for (qsizetype i = 0; i < readSources.size(); ++i) {
            QCOMPARE(playedSources[i].firstSeenMs, readSources[i].firstSeenMs);
            QCOMPARE(playedSources[i].lastSeenMs, readSources[i].lastSeenMs);
        }
        QCOMPARE(model.holds().channel(5, kStartThreshold).highestLevel, readHold.highestLevel);

        auto* slider = window.findChild<QSlider*>(QStringLiteral("playbackPosition"));
        // The slider counts in seconds, the model in milliseconds: 4 gives the start plus 4000 ms.
        // The clock stands exactly there, while the newest sweep is the last one received by then,
        // number 60. Sweeps are thus about 66 ms apart, and the 120 of the file last about 8 s.
        // Moving back from the end also has to drop the later ones.
        slider->setValue(4); // 4 s into the file
        QCOMPARE(model.nowMs(), sweepTime(0) + 4000);
        QCOMPARE(model.history().newest().timeMs, sweepTime(60));

        button(window, QStringLiteral("live"))->click();
        QVERIFY(!playback->isEnabled());
    }

    void openThenBackToLive_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("raw log") << "raw log";
        QTest::newRow("CSV recording") << "CSV recording";
    }

    // Both formats hold the same 120 sweeps, so one body checks them with the same numbers.
    void openThenBackToLive()
    {
        QFETCH(QString, kind);
        m_answer = kind == QLatin1String("raw log") ? rawLog() : csvRecording();
        // An empty path means the helper could not write its file, which should not pass for a
        // fault of the window.
        QVERIFY(!m_answer.isEmpty());
        AnalysisWindow window(m_live, m_health);
        window.setFilePrompts(prompts());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        feedLive(window, 0, 50);

        button(window, QStringLiteral("open"))->click();
        QTRY_VERIFY(window.showsRecording());
        QVERIFY(m_errors.isEmpty());
        const SweepHistory& read = window.shownModel().history();
        QCOMPARE(read.size(), 120);
        // The first and the last sweep: with the count checked above, this shows that the file was
        // read from end to end and in order.
        for (int i : {0, 119})
            QCOMPARE(read.at(i).levels, movingSweep(i).levels);
        auto* source = window.findChild<QLabel*>(QStringLiteral("source"));
        QVERIFY2(source->text().contains(QFileInfo(m_answer).fileName()),
                 qPrintable(source->text()));

        feedLive(window, 50, 80); // the live model records on, the window shows the file
        QCOMPARE(m_live.history().size(), 80);
        QCOMPARE(window.shownModel().history().size(), 120);

        button(window, QStringLiteral("live"))->click();
        QVERIFY(!window.showsRecording());
        QVERIFY(!button(window, QStringLiteral("live"))->isEnabled());
        // 50 sweeps from before the opening and 30 from while the file was shown.
        QVERIFY2(source->text().contains(QStringLiteral("80")), qPrintable(source->text()));
        // The picture must have gone back to live data too, not just the text: row 0 of the
        // waterfall is the newest sweep, compared at channel 30, inside the range that
        // wifi6Sweep() fills.
        const WaterfallImage& waterfall =
            window.findChild<PictureView*>(QStringLiteral("picture"))->picture().waterfall();
        QCOMPARE(waterfall.levelAt(0, 30), m_live.history().newest().level(30));
    }

    // Counts in the source line, in the singular below 2.
    void theSourceLineCountsInFrench_data()
    {
        QTest::addColumn<int>("live");            // sweeps
        QTest::addColumn<QByteArray>("recorded"); // opened; none: the live history shown
        QTest::addColumn<QString>("line");        // part of it
        // Builds the smallest readable recording, a header and one row, for the two cases that
        // open a file.
        SweepHistory one;
        one.append(movingSweep(0));
        const QByteArray oneRow = recording_csv::header() + recording_csv::row(one.at(0), 0);
        QTest::newRow("one live sweep") << 1 << QByteArray() << "Direct : 1 trame gardée";
        QTest::newRow("two live sweeps") << 2 << QByteArray() << "Direct : 2 trames gardées";
        QTest::newRow("a file of one sweep") << 0 << oneRow << "» : 1 trame";
        // The added line has a time but no levels, so it is skipped and counted while the good row
        // is still shown.
        QTest::newRow("with one line that cannot be read")
            << 0 << oneRow + "2026-12-17T14:15:00.000;x\n"
            << "(1 ligne illisible ignorée)";
    }

    void theSourceLineCountsInFrench()
    {
        QFETCH(int, live);
        QFETCH(QByteArray, recorded);
        QFETCH(QString, line);
        AnalysisWindow window(m_live, m_health);
        window.setFilePrompts(prompts());
        // Fed before the window is shown, so the line must be right at the first showing and not
        // only after a later sweep.
        feedLive(window, 0, live); // shown when the window opens
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Null, not empty, marks the rows without a file.
        if (!recorded.isNull()) {
            m_answer = writeFile(QStringLiteral("counted.csv"), recorded);
            button(window, QStringLiteral("open"))->click();
            QTRY_VERIFY(window.showsRecording());
        }
        auto* source = window.findChild<QLabel*>(QStringLiteral("source"));
        QVERIFY2(source->text().contains(line), qPrintable(source->text()));
    }

    void unreadableFilesAreToldOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // none: the file is missing
        QTest::addColumn<QString>("told");
        QTest::newRow("missing") << "missing.txt" << QByteArray() << "n'a pas pu être lu";
        // QByteArray("") is empty but not null: the file gets created with nothing in it, while
        // the null value of the row above leaves it missing.
        QTest::newRow("empty") << "empty.txt" << QByteArray("") << "est vide";
        QTest::newRow("neither format")
            << "notes.txt" << QByteArray("Courses : pain, lait\n") << "ni un journal brut";
        // A well-formed log record whose only line is an answer, not a frame. The file passes for
        // a raw log, so the message has to be about the missing frames and not about the format.
        QTest::newRow("a log without frames")
            << "answers.txt"
            << logRecord(QDateTime::fromMSecsSinceEpoch(sweepTime(0)), "PARAM OK\r\n",
                         QLocale(QLocale::French, QLocale::France))
            << "ne contient aucune trame";
    }

    void unreadableFilesAreToldOnce()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        m_answer = content.isNull() ? m_folder.filePath(name) : writeFile(name, content);
        AnalysisWindow window(m_live, m_health);
        window.setFilePrompts(prompts());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        button(window, QStringLiteral("open"))->click();
        auto* source = window.findChild<QLabel*>(QStringLiteral("source"));
        // The source line reading "Direct" marks the end of the attempt; the errors are counted
        // after it.
        QTRY_VERIFY2(source->text().startsWith(QStringLiteral("Direct")),
                     qPrintable(source->text()));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(told), qPrintable(m_errors[0]));
        QVERIFY2(m_errors[0].contains(name), qPrintable(m_errors[0]));
        QVERIFY(!window.showsRecording());
        // With no recording open there is nothing to go back from.
        QVERIFY(!button(window, QStringLiteral("live"))->isEnabled());
    }

    void exportsWriteTheSpan_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("recording") << "exportRecording"
                                   << "span.csv";
        QTest::newRow("occupancy") << "exportOccupancy"
                                   << "bands.csv";
        QTest::newRow("picture") << "exportPicture"
                                 << "analysis.png";
    }

    // Each export is compared with the live model or with values known from the sweeps fed. The
    // local "button" is the object name from the data row and hides the helper of that name, hence
    // the direct findChild() calls here and in the export tests below.
    void exportsWriteTheSpan()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        AnalysisWindow window(m_live, m_health);
        window.setFilePrompts(prompts());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        feedLive(window, 0, 2000); // over two minutes: more than the span of one
        const QString path = m_folder.filePath(name);
        m_answer = path;

        window.findChild<QPushButton*>(button)->click();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        if (button == QLatin1String("exportRecording")) {
            SweepFileReader reader;
            QVERIFY(reader.open(path));
            // Above 0 means that the history reaches back further than the span; otherwise an
            // export of the whole history would pass as well.
            const qsizetype first = m_live.spanFirstIndex();
            QVERIFY(first > 0);
            qsizetype count = 0;
            // Row n of the file must be sweep first + n of the history. With first at 200, say,
            // row 0 is sweep 200 and the 2000 sweeps give 1800 rows. The count is compared
            // afterwards, since a file cut short would pass the loop.
            for (Sweep sweep; reader.next(sweep); ++count)
                QCOMPARE(sweep.levels, m_live.history().at(first + count).levels);
            QCOMPARE(count, m_live.history().size() - first);
        } else if (button == QLatin1String("exportOccupancy")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArrayList lines = file.readAll().split('\n');
            QCOMPARE(lines[0], "band;channels;occupancy_pct;mean_dbm;max_dbm");
            QVERIFY(lines[6].startsWith("wifi-6;27-47;100.0;"));
            QVERIFY(lines[1].startsWith("wifi-1;2-22;0.0;"));
        } else {
            // A file that is missing or not a picture gives a null image, whose size cannot match.
            const QImage image(path);
            QCOMPARE(image.size(), kDefaultPictureSize);
        }

        // The next question starts where this file went.
        m_answer.clear();
        window.findChild<QPushButton*>(button)->click();
        QCOMPARE(m_questionStarts.size(), 2);
        QCOMPARE(m_questionStarts[1], QFileInfo(path).absolutePath());
    }

    void exportFailureIsToldOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("recording") << "exportRecording";
        QTest::newRow("occupancy") << "exportOccupancy";
        QTest::newRow("picture") << "exportPicture";
    }

    // A folder standing at the chosen name makes each kind of export fail, whatever rights the
    // test runs with.
    void exportFailureIsToldOnce()
    {
        QFETCH(QString, button);
        AnalysisWindow window(m_live, m_health);
        window.setFilePrompts(prompts());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        feedLive(window, 0, 20);
        m_answer = m_folder.filePath(QStringLiteral("in the way"));
        // Also true when the folder is left from the row before, as the three rows share the name.
        QVERIFY(QDir().mkpath(m_answer));

        window.findChild<QPushButton*>(button)->click();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(QDir::toNativeSeparators(m_answer)), qPrintable(m_errors[0]));
        QVERIFY2(m_errors[0].contains(QStringLiteral("n'a pas été enregistré")),
                 qPrintable(m_errors[0]));
        // The failed export must not have removed or replaced what stood there.
        QVERIFY(QFileInfo(m_answer).isDir());
    }

    // What stands at the chosen name decides: a named pipe or a device is refused before any
    // question, only an existing regular file is asked about.
    void exportsAskOnlyAboutARegularFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("standing"); // at the chosen name
        QTest::addColumn<bool>("replace");     // the answer, when asked
        QTest::addColumn<QString>("refusal");  // part of the message; empty: none
        QTest::newRow("CSV onto a named pipe") << "exportRecording"
                                               << "named pipe" << true << "un tube nommé (FIFO)";
        QTest::newRow("band table onto a named pipe")
            << "exportOccupancy"
            << "named pipe" << true << "un tube nommé (FIFO)";
        QTest::newRow("PNG onto a device") << "exportPicture"
                                           << "device" << true << "un périphérique";
        QTest::newRow("CSV onto a file, kept") << "exportRecording"
                                               << "file" << false << "";
        QTest::newRow("PNG onto a file, replaced") << "exportPicture"
                                                   << "file" << true << "";
    }

    void exportsAskOnlyAboutARegularFile()
    {
        QFETCH(QString, button);
        QFETCH(QString, standing);
        QFETCH(bool, replace);
        QFETCH(QString, refusal);
        const QString path = m_folder.filePath(QStringLiteral("in-place-%1").arg(button));
        // Two buttons come up in two rows each, so something from the earlier row may stand here,
        // and neither a pipe nor a link can be made over it. Removing a link leaves its target
        // alone.
        QFile::remove(path);
        // The device is reached through a link, so the window has to judge what the link leads to,
        // not the link itself.
        if (standing == QLatin1String("named pipe"))
            QVERIFY(makeFifo(path)); // no reader: writing it would block for good
        else if (standing == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        else
            QVERIFY(!writeFile(QFileInfo(path).fileName(), "written before\n").isEmpty());
        AnalysisWindow window(m_live, m_health);
        window.setFilePrompts(prompts());
        feedLive(window, 0, 20);
        m_answer = path;
        m_replace = replace;

        window.findChild<QPushButton*>(button)->click();
        if (!refusal.isEmpty()) {
            // The data says "replace" for the refused rows, yet that answer must never be asked
            // for.
            QCOMPARE(m_questions, QStringList());
            QCOMPARE(m_errors.size(), 1);
            QVERIFY2(m_errors[0].contains(refusal), qPrintable(m_errors[0]));
            QVERIFY2(m_errors[0].contains(QDir::toNativeSeparators(path)), qPrintable(m_errors[0]));
            // What stood there must still be of the same kind: an export that wrote a new file and
            // renamed it over the name would leave a regular file instead.
            QVERIFY(standing == QLatin1String("named pipe") ? isFifo(path)
                                                            : QFileInfo(path).isSymLink());
            return;
        }
        // Comparing with an empty list, rather than testing for one, prints the unexpected message
        // on failure.
        QCOMPARE(m_errors, QStringList());
        QCOMPARE(m_questions.size(), 1);
        QCOMPARE(m_questions[0],
                 QStringLiteral("Le fichier « %1 » existe déjà. Voulez-vous le remplacer ?")
                     .arg(QDir::toNativeSeparators(path)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The old content must remain exactly when the answer was no: kept gives true on both
        // sides, replaced gives false on both.
        QCOMPARE(file.readAll() == "written before\n", !replace);
    }

    // The platform's save dialog would ask about replacing a named pipe before the refusal.
    void theSaveDialogLeavesTheQuestionToTheWindow()
    {
        const QString path = m_folder.filePath(QStringLiteral("pipe.csv"));
        QVERIFY(makeFifo(path));
        AnalysisWindow window(m_live, m_health); // with its own dialogs
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        feedLive(window, 0, 20);
        // Has to exist before the click, which returns only when the dialogs are closed.
        DialogAnswerer answerer;
        answerer.setSaveName(path);

        button(window, QStringLiteral("exportRecording"))->click(); // once all is answered
        QCOMPARE(answerer.saveDialogs(), 1);
        // One message, the refusal. A question about replacing, from the dialog or from the
        // window, would make it two.
        QCOMPARE(answerer.messages().size(), 1);
        QVERIFY2(answerer.messages()[0].contains(QStringLiteral("un tube nommé (FIFO)")),
                 qPrintable(answerer.messages()[0]));
        // The pipe is still there, so nothing was removed to make room for the file.
        QVERIFY(isFifo(path));
    }
};

QTEST_MAIN(TestWindowRecordings)
#include "tst_window_recordings.moc"
