#include "SimulatedBoard.h"

#include "BarControl.h"
#include "BarDisplay.h"
#include "Caption.h"
#include "CommandBar.h"
#include "ConfigPanel.h"
#include "DiagramCanvas.h"
#include "DiagramPanel.h"
#include "GraphicButton.h"
#include "LineControl.h"
#include "MainWindow.h"
#include "ShapeControl.h"
#include "WindowControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// A whole session in the real window against the board simulator: connect, receive,
// log, trigger the diagram, export, quit and start again.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void receivesFramesIntoBarsAndLog();
    void diagramTriggersFreezesAndExportsThroughTheDialog();
    void quitAndRestartKeepTheSettings();
    void cleanupTestCase();

private:
    std::unique_ptr<MainWindow> openWindow();
    static void pressButton(QWidget* button, Qt::MouseButton which);
    QByteArray receivedInLog() const;
    static bool allChannelsReceived(const LevelTable& table);

    QTemporaryDir m_folder;
    std::unique_ptr<SimulatedBoard> m_board;
    std::unique_ptr<MainWindow> m_window;
    bool m_ended = false;
};

void TestSession::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_board = std::make_unique<SimulatedBoard>(m_folder.path());
    QVERIFY(m_board->waitReady());
    QVERIFY(writeSettingsForBoard(m_folder.path(), m_board->line(), "[Base]\r\nvaleur=Hexa\r\n"));
    m_window = openWindow();
}

void TestSession::cleanupTestCase()
{
    m_window.reset();
    m_board.reset();
}

std::unique_ptr<MainWindow> TestSession::openWindow()
{
    auto window = std::make_unique<MainWindow>(m_folder.path());
    window->setEndProgram([this] { m_ended = true; });
    window->Form_Load();
    window->showCentred();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestSession::pressButton(QWidget* button, Qt::MouseButton which)
{
    QTest::mousePress(button, which);
    QTest::mouseRelease(button, which);
}

// What the ticks read, in order, from the records of log.txt; null when a record is not
// closed or not well formed.
QByteArray TestSession::receivedInLog() const
{
    QFile log(m_folder.filePath("log.txt"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = log.readAll();
    // Each record: date and time, an empty line, what one tick read, three line ends.
    static const QRegularExpression record("^[^\\r\\n]+\\r\\n\\r\\n(.*)\\r\\n\\r\\n\\r\\n$",
                                           QRegularExpression::DotMatchesEverythingOption);
    QByteArray received(""); // empty, not null
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf("\r\n\r\n\r\n", at);
        if (end <= at)
            return {};
        while (bytes.mid(end + 6, 2) == "\r\n") // the text read may end in its own CR LF
            end += 2;
        const QRegularExpressionMatch match =
            record.match(QString::fromLatin1(bytes.mid(at, end + 6 - at)));
        if (!match.hasMatch())
            return {};
        received += match.captured(1).toLatin1();
        at = end + 6;
    }
    return received;
}

bool TestSession::allChannelsReceived(const LevelTable& table)
{
    return std::all_of(table.begin() + 1, table.end(),
                       [](const Level& l) { return l.has_value(); });
}

void TestSession::receivesFramesIntoBarsAndLog()
{
    MainWindow& w = *m_window;
    QTest::mouseClick(control<QCheckBox>(w, "Check2"), Qt::LeftButton);
    QVERIFY(control<QCheckBox>(w, "Check2")->isChecked());

    pressButton(control<GraphicButton>(w, "Command10"), Qt::LeftButton);
    QCOMPARE(control<GraphicButton>(w, "Command10")->backColor(), colour::kLightGreen);
    QVERIFY(boardLink(w).isOpen());

    QTRY_VERIFY_WITH_TIMEOUT(allChannelsReceived(w.spectrum().tab_niveau), 15000);

    // Every bar shows its channel's level at the start-up scale and threshold.
    const float threshold = 8040 - control<LineControl>(w, "curseur")->y1();
    for (int k = 1; k <= 80; ++k) {
        const int level = *w.spectrum().tab_niveau[k];
        const float height = float(level) * 190.0f;
        const BarControl* bar = element<BarControl>(w, "signet", k);
        QCOMPARE(bar->barHeight(), height);
        QCOMPARE(bar->top(), 8040 - height + 195);
        QCOMPARE(bar->colour(), height > threshold ? colour::kRed : colour::kBlue);
    }
    QVERIFY(boardLink(w).receiveBuffer().text().isEmpty());

    // A tick may read a frame whose line end is still on its way (its values are all there):
    // go on until what was logged ends at a frame's end.
    QByteArray received;
    QTRY_VERIFY_WITH_TIMEOUT(
        (received = receivedInLog()).contains("nbr:") && received.endsWith("\r\n"), 15000);

    pressButton(control<GraphicButton>(w, "Command10"), Qt::RightButton);
    QVERIFY(!boardLink(w).isOpen());
    QTest::mouseClick(control<QCheckBox>(w, "Check2"), Qt::LeftButton);
    QVERIFY(!control<QCheckBox>(w, "Check2")->isChecked());

    received = receivedInLog();
    QVERIFY2(!received.isNull(), "the log holds a record that is not closed or not well formed");
    // Together the ticks read the board's frames as it sent them; the port may have opened
    // in the middle of one.
    static const QRegularExpression frames("^(nbr:1-80(;[ 0-9]{2}){80}\\r\\n)+$");
    const qsizetype first = received.indexOf("nbr:");
    QVERIFY(first >= 0);
    const QByteArray whole = received.mid(first);
    QVERIFY2(frames.match(QString::fromLatin1(whole)).hasMatch(), whole.constData());
}

void TestSession::diagramTriggersFreezesAndExportsThroughTheDialog()
{
    MainWindow& w = *m_window;
    pressButton(control<GraphicButton>(w, "Command2"), Qt::LeftButton);
    QVERIFY(control<DiagramPanel>(w, "Frame1")->isVisible());
    QCOMPARE(w.spectrum().mode_affichage, DiagramMode::Live);

    QTest::mouseClick(control<QCheckBox>(w, "Check3"), Qt::LeftButton); // "Fige"
    // Drag the trigger line low with the left button: any level above 2 triggers.
    DiagramCanvas* picture = control<DiagramCanvas>(w, "Picture2");
    const QPoint target = picture->contentsRect().topLeft() + QPoint(200, 467); // y 7005 twips
    QTest::mousePress(picture, Qt::LeftButton, {}, target);
    QMouseEvent drag(QEvent::MouseMove, target, picture->mapToGlobal(target), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &drag);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, target);
    QVERIFY(control<LineControl>(w, "curseur_h2")->y1() > 6500);

    pressButton(control<GraphicButton>(w, "Command10"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.spectrum().tab_capture[1].has_value(), 15000);
    QCOMPARE(w.spectrum().mode_affichage, DiagramMode::Off);
    const LevelTable capture = w.spectrum().tab_capture;
    QTest::qWait(600); // frozen: later frames change neither the capture nor the mode
    QCOMPARE(w.spectrum().mode_affichage, DiagramMode::Off);
    QVERIFY(w.spectrum().tab_capture == capture);
    pressButton(control<GraphicButton>(w, "Command10"), Qt::RightButton);

    // Answer the save dialog and the "create?" question as a user would.
    const QString target_file = m_folder.filePath("capture.csv");
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Type the name and press Enter, as a user does.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            name->setText("capture.csv");
            QTest::keyClick(name, Qt::Key_Return);
        } else if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            question->button(QMessageBox::Yes)->click();
        }
    });
    answer.start(100);
    QTest::mouseClick(control<QPushButton>(w, "Command4"), Qt::LeftButton);
    answer.stop();

    QByteArray expected = "Frequence;Valeur\r\n\r\n";
    for (int k = 1; k <= 80; ++k) {
        expected += "2.4" + QByteArray::number(k).rightJustified(2, '0') + ";";
        if (capture[k])
            expected += (*capture[k] >= 0 ? " " : "") + QByteArray::number(*capture[k]) + " ";
        expected += "\r\n";
    }
    QFile exported(target_file);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QCOMPARE(exported.readAll(), expected);
}

void TestSession::quitAndRestartKeepTheSettings()
{
    MainWindow& w = *m_window;
    control<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    control<QScrollBar>(w, "HScroll1")->setValue(120);
    element<QLineEdit>(w, "PAR", 3)->setText("80");
    QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton); // to decimal
    QCOMPARE(control<QPushButton>(w, "Command1")->text(), QString("Dec"));
    QStringList shown;
    for (int i = 0; i < 11; ++i)
        shown << element<QLineEdit>(w, "PAR", i)->text();

    QTest::mouseClick(control<GraphicButton>(w, "Command6"), Qt::LeftButton);
    QVERIFY(m_ended);
    m_window.reset();

    m_window = openWindow();
    QVERIFY(m_window);
    MainWindow& again = *m_window;
    QCOMPARE(control<QComboBox>(again, "Combo1")->currentText(), QString("COM1"));
    QCOMPARE(control<QScrollBar>(again, "HScroll1")->value(), 120);
    QCOMPARE(control<Caption>(again, "Eche")->text(), QString("echelle 120"));
    QCOMPARE(control<QPushButton>(again, "Command1")->text(), QString("Dec"));
    for (int i = 0; i < 11; ++i)
        QCOMPARE(element<QLineEdit>(again, "PAR", i)->text(), shown[i]);
    QCOMPARE(control<LineControl>(again, "curseur")->y1(), 5000.0f);
}

QTEST_MAIN(TestSession)
#include "tst_gui_session.moc"
