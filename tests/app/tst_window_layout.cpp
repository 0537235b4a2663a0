/*
 * Compares the freshly built main window with tables of its design: one row per control or line,
 * giving its name, container, place in twips and text or colour. The window is built once,
 * Form_Load is never called on it, and the tests only read from it, so they can share it. Controls
 * are found by object name, and their twips are converted to pixels before comparing, except for
 * bars and lines, which are compared in twips.
 */
#include "BarControl.h"
#include "BarDisplay.h"
#include "Caption.h"
#include "CommandBar.h"
#include "ConfigPanel.h"
#include "ControlText.h"
#include "DiagramCanvas.h"
#include "DiagramPanel.h"
#include "GraphicButton.h"
#include "LineControl.h"
#include "MainWindow.h"
#include "PictureBox.h"
#include "ShapeControl.h"
#include "StatusBar.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The window as designed, before start-up changes anything: every control in its
// container, at its place, with its text. A moved control shows up here.
class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void window();
    void controls_data();
    void controls();
    void lines_data();
    void lines();

private:
    // Returns null when no child has that name; controls() checks for this before using the
    // result.
    QWidget* control(const QString& name) const;
    QWidget* container(const QString& name) const;
    LineControl* line(const QString& name) const;

    // Declared before the window, so it is destroyed after it and the folder outlasts the window
    // using it.
    QTemporaryDir m_folder;
    std::unique_ptr<MainWindow> m_window;
};

void TestWindowLayout::initTestCase()
{
    m_window = std::make_unique<MainWindow>(m_folder.path());
}

void TestWindowLayout::window()
{
    QCOMPARE(m_window->windowTitle(), QString("Morvelandike  -  Quillaborne"));
    // At 15 twips to the pixel, 13065 / 15 = 871 and 10515 / 15 = 701.
    QCOMPARE(m_window->size(), QSize(871, 701)); // 13065 x 10515 twips
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);
    // The window is never shown in these tests, so isVisible() would be false for all its
    // children. isHidden() tells those hidden on purpose from those merely waiting for their
    // parent.
    for (const char* hidden : {"Text2", "Label4", "Frame1", "Frame2", "signet(0)", "Label1(0)"})
        QVERIFY2(control(hidden)->isHidden(), hidden);
}

QWidget* TestWindowLayout::container(const QString& name) const
{
    // The window needs its own case because findChild() searches only below the object it is
    // called on, never the object itself.
    return name == QLatin1String("Form1") ? m_window.get() : control(name);
}

QWidget* TestWindowLayout::control(const QString& name) const
{
    return m_window->findChild<QWidget*>(name);
}

LineControl* TestWindowLayout::line(const QString& name) const
{
    return m_window->findChild<LineControl*>(name);
}

void TestWindowLayout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    // The rectangle is relative to the named container, not to the window.
    QTest::addColumn<QRect>("twipsRect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoSize"); // an auto-size label fits its text from its corner

    // The control's name also serves as the row's name, so a failure names the control. When the
    // text is left out, the control is expected to have none.
    auto row = [](const QString& name, const char* container, int left, int top, int width,
                  int height, const QString& text = QString(), bool autoSize = false) {
        QTest::newRow(name.toLatin1())
            << name << QString(container) << QRect(left, top, width, height) << text << autoSize;
    };
    row("Picture1", "Form1", 90, 1680, 12885, 8325);
    row("Frame3", "Form1", 90, 30, 12975, 1665, "Parametrage");
    row("Text2", "Form1", 60, 10830, 13155, 1095);
    row("Frame4", "Form1", 90, 10020, 12885, 465);
    row("Label4", "Form1", 90, 10560, 135, 195, "...", true);
    row("nom_fichier", "Form1", 120, 60, 135, 195, "...", true);

    // Frame1 and Frame2 have their design widths here; start-up widens both to 12795 twips, which
    // the start-up tests check.
    row("Frame1", "Picture1", 0, 60, 8235, 8175);
    row("Frame2", "Picture1", 30, 990, 1455, 7245,
        QString::fromUtf8("Paramétrage composant CYWM6935"));
    row("signet(0)", "Picture1", 60, 8040, 105, 195);
    row("Label10", "Picture1", 12210, 1110, 510, 195, "Niveau", true);
    // The dots are placeholder text: once Form_Load has run, curseur_min and curseur_max show
    // numbers.
    row("curseur_min", "Picture1", 12270, 6990, 135, 195, "...", true);
    row("curseur_max", "Picture1", 12360, 3000, 135, 195, "...", true);
    row("led(0)", "Picture1", 210, 990, 105, 105);
    row("Image1", "Picture1", 120, 0, 12180, 945);
    row("Label1(0)", "Picture1", 6000, 2010, 135, 195, "...", true);

    row("Check4", "Frame1", 11310, 600, 1215, 225, QString::fromUtf8("Mémorise"));
    row("Command4", "Frame1", 11280, 7860, 1425, 255, "Exporter ");
    row("Check3", "Frame1", 11310, 240, 765, 285, "Fige");
    row("Picture2", "Frame1", 210, 180, 10995, 7665);
    row("info(1)", "Frame1", 11220, 1350, 135, 210, "...", true);
    row("info(0)", "Frame1", 11220, 1050, 135, 210, "...", true);
    row("Label12", "Frame1", 11250, 3420, 135, 195, "...", true);
    row("lab_canal(2)", "Picture2", 9030, 7410, 840, 195, "CANAL - 11", true);
    row("lab_canal(1)", "Picture2", 5220, 7410, 750, 195, "CANAL - 6", true);
    row("lab_canal(0)", "Picture2", 1050, 7410, 750, 195, "CANAL - 1", true);

    row("Label8", "Frame2", 60, 510, 2520, 225, QString::fromUtf8("ID composant trouvé :"), true);
    row("Label5", "Frame2", 5340, 300, 180, 195, "....", true);
    row("Text1", "Frame2", 5310, 540, 7095, 5775);
    // Labels and boxes have separate tables because their rows drift apart: both are at 2520 for
    // index 5, but at 2850 and 2820 for index 6.
    const int labelTops[] = {870, 1200, 1530, 1860, 2190, 2520, 2850, 3180, 3510, 3840, 4170};
    const int boxTops[] = {870, 1200, 1530, 1860, 2190, 2520, 2820, 3120, 3450, 3780, 4110};
    // The texts and captions below are matched by index, so entry k of each belongs to PAR(k) and
    // Label9(k). Inserting an entry means shifting all four tables alike.
    const char* boxTexts[] = {"80", "44", "40", "C0", "FF", "07", "07", "01", "01", "50", "01"};
    const char* captions[] = {
        "Valeur registre REG_CONTROL      :",  "Valeur registre REG_ANALOG_CTL   :",
        "Valeur registre REG_CRYSTAL_ADJ  :",  "Valeur registre REG_VCO_CAL      :",
        "Valeur registre REG_SYN_LOCK_CNT : ", "Valeur registre REG_PA           :",
        "Valeur temporisation en µS       :",  "Valeur tempo acqui en mS x coeff :",
        "Valeur coeff tempo acquisition   :",  "Nombre de chaîne à scruter       :",
        "N° de début de chaîne à scruter  :"};
    for (int k = 0; k < 11; ++k) {
        // Label 4 has a wider design rectangle, and its caption ends with a space that the text
        // check includes. These labels size themselves, so the width given here is not compared.
        row(QString("Label9(%1)").arg(k), "Frame2", 60, labelTops[k], k == 4 ? 4200 : 4080, 225,
            QString::fromUtf8(captions[k]), true);
        // These are the texts as designed; with nothing stored, start-up empties the boxes, as it
        // does the text of Command1.
        row(QString("PAR(%1)").arg(k), "Frame2", 4320, boxTops[k], 735, 285, boxTexts[k]);
    }
    row("Command1", "Frame2", 4320, 4560, 735, 315, "Hexa");
    row("Command15", "Frame2", 8490, 6390, 1245, 765, "ID CYWM6935");
    row("Command13", "Frame2", 9780, 6390, 1245, 765, "EEPROM PIC");
    row("Command12", "Frame2", 11070, 6390, 1155, 765, QString::fromUtf8("Transférer"));
    row("Shape1(0)", "Frame2", 1950, 5790, 345, 825);
    row("Shape3(0)", "Frame2", 2010, 5850, 225, 675);
    row("Shape2(0)", "Frame2", 2040, 5880, 165, 195);
    row("Label2(0)", "Frame2", 2490, 5790, 240, 195, "ON", true);
    row("Label2(1)", "Frame2", 2490, 6420, 300, 195, "OFF", true);
    row("Label2(2)", "Frame2", 960, 5400, 2550, 195, "Mettre le switch sur la position \"ON\"",
        true);
}

void TestWindowLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twipsRect);
    QFETCH(bool, autoSize);
    QWidget* widget = control(name);
    QVERIFY(widget);
    // The local variable hides the member function of the same name, hence the explicit this.
    QWidget* holder = this->container(container);
    QVERIFY(holder->isAncestorOf(widget)); // a picture may hold its elements in a layer
    QTEST(textOf(widget), "text");

    // A bar keeps its place in twips; it is drawn inside a column of the display.
    if (auto* bar = qobject_cast<BarControl*>(widget)) {
        // Place and size are rebuilt from the bar and the column it is drawn in, then compared in
        // twips, so no rounding to pixels comes in.
        QCOMPARE(QRectF(bar->column().left(), bar->top(), bar->column().width(), bar->barHeight()),
                 QRectF(twipsRect));
        // A bar is done at this point: the pixel checks below would measure its widget, not the
        // place it keeps in twips.
        return;
    }
    // Inside a picture box, places count from its inner drawing area.
    QRect expected =
        twips::rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
    // Label10 at 12210, 1110 twips becomes 814, 74 pixels, and the picture's origin is then added,
    // because mapTo() below measures from the outer corner of the box.
    if (auto* picture = qobject_cast<PictureBox*>(holder))
        expected.translate(picture->origin());
    // mapTo() adds up the offsets of any widgets in between, so an element held in a layer is
    // still measured from its named container.
    QCOMPARE(widget->mapTo(holder, QPoint(0, 0)), expected.topLeft());
    // An auto-size label depends on the font, so its size is compared with its own hint and only
    // its corner with the table.
    QCOMPARE(widget->size(), autoSize ? widget->sizeHint() : expected.size());
}

void TestWindowLayout::lines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QLineF>("ends");
    // The type has to be that of the colour constants streamed in and of lineColour(): Qt Test
    // accepts no other type for a column.
    QTest::addColumn<quint32>("colour");

    QTest::newRow("ligne_v(0)") << "ligne_v(0)" << QLineF(150, 870, 150, 8070)
                                << colour::kButtonShadow;
    QTest::newRow("ligne_h(0)") << "ligne_h(0)" << QLineF(120, 7860, 12150, 7860)
                                << colour::kButtonShadow;
    // bruit and curseur are at their built positions here, 7140 and 3150; Form_Load later moves
    // them to 7000 and 5000.
    QTest::newRow("bruit") << "bruit" << QLineF(120, 7140, 12150, 7140) << colour::kDarkGreen;
    QTest::newRow("curseur") << "curseur" << QLineF(120, 3150, 12150, 3150) << colour::kRed;
    QTest::newRow("Line1(0)") << "Line1(0)" << QLineF(7560, 0, 7560, 7410) << colour::kMagenta;
    QTest::newRow("Line1(1)") << "Line1(1)" << QLineF(3360, 30, 3360, 7440) << colour::kMagenta;
    QTest::newRow("Line1(2)") << "Line1(2)" << QLineF(3840, 30, 3840, 7440) << colour::kMagenta;
    QTest::newRow("Line1(3)") << "Line1(3)" << QLineF(7170, 0, 7170, 7410) << colour::kMagenta;
    QTest::newRow("curseur_h2") << "curseur_h2" << QLineF(0, 3330, 12240, 3330)
                                << colour::kLightGreen;
    QTest::newRow("Line30") << "Line30" << QLineF(0, 7410, 10770, 7410) << colour::kDarkGreen;
}

void TestWindowLayout::lines()
{
    QFETCH(QString, name);
    QFETCH(QLineF, ends);
    LineControl* found = line(name);
    QVERIFY(found);
    // The ends are compared in order, so a line with its two ends swapped would fail although it
    // looks the same.
    QCOMPARE(QLineF(found->x1(), found->y1(), found->x2(), found->y2()), ends);
    QTEST(found->lineColour(), "colour");
}

QTEST_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
