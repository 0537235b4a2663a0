/*
 * Compares the command bar and the status bar with tables of expected position, text, colour and
 * tooltip, then checks start values and how the port list takes keys and wheel. A fresh pair of
 * bars under a plain parent widget is built for each test and each table row, so no test sees what
 * another changed. Controls are found by object name, which makes those names part of what is
 * tested. Expected geometry is written in twips and goes through twips::rect, the conversion also
 * used to place the bars.
 */
#include "Caption.h"
#include "Colours.h"
#include "CommandBar.h"
#include "ControlText.h"
#include "GraphicButton.h"
#include "ShapeControl.h"
#include "StatusBar.h"
#include "Twips.h"
#include "WindowControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace {

// The channel ruler above the bars, as the user sees it.
const QString kRuler =
    "----------------------------- Canal 1 --------------------------------          "
    "--------------------------------- Canal 6 ----------------------------        "
    "--------------------------------- Canal 11 --------------------------";

} // namespace

// The command bar and the status bar against the window's layout tables: a moved,
// renamed or recoloured control is caught here.
class TestBars : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function and around each data row, not
    // once for the whole class.
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void textColours_data();
    void textColours();
    void tooltips_data();
    void tooltips();
    void commandBarCaptionIsRedAlone();
    void statusBarHasNoCaption();
    void rulerNamesTheThreeChannels();
    void switchDrawingShowsOff();
    void scaleBarStartsAtDesignValue();
    void modeButtonsStartIdle();
    void typingIntoPortChoiceRaisesNothing();
    void wheelOverThePortListChoosesNothing();
    void statusLabelsAreItalic();

private:
    QWidget* named(const QString& name) const;

    std::unique_ptr<QWidget> m_window;
    // Both bars are children of m_window, which deletes them; these pointers are valid only
    // between init() and cleanup().
    CommandBar* m_frame3 = nullptr;
    StatusBar* m_frame4 = nullptr;
};

void TestBars::init()
{
    m_window = std::make_unique<QWidget>();
    m_frame3 = new CommandBar(m_window.get());
    m_frame3->setGeometry(twips::rect(90, 30, 12975, 1665));
    m_frame4 = new StatusBar(m_window.get());
    m_frame4->setGeometry(twips::rect(90, 10020, 12885, 465));
}

void TestBars::cleanup()
{
    m_window.reset();
}

QWidget* TestBars::named(const QString& name) const
{
    // The search is recursive, so one lookup from the parent covers the controls of both bars.
    return m_window->findChild<QWidget*>(name);
}

void TestBars::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twipsRect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoSize"); // auto-size labels fit their text from their corner

    // The control's name doubles as the row's label, so a failure report names the control at
    // once.
    auto row = [](const char* name, const char* container, int left, int top, int width, int height,
                  const QString& text, bool autoSize) {
        QTest::newRow(name) << QString(name) << QString(container)
                            << QRect(left, top, width, height) << text << autoSize;
    };
    const char* bar = "Frame3";
    row("Label6", bar, 180, 330, 795, 225, "Port COM", false);
    // No port has been added at this point, so the field still shows the text Combo1.
    row("Combo1", bar, 180, 570, 1665, 315, "Combo1", false);
    row("Label11", bar, 2430, 150, 480, 195, "Switch", true);
    // The index in brackets is part of the object name. The later tests ask for these shapes with
    // the name and the index as separate arguments.
    row("Shape1(1)", bar, 2490, 390, 345, 825, "", false);
    row("Shape2(1)", bar, 2580, 900, 165, 195, "", false);
    row("Label2(4)", bar, 3030, 390, 240, 195, "ON", true);
    row("Label2(3)", bar, 3030, 1020, 300, 195, "OFF", true);
    row("Shape3(1)", bar, 2550, 450, 225, 675, "", false);
    row("Check1", bar, 3900, 180, 1245, 225, "Bruit de fond", false);
    row("Check2", bar, 3900, 510, 2250, 285, "Enregistrer dans un fichier", false);
    row("Eche", bar, 3930, 870, 510, 195, "echelle", true);
    row("HScroll1", bar, 3900, 1080, 1185, 225, "", false);
    row("Command10", bar, 6150, 150, 1365, 1155, "Connexion", false);
    row("Command2", bar, 7560, 150, 1365, 1155, "Diagramme", false);
    row("Command7", bar, 8940, 150, 1275, 1155, QString::fromUtf8("Mémorisation"), false);
    row("Command9", bar, 10230, 150, 1305, 1155, "Communication", false);
    row("Command6", bar, 11550, 150, 1365, 1155, "Quitter", false);
    row("Label3", bar, 210, 1410, 12675, 225, kRuler, false);
    const char* status = "Frame4";
    row("Label16", status, 90, 180, 1125, 195, "A propos de ...", true);
    row("Label7", status, 12000, 180, 795, 195, "Dravenholt", true);
    row("Label14", status, 6120, 210, 225, 195, ".....", true);
}

void TestBars::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twipsRect);
    QFETCH(bool, autoSize);
    QWidget* widget = named(name);
    QVERIFY(widget);
    // Both branches are cast because the conditional operator needs one common type, and QCOMPARE
    // needs it to match parentWidget(). A container other than Frame3 means the status bar.
    QCOMPARE(widget->parentWidget(), container == "Frame3" ? static_cast<QWidget*>(m_frame3)
                                                           : static_cast<QWidget*>(m_frame4));
    const QRect expected =
        twips::rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
    QCOMPARE(widget->pos(), expected.topLeft());
    // For auto-size labels the width and height in the table are not used, because the real size
    // depends on the font. Label11, for instance, is held to its corner at 2430, 150, while its
    // 480 by 195 is ignored.
    QCOMPARE(widget->size(), autoSize ? widget->sizeHint() : expected.size());
    QTEST(textOf(widget), "text");
}

void TestBars::textColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    const QColor blue = colour::toQColor(colour::kBlue);
    const QColor red = colour::toQColor(colour::kRed);
    // Taken from the application's palette and not fixed to black, so the test holds under
    // whatever theme it runs with.
    const QColor plain = QGuiApplication::palette().color(QPalette::WindowText);
    QTest::newRow("Label6") << "Label6" << blue;
    QTest::newRow("Check1") << "Check1" << blue;
    QTest::newRow("Check2") << "Check2" << blue;
    QTest::newRow("Eche") << "Eche" << blue;
    QTest::newRow("Label3") << "Label3" << colour::toQColor(colour::kMagenta);
    QTest::newRow("Label11") << "Label11" << plain;
    QTest::newRow("Label2(4)") << "Label2(4)" << plain;
    QTest::newRow("Label2(3)") << "Label2(3)" << plain;
    QTest::newRow("Label16") << "Label16" << red;
    QTest::newRow("Label7") << "Label7" << plain;
    QTest::newRow("Label14") << "Label14" << plain;
}

void TestBars::textColours()
{
    QFETCH(QString, name);
    QTEST(named(name)->palette().color(QPalette::WindowText), "colour");
}

void TestBars::tooltips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");
    auto row = [](const char* name, const char* tip) {
        QTest::newRow(name) << QString(name) << QString::fromUtf8(tip);
    };
    // Tips are matched character for character, spelling and accents included, so a changed
    // wording has to be changed here too.
    row("Combo1", "Choix du port decommunication");
    row("Check1", "Elimine le bruit de fond inférieur au réglage du curseur N°2");
    // An empty tip is a check as well: the control must have no tooltip.
    row("Check2", "");
    row("Eche", "Réglage de l'échelle verticale - max 255");
    row("HScroll1", "");
    row("Command10", "Connexion avec la platie - Click droit pour déconnecter");
    row("Command2", "Affichage en mode diagramme");
    row("Command7", "Mémorisation des fréquences supérieures au réglage du curseur N°1");
    row("Command9", "Communication avec la platine pour paramétrage");
    row("Command6", "Quitter l'application");
    row("Label3", "");
    row("Label16", "");
}

void TestBars::tooltips()
{
    QFETCH(QString, name);
    QTEST(named(name)->toolTip(), "tooltip");
}

void TestBars::commandBarCaptionIsRedAlone()
{
    QCOMPARE(m_frame3->title(), QString("Parametrage"));

    // The caption sits in the top left corner; count its red pixels on the painted bar.
    const QImage painted = m_frame3->grab().toImage();
    // Sized from the bar's own font with a small margin, so the area follows the caption when the
    // font differs between machines.
    const QRect captionArea(0, 0, m_frame3->fontMetrics().horizontalAdvance("Parametrage") + 20,
                            m_frame3->fontMetrics().height() + 4);
    int redPixels = 0;
    for (int y = captionArea.top(); y <= captionArea.bottom(); ++y) {
        for (int x = captionArea.left(); x <= captionArea.right(); ++x) {
            const QColor pixel = painted.pixelColor(x, y);
            // The limits leave room for smoothed glyph edges but reject faint ones. Pure red (255,
            // 0, 0) counts, while an even blend with a light grey of 240 gives about (247, 120,
            // 120) and does not.
            if (pixel.red() > 160 && pixel.green() < 90 && pixel.blue() < 90)
                ++redPixels;
        }
    }
    // Asks for more than a handful of pixels, so a stray dot does not pass as a caption; the exact
    // number depends on the font.
    QVERIFY2(redPixels > 10, qPrintable(QString("%1 red pixels").arg(redPixels)));
    // The frame's own palette stays plain, so controls inside do not turn red.
    QCOMPARE(m_frame3->palette().color(QPalette::WindowText),
             QGuiApplication::palette().color(QPalette::WindowText));
}

void TestBars::statusBarHasNoCaption()
{
    QVERIFY(m_frame4->title().isEmpty());
}

void TestBars::rulerNamesTheThreeChannels()
{
    // kRuler is itself the expected text here and in the layout table, so its length is pinned
    // first. A dash or blank lost from the joined literals shows up here.
    QCOMPARE(kRuler.size(), 227);
    QCOMPARE(control<Caption>(*m_frame3, "Label3")->text(), kRuler);
    QCOMPARE(control<Caption>(*m_frame3, "Label3")->frameShape(), QFrame::Box);
}

void TestBars::switchDrawingShowsOff()
{
    // The knob is the one opaque shape, filled in the window-frame colour, in the lower
    // half of the slot.
    QCOMPARE(element<ShapeControl>(*m_frame3, "Shape2", 1)->fillColor(), colour::kWindowFrame);
    // In the layout table's twips the slot runs from 450 to 1125 with its middle near 787, and the
    // knob from 900 to 1095, so it lies inside the slot and wholly below the middle, next to the
    // OFF label.
    const QRect slot = element<ShapeControl>(*m_frame3, "Shape3", 1)->geometry();
    QVERIFY(slot.contains(element<ShapeControl>(*m_frame3, "Shape2", 1)->geometry()));
    QVERIFY(element<ShapeControl>(*m_frame3, "Shape2", 1)->geometry().top() > slot.center().y());
    QVERIFY(element<ShapeControl>(*m_frame3, "Shape1", 1)->geometry().contains(slot));
}

void TestBars::scaleBarStartsAtDesignValue()
{
    QScrollBar* scale = control<QScrollBar>(*m_frame3, "HScroll1");
    QCOMPARE(scale->orientation(), Qt::Horizontal);
    QCOMPARE(scale->minimum(), 1);
    QCOMPARE(scale->maximum(), 200);
    // QScrollBar clamps its value to its range, so 190 stands only if the range was set first;
    // against Qt's default maximum of 99 it would end as 99.
    QCOMPARE(scale->value(), 190);
    QCOMPARE(scale->singleStep(), 1);
    // Qt's default page step is 10. With 1, a click in the trough moves the bar no further than a
    // click on an arrow.
    QCOMPARE(scale->pageStep(), 1);
}

void TestBars::modeButtonsStartIdle()
{
    // The five buttons are compared by background colour, and the idle one is the plain button
    // face.
    for (GraphicButton* button : {control<GraphicButton>(*m_frame3, "Command10"),
                                  control<GraphicButton>(*m_frame3, "Command2"),
                                  control<GraphicButton>(*m_frame3, "Command7"),
                                  control<GraphicButton>(*m_frame3, "Command9"),
                                  control<GraphicButton>(*m_frame3, "Command6")})
        QCOMPARE(button->backColor(), colour::kButtonFace);
    QVERIFY(!control<QCheckBox>(*m_frame3, "Check1")->isChecked());
    QVERIFY(!control<QCheckBox>(*m_frame3, "Check2")->isChecked());
}

void TestBars::typingIntoPortChoiceRaisesNothing()
{
    QComboBox* ports = control<QComboBox>(*m_frame3, "Combo1");
    QVERIFY(ports->isEditable());
    ports->addItems({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7"});
    ports->setCurrentIndex(0);
    // The spies are created after the list is filled and the index set, so they count only what
    // typing causes.
    QSignalSpy indexChanges(ports, &QComboBox::currentIndexChanged);
    QSignalSpy choices(ports, &QComboBox::activated);
    // The field completes and reacts to keys only while it has the focus.
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QLineEdit* field = ports->lineEdit();
    field->setFocus();
    QVERIFY(field->hasFocus());

    // Four cases that a stock editable combo box could react to: a port not in the list, one that
    // matches exactly, one that differs only in letter case, and the common beginning of all the
    // items, which a completer would extend.
    for (const char* typed : {"COM9", "COM3", "com5", "CO"}) {
        // Selects the previous entry so that the typed keys replace it and do not append to it.
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        emit field->editingFinished(); // as when the field loses the focus
        // The text must stay as typed: com5 is not turned into COM5, nor CO completed to COM1.
        QCOMPARE(ports->currentText(), QString(typed));
    }
    QCOMPARE(indexChanges.count(), 0);
    QCOMPARE(choices.count(), 0);
    QCOMPARE(ports->currentIndex(), 0);
    // An editable QComboBox by default appends unknown text to its list on Return; the count of 7
    // shows that COM9 was not added.
    QCOMPARE(ports->count(), 7);
}

void TestBars::wheelOverThePortListChoosesNothing()
{
    QComboBox* ports = control<QComboBox>(*m_frame3, "Combo1");
    ports->addItems({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7"});
    // Starts in the middle of the list, so a wheel step in either direction would have somewhere
    // to go.
    ports->setCurrentIndex(2);
    QSignalSpy choices(ports, &QComboBox::activated);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QPointF centre = QRectF(ports->rect()).center();
    // Uneven on purpose: a stock combo box would go from 2 to 3, back to 2 and then to 1. With as
    // many steps up as down the index would end where it began and hide the movement.
    for (const int notch : {-120, 120, 120}) {
        QWheelEvent wheel(centre, ports->mapToGlobal(centre), QPoint(), QPoint(0, notch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Delivered straight to the combo box and handled before the call returns, so the checks
        // below need no waiting.
        QApplication::sendEvent(ports, &wheel);
    }
    QCOMPARE(ports->currentIndex(), 2);
    QCOMPARE(choices.count(), 0);
}

void TestBars::statusLabelsAreItalic()
{
    QVERIFY(control<Caption>(*m_frame4, "Label16")->font().italic());
    QVERIFY(control<Caption>(*m_frame4, "Label7")->font().italic());
    QVERIFY(!control<Caption>(*m_frame4, "Label14")->font().italic());
    // Masks out the other flags, so only horizontal centring is checked and the vertical alignment
    // is left open.
    QCOMPARE(control<Caption>(*m_frame4, "Label14")->alignment() & Qt::AlignHCenter,
             Qt::AlignHCenter);
}

QTEST_MAIN(TestBars)
#include "tst_command_bar.moc"
