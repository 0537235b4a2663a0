#pragma once

#include "ReceiveBuffer.h"
#include "SpectrumData.h"

#include <QWidget>

#include <functional>
#include <memory>

class AboutBox;
class BarDisplay;
class Caption;
class CommandBar;
class ConfigPanel;
class DiagramPanel;
class HintClock;
class LinkControls;
class NoticeBoxes;
class QPlainTextEdit;
class ScanFrameProcessor;
class StatusBar;

// The program's one window. It owns every control, holds the values shared between the
// spectrum views, and wires the events of each control to the handler that serves it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const QString& programFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    void Form_Load();
    void Command6_Click();
    void showCentred();

    QString programFolder() const { return m_programFolder; }
    QString settingsPath() const;
    SpectrumData& spectrum() { return m_spectrum; }
    ReceiveBuffer& receiveBuffer() { return m_receiveBuffer; }
    LinkControls& link() { return *m_link; }
    AboutBox& aboutBox() { return *m_about; }
    HintClock& hintClock() { return *m_hintClock; }

    // How the program ends; tests replace it to stay alive.
    void setEndProgram(std::function<void()> end) { m_endProgram = std::move(end); }

    CommandBar* Frame3 = nullptr;
    BarDisplay* Picture1 = nullptr;
    DiagramPanel* Frame1 = nullptr;
    ConfigPanel* Frame2 = nullptr;
    StatusBar* Frame4 = nullptr;
    QPlainTextEdit* Text2 = nullptr; // hidden: the receive buffer itself lives in m_receiveBuffer
    Caption* Label4 = nullptr;
    Caption* nom_fichier = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setPictures();
    void connectHandlers();
    void selectStoredPort(const QString& stored);
    void saveSettings() const;
    QString settingsRefusedMessage() const;
    void endProgram();

    QString m_programFolder;
    SpectrumData m_spectrum;
    ReceiveBuffer m_receiveBuffer;
    LinkControls* m_link = nullptr;
    std::unique_ptr<ScanFrameProcessor> m_frames;
    HintClock* m_hintClock = nullptr;
    AboutBox* m_about = nullptr;
    NoticeBoxes* m_notices = nullptr;
    QString m_settingsRefusal; // why param.ini is left alone; empty when it is ours
    std::function<void()> m_endProgram;
};
