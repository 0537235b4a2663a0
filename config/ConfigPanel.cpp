/*
 * Builds the panel's widgets from layout tables measured in twips and turns mouse events on the
 * boxes and the dump view into handler calls. The constructor places the panel, then makes the
 * parameter rows, the exchange controls and the switch drawing, and leaves it hidden. Texts and
 * labels are handed out in row order, so one index means the same parameter in PAR, in Label9 and
 * in a refusal. Button clicks arrive through connections, while the boxes and the dump view report
 * through eventFilter.
 */
#include "ConfigPanel.h"

#include "BaseSwitch.h"
#include "Caption.h"
#include "ConfigLayout.h"
#include "ConfigTexts.h"
#include "Fonts.h"
#include "GraphicButton.h"
#include "MessageBoxes.h"
#include "ParameterTable.h"
#include "PictureBox.h"
#include "ShapeControl.h"
#include "Twips.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

using config_layout::TwipsRect;

// The one way from the layout tables to a widget's geometry, so that the tables can stay in twips.
QRect pixels(const TwipsRect& tw)
{
    return twips::rect(tw.left, tw.top, tw.width, tw.height);
}

// Mouse state as the handlers take it: buttons 1 left, 2 right, 4 middle; keys 1 shift,
// 2 control, 4 alt.
int buttonsCode(Qt::MouseButtons buttons)
{
    // The values add up: left and right held together give 1 + 2 = 3, and no button gives 0.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers keys)
{
    // Shift with alt gives 1 + 4 = 5.
    return (keys & Qt::ShiftModifier ? 1 : 0) | (keys & Qt::ControlModifier ? 2 : 0) |
           (keys & Qt::AltModifier ? 4 : 0);
}

} // namespace

// Text2 is kept by reference and read during the exchanges, while Command9 is held by a guarded
// pointer and may be null. The default notice and file opener can be replaced later through their
// setters.
ConfigPanel::ConfigPanel(ReceiveBuffer& Text2, PortWriter writeToPort, GraphicButton* Command9,
                         const QString& programFolder, QWidget* parent)
    : QGroupBox(QString::fromUtf8(config_texts::kPanelCaption), parent), m_Text2(Text2),
      m_writeToPort(std::move(writeToPort)), m_Command9(Command9), m_programFolder(programFolder),
      m_tellUser(
          [this](const QString& title, const QString& message) { warnUser(this, title, message); }),
      m_openFile([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    const TwipsRect& place = config_layout::kPanel;
    // A picture box converts the place into its own drawing area. Any other parent takes the plain
    // pixel place, and so does a null one, for which qobject_cast gives null.
    if (const auto* display = qobject_cast<PictureBox*>(parent))
        setGeometry(display->inner(place.left, place.top, place.width, place.height));
    else
        setGeometry(pixels(place));

    setAutoFillBackground(true); // lies over the bars and the diagram when shown
    buildParameterRows();
    buildExchangeControls();
    buildSwitchDrawing();
    // Stays out of sight until Command9_MouseDown gets button 1.
    hide();
}

void ConfigPanel::buildParameterRows()
{
    // Label and box of a row are stored under the same k, which is how a refused box finds its
    // name; both arrays must be filled completely, since the text functions read every entry
    // without a null test.
    for (int k = 0; k < kParameterCount; ++k) {
        const ParameterRow& row = kParameterRows[std::size_t(k)];

        auto* label = new Caption(
            QString::fromUtf8(row.caption), this,
            twips::rect(kLabelLeftTw, row.labelTopTw, row.labelWidthTw, kLabelHeightTw));
        label->setFont(fonts::fixedPitch());
        label->adjustSize(); // the face changed after the caption fitted itself
        label->setToolTip(QString::fromUtf8(row.captionTooltip));
        Label9[std::size_t(k)] = label;

        auto* box = new QLineEdit(QString::fromUtf8(row.initialText), this);
        box->setGeometry(twips::rect(kBoxLeftTw, row.boxTopTw, kBoxWidthTw, kBoxHeightTw));
        box->setAlignment(Qt::AlignCenter);
        box->setToolTip(QString::fromUtf8(row.boxTooltip));
        // The property is set only for a row that has a tag, so the other boxes have no "tag" at
        // all rather than an empty one.
        if (*row.boxTag != '\0')
            box->setProperty("tag", QString::fromUtf8(row.boxTag));
        box->setMouseTracking(true); // moves without a button held reach PAR_MouseMove
        box->installEventFilter(this);
        PAR[std::size_t(k)] = box;
    }

    // This caption says that the boxes start in hexadecimal, so the table's initial texts must be
    // written in that base.
    Command1 = new QPushButton(QString::fromLatin1(kHexCaption), this);
    Command1->setGeometry(pixels(config_layout::kBaseButton));
    connect(Command1, &QPushButton::clicked, this, &ConfigPanel::Command1_Click);
}

void ConfigPanel::buildExchangeControls()
{
    Label8 = new Caption(QString::fromUtf8(config_texts::kNoIdentifierYet), this,
                         pixels(config_layout::kIdentifierLabel));
    Label8->setFont(fonts::fixedPitch());
    // As with the row labels, the size is fitted again because the font was set after the caption
    // was made.
    Label8->adjustSize();
    Label8->setTextColour(config_layout::kInfoText);

    Label5 = new Caption(QString::fromUtf8(config_texts::kStatusStart), this,
                         pixels(config_layout::kStatusLabel));
    Label5->setTextColour(config_layout::kInfoText);

    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(pixels(config_layout::kDumpView));
    Text1->setFont(fonts::fixedPitch());
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A scroll area gets its mouse events on the viewport, so a filter on Text1 itself would miss
    // the clicks.
    Text1->viewport()->installEventFilter(this);

    // Makes a button owned by the panel; the caller connects it, as each one starts a different
    // exchange.
    const auto exchangeButton = [this](const char* caption, const TwipsRect& place) {
        auto* button = new GraphicButton(QString::fromUtf8(caption), this);
        button->setGeometry(pixels(place));
        return button;
    };
    Command15 = exchangeButton(config_texts::kIdentifierButton, config_layout::kIdentifierButton);
    Command13 = exchangeButton(config_texts::kReadBackButton, config_layout::kReadBackButton);
    Command12 = exchangeButton(config_texts::kTransferButton, config_layout::kTransferButton);
    connect(Command15, &GraphicButton::clicked, this, &ConfigPanel::Command15_Click);
    connect(Command13, &GraphicButton::clicked, this, &ConfigPanel::Command13_Click);
    connect(Command12, &GraphicButton::clicked, this, &ConfigPanel::Command12_Click);
}

void ConfigPanel::buildSwitchDrawing()
{
    Label2_2 = new Caption(QString::fromUtf8(config_texts::kSwitchHint), this,
                           pixels(config_layout::kSwitchHint));
    Label2_2->setTextColour(config_layout::kInfoText);
    Label2_0 =
        new Caption(QString::fromUtf8(config_texts::kOn), this, pixels(config_layout::kOnLabel));
    Label2_1 =
        new Caption(QString::fromUtf8(config_texts::kOff), this, pixels(config_layout::kOffLabel));
    // Among siblings, the widget made later lies on top, so the order must stay body, slot, lever
    // for the lever to be drawn over the other two.
    Shape1_0 = new ShapeControl(this, pixels(config_layout::kSwitchBody), false);
    Shape3_0 = new ShapeControl(this, pixels(config_layout::kSwitchSlot), false);
    Shape2_0 = new ShapeControl(this, pixels(config_layout::kSwitchLever), true,
                                config_layout::kSwitchLeverFill);
}

ParameterTexts ConfigPanel::parameterTexts() const
{
    ParameterTexts texts;
    std::transform(PAR.begin(), PAR.end(), texts.begin(),
                   [](const QLineEdit* box) { return box->text(); });
    return texts;
}

// Leaves the base button's caption alone: a caller that writes the texts in another base must
// change the caption too, or the next switch or transfer reads them wrongly.
void ConfigPanel::setParameterTexts(const ParameterTexts& texts)
{
    for (int k = 0; k < kParameterCount; ++k)
        PAR[std::size_t(k)]->setText(texts[std::size_t(k)]);
}

// Gives the captions as shown, padding and colon included; boxName strips those for the refusal
// report.
ParameterTexts ConfigPanel::labelTexts() const
{
    ParameterTexts texts;
    std::transform(Label9.begin(), Label9.end(), texts.begin(),
                   [](const Caption* label) { return label->text(); });
    return texts;
}

// Only watches: the handlers run first, then the event goes on to its widget, so typing, selecting
// and caret moves work as usual.
bool ConfigPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The boxes are watched from the moment they are made, before Text1 exists, which is why the
    // branch for the dump view tests Text1 for null first.
    const auto box = std::find(PAR.begin(), PAR.end(), watched);
    if (box != PAR.end() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The distance from the start of PAR is the parameter's index, 0 to 10, and the position
        // is given in twips from the box's own corner.
        PAR_MouseMove(int(box - PAR.begin()), buttonsCode(move->buttons()),
                      shiftCode(move->modifiers()), twips::fromPx(move->position().x()),
                      twips::fromPx(move->position().y()));
    } else if (Text1 && watched == Text1->viewport()) {
        // The caret moves on the press, so the release reads where the user clicked.
        const bool release = event->type() == QEvent::MouseButtonRelease;
        // Qt sends press, release, double click, release, so a double click runs Text1_Click, then
        // Text1_DblClick, then Text1_Click again.
        const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
        if ((release || doubleClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (release)
                Text1_Click();
            else
                Text1_DblClick();
        }
    }
    // Passes on the base class's answer instead of true, which would stop the event before it
    // reached the box or the view.
    return QGroupBox::eventFilter(watched, event);
}
