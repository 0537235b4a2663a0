#include "WindowWiring.h"

#include "AboutBox.h"
#include "AnalysisSession.h"
#include "BarDisplay.h"
#include "BoardLink.h"
#include "Caption.h"
#include "Colours.h"
#include "CommandBar.h"
#include "ConfigPanel.h"
#include "Controls.h"
#include "DiagramPanel.h"
#include "GraphicButton.h"
#include "HintClock.h"
#include "MainWindow.h"
#include "NoticeBoxes.h"
#include "ScanFrameProcessor.h"
#include "StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>

namespace {

// A mode button shows `onColour` while its state is on, idle otherwise.
void showState(GraphicButton* button, colour::Code onColour, bool on)
{
    button->setBackColor(on ? onColour : button_state::kIdle);
}

void wireCommandBar(const WindowParts& parts)
{
    const QObject* bar = &parts.commandBar;
    auto* ports = findControl<QComboBox>(bar, QStringLiteral("Combo1"));
    auto* connectButton = findControl<GraphicButton>(bar, QStringLiteral("Command10"));
    auto* log = findControl<QCheckBox>(bar, QStringLiteral("Check2"));
    auto* noise = findControl<QCheckBox>(bar, QStringLiteral("Check1"));
    auto* scale = findControl<QScrollBar>(bar, QStringLiteral("HScroll1"));
    auto* scaleCaption = findControl<Caption>(bar, QStringLiteral("Eche"));
    auto* memory = findControl<GraphicButton>(bar, QStringLiteral("Command7"));
    auto* diagram = findControl<GraphicButton>(bar, QStringLiteral("Command2"));
    auto* panel = findControl<GraphicButton>(bar, QStringLiteral("Command9"));
    auto* quit = findControl<GraphicButton>(bar, QStringLiteral("Command6"));

    // Only a choice in the list picks a port; start-up raises the handler itself.
    QObject::connect(ports, &QComboBox::activated, &parts.link, &BoardLink::Combo1_Click);
    QObject::connect(connectButton, &GraphicButton::mouseDown, &parts.link,
                     &BoardLink::Command10_MouseDown);
    QObject::connect(&parts.link, &BoardLink::connectionAsked, connectButton,
                     [connectButton](bool on) { showState(connectButton, button_state::kOn, on); });
    QObject::connect(log, &QCheckBox::clicked, &parts.link, &BoardLink::Check2_Click);
    QObject::connect(&parts.link, &BoardLink::logStopped, log, [log] { log->setChecked(false); });

    QObject::connect(noise, &QCheckBox::toggled, &parts.bars, &BarDisplay::setNoiseFloorOn);
    QObject::connect(scale, &QScrollBar::valueChanged, &parts.bars, &BarDisplay::HScroll1_Change);
    QObject::connect(scale, &QScrollBar::valueChanged, &parts.diagram, &DiagramPanel::setScale);
    QObject::connect(&parts.bars, &BarDisplay::scaleCaptionChanged, scaleCaption,
                     &Caption::setCaption);
    QObject::connect(memory, &GraphicButton::clicked, &parts.bars, &BarDisplay::Command7_Click);
    QObject::connect(&parts.bars, &BarDisplay::memorisationChanged, memory,
                     [memory](bool on) { showState(memory, button_state::kBusy, on); });

    QObject::connect(diagram, &GraphicButton::mouseDown, &parts.diagram,
                     &DiagramPanel::Command2_MouseDown);
    QObject::connect(&parts.diagram, &DiagramPanel::diagramModeChanged, diagram,
                     [diagram](bool on) { showState(diagram, button_state::kOn, on); });
    QObject::connect(panel, &GraphicButton::mouseDown, &parts.config,
                     &ConfigPanel::Command9_MouseDown);
    QObject::connect(&parts.config, &ConfigPanel::panelShownChanged, panel,
                     [panel](bool shown) { showState(panel, button_state::kOn, shown); });
    QObject::connect(quit, &GraphicButton::clicked, &parts.window, &MainWindow::Command6_Click);
}

// A receive tick: the LEDs, then a scan frame through the bars and the diagram.
void wireReceivePath(const WindowParts& parts)
{
    using Notice = NoticeBoxes::Kind;
    QObject::connect(&parts.link, &BoardLink::tickStarted, &parts.bars, &BarDisplay::efface_leds);
    QObject::connect(&parts.link, &BoardLink::scanFrame, &parts.frames,
                     &ScanFrameProcessor::traite_trame);
    QObject::connect(&parts.frames, &ScanFrameProcessor::frameBegins, &parts.diagram,
                     &DiagramPanel::rearm);
    QObject::connect(&parts.frames, &ScanFrameProcessor::channelsTakenUp, &parts.link,
                     [&link = parts.link] { link.receiveBuffer().clear(); });
    QObject::connect(&parts.frames, &ScanFrameProcessor::frameEnds, &parts.diagram,
                     &DiagramPanel::trace_diagramme);
    QObject::connect(&parts.link, &BoardLink::problem, &parts.notices,
                     [&notices = parts.notices](const QString& message) {
                         notices.show(Notice::SerialPort, message);
                     });
    QObject::connect(&parts.link, &BoardLink::logProblem, &parts.notices,
                     [&notices = parts.notices](const QString& message) {
                         notices.show(Notice::RawLog, message);
                     });
}

void wireStatusBar(const WindowParts& parts)
{
    const QObject* bar = &parts.status;
    auto* clock = findControl<Caption>(bar, QStringLiteral("Label14"));
    auto* hint = findControl<QWidget>(&parts.config, elementName("Label2", 2));
    QObject::connect(&parts.clock, &HintClock::clockTextChanged, clock, &Caption::setCaption);
    QObject::connect(&parts.clock, &HintClock::hintShownChanged, hint, &QWidget::setVisible);
    QObject::connect(findControl<Caption>(bar, QStringLiteral("Label16")), &Caption::clicked,
                     &parts.about, &AboutBox::Label16_Click);
    QObject::connect(findControl<Caption>(bar, QStringLiteral("Label7")), &Caption::clicked,
                     &parts.about, &AboutBox::Label7_Click);
    QObject::connect(findControl<Caption>(bar, QStringLiteral("Label17")), &Caption::clicked,
                     &parts.analysis, &AnalysisSession::Label17_Click);
}

// The analysis sees every frame line the link reads, and the threshold of line N°1.
void wireAnalysis(const WindowParts& parts)
{
    QObject::connect(&parts.link, &BoardLink::frameLineReceived, &parts.analysis,
                     &AnalysisSession::addFrameLine);
    QObject::connect(&parts.bars, &BarDisplay::thresholdLevelChanged, &parts.analysis,
                     &AnalysisSession::setThreshold);
    QObject::connect(&parts.link, &BoardLink::connectionAsked, &parts.analysis,
                     &AnalysisSession::setLinkState);
}

} // namespace

void wireWindow(const WindowParts& parts)
{
    wireCommandBar(parts);
    wireReceivePath(parts);
    wireStatusBar(parts);
    wireAnalysis(parts);
}
