// The three exchanges with the board. Each runs inside its button's click; its waits let
// events run, so after each wait the panel may be gone (the wait then says so and the
// exchange touches nothing more).
#include "ConfigPanel.h"

#include "BaseSwitch.h"
#include "BoardTokens.h"
#include "BoxRefusal.h"
#include "Caption.h"
#include "ConfigLayout.h"
#include "ConfigTexts.h"
#include "DumpFields.h"
#include "GraphicButton.h"
#include "ParameterBytes.h"
#include "Twips.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Shows a button busy for the length of its exchange, and idle again however it ends.
class BusyButton {
public:
    explicit BusyButton(GraphicButton* button) : m_button(button)
    {
        m_button->setBackColor(config_layout::kBusyButton);
    }
    ~BusyButton()
    {
        if (m_button)
            m_button->setBackColor(config_layout::kIdleButton);
    }
    BusyButton(const BusyButton&) = delete;
    BusyButton& operator=(const BusyButton&) = delete;

private:
    QPointer<GraphicButton> m_button;
};

} // namespace

WaitResult ConfigPanel::attente_jeton(const char* token, std::chrono::milliseconds limit)
{
    return ::attente_jeton(m_Text2, QByteArray(token), limit, *this);
}

void ConfigPanel::send(const QByteArray& bytes)
{
    // A closed port refuses quietly: the board then never answers and the wait times out.
    m_writeToPort(bytes);
}

void ConfigPanel::showConnected()
{
    Label5->setCaption(QString::fromUtf8(config_texts::kConnected));
    Label5->setTextColour(config_layout::kConnectedText); // stays red from now on
}

void ConfigPanel::Command12_Click()
{
    // The bytes are read from hexadecimal boxes.
    if (Command1->text() == QLatin1String(kDecCaption) && !applyBaseSwitch())
        return;
    const ParameterBytes octets_param = buildParameterBytes(parameterTexts());
    if (!octets_param.refusals.empty()) {
        m_tellUser(QString::fromUtf8(config_texts::kTransferTitle),
                   refusalReport(QString::fromUtf8(config_texts::kTransferRefused),
                                 octets_param.refusals, labelTexts()));
        return;
    }

    const BusyButton busy(Command12);
    m_Text2.clear();
    Label5->setCaption(QString::fromUtf8(config_texts::kWaitingForBoard));
    if (attente_jeton(board_tokens::kTransferOpening, m_timing.openingToken) !=
        WaitResult::TokenSeen)
        return;
    showConnected();
    m_timing.pause(m_timing.settlePause);
    send(board_tokens::kParametersFollow);
    for (const char byte : octets_param.bytes)
        send(QByteArray(1, byte));
    if (attente_jeton(board_tokens::kParametersStored, m_timing.storedConfirmation) !=
        WaitResult::TokenSeen)
        return;
    Label5->setCaption(QString::fromUtf8(config_texts::kTransferDone));
}

void ConfigPanel::Command13_Click()
{
    m_Text2.clear();
    Label5->setCaption(QString::fromUtf8(config_texts::kWaitingForBoard));
    const BusyButton busy(Command13);
    if (attente_jeton(board_tokens::kReadBackOpening, m_timing.openingToken) !=
        WaitResult::TokenSeen)
        return;
    showConnected();
    m_timing.pause(m_timing.settlePause);
    send(board_tokens::kDumpRequest);
    send(board_tokens::kMessageEnd);
    if (attente_jeton(board_tokens::kDumpStart, m_timing.answerToken) != WaitResult::TokenSeen)
        return;
    const QByteArray dump = m_Text2.text();
    send(board_tokens::kDumpReceived);
    send(board_tokens::kMessageEnd);
    m_timing.pause(m_timing.dumpPause);
    showDump(dump);
    send(board_tokens::kAcknowledge);
    send(board_tokens::kMessageEnd);
    // The fields go in as they stand, in whatever base the caption names.
    setParameterTexts(dumpFields(dump));
}

void ConfigPanel::Command15_Click()
{
    m_Text2.clear();
    Label5->setCaption(QString::fromUtf8(config_texts::kWaitingForBoard));
    const BusyButton busy(Command15);
    if (attente_jeton(board_tokens::kBanner, m_timing.openingToken) != WaitResult::TokenSeen)
        return;
    showConnected();
    send(board_tokens::kIdentifierRequest);
    send(board_tokens::kMessageEnd);
    if (attente_jeton(board_tokens::kIdentifierStart, m_timing.answerToken) !=
        WaitResult::TokenSeen)
        return;
    const QString answer = QString::fromLatin1(m_Text2.text());
    // The board's words, whatever they are: plain, and cut to what the panel has room for.
    Label5->setOutsideText(answer, twips::toPx(config_layout::kStatusLabelMaxWidth));
    Label8->setOutsideText(QString::fromUtf8(config_texts::kIdentifierPrefix) +
                               answer.mid(int(qstrlen(board_tokens::kIdentifierStart))),
                           twips::toPx(config_layout::kIdentifierLabelMaxWidth));
}
