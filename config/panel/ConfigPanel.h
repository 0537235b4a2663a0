#pragma once

#include "BoardExchanges.h"
#include "ParameterText.h"

#include <QGroupBox>
#include <QUrl>

#include <array>
#include <functional>

class Caption;
class GraphicButton;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The panel's controls that the window reaches: the exchange buttons take their pictures, the
// switch hint blinks with the clock.
struct ConfigPanelControls {
    GraphicButton& identifierButton; // Command15
    GraphicButton& readBackButton;   // Command13
    GraphicButton& transferButton;   // Command12
    QWidget& switchHint;             // Label2(2)
};

// The configuration panel (Frame2): the eleven board parameters with their base button, the
// dump view, and the buttons of the three exchanges with the board, whose words it shows.
class ConfigPanel : public QGroupBox {
    Q_OBJECT
public:
    using PortWriter = BoardExchanges::PortWriter;
    using UserNotice = std::function<void(const QString& title, const QString& message)>;
    using FileOpener = std::function<bool(const QUrl&)>;

    // Text2 belongs to the link and outlives the panel. The window places the panel.
    ConfigPanel(ReceiveBuffer& Text2, PortWriter writeToPort, const QString& programFolder,
                QWidget* parent = nullptr);

    // What the boxes and the base button show: start-up fills them from param.ini and
    // "Quitter" saves them.
    ParameterTexts parameterTexts() const;
    void setParameterTexts(const ParameterTexts& texts);
    QString baseCaption() const;
    void setBaseCaption(const QString& caption);

    ConfigPanelControls controls() const;

    // Tests script the waits and catch what would go to the user or the desktop.
    void setExchangeTiming(const ExchangeTiming& timing) { m_exchanges.setTiming(timing); }
    void setUserNotice(UserNotice notice) { m_tellUser = std::move(notice); }
    void setFileOpener(FileOpener opener) { m_openFile = std::move(opener); }

public slots:
    void Command1_Click();
    void PAR_MouseMove(int index, int button, int shift, float x, float y);
    // Each exchange runs inside its click and lets events run while it waits, so another
    // exchange may run to its end inside that wait.
    void Command12_Click();
    void Command13_Click();
    void Command15_Click();
    // The left button shows the panel over the others, the right one hides it.
    void Command9_MouseDown(int button);
    void Text1_Click();
    void Text1_DblClick();

signals:
    void panelShownChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildParameterRows();
    void buildExchangeControls();
    void buildSwitchDrawing();

    bool applyBaseSwitch(); // false when a box stopped the switch
    ParameterTexts labelTexts() const;
    void showDump(const QByteArray& dump);
    void showIdentifier(const QString& answer, const QString& identifier);
    // The view holds the last dump, untouched by the user: it is written as the board sent it.
    bool showsDumpAsReceived() const;

    BoardExchanges m_exchanges;
    QString m_programFolder;
    UserNotice m_tellUser;
    FileOpener m_openFile;
    QByteArray m_receivedDump; // null until a read-back brings one

    std::array<QLineEdit*, kParameterCount> m_parameterBoxes{}; // PAR
    std::array<Caption*, kParameterCount> m_parameterLabels{};  // Label9
    QPushButton* m_baseButton = nullptr;                        // Command1
    Caption* m_identifier = nullptr;             // Label8, the radio module's identifier
    Caption* m_status = nullptr;                 // Label5
    QPlainTextEdit* m_dumpView = nullptr;        // Text1
    GraphicButton* m_identifierButton = nullptr; // Command15
    GraphicButton* m_readBackButton = nullptr;   // Command13
    GraphicButton* m_transferButton = nullptr;   // Command12
    Caption* m_switchHint = nullptr;             // Label2(2)
};
