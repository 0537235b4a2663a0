/*
 * Runs a real main window against a simulated board and checks the three exchanges of the
 * configuration panel: storing eleven parameters, reading them back, and querying the radio chip.
 * One window and one board serve the whole run, so state carries over from test to test. Qt Test
 * runs the slots in declaration order, and the read-back expects the very bytes that the transfer
 * left in the EEPROM. Each exchange goes through runExchange, which presses the panel's button and
 * has the board announce itself while the click is still being handled.
 */
#include "SimulatedBoard.h"

#include "Caption.h"
#include "CommandBar.h"
#include "ConfigPanel.h"
#include "GraphicButton.h"
#include "MainWindow.h"
#include "StartedWindow.h"
#include "WindowControls.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Configuring the simulated board from the real window: send the parameters, read its
// EEPROM back, ask the radio chip's identifier.
class TestConfiguration : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void transferStoresTheParametersOnTheBoard();
    void readBackFillsTheBoxesAndTheDumpView();
    void identifierQueryShowsTheChip();
    void cleanupTestCase();

private:
    // Clicks an exchange button; the board is switched "ON" shortly after the click.
    void runExchange(GraphicButton* button, const QByteArray& boardAnnounces);

    // Members are destroyed in reverse order, so the window goes before the board and the board
    // before the folder that holds its files.
    QTemporaryDir m_folder;
    std::unique_ptr<SimulatedBoard> m_board;
    std::unique_ptr<MainWindow> m_window;
};

void TestConfiguration::initTestCase()
{
    // A failed check here returns at once, and Qt Test then skips the tests but still calls
    // cleanupTestCase, where resetting an empty pointer does nothing.
    QVERIFY(m_folder.isValid());
    m_board = std::make_unique<SimulatedBoard>(m_folder.path(), QStringList{"--rate", "2"});
    QVERIFY(m_board->waitReady());
    QVERIFY(writeSettingsForBoard(m_folder.path(), m_board->line(),
                                  "[Base]\r\nvaleur=Hexa\r\n[PAR0]\r\nvaleur=80\r\n"));
    m_window = std::make_unique<MainWindow>(m_folder.path());
    startWindow(*m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QTest::mousePress(control<GraphicButton>(*m_window, "Command10"), Qt::LeftButton);
    QTest::mousePress(control<GraphicButton>(*m_window, "Command9"), Qt::LeftButton);
    QVERIFY(control<ConfigPanel>(*m_window, "Frame2")->isVisible());
    QCOMPARE(control<GraphicButton>(*m_window, "Command9")->backColor(), colour::kLightGreen);
}

void TestConfiguration::cleanupTestCase()
{
    m_window.reset();
    m_board.reset();
}

void TestConfiguration::runExchange(GraphicButton* button, const QByteArray& boardAnnounces)
{
    // The timer must be armed before the click, because the click blocks until the exchange ends
    // and nothing after it could make the board speak in time.
    QTimer::singleShot(300, [this, boardAnnounces] { m_board->command(boardAnnounces); });
    QTest::mouseClick(button, Qt::LeftButton); // returns when the exchange has ended
    // A failure here leaves only this helper; the calling test carries on with its own checks.
    QCOMPARE(button->backColor(), colour::kButtonFace);
}

void TestConfiguration::transferStoresTheParametersOnTheBoard()
{
    ConfigPanel& panel = *control<ConfigPanel>(*m_window, "Frame2");
    const QStringList values = {"80", "44", "3F", "C0", "FF", "05", "07", "0A", "03", "28", "0B"};
    for (int i = 0; i < 11; ++i)
        element<QLineEdit>(panel, "PAR", i)->setText(values[i]);
    QTest::mouseClick(control<QPushButton>(panel, "Command1"),
                      Qt::LeftButton); // a transfer from decimal switches back
    QCOMPARE(control<QPushButton>(panel, "Command1")->text(), QString("Dec"));

    runExchange(control<GraphicButton>(panel, "Command12"), "prog");

    QCOMPARE(control<Caption>(panel, "Label5")->text(),
             QString("Transfert terminé - paramètres mémorisés"));
    QCOMPARE(control<QPushButton>(panel, "Command1")->text(), QString("Hexa"));
    QFile eeprom(m_board->eepromFile());
    QVERIFY(eeprom.open(QIODevice::ReadOnly));
    // The parameters sit at offsets 1 to 11, so byte 0 is skipped. The box text "80" must arrive
    // as the byte 0x80, which is 128 and not decimal 80.
    const QByteArray stored = eeprom.readAll().mid(1, 11);
    QCOMPARE(stored.toHex(' ').toUpper(), QByteArray("80 44 3F C0 FF 05 07 0A 03 28 0B"));
}

void TestConfiguration::readBackFillsTheBoxesAndTheDumpView()
{
    ConfigPanel& panel = *control<ConfigPanel>(*m_window, "Frame2");
    // Overwriting the boxes first proves that the values compared below came from the board and
    // are not left over from the transfer test.
    for (QLineEdit* box : panel.findChildren<QLineEdit*>(QRegularExpression("^PAR\\(")))
        box->setText("00");

    runExchange(control<GraphicButton>(panel, "Command13"), "eeprom");

    const QStringList expected = {"80", "44", "3F", "C0", "FF", "05", "07", "0A", "03", "28", "0B"};
    for (int i = 0; i < 11; ++i)
        QCOMPARE(element<QLineEdit>(panel, "PAR", i)->text(), expected[i]);
    QVERIFY(control<QPlainTextEdit>(panel, "Text1")->toPlainText().startsWith("data"));
    QCOMPARE(control<Caption>(panel, "Label5")->text(),
             QString("Connexion établie avec la platine"));
}

void TestConfiguration::identifierQueryShowsTheChip()
{
    ConfigPanel& panel = *control<ConfigPanel>(*m_window, "Frame2");
    runExchange(control<GraphicButton>(panel, "Command15"), "banner");
    QCOMPARE(control<Caption>(panel, "Label8")->text(), QString("ID composant : 07 CYWM6935\r\n"));
    QVERIFY(control<Caption>(panel, "Label5")->text().startsWith("ID:07 CYWM6935"));
}

QTEST_MAIN(TestConfiguration)
#include "tst_gui_configuration.moc"
