/*
 * Connects the signals of the window's parts to the slots and small lambdas that answer them, and
 * keeps no state of its own. wireWindow() runs four groups in turn: the command bar, the path of
 * received frames, the status bar and the analysis. A control's signal goes to a part, and the
 * part's own signal comes back to colour the button or set the caption, so a control shows what
 * the part reports. Each lambda captures just the object that is also its connection's context, so
 * Qt drops the connection when that object goes.
 */
#include "WindowWiring.h"

#include "AboutBox.h"
#include "AnalysisSession.h"
#include "BarDisplay.h"
#include "BoardLink.h"
#include "Caption.h"
#include "Colours.h"
#include "CommandBar.h"
#include "ConfigPanel.h"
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
    // The controls are taken out as pointers so that the lambdas below can capture them by value
    // and outlive this function's locals.
    const CommandBarControls& bar = parts.commandBar.controls();
    QComboBox* ports = &bar.ports;
    GraphicButton* connectButton = &bar.connectButton;
    QCheckBox* log = &bar.log;
    QCheckBox* noise = &bar.noiseFloor;
    QScrollBar* scale = &bar.scale;
    Caption* scaleCaption = &bar.scaleCaption;
    GraphicButton* memory = &bar.memoryButton;
    GraphicButton* diagram = &bar.diagramButton;
    GraphicButton* panel = &bar.panelButton;
    GraphicButton* quit = &bar.quitButton;

    // Only a choice in the list picks a port; start-up raises the handler itself.
    QObject::connect(ports, &QComboBox::activated, &parts.link, &BoardLink::Combo1_Click);
    QObject::connect(connectButton, &GraphicButton::mouseDown, &parts.link,
                     &BoardLink::Command10_MouseDown);
    // The colour follows the link's signal and not the press: as long as the link emits nothing,
    // the button stays as it was.
    QObject::connect(&parts.link, &BoardLink::connectionAsked, connectButton,
                     [connectButton](bool on) { showState(connectButton, button_state::kOn, on); });
    // clicked comes from the user alone and not from setChecked(), so the untick on logStopped
    // below doesn't call Check2_Click again.
    QObject::connect(log, &QCheckBox::clicked, &parts.link, &BoardLink::Check2_Click);
    QObject::connect(&parts.link, &BoardLink::logStopped, log, [log] { log->setChecked(false); });

    // toggled, unlike clicked, also comes when code changes the box, so the bars follow it either
    // way.
    QObject::connect(noise, &QCheckBox::toggled, &parts.bars, &BarDisplay::setNoiseFloorOn);
    // Two slots share valueChanged; on direct connections Qt calls them in the order they were
    // connected, the bars before the diagram.
    QObject::connect(scale, &QScrollBar::valueChanged, &parts.bars, &BarDisplay::HScroll1_Change);
    QObject::connect(scale, &QScrollBar::valueChanged, &parts.diagram, &DiagramPanel::setScale);
    QObject::connect(&parts.bars, &BarDisplay::scaleCaptionChanged, scaleCaption,
                     &Caption::setCaption);
    QObject::connect(memory, &GraphicButton::clicked, &parts.bars, &BarDisplay::Command7_Click);
    // Memorising shows kBusy, where the connect, diagram and panel buttons show kOn.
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
    // The diagram is rearmed when a frame begins and drawn when it ends, so both signals are
    // needed for each frame.
    QObject::connect(&parts.frames, &ScanFrameProcessor::frameBegins, &parts.diagram,
                     &DiagramPanel::rearm);
    // The captured reference binds to the link itself and not to the WindowParts argument, so it
    // stays valid after the wiring returns.
    QObject::connect(&parts.frames, &ScanFrameProcessor::channelsTakenUp, &parts.link,
                     [&link = parts.link] { link.receiveBuffer().clear(); });
    QObject::connect(&parts.frames, &ScanFrameProcessor::frameEnds, &parts.diagram,
                     &DiagramPanel::trace_diagramme);
    // Port and log problems both come from the link, but each goes out under its own notice kind.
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
    const StatusBarControls& bar = parts.status.controls();
    QObject::connect(&parts.clock, &HintClock::clockTextChanged, &bar.clock, &Caption::setCaption);
    // The hint sits in the configuration panel although the clock decides when it shows.
    QObject::connect(&parts.clock, &HintClock::hintShownChanged,
                     &parts.config.controls().switchHint, &QWidget::setVisible);
    QObject::connect(&bar.about, &Caption::clicked, &parts.about, &AboutBox::Label16_Click);
    QObject::connect(&bar.author, &Caption::clicked, &parts.about, &AboutBox::Label7_Click);
    QObject::connect(&bar.analysis, &Caption::clicked, &parts.analysis,
                     &AnalysisSession::Label17_Click);
}

// The analysis sees every frame line the link reads, and the threshold of line N°1.
void wireAnalysis(const WindowParts& parts)
{
    QObject::connect(&parts.link, &BoardLink::frameLineReceived, &parts.analysis,
                     &AnalysisSession::addFrameLine);
    QObject::connect(&parts.bars, &BarDisplay::thresholdLevelChanged, &parts.analysis,
                     &AnalysisSession::setThreshold);
    // The same signal colours the connect button, so the button and the analysis follow one word
    // of the link.
    QObject::connect(&parts.link, &BoardLink::connectionAsked, &parts.analysis,
                     &AnalysisSession::setLinkState);
}

} // namespace

void wireWindow(const WindowParts& parts)
{
    // The order counts where two groups use one signal: connectionAsked reaches the connect
    // button, wired here, before the analysis, wired last.
    wireCommandBar(parts);
    wireReceivePath(parts);
    wireStatusBar(parts);
    wireAnalysis(parts);
}
