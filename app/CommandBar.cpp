#include "CommandBar.h"

#include "Caption.h"
#include "Colours.h"
#include "GraphicButton.h"
#include "ShapeControl.h"
#include "StoredSettings.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace {

const QString kCaption = QStringLiteral("Parametrage");

void setTextColour(QWidget* widget, colour::Code code)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour::toQColor(code));
    widget->setPalette(pal);
}

// Names the three Wi-Fi channels above the bars; the dash counts line each name up with
// its band on the bar display.
QString channelRuler()
{
    const auto dashes = [](int count) { return QString(count, QLatin1Char('-')); };
    const auto blanks = [](int count) { return QString(count, QLatin1Char(' ')); };
    return dashes(29) + QStringLiteral(" Canal 1 ") + dashes(32) + blanks(10) + dashes(33) +
           QStringLiteral(" Canal 6 ") + dashes(28) + blanks(8) + dashes(33) +
           QStringLiteral(" Canal 11 ") + dashes(26);
}

GraphicButton* modeButton(const QString& caption, QWidget* bar, double left, double width,
                          const QString& tip)
{
    constexpr double kTop = 150;     // twips
    constexpr double kHeight = 1155; // twips
    auto* button = new GraphicButton(caption, bar);
    button->setGeometry(twips::rect(left, kTop, width, kHeight));
    button->setToolTip(tip);
    return button;
}

} // namespace

CommandBar::CommandBar(QWidget* parent) : QGroupBox(kCaption, parent)
{
    buildPortChoice();
    buildSwitchDrawing();
    buildDisplaySettings();
    buildModeButtons();

    Label3 = new Caption(channelRuler(), this, twips::rect(210, 1410, 12675, 225), false);
    Label3->setBordered();
    Label3->setTextColour(colour::kMagenta);
}

void CommandBar::buildPortChoice()
{
    Label6 = new Caption(QStringLiteral("Port COM"), this, twips::rect(180, 330, 795, 225), false);
    Label6->setTextColour(colour::kBlue);

    Combo1 = new QComboBox(this);
    Combo1->setGeometry(twips::rect(180, 570, 1665, 315));
    Combo1->setEditable(true);
    // Typing only edits the text; only a choice from the list picks a port. So Enter adds
    // no entry, nothing completes the text from the list, and ending the edit (Enter or
    // leaving the field) does not pick the entry that matches the text.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    disconnect(Combo1->lineEdit(), &QLineEdit::editingFinished, Combo1, nullptr);
    // A wheel notch over the closed list would switch the port, and drop a working link.
    Combo1->installEventFilter(this);
    Combo1->setEditText(QStringLiteral("Combo1"));
    Combo1->setToolTip(QStringLiteral("Choix du port decommunication"));
}

void CommandBar::buildSwitchDrawing()
{
    // The board's switch drawn in its OFF position.
    Label11 = new Caption(QStringLiteral("Switch"), this, twips::rect(2430, 150, 480, 195));
    Shape1_1 = new ShapeControl(this, twips::rect(2490, 390, 345, 825), false);
    Shape2_1 = new ShapeControl(this, twips::rect(2580, 900, 165, 195), true, colour::kWindowFrame);
    Label2_4 = new Caption(QStringLiteral("ON"), this, twips::rect(3030, 390, 240, 195));
    Label2_3 = new Caption(QStringLiteral("OFF"), this, twips::rect(3030, 1020, 300, 195));
    Shape3_1 = new ShapeControl(this, twips::rect(2550, 450, 225, 675), false);
}

void CommandBar::buildDisplaySettings()
{
    Check1 = new QCheckBox(QStringLiteral("Bruit de fond"), this);
    Check1->setGeometry(twips::rect(3900, 180, 1245, 225));
    setTextColour(Check1, colour::kBlue);
    Check1->setToolTip(
        QStringLiteral("Elimine le bruit de fond inférieur au réglage du curseur N°2"));

    Check2 = new QCheckBox(QStringLiteral("Enregistrer dans un fichier"), this);
    // The replacement face is wider than the classic one: let the caption run into the free
    // space before "Connexion" (6150) rather than clip it.
    Check2->setGeometry(twips::rect(3900, 510, 2250, 285));
    Check2->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
    setTextColour(Check2, colour::kBlue);

    Eche = new Caption(QStringLiteral("echelle"), this, twips::rect(3930, 870, 510, 195));
    Eche->setTextColour(colour::kBlue);
    Eche->setToolTip(QStringLiteral("Réglage de l'échelle verticale - max 255"));

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setGeometry(twips::rect(3900, 1080, 1185, 225));
    HScroll1->setRange(kMinScale, kMaxScale);
    HScroll1->setValue(kDesignScale);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
}

void CommandBar::buildModeButtons()
{
    Command10 =
        modeButton(QStringLiteral("Connexion"), this, 6150, 1365,
                   QStringLiteral("Connexion avec la platie - Click droit pour déconnecter"));
    Command2 = modeButton(QStringLiteral("Diagramme"), this, 7560, 1365,
                          QStringLiteral("Affichage en mode diagramme"));
    Command7 = modeButton(
        QStringLiteral("Mémorisation"), this, 8940, 1275,
        QStringLiteral("Mémorisation des fréquences supérieures au réglage du curseur N°1"));
    Command9 = modeButton(QStringLiteral("Communication"), this, 10230, 1305,
                          QStringLiteral("Communication avec la platine pour paramétrage"));
    Command6 = modeButton(QStringLiteral("Quitter"), this, 11550, 1365,
                          QStringLiteral("Quitter l'application"));
}

bool CommandBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Combo1 && event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

void CommandBar::paintEvent(QPaintEvent*)
{
    // Only the caption is red: a red palette on the frame itself would pass on to every
    // control inside it.
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QColor red = colour::toQColor(colour::kRed);
    option.textColor = red;
    option.palette.setColor(QPalette::WindowText, red);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
