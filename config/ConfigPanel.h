#pragma once

#include "ParameterText.h"
#include "ReceiveBuffer.h"
#include "TokenWait.h"

#include <QGroupBox>
#include <QPointer>
#include <QUrl>

#include <array>
#include <functional>

class Caption;
class GraphicButton;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ShapeControl;

// The configuration panel: the eleven board parameters with their base button, the dump
// view, and the three exchanges with the board (transfer, EEPROM read-back, identifier).
// Each exchange runs inside its button's click and lets events run while it waits, so
// another exchange may run to its end inside that wait.
class ConfigPanel : public QGroupBox {
    Q_OBJECT
public:
    using PortWriter = std::function<bool(const QByteArray&)>;
    using UserNotice = std::function<void(const QString& title, const QString& message)>;
    using FileOpener = std::function<bool(const QUrl&)>;

    // Text2 and Command9 belong to the window and outlive the panel. A parent that is a
    // picture box places the panel at its start-up place in its drawing area.
    ConfigPanel(ReceiveBuffer& Text2, PortWriter writeToPort, GraphicButton* Command9,
                const QString& programFolder, QWidget* parent = nullptr);

    std::array<QLineEdit*, kParameterCount> PAR{};
    std::array<Caption*, kParameterCount> Label9{};
    QPushButton* Command1 = nullptr;
    Caption* Label8 = nullptr;
    Caption* Label5 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    GraphicButton* Command15 = nullptr;
    GraphicButton* Command13 = nullptr;
    GraphicButton* Command12 = nullptr;
    Caption* Label2_0 = nullptr;
    Caption* Label2_1 = nullptr;
    Caption* Label2_2 = nullptr; // the switch hint; the window's clock makes it blink
    ShapeControl* Shape1_0 = nullptr;
    ShapeControl* Shape3_0 = nullptr;
    ShapeControl* Shape2_0 = nullptr;

    void Command1_Click();
    void PAR_MouseMove(int index, int button, int shift, float x, float y);
    void Command12_Click();
    void Command13_Click();
    void Command15_Click();
    void Command9_MouseDown(int button);
    void Text1_Click();
    void Text1_DblClick();

    ParameterTexts parameterTexts() const;
    void setParameterTexts(const ParameterTexts& texts);

    // Tests shorten the waits and catch what would go to the user or the desktop.
    void setExchangeTiming(const ExchangeTiming& timing) { m_timing = timing; }
    const ExchangeTiming& exchangeTiming() const { return m_timing; }
    void setUserNotice(UserNotice notice) { m_tellUser = std::move(notice); }
    void setFileOpener(FileOpener opener) { m_openFile = std::move(opener); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildParameterRows();
    void buildExchangeControls();
    void buildSwitchDrawing();

    bool applyBaseSwitch(); // false when a box stopped the switch
    WaitResult attente_jeton(const char* token, std::chrono::milliseconds limit);
    void send(const QByteArray& bytes);
    void showConnected();
    void showDump(const QByteArray& dump);
    // The view holds the last dump, untouched by the user: it is written as the board sent it.
    bool showsDumpAsReceived() const;
    ParameterTexts labelTexts() const;

    ReceiveBuffer& m_Text2;
    PortWriter m_writeToPort;
    QPointer<GraphicButton> m_Command9;
    QString m_programFolder;
    ExchangeTiming m_timing;
    UserNotice m_tellUser;
    FileOpener m_openFile;
    QByteArray m_receivedDump; // null until a read-back brings one
};
