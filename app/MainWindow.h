#pragma once

#include "SpectrumData.h"

#include <QWidget>

#include <functional>

class AboutBox;
class AnalysisSession;
class BarDisplay;
class BoardLink;
class CommandBar;
class ConfigPanel;
class DiagramPanel;
class HintClock;
class NoticeBoxes;
class ScanFrameProcessor;
class StatusBar;

// The program's one window (Form1). It owns every control and every part of the program,
// places the panels, starts up from param.ini and saves it at "Quitter"; the connections
// between the controls and the handlers are made in one place, WindowWiring.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const QString& programFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    void Form_Load();
    void showCentred();

    // The values the spectrum views share: the level table, the capture, the diagram mode.
    const SpectrumData& spectrum() const { return m_spectrum; }

    // How the program ends; tests replace it to stay alive.
    void setEndProgram(std::function<void()> end) { m_endProgram = std::move(end); }

public slots:
    void Command6_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildParts();
    void setPictures();
    void selectStoredPort(const QString& stored);
    void saveSettings() const;
    QString settingsPath() const;
    QString settingsRefusedMessage() const;
    void endProgram();

    QString m_programFolder;
    SpectrumData m_spectrum;
    CommandBar* m_commandBar = nullptr;
    BarDisplay* m_bars = nullptr;
    DiagramPanel* m_diagram = nullptr;
    ConfigPanel* m_config = nullptr;
    StatusBar* m_status = nullptr;
    BoardLink* m_link = nullptr;
    ScanFrameProcessor* m_frames = nullptr;
    HintClock* m_clock = nullptr;
    AboutBox* m_about = nullptr;
    NoticeBoxes* m_notices = nullptr;
    AnalysisSession* m_analysis = nullptr;
    QString m_settingsRefusal; // why param.ini is left alone; empty when it is ours
    std::function<void()> m_endProgram;
};
