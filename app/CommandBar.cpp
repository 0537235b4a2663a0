/*
 * Builds a group box of placed, named and captioned controls and hands them out as a set of
 * references. The constructor's initialiser list runs buildControls(), which creates the controls
 * with the bar as parent and collects the ones the window needs in m_controls; the switch drawing,
 * the port label and the channel ruler stay out of that set. Nothing here reacts to a click or a
 * new value. At run time the bar only keeps the wheel away from the port list and paints its own
 * caption red.
 */
#include "CommandBar.h"

#include "Caption.h"
#include "Colours.h"
#include "Controls.h"
#include "GraphicButton.h"
#include "ShapeControl.h"
#include "StoredSettings.h"
#include "WindowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace {

using namespace window_layout;

const QString kCaption = QStringLiteral("Parametrage");

void setTextColour(QWidget* widget, colour::Code code)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour::toQColor(code));
    widget->setPalette(pal);
}

template <typename T> T* named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

// Names the three Wi-Fi channels above the bars; the dash counts line each name up with
// its band on the bar display.
QString channelRuler()
{
    // The three bands come to 29 + 9 + 32 = 70, 33 + 9 + 28 = 70 and 33 + 10 + 26 = 69 characters,
    // the spaces around each name included. They line up only in the font and width of this
    // caption, so a change to either means counting again.
    const auto dashes = [](int count) { return QString(count, QLatin1Char('-')); };
    const auto blanks = [](int count) { return QString(count, QLatin1Char(' ')); };
    return dashes(29) + QStringLiteral(" Canal 1 ") + dashes(32) + blanks(10) + dashes(33) +
           QStringLiteral(" Canal 6 ") + dashes(28) + blanks(8) + dashes(33) +
           QStringLiteral(" Canal 11 ") + dashes(26);
}

GraphicButton& modeButton(const char* name, const QString& caption, QWidget* bar,
                          const twips::Rect& place, const QString& tip)
{
    auto* button = named(new GraphicButton(caption, bar), QLatin1String(name));
    button->setGeometry(twips::rect(place));
    button->setToolTip(tip);
    return *button;
}

QCheckBox& noiseFloorBox(QWidget* bar)
{
    auto* noise =
        named(new QCheckBox(QStringLiteral("Bruit de fond"), bar), QStringLiteral("Check1"));
    noise->setGeometry(twips::rect(kNoiseBox));
    setTextColour(noise, colour::kBlue);
    noise->setToolTip(
        QStringLiteral("Elimine le bruit de fond inférieur au réglage du curseur N°2"));
    return *noise;
}

QCheckBox& logBox(QWidget* bar)
{
    auto* log = named(new QCheckBox(QStringLiteral("Enregistrer dans un fichier"), bar),
                      QStringLiteral("Check2"));
    log->setGeometry(twips::rect(kLogBox));
    // Two pixels between the tick box and its text leave more room for the long caption: the box
    // runs from 3900 to 3900 + 2250 = 6150 twips, right up to the connect button.
    log->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
    setTextColour(log, colour::kBlue);
    return *log;
}

Caption& scaleCaption(QWidget* bar)
{
    auto* scale = named(new Caption(QStringLiteral("echelle"), bar, twips::rect(kScaleLabel)),
                        QStringLiteral("Eche"));
    scale->setTextColour(colour::kBlue);
    scale->setToolTip(QStringLiteral("Réglage de l'échelle verticale - max 255"));
    return *scale;
}

QScrollBar& scaleBar(QWidget* bar)
{
    auto* scale = named(new QScrollBar(Qt::Horizontal, bar), QStringLiteral("HScroll1"));
    scale->setGeometry(twips::rect(kScaleBar));
    // The range goes first, because a slider cuts its value to the range in force, 0 to 99 until
    // it is set.
    scale->setRange(kMinScale, kMaxScale);
    scale->setValue(kDesignScale);
    scale->setSingleStep(1);
    scale->setPageStep(1);
    return *scale;
}

} // namespace

// m_controls is a const set of references, so it has to be filled in the initialiser list; by then
// the QGroupBox base exists and can be a parent. While buildControls() runs, m_controls itself
// must not be read.
CommandBar::CommandBar(QWidget* parent) : QGroupBox(kCaption, parent), m_controls(buildControls())
{
    setObjectName(QStringLiteral("Frame3"));
    // A wheel notch over the closed list would switch the port, and drop a working link.
    m_controls.ports.installEventFilter(this);

    auto* ruler = named(new Caption(channelRuler(), this, twips::rect(kChannelRuler), false),
                        QStringLiteral("Label3"));
    ruler->setBordered();
    ruler->setTextColour(colour::kMagenta);
}

// In the order the window has always created them, which is their order on the screen.
CommandBarControls CommandBar::buildControls()
{
    QComboBox& ports = buildPortChoice();
    buildSwitchDrawing();
    QCheckBox& noise = noiseFloorBox(this);
    QCheckBox& log = logBox(this);
    Caption& caption = scaleCaption(this);
    QScrollBar& scale = scaleBar(this);
    GraphicButton& connectButton =
        modeButton("Command10", QStringLiteral("Connexion"), this, kConnectButton,
                   QStringLiteral("Connexion avec la platie - Click droit pour déconnecter"));
    GraphicButton& diagramButton =
        modeButton("Command2", QStringLiteral("Diagramme"), this, kDiagramButton,
                   QStringLiteral("Affichage en mode diagramme"));
    GraphicButton& memoryButton = modeButton(
        "Command7", QStringLiteral("Mémorisation"), this, kMemoryButton,
        QStringLiteral("Mémorisation des fréquences supérieures au réglage du curseur N°1"));
    GraphicButton& panelButton =
        modeButton("Command9", QStringLiteral("Communication"), this, kPanelButton,
                   QStringLiteral("Communication avec la platine pour paramétrage"));
    GraphicButton& quitButton = modeButton("Command6", QStringLiteral("Quitter"), this, kQuitButton,
                                           QStringLiteral("Quitter l'application"));
    // The order must follow the fields of CommandBarControls. The five buttons share one type, so
    // two of them swapped would still compile and each would then get the other's picture and
    // handler.
    return {ports,         noise,         log,          caption,     scale,
            connectButton, diagramButton, memoryButton, panelButton, quitButton};
}

QComboBox& CommandBar::buildPortChoice()
{
    auto* label =
        named(new Caption(QStringLiteral("Port COM"), this, twips::rect(kPortLabel), false),
              QStringLiteral("Label6"));
    label->setTextColour(colour::kBlue);

    auto* ports = named(new QComboBox(this), QStringLiteral("Combo1"));
    ports->setGeometry(twips::rect(kPortList));
    ports->setEditable(true);
    // Typing only edits the text; only a choice from the list picks a port. So Enter adds
    // no entry, nothing completes the text from the list, and ending the edit (Enter or
    // leaving the field) does not pick the entry that matches the text.
    ports->setInsertPolicy(QComboBox::NoInsert);
    ports->setCompleter(nullptr);
    // Works only after setEditable(true), which creates the line edit; before that lineEdit() is
    // null.
    disconnect(ports->lineEdit(), &QLineEdit::editingFinished, ports, nullptr);
    ports->setEditText(QStringLiteral("Combo1"));
    ports->setToolTip(QStringLiteral("Choix du port decommunication"));
    return *ports;
}

void CommandBar::buildSwitchDrawing()
{
    // The board's switch drawn in its OFF position.
    named(new Caption(QStringLiteral("Switch"), this, twips::rect(kSwitchLabel)),
          QStringLiteral("Label11"));
    named(new ShapeControl(this, twips::rect(kSwitchBody), false), elementName("Shape1", 1));
    named(new ShapeControl(this, twips::rect(kSwitchLever), true, colour::kWindowFrame),
          elementName("Shape2", 1));
    named(new Caption(QStringLiteral("ON"), this, twips::rect(kSwitchOn)),
          elementName("Label2", 4));
    named(new Caption(QStringLiteral("OFF"), this, twips::rect(kSwitchOff)),
          elementName("Label2", 3));
    // Created last, so it stacks above the lever, which it surrounds: 450 to 1125 twips against
    // 900 to 1095 from top to bottom.
    named(new ShapeControl(this, twips::rect(kSwitchSlot), false), elementName("Shape3", 1));
}

bool CommandBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == &m_controls.ports) {
        // Returning true keeps the event from the combo box; ignoring it as well lets Qt offer it
        // to the parent widget.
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
    // Fills in the title, state and base colours, so it must come before the red is set or it
    // would overwrite it.
    initStyleOption(&option);
    const QColor red = colour::toQColor(colour::kRed);
    // A style may draw the caption from textColor or from the palette, so both are set.
    option.textColor = red;
    option.palette.setColor(QPalette::WindowText, red);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
