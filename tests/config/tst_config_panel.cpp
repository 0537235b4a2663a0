#include "Caption.h"
#include "Colours.h"
#include "ConfigLayout.h"
#include "ConfigPanel.h"
#include "GraphicButton.h"
#include "Twips.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QStringList kInitialHex{"80", "44", "40", "C0", "FF", "07", "07", "01", "01", "50", "01"};

// Long enough never to end a wait that a test ends itself, short enough to time out quickly.
ExchangeTiming shortTiming()
{
    ExchangeTiming times;
    times.openingToken = 300ms;
    times.answerToken = 300ms;
    times.storedConfirmation = 300ms;
    times.settlePause = 10ms;
    times.dumpPause = 10ms;
    return times;
}

QColor textColour(const Caption* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// The panel's widgets and handlers, with the port, the user's eyes and the desktop replaced.
class TestConfigPanel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void labelsLineUpTheirColonsInTheFixedFace();
    void boxesCarryTheirEepromNotes();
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

    void transferRefusalSendsNothingAndLeavesTheButtons();
    void transferSwitchesFromDecimalBeforeItRefuses();
    void transferStopsWhenTheDecimalSwitchIsRefused();
    void closedPortEndsTheTransferByItsTimeOut();
    void statusStaysRedOnceTheBoardAnswered();
    void buttonIsBusyOnlyWhileItsExchangeRuns();
    void panelDestroyedDuringAWaitEndsTheExchange();
    void dumpViewKeepsTheDumpAsReceived_data();
    void dumpViewKeepsTheDumpAsReceived();
    void exchangesWaitAndPauseAsLongAsTheBoardNeeds();
    void pausesComeBeforeWhatTheBoardMustBeReadyFor();
    void boardAnswersShowAsBoundedPlainText_data();
    void boardAnswersShowAsBoundedPlainText();

private:
    void setBoxes(const QStringList& texts);
    QStringList boxes() const;
    // Plays a receive tick that brings `text`, once the exchange waits.
    void tickBrings(std::chrono::milliseconds after, const QByteArray& text);

    ReceiveBuffer m_text2;
    QByteArray m_written;
    bool m_portOpen = true;
    std::unique_ptr<GraphicButton> m_command9;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QWidget> m_window;
    QPointer<ConfigPanel> m_panel;
    QStringList m_notices;
    QList<QUrl> m_opened;
    bool m_openSucceeds = true;
};

void TestConfigPanel::init()
{
    m_text2.clear();
    m_written.clear();
    m_portOpen = true;
    m_notices.clear();
    m_opened.clear();
    m_openSucceeds = true;
    m_command9 = std::make_unique<GraphicButton>(QStringLiteral("Communication"));
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_window = std::make_unique<QWidget>();
    m_window->resize(900, 600);
    m_panel = new ConfigPanel(
        m_text2,
        [this](const QByteArray& bytes) {
            if (m_portOpen)
                m_written += bytes;
            return m_portOpen;
        },
        m_command9.get(), m_folder->path(), m_window.get());
    m_panel->setExchangeTiming(shortTiming());
    m_panel->setUserNotice(
        [this](const QString&, const QString& message) { m_notices << message; });
    m_panel->setFileOpener([this](const QUrl& url) {
        m_opened << url;
        return m_openSucceeds;
    });
}

void TestConfigPanel::cleanup()
{
    m_window.reset();
    m_command9.reset();
    m_folder.reset();
}

void TestConfigPanel::setBoxes(const QStringList& texts)
{
    for (int k = 0; k < kParameterCount; ++k)
        m_panel->PAR[std::size_t(k)]->setText(texts[k]);
}

QStringList TestConfigPanel::boxes() const
{
    QStringList texts;
    for (const QLineEdit* box : m_panel->PAR)
        texts << box->text();
    return texts;
}

void TestConfigPanel::tickBrings(std::chrono::milliseconds after, const QByteArray& text)
{
    QTimer::singleShot(after, m_panel, [this, text] { m_text2.set(text); });
}

void TestConfigPanel::labelsLineUpTheirColonsInTheFixedFace()
{
    QVERIFY(QFontInfo(m_panel->Label9[0]->font()).fixedPitch());
    for (const Caption* label : m_panel->Label9) {
        QCOMPARE(label->text().indexOf(QLatin1Char(':')), 33);
        QCOMPARE(label->font(), m_panel->Label9[0]->font());
    }
    QVERIFY(QFontInfo(m_panel->Text1->font()).fixedPitch());
    QVERIFY(QFontInfo(m_panel->Label8->font()).fixedPitch());
}

void TestConfigPanel::boxesCarryTheirEepromNotes()
{
    QCOMPARE(boxes(), kInitialHex);
    QCOMPARE(m_panel->PAR[1]->toolTip(), QStringLiteral("@ 2  eeprom"));
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(m_panel->PAR[std::size_t(k)]->toolTip(),
                 k == 1 ? QStringLiteral("@ 2  eeprom") : QStringLiteral("@ %1 eeprom").arg(k + 1));
        QVERIFY(!m_panel->PAR[std::size_t(k)]->property("tag").isValid());
    }
    for (int k = 4; k < kParameterCount; ++k) {
        QVERIFY(m_panel->PAR[std::size_t(k)]->toolTip().isEmpty());
        QCOMPARE(m_panel->PAR[std::size_t(k)]->property("tag").toString(),
                 QStringLiteral("@ %1 eeprom").arg(qMin(k + 1, 10)));
    }
    QCOMPARE(m_panel->Command1->text(), QStringLiteral("Hexa"));
    QVERIFY(m_panel->isHidden());
}

void TestConfigPanel::baseButtonClickSwitchesAllBoxes()
{
    QTest::mouseClick(m_panel->Command1, Qt::LeftButton);
    QCOMPARE(boxes(),
             (QStringList{"128", "68", "64", "192", "255", "07", "07", "01", "01", "80", "01"}));
    QCOMPARE(m_panel->Command1->text(), QStringLiteral("Dec"));
    QTest::mouseClick(m_panel->Command1, Qt::LeftButton);
    QCOMPARE(boxes(), kInitialHex);
    QCOMPARE(m_panel->Command1->text(), QStringLiteral("Hexa"));
    QVERIFY(m_notices.isEmpty());
}

void TestConfigPanel::baseSwitchRefusalTellsWhichBoxAndChangesNothing()
{
    QStringList texts = kInitialHex;
    texts[5] = "7G";
    setBoxes(texts);
    m_panel->Command1_Click();
    QCOMPARE(boxes(), texts);
    QCOMPARE(m_panel->Command1->text(), QStringLiteral("Hexa"));
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices[0].contains(QString::fromUtf8("Valeur registre REG_PA : « 7G »")),
             qPrintable(m_notices[0]));
}

void TestConfigPanel::mouseMovesOverTheDelayBoxSetItsTooltip()
{
    QVERIFY(m_panel->PAR[7]->toolTip().isEmpty());
    m_panel->PAR[7]->setText("0A");
    m_panel->PAR[8]->setText("03");
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), m_panel->PAR[7]->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_panel->PAR[7], &move);
    QCOMPARE(m_panel->PAR[7]->toolTip(), QString::fromUtf8("Valeur tempo acqui = 30 µS"));

    // Both read as hexadecimal whatever the caption says.
    m_panel->Command1->setText("Dec");
    m_panel->PAR[7]->setText("10");
    m_panel->PAR[8]->setText("01");
    m_panel->PAR_MouseMove(7, 0, 0, 0, 0);
    QCOMPARE(m_panel->PAR[7]->toolTip(), QString::fromUtf8("Valeur tempo acqui = 16 µS"));

    // A refused text is quoted as typed, never read as markup.
    m_panel->PAR[7]->setText("<b>1</b>");
    m_panel->PAR_MouseMove(7, 0, 0, 0, 0);
    QVERIFY2(m_panel->PAR[7]->toolTip().contains("&lt;b&gt;1&lt;/b&gt;"),
             qPrintable(m_panel->PAR[7]->toolTip()));
}

void TestConfigPanel::mouseMovesOverOtherBoxesChangeNoTooltip()
{
    const auto before = [this] {
        QStringList tips;
        for (const QLineEdit* box : m_panel->PAR)
            tips << box->toolTip();
        return tips;
    };
    const QStringList tips = before();
    for (int k = 0; k < kParameterCount; ++k) {
        if (k != 7)
            m_panel->PAR_MouseMove(k, 0, 0, 0, 0);
    }
    QCOMPARE(before(), tips);
}

void TestConfigPanel::panelButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("left shows") << 1 << true << colour::kLightGreen;
    QTest::newRow("right hides") << 2 << false << colour::kButtonFace;
    QTest::newRow("middle changes nothing") << 4 << true << colour::kLightGreen;
}

void TestConfigPanel::panelButton()
{
    QFETCH(int, button);
    QFETCH(bool, shown);
    QFETCH(quint32, colour);
    m_panel->Command9_MouseDown(1);
    m_panel->Command9_MouseDown(button);
    QCOMPARE(!m_panel->isHidden(), shown);
    QCOMPARE(m_command9->backColor(), colour);
}

void TestConfigPanel::clickShowsTheCaretPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("viewPosition");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("start") << "data 80 44" << 0 << "0";
    QTest::newRow("before the first field") << "data 80 44" << 5 << "5";
    QTest::newRow("second line counts CR LF") << "data 80\r\nID:7" << 10 << "11";
}

void TestConfigPanel::clickShowsTheCaretPosition()
{
    QFETCH(QString, text);
    QFETCH(int, viewPosition);
    QFETCH(QString, tooltip);
    m_panel->show();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_panel->Text1->setPlainText(text);
    QTextCursor caret = m_panel->Text1->textCursor();
    caret.setPosition(viewPosition);
    const QPoint at = m_panel->Text1->cursorRect(caret).center();
    QTest::mouseClick(m_panel->Text1->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_panel->Text1->textCursor().position(), viewPosition);
    QCOMPARE(m_panel->Text1->toolTip(), tooltip);
}

void TestConfigPanel::doubleClickWritesTheDumpFileAndOpensIt_data()
{
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty view") << QByteArray() << QByteArray("\r\n");
    QTest::newRow("dump with line ends and 8-bit characters")
        << QByteArray("data \xC0\xA0\r\nsuite\n") << QByteArray("data \xC0\xA0\r\nsuite\r\n\r\n");
}

void TestConfigPanel::doubleClickWritesTheDumpFileAndOpensIt()
{
    QFETCH(QByteArray, dump);
    QFETCH(QByteArray, file);
    m_panel->show();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_panel->Text1->setPlainText(QString::fromLatin1(dump));
    QTest::mouseDClick(m_panel->Text1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));

    const QString path = QDir(m_folder->path()).filePath("temp.txt");
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), file);
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(m_notices.isEmpty());
}

void TestConfigPanel::unwritableDumpFileIsReportedAndNothingOpens()
{
    // A folder in the way cannot be replaced by a file, even for root.
    QVERIFY(QDir(m_folder->path()).mkdir("temp.txt"));
    m_panel->Text1->setPlainText("data 80");
    m_panel->Text1_DblClick();
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices[0].contains("temp.txt"), qPrintable(m_notices[0]));
}

void TestConfigPanel::unopenableDumpFileIsReported()
{
    m_openSucceeds = false;
    m_panel->Text1_DblClick();
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices[0].contains("temp.txt"), qPrintable(m_notices[0]));
}

void TestConfigPanel::transferRefusalSendsNothingAndLeavesTheButtons()
{
    QStringList texts = kInitialHex;
    texts[4] = "100";
    texts[9] = "zz";
    setBoxes(texts);
    m_panel->Command12_Click();
    QVERIFY(m_written.isEmpty());
    QCOMPARE(m_panel->Command12->backColor(), colour::kButtonFace);
    QCOMPARE(m_panel->Label5->text(), QStringLiteral("...."));
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices[0].contains(QString::fromUtf8("REG_SYN_LOCK_CNT : « 100 » dépasse FF")),
             qPrintable(m_notices[0]));
    QVERIFY2(m_notices[0].contains(QString::fromUtf8("Nombre de chaîne à scruter : « zz »")),
             qPrintable(m_notices[0]));
    QCOMPARE(boxes(), texts);
}

void TestConfigPanel::transferSwitchesFromDecimalBeforeItRefuses()
{
    QStringList texts{"300", "68", "64", "192", "255", "07", "07", "01", "01", "80", "01"};
    setBoxes(texts);
    m_panel->Command1->setText("Dec");
    m_panel->Command12_Click();
    QCOMPARE(m_panel->Command1->text(), QStringLiteral("Hexa"));
    QCOMPARE(boxes().first(), QStringLiteral("12C"));
    QVERIFY(m_written.isEmpty());
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices[0].contains(QString::fromUtf8("« 12C » dépasse FF")),
             qPrintable(m_notices[0]));
}

void TestConfigPanel::transferStopsWhenTheDecimalSwitchIsRefused()
{
    QStringList texts{"1A", "68", "64", "192", "255", "07", "07", "01", "01", "80", "01"};
    setBoxes(texts);
    m_panel->Command1->setText("Dec");
    m_panel->Command12_Click();
    QCOMPARE(m_panel->Command1->text(), QStringLiteral("Dec"));
    QCOMPARE(boxes(), texts);
    QVERIFY(m_written.isEmpty());
    QCOMPARE(m_panel->Command12->backColor(), colour::kButtonFace);
    QCOMPARE(m_notices.size(), 1);
}

void TestConfigPanel::closedPortEndsTheTransferByItsTimeOut()
{
    m_portOpen = false; // the user disconnected
    tickBrings(20ms, "PROG");
    m_panel->Command12_Click();
    QVERIFY(m_written.isEmpty());
    QCOMPARE(m_panel->Label5->text(), QString::fromUtf8("Connexion établie avec la platine"));
    QCOMPARE(m_panel->Command12->backColor(), colour::kButtonFace);
    QVERIFY(m_notices.isEmpty());
}

void TestConfigPanel::statusStaysRedOnceTheBoardAnswered()
{
    QCOMPARE(textColour(m_panel->Label5), colour::toQColor(colour::kBlue));
    m_panel->Command15_Click(); // silent board
    QCOMPARE(m_panel->Label5->text(), QStringLiteral(":::"));
    QCOMPARE(textColour(m_panel->Label5), colour::toQColor(colour::kBlue));

    tickBrings(20ms, "Morvelandike V1");
    m_panel->Command15_Click(); // banner, then no identifier
    QCOMPARE(textColour(m_panel->Label5), colour::toQColor(colour::kRed));

    m_panel->Command13_Click(); // silent board again
    QCOMPARE(m_panel->Label5->text(), QStringLiteral(":::"));
    QCOMPARE(textColour(m_panel->Label5), colour::toQColor(colour::kRed));
}

void TestConfigPanel::buttonIsBusyOnlyWhileItsExchangeRuns()
{
    std::optional<colour::Code> during;
    QTimer::singleShot(20ms, m_panel.get(),
                       [this, &during] { during = m_panel->Command13->backColor(); });
    m_panel->Command13_Click();
    QCOMPARE(during, std::optional(colour::kLightCyan));
    QCOMPARE(m_panel->Command13->backColor(), colour::kButtonFace);
}

void TestConfigPanel::panelDestroyedDuringAWaitEndsTheExchange()
{
    ConfigPanel* panel = m_panel;
    QTimer::singleShot(20ms, m_command9.get(), [this] { m_window.reset(); });
    panel->Command15_Click(); // must come back without touching the panel again
    QVERIFY(!m_panel);
}

void TestConfigPanel::dumpViewKeepsTheDumpAsReceived_data()
{
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<int>("viewPosition"); // at the "4" of "44"
    QTest::addColumn<int>("received");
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
    m_panel->show();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    tickBrings(20ms, "eeprom");
    tickBrings(80ms, dump);
    m_panel->Command13_Click();
    QCOMPARE(m_panel->Text1->toPlainText().remove('\n'),
             QString::fromLatin1(dump).remove('\r').remove('\n'));

    QTextCursor caret = m_panel->Text1->textCursor();
    caret.setPosition(viewPosition);
    QTest::mouseClick(m_panel->Text1->viewport(), Qt::LeftButton, {},
                      m_panel->Text1->cursorRect(caret).center());
    QCOMPARE(m_panel->Text1->toolTip(), QString::number(received));
    QCOMPARE(dump.at(received), '4');

    QTest::mouseDClick(m_panel->Text1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QFile written(QDir(m_folder->path()).filePath("temp.txt"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), dump + "\r\n");

    // Once the user edits the view, what it shows is what goes to the file.
    m_panel->Text1->setFocus();
    QTest::keyClick(m_panel->Text1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(m_panel->Text1, "!");
    m_panel->Text1_DblClick();
    written.close();
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().endsWith("01 !\r\n"));
}

void TestConfigPanel::exchangesWaitAndPauseAsLongAsTheBoardNeeds()
{
    // The board writes its EEPROM for up to two minutes; it is not ready for "param" sooner
    // than half a second after its token.
    const ConfigPanel fresh(
        m_text2, [](const QByteArray&) { return true; }, m_command9.get(), m_folder->path());
    const ExchangeTiming& used = fresh.exchangeTiming();
    const std::pair<std::chrono::milliseconds, std::chrono::milliseconds> times[] = {
        {used.openingToken, 10s},  {used.answerToken, 10s}, {used.storedConfirmation, 120s},
        {used.settlePause, 500ms}, {used.dumpPause, 1s},
    };
    for (const auto& [time, design] : times)
        QCOMPARE(time.count(), design.count());
}

void TestConfigPanel::pausesComeBeforeWhatTheBoardMustBeReadyFor()
{
    // The design's pauses, recorded with what had been sent when each began.
    ExchangeTiming timing = shortTiming();
    const ExchangeTiming design;
    timing.settlePause = design.settlePause;
    timing.dumpPause = design.dumpPause;
    QList<std::pair<int, QByteArray>> pauses;
    timing.pause = [this, &pauses](std::chrono::milliseconds length) {
        pauses.append({int(length.count()), m_written});
    };
    m_panel->setExchangeTiming(timing);

    tickBrings(20ms, "PROG");
    tickBrings(80ms, "PARAM");
    m_panel->Command12_Click();
    QCOMPARE(pauses.size(), 1);
    QCOMPARE(pauses[0], std::make_pair(500, QByteArray())); // "param" only after it
    QVERIFY(m_written.startsWith("param"));

    pauses.clear();
    m_written.clear();
    tickBrings(20ms, "eeprom");
    tickBrings(80ms, "data:80 44 40 C0 FF 07 07 01 01 50 01 ");
    m_panel->Command13_Click();
    QCOMPARE(pauses.size(), 2);
    QCOMPARE(pauses[0], std::make_pair(500, QByteArray()));
    QCOMPARE(pauses[1], std::make_pair(1000, QByteArray("vidage\x01\x01\x01ok\x01\x01\x01")));
    QVERIFY(m_written.endsWith("ACK\x01\x01\x01"));
}

void TestConfigPanel::boardAnswersShowAsBoundedPlainText_data()
{
    QTest::addColumn<QByteArray>("identifier");
    QTest::newRow("the radio module") << QByteArray("07 CYWM6935\r\n");
    QTest::newRow("markup") << QByteArray("<h1 style=\"color:red\">PWNED</h1>");
    // Laid out as rich text, this overflowed the stack.
    QTest::newRow("nested tables") << QByteArray("<table><tr><td>").repeated(3000);
    QTest::newRow("two megabytes") << QByteArray(2 * 1024 * 1024, 'W');
    QTest::newRow("many lines") << QByteArray("line\r\n").repeated(1000);
}

void TestConfigPanel::boardAnswersShowAsBoundedPlainText()
{
    QFETCH(QByteArray, identifier);
    m_panel->show();
    m_window->resize(twips::toPx(config_layout::kWidenedPanelWidth) + 40, 600);
    m_panel->resize(twips::toPx(config_layout::kWidenedPanelWidth), m_panel->height());
    tickBrings(20ms, "Morvelandike V1");
    QTimer::singleShot(60ms, m_panel, [this, identifier] { m_text2.set("ID:" + identifier); });
    m_panel->Command15_Click();

    const QString answer = QString::fromLatin1("ID:" + identifier);
    const QString prefix = QStringLiteral("ID composant : ");
    for (Caption* label : {m_panel->Label5, m_panel->Label8}) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->text().count(QLatin1Char('\n')) <= 1);
        QVERIFY(label->x() + label->width() <= m_panel->width());
        QVERIFY(label->toolTip().size() < 8 * 1024);
    }
    QCOMPARE(m_panel->Label5->outsideText(), answer);
    QCOMPARE(m_panel->Label8->outsideText(), prefix + answer.mid(3));
    QVERIFY(m_panel->Label8->text().startsWith(prefix));
    // The identifier stops short of the dump view beside it.
    QVERIFY(m_panel->Label8->geometry().right() < m_panel->Text1->geometry().left());
    if (identifier.startsWith('<'))
        QVERIFY(m_panel->Label8->text().contains(QStringLiteral("<")));
}

QTEST_MAIN(TestConfigPanel)
#include "tst_config_panel.moc"
