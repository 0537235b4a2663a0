#pragma once

class AboutBox;
class AnalysisSession;
class BarDisplay;
class BoardLink;
class CommandBar;
class ConfigPanel;
class DiagramPanel;
class HintClock;
class MainWindow;
class NoticeBoxes;
class ScanFrameProcessor;
class StatusBar;

// The parts of the window that the wiring joins.
struct WindowParts {
    MainWindow& window;
    CommandBar& commandBar;
    BarDisplay& bars;
    DiagramPanel& diagram;
    ConfigPanel& config;
    StatusBar& status;
    BoardLink& link;
    ScanFrameProcessor& frames;
    HintClock& clock;
    AboutBox& about;
    NoticeBoxes& notices;
    AnalysisSession& analysis;
};

// The one place where the window is wired: every control to the handler that serves it,
// every event of a part to the part that answers it, and the command bar's state colours
// to the states they show.
void wireWindow(const WindowParts& parts);
