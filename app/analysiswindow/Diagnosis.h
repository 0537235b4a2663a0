#pragma once

#include "AlertLog.h"
#include "ChannelAdvisor.h"
#include "DiagnosisMarks.h"
#include "WifiScanner.h"

#include <QObject>

#include <memory>

class AdviceLine;
class AnalysisModel;
class NetworkTable;
class SourceList;
class WindowSettings;

// The analysis window's diagnosis: what each source of the shown model is, listed with the
// alerts, the Wi-Fi networks around and the channel to move a network to, from the span's
// occupancy, the sources and the networks. It owns the networks' scanner, which asks the system
// only while the window is shown, and the advisor, which keeps its advice until another channel
// is clearly quieter.
class Diagnosis : public QObject {
    Q_OBJECT
public:
    // Its controls, made as children of the window, for the window to lay out.
    struct Controls {
        SourceList& sources;
        NetworkTable& networks;
        AdviceLine& advice;
    };

    // The plan to advise from is read from the settings, and kept there when it changes.
    Diagnosis(WindowSettings& settings, QWidget* window);
    ~Diagnosis() override;

    Controls controls() const { return {*m_sources, *m_networks, *m_advice}; }
    // The system's scanner unless a test gives another; none where the system has no reader.
    void setScanner(std::unique_ptr<WifiScanner> scanner);
    // The scanner reads while watching (the window is shown).
    void setWatching(bool watching);

    // The sources in the model's span, listed with the alerts that held there, and the advice
    // from them.
    void showModel(const AnalysisModel& model, const QList<HeldAlert>& alerts);
    // The alerts in the span changed.
    void showAlerts(const QList<HeldAlert>& alerts);
    // Another model is to be shown: the selection and the advice start over.
    void forgetModel();

    // The channels of the source or alert selected and the networks around, for the picture.
    DiagnosisMarks marks() const;

signals:
    void sweepPicked(qint64 serial);
    void timePicked(qint64 timeMs);
    void marksChanged();

private:
    QList<WifiNetwork> networksInReach() const;
    void showNetworks();
    void refreshAdvice();

    WindowSettings& m_settings;
    std::unique_ptr<WifiScanner> m_scanner;
    bool m_watching = false;
    ChannelAdvisor m_advisor;
    ChannelMeasures m_measures; // of the model last shown, without the networks
    bool m_measured = false;
    SourceList* m_sources = nullptr;
    NetworkTable* m_networks = nullptr;
    AdviceLine* m_advice = nullptr;
};
