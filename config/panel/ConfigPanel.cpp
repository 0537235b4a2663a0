/*
 * Builds the configuration panel and links its boxes, buttons and dump view to the board
 * exchanges. Box texts go out through parameterTexts and buildParameterBytes to m_exchanges;
 * answers come back as signals that fill the view, the boxes and the labels. The caption of the
 * base button is the record of which base the boxes are in, so texts and caption have to change
 * together. The dump is kept both as received and as shown, and the view's modified flag decides
 * which of the two is counted and written to file.
 */
#include "ConfigPanel.h"

#include "AcquisitionTime.h"
#include "BaseSwitch.h"
#include "BoxRefusal.h"
#include "Caption.h"
#include "Colours.h"
#include "ConfigLayout.h"
#include "ConfigTexts.h"
#include "Controls.h"
#include "DumpFields.h"
#include "DumpFile.h"
#include "Fonts.h"
#include "GraphicButton.h"
#include "MessageBoxes.h"
#include "MouseCodes.h"
#include "ParameterBytes.h"
#include "ParameterTable.h"
#include "PlainToolTip.h"
#include "ShapeControl.h"
#include "Twips.h"

#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>

#include <algorithm>

namespace {

// Shows a button busy for the length of its exchange, and idle again however it ends.
class BusyButton {
public:
    explicit BusyButton(GraphicButton* button) : m_button(button)
    {
        m_button->setBackColor(button_state::kBusy);
    }
    // The exchange may let events run, and these can destroy the panel with its button. The
    // QPointer is then null and the colour is left alone.
    ~BusyButton()
    {
        if (m_button)
            m_button->setBackColor(button_state::kIdle);
    }
    // A copy would turn the button idle at its own end, while the exchange was still running.
    BusyButton(const BusyButton&) = delete;
    BusyButton& operator=(const BusyButton&) = delete;

private:
    QPointer<GraphicButton> m_button;
};

// Hands the control back, so that creating, naming and storing it fit in one expression. The
// control must not be null.
template <typename Control> Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

} // namespace

ConfigPanel::ConfigPanel(ReceiveBuffer& Text2, PortWriter writeToPort, const QString& programFolder,
                         QWidget* parent)
    : QGroupBox(QString::fromUtf8(config_texts::kPanelCaption), parent),
      m_exchanges(Text2, std::move(writeToPort)), m_programFolder(programFolder),
      m_tellUser(
          [this](const QString& title, const QString& message) { warnUser(this, title, message); }),
      m_openFile([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("Frame2"));
    setAutoFillBackground(true); // lies over the bars and the diagram when shown
    // The three builders come before the connections, which need m_status to exist.
    buildParameterRows();
    buildExchangeControls();
    buildSwitchDrawing();

    connect(&m_exchanges, &BoardExchanges::statusChanged, m_status, &Caption::setCaption);
    connect(&m_exchanges, &BoardExchanges::boardAnswered, m_status,
            [this] { m_status->setTextColour(config_layout::kConnectedText); }); // stays red
    connect(&m_exchanges, &BoardExchanges::dumpReceived, this, &ConfigPanel::showDump);
    connect(&m_exchanges, &BoardExchanges::identifierReceived, this, &ConfigPanel::showIdentifier);
    // An explicit hide keeps the panel closed when its parent is shown, and makes isHidden() true
    // until Command9_MouseDown opens it.
    hide();
}

void ConfigPanel::buildParameterRows()
{
    for (int k = 0; k < kParameterCount; ++k) {
        const ParameterRow& row = kParameterRows[std::size_t(k)];

        auto* label = named(new Caption(QString::fromUtf8(row.caption), this,
                                        twips::rect(kLabelLeftTw, row.labelTopTw, row.labelWidthTw,
                                                    kLabelHeightTw)),
                            elementName("Label9", k));
        label->setFont(fonts::fixedPitch());
        label->adjustSize(); // the face changed after the caption fitted itself
        label->setToolTip(QString::fromUtf8(row.captionTooltip));
        // Labels and boxes are stored at their row number. Refusals, dump fields and bytes to send
        // all use that same number, so the order of the rows is also the order on the line.
        m_parameterLabels[std::size_t(k)] = label;

        auto* box =
            named(new QLineEdit(QString::fromUtf8(row.initialText), this), elementName("PAR", k));
        box->setGeometry(twips::rect(kBoxLeftTw, row.boxTopTw, kBoxWidthTw, kBoxHeightTw));
        box->setAlignment(Qt::AlignCenter);
        box->setToolTip(QString::fromUtf8(row.boxTooltip));
        if (*row.boxTag != '\0')
            box->setProperty("tag", QString::fromUtf8(row.boxTag));
        box->setMouseTracking(true); // moves without a button held reach PAR_MouseMove
        // eventFilter finds the box's index from its position in m_parameterBoxes.
        box->installEventFilter(this);
        m_parameterBoxes[std::size_t(k)] = box;
    }

    // The starting caption has to agree with the initial texts of the rows, which are hexadecimal
    // (C0, FF).
    m_baseButton =
        named(new QPushButton(QString::fromLatin1(kHexCaption), this), QStringLiteral("Command1"));
    m_baseButton->setGeometry(twips::rect(config_layout::kBaseButton));
    connect(m_baseButton, &QPushButton::clicked, this, &ConfigPanel::Command1_Click);
}

void ConfigPanel::buildExchangeControls()
{
    m_identifier = named(new Caption(QString::fromUtf8(config_texts::kNoIdentifierYet), this,
                                     twips::rect(config_layout::kIdentifierLabel)),
                         QStringLiteral("Label8"));
    m_identifier->setFont(fonts::fixedPitch());
    m_identifier->adjustSize();
    m_identifier->setTextColour(config_layout::kInfoText);

    m_status = named(new Caption(QString::fromUtf8(config_texts::kStatusStart), this,
                                 twips::rect(config_layout::kStatusLabel)),
                     QStringLiteral("Label5"));
    m_status->setTextColour(config_layout::kInfoText);

    m_dumpView = named(new QPlainTextEdit(this), QStringLiteral("Text1"));
    m_dumpView->setGeometry(twips::rect(config_layout::kDumpView));
    m_dumpView->setFont(fonts::fixedPitch());
    m_dumpView->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_dumpView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_dumpView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Mouse events of a text edit go to its viewport, so a filter on the edit itself would not see
    // the clicks.
    m_dumpView->viewport()->installEventFilter(this);

    const auto exchangeButton = [this](const char* caption, const twips::Rect& place,
                                       const char* name) {
        auto* button =
            named(new GraphicButton(QString::fromUtf8(caption), this), QString::fromLatin1(name));
        button->setGeometry(twips::rect(place));
        return button;
    };
    m_identifierButton = exchangeButton(config_texts::kIdentifierButton,
                                        config_layout::kIdentifierButton, "Command15");
    m_readBackButton =
        exchangeButton(config_texts::kReadBackButton, config_layout::kReadBackButton, "Command13");
    m_transferButton =
        exchangeButton(config_texts::kTransferButton, config_layout::kTransferButton, "Command12");
    connect(m_identifierButton, &GraphicButton::clicked, this, &ConfigPanel::Command15_Click);
    connect(m_readBackButton, &GraphicButton::clicked, this, &ConfigPanel::Command13_Click);
    connect(m_transferButton, &GraphicButton::clicked, this, &ConfigPanel::Command12_Click);
}

void ConfigPanel::buildSwitchDrawing()
{
    // The window's clock makes the hint blink.
    m_switchHint = named(new Caption(QString::fromUtf8(config_texts::kSwitchHint), this,
                                     twips::rect(config_layout::kSwitchHint)),
                         elementName("Label2", 2));
    m_switchHint->setTextColour(config_layout::kInfoText);
    named(new Caption(QString::fromUtf8(config_texts::kOn), this,
                      twips::rect(config_layout::kOnLabel)),
          elementName("Label2", 0));
    named(new Caption(QString::fromUtf8(config_texts::kOff), this,
                      twips::rect(config_layout::kOffLabel)),
          elementName("Label2", 1));
    // Later siblings are stacked above earlier ones: the slot goes over the body and the lever
    // over the slot, so the order of creation matters. The panel owns these shapes as their
    // parent, and no pointer to them is kept.
    named(new ShapeControl(this, twips::rect(config_layout::kSwitchBody), false),
          elementName("Shape1", 0));
    named(new ShapeControl(this, twips::rect(config_layout::kSwitchSlot), false),
          elementName("Shape3", 0));
    named(new ShapeControl(this, twips::rect(config_layout::kSwitchLever), true,
                           config_layout::kSwitchLeverFill),
          elementName("Shape2", 0));
}

// Gives access to the panel's own child widgets, which stay valid only as long as the panel lives.
ConfigPanelControls ConfigPanel::controls() const
{
    return {*m_identifierButton, *m_readBackButton, *m_transferButton, *m_switchHint};
}

ParameterTexts ConfigPanel::parameterTexts() const
{
    ParameterTexts texts;
    std::transform(m_parameterBoxes.begin(), m_parameterBoxes.end(), texts.begin(),
                   [](const QLineEdit* box) { return box->text(); });
    return texts;
}

// Replaces the box texts only. The caption is left as it is, so a caller that brings texts in
// another base must also set the caption.
void ConfigPanel::setParameterTexts(const ParameterTexts& texts)
{
    for (int k = 0; k < kParameterCount; ++k)
        m_parameterBoxes[std::size_t(k)]->setText(texts[std::size_t(k)]);
}

QString ConfigPanel::baseCaption() const
{
    return m_baseButton->text();
}

// Changes the caption without converting the boxes, whose texts will from then on be taken to be
// in the base it names.
void ConfigPanel::setBaseCaption(const QString& caption)
{
    m_baseButton->setText(caption);
}

// Label k belongs to box k, which lets refusalReport name a refused box by its label.
ParameterTexts ConfigPanel::labelTexts() const
{
    ParameterTexts texts;
    std::transform(m_parameterLabels.begin(), m_parameterLabels.end(), texts.begin(),
                   [](const Caption* label) { return label->text(); });
    return texts;
}

// Sends mouse moves over the boxes and left clicks in the dump view to their handlers, then passes
// the event on, so the controls still place the caret and select text as usual. A double click
// arrives as press, release, double click, release: Text1_Click therefore runs before
// Text1_DblClick and once more after it.
bool ConfigPanel::eventFilter(QObject* watched, QEvent* event)
{
    const auto box = std::find(m_parameterBoxes.begin(), m_parameterBoxes.end(), watched);
    if (box != m_parameterBoxes.end() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        PAR_MouseMove(int(box - m_parameterBoxes.begin()),
                      mouse_codes::heldButtonsCode(move->buttons()),
                      mouse_codes::shiftCode(move->modifiers()),
                      twips::fromPx(move->position().x()), twips::fromPx(move->position().y()));
    } else if (m_dumpView && watched == m_dumpView->viewport()) {
        // The caret moves on the press, so the release reads where the user clicked.
        const bool release = event->type() == QEvent::MouseButtonRelease;
        const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
        if ((release || doubleClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (release)
                Text1_Click();
            else
                Text1_DblClick();
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void ConfigPanel::Command1_Click()
{
    applyBaseSwitch();
}

// Converts all the boxes or none. With a refusal, the user is told and false comes back with texts
// and caption untouched; true means that nothing was refused, even when there were no new texts to
// put in.
bool ConfigPanel::applyBaseSwitch()
{
    const BaseSwitch result = switchBase(m_baseButton->text(), parameterTexts());
    if (!result.refusals.empty()) {
        m_tellUser(QString::fromUtf8(config_texts::kBaseSwitchTitle),
                   refusalReport(QString::fromUtf8(config_texts::kBaseSwitchRefused),
                                 result.refusals, labelTexts()));
        return false;
    }
    // Texts and caption are replaced together, so that the next reading of the boxes uses the
    // right base.
    if (result.texts) {
        setParameterTexts(*result.texts);
        m_baseButton->setText(result.caption);
    }
    return true;
}

// Recomputes the tooltip at each move over the delay box, so it follows edits made in either the
// delay or the multiplier box. The other boxes keep the tooltip of their row.
void ConfigPanel::PAR_MouseMove(int index, int /*button*/, int /*shift*/, float /*x*/, float /*y*/)
{
    if (index != kAcquisitionDelayBox)
        return;
    // The tooltip quotes what the user typed when it cannot compute the time.
    QLineEdit* delay = m_parameterBoxes[kAcquisitionDelayBox];
    delay->setToolTip(plainToolTip(
        acquisitionTooltip(delay->text(), m_parameterBoxes[kAcquisitionMultiplierBox]->text())));
}

// Checks everything before the exchange starts: a refused base switch or a refused box ends the
// click with a message and nothing sent.
void ConfigPanel::Command12_Click()
{
    // The bytes are read from hexadecimal boxes.
    if (m_baseButton->text() == QLatin1String(kDecCaption) && !applyBaseSwitch())
        return;
    const ParameterBytes octets_param = buildParameterBytes(parameterTexts());
    if (!octets_param.refusals.empty()) {
        m_tellUser(QString::fromUtf8(config_texts::kTransferTitle),
                   refusalReport(QString::fromUtf8(config_texts::kTransferRefused),
                                 octets_param.refusals, labelTexts()));
        return;
    }
    // Created only after the checks, so a refused transfer never shows the button busy. It must be
    // a named variable: a temporary would be destroyed at the end of its own statement, before the
    // transfer began.
    const BusyButton busy(m_transferButton);
    m_exchanges.transfer(octets_param.bytes);
}

// The dump does not come back as a result here; it arrives through dumpReceived, which showDump
// handles.
void ConfigPanel::Command13_Click()
{
    const BusyButton busy(m_readBackButton);
    m_exchanges.readBack();
}

void ConfigPanel::Command15_Click()
{
    const BusyButton busy(m_identifierButton);
    m_exchanges.askIdentifier();
}

void ConfigPanel::showDump(const QByteArray& dump)
{
    // Latin-1 gives one character per byte. The document then holds a CR LF as a single break, so
    // the received bytes are kept apart in m_receivedDump to count and write them exactly.
    m_dumpView->setPlainText(QString::fromLatin1(dump));
    m_receivedDump = dump;
    // Done after the text is set, so that only later edits count as modifications.
    m_dumpView->document()->setModified(false);
    // The fields go in as they stand, in whatever base the caption names.
    setParameterTexts(dumpFields(dump));
}

void ConfigPanel::showIdentifier(const QString& answer, const QString& identifier)
{
    // The board's words, whatever they are: plain, and cut to what the panel has room for.
    m_status->setOutsideText(answer, twips::toPx(config_layout::kStatusLabelMaxWidth));
    m_identifier->setOutsideText(QString::fromUtf8(config_texts::kIdentifierPrefix) + identifier,
                                 twips::toPx(config_layout::kIdentifierLabelMaxWidth));
}

// The left button opens the panel or brings it to the front, the right one closes it, and others
// change nothing. The signal goes out only on a real change: a left press on an open panel raises
// it silently.
void ConfigPanel::Command9_MouseDown(int button)
{
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false when
    // only a parent is not shown.
    const bool wasShown = !isHidden();
    if (button == mouse_codes::kLeft) {
        show();
        raise(); // over the diagram panel, should both be shown
    } else if (button == mouse_codes::kRight) {
        hide();
    }
    if (!isHidden() != wasShown)
        emit panelShownChanged(!isHidden());
}

// True while the view still matches m_receivedDump. Before the first dump the array is null, so
// the view's own text is used even though it is unmodified.
bool ConfigPanel::showsDumpAsReceived() const
{
    return !m_dumpView->document()->isModified() && !m_receivedDump.isNull();
}

void ConfigPanel::Text1_Click()
{
    // Counted as in temp.txt: the dump as received, or an edited view's line breaks as CR LF.
    const QTextCursor caret = m_dumpView->textCursor();
    // In an edited view each earlier block adds one for the second byte of its CR LF. With "ab",
    // "cd" and the caret at the start of a third line, position 6 plus block number 2 gives 8, the
    // offset in the file.
    const int position = showsDumpAsReceived() ? receivedPosition(m_receivedDump, caret.position())
                                               : caret.position() + caret.blockNumber();
    m_dumpView->setToolTip(QString::number(position));
}

// Writes the view's content to the program folder and asks the desktop to open it. A write failure
// stops before the opening; if only the opening fails, the file stays and the message says where
// it is.
void ConfigPanel::Text1_DblClick()
{
    const QString path = QDir(m_programFolder).filePath(QString::fromLatin1(kDumpFileName));
    const QString title = QString::fromUtf8(config_texts::kDumpFileTitle);
    // toRawText keeps the block separators that dumpFileBytes turns into CR LF.
    const QByteArray bytes = showsDumpAsReceived()
                                 ? dumpFileBytes(m_receivedDump)
                                 : dumpFileBytes(m_dumpView->document()->toRawText());
    if (const auto problem = writeDumpFile(path, bytes)) {
        m_tellUser(title, *problem); // an older temp.txt must not pass for this dump
        return;
    }
    if (!m_openFile(QUrl::fromLocalFile(path)))
        m_tellUser(title, QStringLiteral("Le vidage est écrit dans %1, mais aucun programme n'a "
                                         "pu l'ouvrir.")
                              .arg(QDir::toNativeSeparators(path)));
}
