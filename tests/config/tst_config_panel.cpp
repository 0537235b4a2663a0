/*
 * Exercises a ConfigPanel through its named controls and its handlers, and checks what it shows,
 * writes to the line, saves to a file and reports to the user. Each test starts from a fresh
 * window, panel and scripted line, so no test sees another's state. A typical test fills the boxes
 * or the caption, scripts the board's answers, then clicks a button or calls its handler, which
 * comes back only when the exchange has ended; the checks can therefore follow on the next line.
 * Notices and file openings are diverted into lists, so that a test can assert how many there were
 * as well as what they said.
 */
#include "Caption.h"
#include "Colours.h"
#include "ConfigLayout.h"
#include "ConfigPanel.h"
#include "Controls.h"
#include "FindControl.h"
#include "GraphicButton.h"
#include "ScriptedLine.h"
#include "ShapeControl.h"
#include "Twips.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <memory>

namespace {

// What the label's "Copier le texte reçu" puts on the clipboard.
QString copiedFrom(Caption* label)
{
    // Emptied first, so that a menu entry that copies nothing yields an empty text instead of what
    // an earlier call left there.
    QGuiApplication::clipboard()->clear();
    // Takes the label's first action as the copy entry. An action inserted before it would be
    // triggered instead, and a label without actions gives a null pointer here.
    label->actions().value(0)->trigger();
    return QGuiApplication::clipboard()->text();
}

// The texts of a newly built panel, in box order. The decimal list below holds the same eleven
// values: 80 is 128, 50 is 80. Values under ten keep two digits in both bases, so "07" and "01"
// are the same in each list.
const QStringList kInitialHex{"80", "44", "40", "C0", "FF", "07", "07", "01", "01", "50", "01"};
const QStringList kInitialDec{"128", "68", "64", "192", "255", "07", "07", "01", "01", "80", "01"};
const QStringList kDumpHex{"11", "22", "33", "44", "55", "66", "77", "88", "99", "AA", "BB"};
// Only the eleven fields of the first line belong in the boxes. The second line also holds
// two-digit values, so a parser that ran past the first would be noticed.
const QByteArray kDump("data:11 22 33 44 55 66 77 88 99 AA BB \r\nEEPROM 80 44\r\n");
// The prefix followed by one raw byte per box, in the order of kInitialHex: "80" goes out as the
// single byte 0x80, not as two characters.
const QByteArray kDesignTransfer = "param" + QByteArray::fromHex("804440C0FF070701015001");
// Stays in the status once the board has answered, both after a complete read-back and when a
// later answer is missing.
const QString kConnected = QString::fromUtf8("Connexion établie avec la platine");

QColor textColour(const Caption* label)
{
    return label->palette().color(QPalette::WindowText);
}

// The list must hold at least kParameterCount texts, since copy_n doesn't check its source.
ParameterTexts parameterTexts(const QStringList& list)
{
    ParameterTexts texts;
    std::copy_n(list.begin(), kParameterCount, texts.begin());
    return texts;
}

} // namespace

// The panel's controls and handlers, with the board scripted tick by tick and the user's eyes
// and the desktop replaced.
class TestConfigPanel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function, and once per row for
    // those with a _data function.
    void init();
    void cleanup();

    void controlsCarryTheirNames_data();
    void controlsCarryTheirNames();
    void labelsLineUpTheirColonsInTheFixedFace();
    void boxesCarryTheirEepromNotes();
    void boxesAndBaseCaptionAsStartUpAndQuitterSeeThem();
    void baseButtonClickSwitchesAllBoxes();
    void baseSwitchRefusalTellsWhichBoxAndChangesNothing();
    void mouseMovesOverTheDelayBoxSetItsTooltip();
    void mouseMovesOverOtherBoxesChangeNoTooltip();
    void panelButton_data();
    void panelButton();

    void clickShowsTheCaretPosition_data();
    void clickShowsTheCaretPosition();
    void doubleClickWritesTheDumpFileAndOpensIt_data();
    void doubleClickWritesTheDumpFileAndOpensIt();
    void unwritableDumpFileIsReportedAndNothingOpens();
    void unopenableDumpFileIsReported();

    void transferSendsTheBoxesInHexadecimal_data();
    void transferSendsTheBoxesInHexadecimal();
    void transferRefusalSendsNothingAndLeavesTheButtons();
    void transferSwitchesFromDecimalBeforeItRefuses();
    void transferStopsWhenTheDecimalSwitchIsRefused();
    void transferWithoutOpeningKeepsTheSwitchToHexadecimal();
    void closedPortEndsTheTransferByItsTimeOut();
    void readBackFillsTheViewAndTheBoxes_data();
    void readBackFillsTheViewAndTheBoxes();
    void failedReadBackLeavesTheViewAndTheBoxes();
    void statusStaysRedOnceTheBoardAnswered();
    void buttonIsBusyOnlyWhileItsExchangeRuns();
    void readBackRunsToItsEndInsideAnIdentifierWait();
    void panelDestroyedDuringAWaitEndsTheExchange();
    void dumpViewKeepsTheDumpAsReceived_data();
    void dumpViewKeepsTheDumpAsReceived();
    void boardAnswersShowAsBoundedPlainText_data();
    void boardAnswersShowAsBoundedPlainText();

private:
    // Boxes are looked up by object name on each call, so these helpers need a living panel and
    // can't be used once the window is gone.
    QLineEdit* box(int k) const { return control<QLineEdit>(*m_panel, elementName("PAR", k)); }
    QPushButton* baseButton() const { return control<QPushButton>(*m_panel, "Command1"); }
    Caption* status() const { return control<Caption>(*m_panel, "Label5"); }
    Caption* identifier() const { return control<Caption>(*m_panel, "Label8"); }
    QPlainTextEdit* dumpView() const { return control<QPlainTextEdit>(*m_panel, "Text1"); }
    GraphicButton* button(const char* name) const { return control<GraphicButton>(*m_panel, name); }
    void setBoxes(const QStringList& texts);
    QStringList boxes() const;
    void showWindow();

    // Declared before the window because the panel works on this line's buffer and writer: members
    // are destroyed in reverse order, so the line outlives the panel.
    std::unique_ptr<ScriptedLine> m_line;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QWidget> m_window;
    // The window owns the panel. The QPointer turns null when the panel is deleted, which one test
    // relies on to prove the deletion.
    QPointer<ConfigPanel> m_panel;
    QStringList m_notices;
    QList<QUrl> m_opened;
    // What the replaced file opener answers. It is read at the moment of the call, so a test may
    // change it after init().
    bool m_openSucceeds = true;
};

// The line and the folder must exist before the panel, whose constructor takes the buffer, the
// writer and the folder's path.
void TestConfigPanel::init()
{
    m_notices.clear();
    m_opened.clear();
    m_openSucceeds = true;
    m_line = std::make_unique<ScriptedLine>();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_window = std::make_unique<QWidget>();
    m_window->resize(900, 600);
    m_panel = new ConfigPanel(m_line->buffer(), m_line->writer(), m_folder->path(), m_window.get());
    m_panel->setGeometry(twips::rect(config_layout::kPanel)); // as the window places it
    // The line supplies the timing as well, so the waits of an exchange advance through the
    // script.
    m_panel->setExchangeTiming(m_line->timing());
    // Keeps the message and drops the title; the tests count notices and look for fragments in
    // them.
    m_panel->setUserNotice(
        [this](const QString&, const QString& message) { m_notices << message; });
    m_panel->setFileOpener([this](const QUrl& url) {
        m_opened << url;
        return m_openSucceeds;
    });
}

// The window goes first and takes the panel with it, while the buffer and folder the panel was
// given still exist. If a test has already destroyed the window, the first reset does nothing.
void TestConfigPanel::cleanup()
{
    m_window.reset();
    m_folder.reset();
    m_line.reset();
}

// Expects a text for every box: a shorter list would be indexed past its end.
void TestConfigPanel::setBoxes(const QStringList& texts)
{
    for (int k = 0; k < kParameterCount; ++k)
        box(k)->setText(texts[k]);
}

QStringList TestConfigPanel::boxes() const
{
    QStringList texts;
    for (int k = 0; k < kParameterCount; ++k)
        texts << box(k)->text();
    return texts;
}

// The panel starts hidden, so it is shown as well as its window. Tests that click at a place in
// the view need this, because the caret's rectangle is only meaningful for a view that has been
// laid out.
void TestConfigPanel::showWindow()
{
    m_panel->show();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestConfigPanel::controlsCarryTheirNames_data()
{
    // The window wires and checks the panel's controls by these names.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");
    // Two rows for each of the eleven boxes, then thirteen single controls: 35 rows in all.
    for (int k = 0; k < kParameterCount; ++k) {
        QTest::addRow("PAR(%d)", k) << elementName("PAR", k) << QByteArray("QLineEdit");
        QTest::addRow("Label9(%d)", k) << elementName("Label9", k) << QByteArray("Caption");
    }
    QTest::newRow("Command1") << "Command1" << QByteArray("QPushButton");
    QTest::newRow("Label8") << "Label8" << QByteArray("Caption");
    QTest::newRow("Label5") << "Label5" << QByteArray("Caption");
    QTest::newRow("Text1") << "Text1" << QByteArray("QPlainTextEdit");
    for (const char* name : {"Command15", "Command13", "Command12"})
        QTest::newRow(name) << name << QByteArray("GraphicButton");
    for (int k = 0; k < 3; ++k)
        QTest::addRow("Label2(%d)", k) << elementName("Label2", k) << QByteArray("Caption");
    for (const char* shape : {"Shape1", "Shape3", "Shape2"})
        QTest::addRow("%s(0)", shape) << elementName(shape, 0) << QByteArray("ShapeControl");
}

void TestConfigPanel::controlsCarryTheirNames()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    QCOMPARE(m_panel->objectName(), QStringLiteral("Frame2"));
    // The search goes through all descendants, so a duplicate name at any depth makes the count
    // wrong; the last check then requires the control to be a direct child of the panel.
    const QList<QWidget*> found = m_panel->findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    QVERIFY2(found[0]->inherits(kind), found[0]->metaObject()->className());
    QCOMPARE(found[0]->parentWidget(), m_panel.get());
}

void TestConfigPanel::labelsLineUpTheirColonsInTheFixedFace()
{
    const Caption* first = control<Caption>(*m_panel, elementName("Label9", 0));
    // QFontInfo describes the font really in use, not the one asked for, so a substituted
    // proportional face fails here.
    QVERIFY(QFontInfo(first->font()).fixedPitch());
    for (int k = 0; k < kParameterCount; ++k) {
        const Caption* label = control<Caption>(*m_panel, elementName("Label9", k));
        // With one fixed-pitch font for all labels, the same character index means the same
        // horizontal place. A label text that is edited must keep its colon at index 33.
        QCOMPARE(label->text().indexOf(QLatin1Char(':')), 33);
        QCOMPARE(label->font(), first->font());
    }
    QVERIFY(QFontInfo(dumpView()->font()).fixedPitch());
    QVERIFY(QFontInfo(identifier()->font()).fixedPitch());
}

void TestConfigPanel::boxesCarryTheirEepromNotes()
{
    QCOMPARE(boxes(), kInitialHex);
    for (int k = 0; k < 4; ++k) {
        // The second box has two spaces before "eeprom", the others one: box 0 gives "@ 1 eeprom",
        // box 1 "@ 2  eeprom".
        QCOMPARE(box(k)->toolTip(),
                 k == 1 ? QStringLiteral("@ 2  eeprom") : QStringLiteral("@ %1 eeprom").arg(k + 1));
        QVERIFY(!box(k)->property("tag").isValid());
    }
    for (int k = 4; k < kParameterCount; ++k) {
        QVERIFY(box(k)->toolTip().isEmpty());
        // From the fifth box on, the note is in the "tag" property and the tooltip is empty. The
        // number stops at 10, so boxes 9 and 10 both carry "@ 10 eeprom".
        QCOMPARE(box(k)->property("tag").toString(),
                 QStringLiteral("@ %1 eeprom").arg(qMin(k + 1, 10)));
    }
    QCOMPARE(baseButton()->text(), QStringLiteral("Hexa"));
    QVERIFY(m_panel->isHidden());
}

void TestConfigPanel::boxesAndBaseCaptionAsStartUpAndQuitterSeeThem()
{
    m_panel->setParameterTexts(parameterTexts(kInitialDec));
    // The caption is the state that tells the base button which way to convert, so it has to be
    // set along with the decimal texts.
    m_panel->setBaseCaption("Dec");
    QCOMPARE(boxes(), kInitialDec);
    QCOMPARE(baseButton()->text(), QStringLiteral("Dec"));

    // A single digit is accepted as typed and comes back padded: decimal 7 becomes "07", while the
    // other boxes return to their initial hexadecimal texts.
    box(3)->setText("7");
    QTest::mouseClick(baseButton(), Qt::LeftButton);
    QStringList expected = kInitialHex;
    expected[3] = "07";
    QCOMPARE(m_panel->parameterTexts(), parameterTexts(expected));
    QCOMPARE(m_panel->baseCaption(), QStringLiteral("Hexa"));
}

// A full round trip: 80 becomes 128 and then 80 again, with the padding of 07 and 01 kept both
// ways.
void TestConfigPanel::baseButtonClickSwitchesAllBoxes()
{
    QTest::mouseClick(baseButton(), Qt::LeftButton);
    QCOMPARE(boxes(), kInitialDec);
    QCOMPARE(baseButton()->text(), QStringLiteral("Dec"));
    QTest::mouseClick(baseButton(), Qt::LeftButton);
    QCOMPARE(boxes(), kInitialHex);
    QCOMPARE(baseButton()->text(), QStringLiteral("Hexa"));
    QVERIFY(m_notices.isEmpty());
}

// The switch is all or nothing. One unreadable text in box 5 leaves the ten valid boxes and the
// caption as they were, so the boxes are never in mixed bases.
void TestConfigPanel::baseSwitchRefusalTellsWhichBoxAndChangesNothing()
{
    QStringList texts = kInitialHex;
    texts[5] = "7G";
    setBoxes(texts);
    m_panel->Command1_Click();
    QCOMPARE(boxes(), texts);
    QCOMPARE(baseButton()->text(), QStringLiteral("Hexa"));
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices[0].contains(QString::fromUtf8("Valeur registre REG_PA : « 7G »")),
             qPrintable(m_notices[0]));
}

void TestConfigPanel::mouseMovesOverTheDelayBoxSetItsTooltip()
{
    QLineEdit* delay = box(7);
    QVERIFY(delay->toolTip().isEmpty());
    delay->setText("0A");
    box(8)->setText("03");
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), delay->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the tooltip can be checked at once. It is
    // the product of boxes 7 and 8: 0A is 10, times 3 makes 30.
    QCoreApplication::sendEvent(delay, &move);
    QCOMPARE(delay->toolTip(), QString::fromUtf8("Valeur tempo acqui = 30 µS"));

    // Both read as hexadecimal whatever the caption says.
    baseButton()->setText("Dec");
    // Hexadecimal 10 is 16, times 1 makes 16; a decimal reading under the "Dec" caption would have
    // given 10.
    delay->setText("10");
    box(8)->setText("01");
    m_panel->PAR_MouseMove(7, 0, 0, 0, 0);
    QCOMPARE(delay->toolTip(), QString::fromUtf8("Valeur tempo acqui = 16 µS"));

    // A refused text is quoted as typed, never read as markup.
    delay->setText("<b>1</b>");
    m_panel->PAR_MouseMove(7, 0, 0, 0, 0);
    QVERIFY2(delay->toolTip().contains("&lt;b&gt;1&lt;/b&gt;"), qPrintable(delay->toolTip()));
}

void TestConfigPanel::mouseMovesOverOtherBoxesChangeNoTooltip()
{
    const auto tooltips = [this] {
        QStringList tips;
        for (int k = 0; k < kParameterCount; ++k)
            tips << box(k)->toolTip();
        return tips;
    };
    const QStringList before = tooltips();
    for (int k = 0; k < kParameterCount; ++k) {
        // Box 7 is left out because it is the one whose tooltip follows the mouse; the others keep
        // their EEPROM notes or stay empty.
        if (k != 7)
            m_panel->PAR_MouseMove(k, 0, 0, 0, 0);
    }
    QCOMPARE(tooltips(), before);
}

void TestConfigPanel::panelButton_data()
{
    // The presses are Qt's button values: 1 is left, 2 right, 4 middle. The last column lists the
    // values panelShownChanged must carry, one for each real change: two left presses give a
    // single true, and a right press on a hidden panel gives nothing.
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QList<bool>>("told");
    QTest::newRow("left shows") << QList<int>{1} << true << QList<bool>{true};
    QTest::newRow("right hides") << QList<int>{1, 2} << false << QList<bool>{true, false};
    QTest::newRow("middle changes nothing") << QList<int>{1, 4} << true << QList<bool>{true};
    QTest::newRow("left on a shown panel") << QList<int>{1, 1} << true << QList<bool>{true};
    QTest::newRow("right on a hidden panel") << QList<int>{2} << false << QList<bool>{};
}

void TestConfigPanel::panelButton()
{
    QFETCH(QList<int>, presses);
    QFETCH(bool, shown);
    QFETCH(QList<bool>, told);
    // A widget created later is stacked above its older siblings, so this one covers the panel
    // until the panel raises itself.
    new QWidget(m_window.get()); // the diagram panel: over this one until it is raised
    QSignalSpy spy(m_panel.get(), &ConfigPanel::panelShownChanged);
    for (const int press : presses)
        m_panel->Command9_MouseDown(press);
    // isHidden() is the panel's own state. isVisible() would be false throughout, because the
    // window is not shown in this test.
    QCOMPARE(!m_panel->isHidden(), shown);
    QList<bool> heard;
    for (const QList<QVariant>& arguments : spy)
        heard << arguments.at(0).toBool();
    QCOMPARE(heard, told);
    // A parent's child list follows the stacking order, so the last child is the topmost one.
    if (shown)
        QCOMPARE(m_window->children().constLast(), m_panel.get());
}

void TestConfigPanel::clickShowsTheCaretPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("viewPosition");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("start") << "data 80 44" << 0 << "0";
    QTest::newRow("before the first field") << "data 80 44" << 5 << "5";
    // The view holds a line end as one character, so ":" is at 7 + 1 + 2 = 10 there; counted with
    // CR LF it is at 11.
    QTest::newRow("second line counts CR LF") << "data 80\r\nID:7" << 10 << "11";
}

void TestConfigPanel::clickShowsTheCaretPosition()
{
    QFETCH(QString, text);
    QFETCH(int, viewPosition);
    QFETCH(QString, tooltip);
    showWindow();
    QPlainTextEdit* view = dumpView();
    view->setPlainText(text);
    QTextCursor caret = view->textCursor();
    caret.setPosition(viewPosition);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(caret).center());
    // Makes sure the click landed where it was aimed, so that a wrong tooltip below can't come
    // from a missed click.
    QCOMPARE(view->textCursor().position(), viewPosition);
    QCOMPARE(view->toolTip(), tooltip);
}

void TestConfigPanel::doubleClickWritesTheDumpFileAndOpensIt_data()
{
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<QByteArray>("file");
    // The file ends with an extra CR LF after the text, even when there is no text.
    QTest::newRow("empty view") << QByteArray() << QByteArray("\r\n");
    // The view's line ends are written as CR LF, then the closing one is added. The bytes C0 and
    // A0 must come out unchanged, although toPlainText() returns a no-break space (A0) as an
    // ordinary space.
    QTest::newRow("dump with line ends and 8-bit characters")
        << QByteArray("data \xC0\xA0\r\nsuite\n") << QByteArray("data \xC0\xA0\r\nsuite\r\n\r\n");
}

void TestConfigPanel::doubleClickWritesTheDumpFileAndOpensIt()
{
    QFETCH(QByteArray, dump);
    QFETCH(QByteArray, file);
    showWindow();
    dumpView()->setPlainText(QString::fromLatin1(dump));
    QTest::mouseDClick(dumpView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));

    const QString path = QDir(m_folder->path()).filePath("temp.txt");
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), file);
    // Comparing the whole list also proves that the file is opened exactly once.
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(m_notices.isEmpty());
}

// The opener must not be called after a failed write, and the single notice names the file.
void TestConfigPanel::unwritableDumpFileIsReportedAndNothingOpens()
{
    // A folder in the way cannot be replaced by a file, even for root.
    QVERIFY(QDir(m_folder->path()).mkdir("temp.txt"));
    dumpView()->setPlainText("data 80");
    m_panel->Text1_DblClick();
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices[0].contains("temp.txt"), qPrintable(m_notices[0]));
}

// Here the write succeeds and the opener returns false. The empty view doesn't matter: a file is
// still written for it.
void TestConfigPanel::unopenableDumpFileIsReported()
{
    m_openSucceeds = false;
    m_panel->Text1_DblClick();
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices[0].contains("temp.txt"), qPrintable(m_notices[0]));
}

void TestConfigPanel::transferSendsTheBoxesInHexadecimal_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("textsAfter");
    // A row gives the caption, the boxes before, the bytes expected on the line and the boxes
    // after.
    QTest::newRow("design values") << "Hexa" << kInitialHex << kDesignTransfer << kInitialHex;
    QTest::newRow("decimal boxes switch first")
        << "Dec" << kInitialDec << kDesignTransfer << kInitialHex;
    // An empty box counts as 0, "1" as 01, and leading zeros are ignored, so "0000A0" is A0. Lower
    // case is accepted. The boxes already read as hexadecimal, so their texts are sent without
    // being tidied up.
    const QStringList eightBit{"00", "ff", "80", "7F", "1", "", "0000A0", "C0", "FE", "01", "81"};
    QTest::newRow("zero and 8-bit bytes")
        << "Hexa" << eightBit << QByteArray("param") + QByteArray::fromHex("00FF807F0100A0C0FE0181")
        << eightBit;
}

void TestConfigPanel::transferSendsTheBoxesInHexadecimal()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, textsAfter);
    setBoxes(texts);
    baseButton()->setText(caption);
    // The first answer lets the parameters go out, the second confirms that they were stored; the
    // final status needs both.
    m_line->setTicks({"PROG", "PARAM"});
    QTest::mouseClick(button("Command12"), Qt::LeftButton);
    // Compared as spaced hexadecimal so that a failure prints readable bytes.
    QCOMPARE(m_line->written().toHex(' '), written.toHex(' '));
    QCOMPARE(status()->text(), QString::fromUtf8("Transfert terminé - paramètres mémorisés"));
    QCOMPARE(baseButton()->text(), QStringLiteral("Hexa"));
    QCOMPARE(boxes(), textsAfter);
    QVERIFY(m_notices.isEmpty());
}

// All boxes are checked before anything is sent, and the faulty ones share one notice: "100" is
// 256, above FF, and "zz" is not a number.
void TestConfigPanel::transferRefusalSendsNothingAndLeavesTheButtons()
{
    QStringList texts = kInitialHex;
    texts[4] = "100";
    texts[9] = "zz";
    setBoxes(texts);
    // The board would answer if asked, so the empty line proves that the refusal stopped the
    // exchange, not a silent board.
    m_line->setTicks({"PROG", "PARAM"});
    m_panel->Command12_Click();
    QVERIFY(m_line->written().isEmpty());
    QCOMPARE(button("Command12")->backColor(), button_state::kIdle);
    QCOMPARE(status()->text(), QStringLiteral("...."));
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices[0].contains(QString::fromUtf8("REG_SYN_LOCK_CNT : « 100 » dépasse FF")),
             qPrintable(m_notices[0]));
    QVERIFY2(m_notices[0].contains(QString::fromUtf8("Nombre de chaîne à scruter : « zz »")),
             qPrintable(m_notices[0]));
    QCOMPARE(boxes(), texts);
}

void TestConfigPanel::transferSwitchesFromDecimalBeforeItRefuses()
{
    QStringList texts = kInitialDec;
    // Decimal 300 can be converted, to 12C, so the switch succeeds; only the one-byte limit
    // checked afterwards refuses it. The boxes and caption stay in hexadecimal.
    texts[0] = "300";
    setBoxes(texts);
    baseButton()->setText("Dec");
    m_panel->Command12_Click();
    QCOMPARE(baseButton()->text(), QStringLiteral("Hexa"));
    QCOMPARE(boxes().first(), QStringLiteral("12C"));
    QVERIFY(m_line->written().isEmpty());
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices[0].contains(QString::fromUtf8("« 12C » dépasse FF")),
             qPrintable(m_notices[0]));
}

void TestConfigPanel::transferStopsWhenTheDecimalSwitchIsRefused()
{
    QStringList texts = kInitialDec;
    // Not a decimal number, though it would be a valid hexadecimal one. The transfer has to stop
    // at the failed switch: going on would read decimal texts as hexadecimal. The single notice
    // shows that no second check ran.
    texts[0] = "1A";
    setBoxes(texts);
    baseButton()->setText("Dec");
    m_panel->Command12_Click();
    QCOMPARE(baseButton()->text(), QStringLiteral("Dec"));
    QCOMPARE(boxes(), texts);
    QVERIFY(m_line->written().isEmpty());
    QCOMPARE(button("Command12")->backColor(), button_state::kIdle);
    QCOMPARE(m_notices.size(), 1);
}

// The switch is done before the exchange and is not undone when the board stays silent; boxes and
// caption agree on the base either way.
void TestConfigPanel::transferWithoutOpeningKeepsTheSwitchToHexadecimal()
{
    setBoxes(kInitialDec);
    baseButton()->setText("Dec");
    m_panel->Command12_Click(); // silent board
    QVERIFY(m_line->written().isEmpty());
    QCOMPARE(status()->text(), QStringLiteral(":::"));
    QCOMPARE(baseButton()->text(), QStringLiteral("Hexa"));
    QCOMPARE(boxes(), kInitialHex);
}

void TestConfigPanel::closedPortEndsTheTransferByItsTimeOut()
{
    m_line->closePort(); // the user disconnected
    // The opening still arrives, so the status reaches the connected text, but the parameters
    // can't be written. The exchange then ends by itself, with the button idle again and no
    // notice.
    m_line->setTicks({"PROG"});
    m_panel->Command12_Click();
    QVERIFY(m_line->written().isEmpty());
    QCOMPARE(status()->text(), kConnected);
    QCOMPARE(button("Command12")->backColor(), button_state::kIdle);
    QVERIFY(m_notices.isEmpty());
}

void TestConfigPanel::readBackFillsTheViewAndTheBoxes_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("hexadecimal") << "Hexa";
    // A dump is always shown in hexadecimal, so under "Dec" the boxes get "11" for 0x11, not "17",
    // and the caption stays as it was.
    QTest::newRow("decimal caption is neither read nor changed") << "Dec";
}

void TestConfigPanel::readBackFillsTheViewAndTheBoxes()
{
    QFETCH(QString, caption);
    baseButton()->setText(caption);
    m_line->setTicks({"eeprom", kDump});
    QTest::mouseClick(button("Command13"), Qt::LeftButton);
    // toPlainText() gives each CR LF back as a single line feed.
    QCOMPARE(dumpView()->toPlainText(),
             QStringLiteral("data:11 22 33 44 55 66 77 88 99 AA BB \nEEPROM 80 44\n"));
    QCOMPARE(boxes(), kDumpHex);
    QCOMPARE(baseButton()->text(), caption);
    QCOMPARE(status()->text(), kConnected);
}

void TestConfigPanel::failedReadBackLeavesTheViewAndTheBoxes()
{
    dumpView()->setPlainText("previous dump");
    // The two ways to fail: no answer at all, and an opening that no dump follows. Neither may
    // touch the view or the boxes, not even to clear them.
    for (const QByteArrayList& ticks : {QByteArrayList{}, QByteArrayList{"eeprom"}}) {
        m_line->setTicks(ticks);
        m_panel->Command13_Click();
        QCOMPARE(dumpView()->toPlainText(), QStringLiteral("previous dump"));
        QCOMPARE(boxes(), kInitialHex);
    }
}

// Three exchanges on the same panel, because the colour carries over from one to the next: blue
// until the board first answers, then red even when a later exchange meets silence. The text does
// go back to ":::".
void TestConfigPanel::statusStaysRedOnceTheBoardAnswered()
{
    QCOMPARE(textColour(status()), colour::toQColor(colour::kBlue));
    m_panel->Command15_Click(); // silent board
    QCOMPARE(status()->text(), QStringLiteral(":::"));
    QCOMPARE(textColour(status()), colour::toQColor(colour::kBlue));

    m_line->setTicks({"Morvelandike V1"});
    m_panel->Command15_Click(); // banner, then no identifier
    QCOMPARE(status()->text(), kConnected);
    QCOMPARE(textColour(status()), colour::toQColor(colour::kRed));
    QCOMPARE(identifier()->text(), QString::fromUtf8("ID composant trouvé :"));

    m_panel->Command13_Click(); // silent board again
    QCOMPARE(status()->text(), QStringLiteral(":::"));
    QCOMPARE(textColour(status()), colour::toQColor(colour::kRed));
}

void TestConfigPanel::buttonIsBusyOnlyWhileItsExchangeRuns()
{
    std::optional<colour::Code> during;
    // The callback runs from inside the exchange's wait, the only moment when the busy colour can
    // be seen. The optional stays empty if it never ran, so that case fails too.
    m_line->atStep(0, [this, &during] { during = button("Command13")->backColor(); });
    m_panel->Command13_Click();
    QCOMPARE(during, std::optional(button_state::kBusy));
    QCOMPARE(button("Command13")->backColor(), button_state::kIdle);
}

void TestConfigPanel::readBackRunsToItsEndInsideAnIdentifierWait()
{
    // The user presses "EEPROM PIC" while the identifier query waits for the banner; the
    // board serves the read-back first.
    std::optional<colour::Code> identifierButtonDuringReadBack;
    // The inner read-back consumes the first two answers and the waiting identifier query the last
    // two.
    m_line->setTicks({"eeprom", kDump, "Morvelandike", "ID:CYWM"});
    m_line->atStep(0, [&] {
        // This click returns only when the read-back has finished, so the colour taken next shows
        // that the inner exchange left the outer one's button busy.
        QTest::mouseClick(button("Command13"), Qt::LeftButton);
        identifierButtonDuringReadBack = button("Command15")->backColor();
    });
    QTest::mouseClick(button("Command15"), Qt::LeftButton);
    QCOMPARE(identifierButtonDuringReadBack, std::optional(button_state::kBusy));
    QCOMPARE(button("Command13")->backColor(), button_state::kIdle);
    QCOMPARE(button("Command15")->backColor(), button_state::kIdle);
    // The outer exchange ends last, so the status shows its answer, while the boxes keep what the
    // inner one read.
    QCOMPARE(status()->text(), QStringLiteral("ID:CYWM"));
    QCOMPARE(identifier()->text(), QStringLiteral("ID composant : CYWM"));
    QCOMPARE(boxes(), kDumpHex);
}

void TestConfigPanel::panelDestroyedDuringAWaitEndsTheExchange()
{
    // A plain pointer for the call below, since m_panel turns null while that call is still
    // running. It must not be used after the call.
    ConfigPanel* panel = m_panel;
    m_line->setTicks({"Morvelandike"});
    // Deletes the panel, as a child of the window, while its own handler is still on the stack.
    m_line->atStep(0, [this] { m_window.reset(); });
    panel->Command15_Click(); // must come back without touching the panel again
    QVERIFY(!m_panel);
    // The banner was scripted, so a handler that carried on after the deletion would have sent its
    // identifier request.
    QVERIFY(m_line->written().isEmpty());
}

void TestConfigPanel::dumpViewKeepsTheDumpAsReceived_data()
{
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<int>("viewPosition"); // at the "4" of "44"
    QTest::addColumn<int>("received");
    // In each row the two positions differ by one for each CR LF before the "4". After "data\r\n:"
    // the view has it at 9 and the dump at 10; a bare LF or CR counts as one in both.
    const QByteArray fields = "80 44 40 C0 FF 07 07 01 01 50 01 ";
    QTest::newRow("one line") << "data:" + fields << 8 << 8;
    QTest::newRow("CR LF") << "data\r\n:" + fields << 9 << 10;
    QTest::newRow("bare LF") << "data\n:" + fields << 9 << 9;
    QTest::newRow("bare CR") << "data\r:" + fields << 9 << 9;
    QTest::newRow("LF, then CR LF") << "data\n\r\n:" + fields << 10 << 11;
}

void TestConfigPanel::dumpViewKeepsTheDumpAsReceived()
{
    QFETCH(QByteArray, dump);
    QFETCH(int, viewPosition);
    QFETCH(int, received);
    showWindow();
    m_line->setTicks({"eeprom", dump});
    m_panel->Command13_Click();
    QPlainTextEdit* view = dumpView();
    // Line ends are removed from both sides, leaving the characters to compare; the positions
    // below check the line ends.
    QCOMPARE(view->toPlainText().remove('\n'), QString::fromLatin1(dump).remove('\r').remove('\n'));

    QTextCursor caret = view->textCursor();
    caret.setPosition(viewPosition);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(caret).center());
    QCOMPARE(view->toolTip(), QString::number(received));
    // Checks the row itself: the expected offset must point at the "4" in the received bytes.
    QCOMPARE(dump.at(received), '4');

    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QFile written(QDir(m_folder->path()).filePath("temp.txt"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // An unedited dump is saved byte for byte, bare CR and LF included, plus the closing CR LF.
    // Text put in the view by other means has its line ends written as CR LF instead.
    QCOMPARE(written.readAll(), dump + "\r\n");

    // Once the user edits the view, what it shows is what goes to the file.
    view->setFocus();
    // Moves the caret to the very end, so that the "!" follows the last field's trailing space and
    // the file ends in "01 !" and CR LF.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(view, "!");
    m_panel->Text1_DblClick();
    // Reopened to read the newly written file from its start; the handle above had already been
    // read to its end.
    written.close();
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().endsWith("01 !\r\n"));
}

void TestConfigPanel::boardAnswersShowAsBoundedPlainText_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("the radio module") << QByteArray("07 CYWM6935\r\n");
    QTest::newRow("markup") << QByteArray("<h1 style=\"color:red\">PWNED</h1>");
    // Laid out as rich text, this overflowed the stack.
    QTest::newRow("nested tables") << QByteArray("<table><tr><td>").repeated(3000);
    // One unbroken run of a wide letter, with no place to wrap, tests the limits on width and on
    // tooltip length.
    QTest::newRow("two megabytes") << QByteArray(2 * 1024 * 1024, 'W');
    // Tests the limit on height: of a thousand lines, the labels may show at most two.
    QTest::newRow("many lines") << QByteArray("line\r\n").repeated(1000);
}

void TestConfigPanel::boardAnswersShowAsBoundedPlainText()
{
    QFETCH(QByteArray, answer);
    m_panel->show();
    // The window is made wider than the panel, which then takes its widened width, the one the
    // limits below are measured against.
    m_window->resize(twips::toPx(config_layout::kWidenedPanelWidth) + 40, 600);
    m_panel->resize(twips::toPx(config_layout::kWidenedPanelWidth), m_panel->height());
    m_line->setTicks({"Morvelandike V1", "ID:" + answer});
    m_panel->Command15_Click();

    // The status shows the answer with its "ID:", while the identifier label puts its own prefix
    // in place of it. Both are compared with the full text, CR LF included.
    const QString whole = QString::fromLatin1("ID:" + answer);
    const QString prefix = QStringLiteral("ID composant : ");
    for (Caption* label : {status(), identifier()}) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // What a label displays may be cut short, but its copy entry must still give everything,
        // so the limits here and the copies below have to hold together.
        QVERIFY(label->text().count(QLatin1Char('\n')) <= 1);
        QVERIFY(label->x() + label->width() <= m_panel->width());
        QVERIFY(label->toolTip().size() < 8 * 1024);
    }
    // The labels' menus copy the whole answer.
    QCOMPARE(copiedFrom(status()), whole);
    QCOMPARE(copiedFrom(identifier()), prefix + QString::fromLatin1(answer));
    QVERIFY(identifier()->text().startsWith(prefix));
    // The identifier stops short of the dump view beside it.
    QVERIFY(identifier()->geometry().right() < dumpView()->geometry().left());
    // Markup must appear as literal characters, neither interpreted nor stripped.
    if (answer.startsWith('<'))
        QVERIFY(identifier()->text().contains(QStringLiteral("<")));
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestConfigPanel)
#include "tst_config_panel.moc"
