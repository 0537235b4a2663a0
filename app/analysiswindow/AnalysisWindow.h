#pragma once

#include "AlertLog.h"
#include "AnalysisModel.h"
#include "FilePrompts.h"
#include "HealthLine.h"
#include "RecordingPlayer.h"
#include "SpanClock.h"
#include "TraceSet.h"
#include "WifiScanner.h"
#include "WindowSettings.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class AlertsPanel;
class Diagnosis;
class LinkHealth;
class LiveAlerts;
class MarkerPanel;
class OccupancyTable;
class PlaybackBar;
class PictureView;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class RecordingFiles;
class TraceSwitches;
struct PointerReading;

inline constexpr char kAnalysisWindowTitle[] = "Morvelandike  -  Analyse";
// The picture at most every 150 ms, as often as the main window's receive tick, however fast
// sweeps come (the line brings 15 a second): each repaint has a fixed cost on top of its
// pixels, and the main window's bars show every frame. A sweep after a quiet spell, and so
// every sweep at the board's usual 5 a second, is shown at once.
inline constexpr int kRepaintMs = 150;
// The tables and the source list every two seconds: statistics over a minute or more move
// slowly, and each refresh lays out and paints a hundred cells (a few milliseconds).
inline constexpr int kTablesRefreshMs = 2000;
// A recording plays in ticks of this many ms, each taking at most kPlaySweepsPerTick sweeps
// (a few ms of work): at ×60 on a busy file it catches up over the next ticks rather than hold
// the window.
inline constexpr int kPlayTickMs = 40;
inline constexpr qsizetype kPlaySweepsPerTick = 300;

// The analysis window: the band over time (waterfall and traces) with markers, the channel
// plans' occupancy, the sources and the Wi-Fi networks around with the channel they advise,
// the alerts, the link's health and recordings. It shows the live model and its alerts, which
// are owned and fed outside and go on while the window is closed, or a file read into a model
// of its own, whose alerts it finds again. A separate window, never modal: users keep it open
// beside the main one.
//
// Wiring: call sweepAdded() after each sweep the live model takes, setThreshold() when
// threshold line N°1 moves and setLinkState() when the link opens or closes.
class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    AnalysisWindow(AnalysisModel& live, LiveAlerts& alerts, const LinkHealth& health,
                   QWidget* parent = nullptr);
    // Alerts of its own, which nothing feeds (tests and benchmarks of the rest).
    AnalysisWindow(AnalysisModel& live, const LinkHealth& health, QWidget* parent = nullptr);
    ~AnalysisWindow() override;

    // Tests answer the file questions and set the health line's clock.
    void setFilePrompts(FilePrompts prompts);
    void setClock(HealthLine::Clock clock);
    // Tests read the networks around from a scanner of their own (none: no reader).
    void setWifiScanner(std::unique_ptr<WifiScanner> scanner);

    bool showsRecording() const { return m_recording != nullptr; }
    const AnalysisModel& shownModel() const { return m_recording ? *m_recording : m_live; }
    // The picture as the window shows it, at the size of the PNG export.
    QImage pictureImage() const;

    void sweepAdded();
    // Sets the threshold of the live model and of a recording shown.
    void setThreshold(int level);
    void setLinkState(bool connected);
    // The cursor leaves its sweep and the current trace follows the newest one again.
    void followNewest();
    // Back from a recording (or its reading) to the live history.
    void showLive();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AnalysisWindow(AnalysisModel& live, LiveAlerts* alerts, const LinkHealth& health,
                   QWidget* parent);
    void buildControls();
    void buildLayout();
    void connectControls();
    void restoreSettings();
    // The size and place, stored or the user's, brought onto the screens there are now.
    void bringOntoScreens();
    QString settingsRefusedNotice() const;
    void saveLayout();

    AnalysisModel& shown() { return m_recording ? *m_recording : m_live; }
    TraceSet traces() const;
    void setSpan(SpanChoice span);
    void showRecording();
    // Shows the shown model anew: the picture rebuilt from its history, tables refreshed.
    void showSource();
    void refreshPicture();
    // The picture at the next repaint's turn.
    void scheduleRepaint();
    // While the live history is shown, the span moves on with the clock.
    void followClock();
    void clockTicked(qint64 nowMs);
    // Playing a recording back.
    void play();
    void pausePlaying();
    void seek(qint64 timeMs);
    void playTicked();
    void refreshPlayback();
    void refreshTables();
    void refreshSourceLine();
    void pickSerial(qint64 serial);
    void showReading(const PointerReading& reading);
    // The live alerts, or those found again in the recording shown.
    const AlertLog& shownAlerts() const;
    // Those of them still on or ended within the span, for the source list.
    QList<HeldAlert> alertsInSpan() const;
    void showAlerts();
    void replayRecordingAlerts();
    // The rules, or the threshold they count from, changed.
    void alertRulesChanged();
    void pickTime(qint64 timeMs);

    AnalysisModel& m_live;
    LiveAlerts& m_alerts;
    std::unique_ptr<AnalysisModel> m_recording;
    AlertLog m_recordingAlerts;
    QString m_recordingLine;   // what the source line says of it
    qint64 m_fedEndSerial = 0; // the live history's end the picture has taken
    WindowSettings m_settings;
    bool m_placed = false; // its place is a stored or a shown one, not the window system's
    QTimer m_repaint;
    QElapsedTimer m_sinceRepaint;
    QTimer m_tables;
    SpanClock m_clock;
    std::unique_ptr<RecordingPlayer> m_player; // of the recording shown
    QTimer m_playTicks;
    QElapsedTimer m_playClock;    // the player's monotonic clock
    qint64 m_fedRecordingEnd = 0; // the recording's history end the picture has taken

    QComboBox* m_span = nullptr;
    TraceSwitches* m_switches = nullptr;
    QPushButton* m_resetHolds = nullptr;
    QPushButton* m_follow = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_goLive = nullptr;
    QPushButton* m_exportRecording = nullptr;
    QPushButton* m_exportPicture = nullptr;
    QLabel* m_source = nullptr;
    PlaybackBar* m_playback = nullptr;
    PictureView* m_view = nullptr;
    OccupancyTable* m_occupancy = nullptr;
    Diagnosis* m_diagnosis = nullptr;
    AlertsPanel* m_alertsPanel = nullptr;
    MarkerPanel* m_markers = nullptr;
    QSplitter* m_mainSplitter = nullptr;
    QSplitter* m_sideSplitter = nullptr;
    QLabel* m_reading = nullptr;
    std::optional<int> m_pointedChannel; // over the traces, read anew as they change
    HealthLine* m_health = nullptr;
    RecordingFiles* m_files = nullptr;
};
