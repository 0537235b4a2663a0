#include "BoardSettings.h"
#include "CommandBar.h"
#include "GraphicButton.h"
#include "MainWindow.h"
#include "PtyBoard.h"
#include "WindowControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The window's own receive path, fed through a pseudo-terminal: what the frame processor
// leaves in the receive buffer, and the log as a French user's program writes it.
class TestWindowReceive : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void frameEmptiesTheBufferAndAnAnswerStays();
    void logStampIsTheFrenchDateAndTime();

private:
    void sendAndAwaitTick(const QByteArray& bytes);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<PtyBoard> m_board;
    std::unique_ptr<MainWindow> m_window;
};

void TestWindowReceive::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_board = std::make_unique<PtyBoard>(m_folder->filePath("ttyBOARD"));
    QVERIFY(m_board->isValid());
    QVERIFY(writeSettingsForBoard(m_folder->path(), m_board->linkPath()));
    m_window = std::make_unique<MainWindow>(m_folder->path());
    m_window->setEndProgram([] {});
    m_window->Form_Load();
    m_window->show();
    QTest::mousePress(control<GraphicButton>(*m_window, "Command10"), Qt::LeftButton);
    QTest::mouseRelease(control<GraphicButton>(*m_window, "Command10"), Qt::LeftButton);
    QTRY_VERIFY(!tickDue(*m_window)); // the press's own tick has passed
}

void TestWindowReceive::cleanup()
{
    m_window.reset();
    m_board.reset();
    m_folder.reset();
}

void TestWindowReceive::sendAndAwaitTick(const QByteArray& bytes)
{
    QVERIFY(m_board->send(bytes));
    QTRY_VERIFY(tickDue(*m_window));
    QTRY_VERIFY(!tickDue(*m_window));
}

void TestWindowReceive::frameEmptiesTheBufferAndAnAnswerStays()
{
    boardLink(*m_window).receiveBuffer().set("left over");
    sendAndAwaitTick("nbr:1-2;05;07\r\n");
    QCOMPARE(boardLink(*m_window).receiveBuffer().text(), QByteArray());
    QCOMPARE(m_window->spectrum().tab_niveau[2], Level(7));

    sendAndAwaitTick("PROG");
    QCOMPARE(boardLink(*m_window).receiveBuffer().text(), QByteArray("PROG"));
}

void TestWindowReceive::logStampIsTheFrenchDateAndTime()
{
    QTest::mouseClick(control<QCheckBox>(*m_window, "Check2"), Qt::LeftButton);
    QVERIFY(control<QCheckBox>(*m_window, "Check2")->isChecked());
    sendAndAwaitTick("nbr:1-1;05\r\n");
    QFile log(m_folder->filePath("log.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray content = log.readAll();
    // dd/MM/yyyy run straight into HH:mm:ss, then an empty line, the bytes, three line ends.
    const QRegularExpression record(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4}\\d\\d:\\d\\d:\\d\\d\\r\\n\\r\\nnbr:1-1;05\\r\\n"
                       "\\r\\n\\r\\n\\r\\n$"));
    QVERIFY2(record.match(QString::fromLatin1(content)).hasMatch(), content.constData());
}

int main(int argc, char* argv[])
{
    // A French user's system, set before Qt first reads the system's locale.
    qputenv("LC_ALL", "fr_FR.UTF-8");
    qputenv("LANG", "fr_FR.UTF-8");
    QApplication app(argc, argv);
    TestWindowReceive test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_receive.moc"
