/*
 * Brings the shown model's span and the scanner's Wi-Fi networks together in the source list, the
 * networks table and the advice line. Model data enters through showModel(), which keeps the
 * channel measures; networks enter on the scanner's signals and are read anew from it at each use.
 * Both paths end in refreshAdvice(), which scores the channels of the chosen plan and passes the
 * scores through the advisor. forgetModel() belongs before the showModel() of a different model,
 * so that no advice carries over.
 */
#include "Diagnosis.h"

#include "AdviceLine.h"
#include "AnalysisModel.h"
#include "NetworkTable.h"
#include "NetworksInReach.h"
#include "SourceList.h"
#include "SystemWifiScanner.h"
#include "WindowSettings.h"

#include <QWidget>

namespace {

// The quiet line over the networks table: why there are none to show.
QString networksLine(const WifiScanner* scanner, bool anyInReach)
{
    if (!scanner)
        return QStringLiteral("Les réseaux Wi-Fi alentour ne se lisent pas sur ce système.");
    switch (scanner->state()) {
    case WifiScanner::State::Reading:
        return QStringLiteral("Lecture des réseaux Wi-Fi alentour ...");
    case WifiScanner::State::Available:
        // The flag comes from the filtered list, so a scanner that reads only networks out of
        // reach still gets this line.
        return anyInReach ? QString() : QStringLiteral("Aucun réseau Wi-Fi à 2,4 GHz en vue.");
    case WifiScanner::State::NoService:
    case WifiScanner::State::NoDevice:
    case WifiScanner::State::NotAllowed:
        break;
    }
    return scanner->stateText();
}

} // namespace

Diagnosis::Diagnosis(WindowSettings& settings, QWidget* window)
    : QObject(window), m_settings(settings), m_sources(new SourceList(window)),
      m_networks(new NetworkTable(window)), m_advice(new AdviceLine(window))
{
    m_sources->setObjectName(QStringLiteral("sources"));
    m_networks->setObjectName(QStringLiteral("networks"));
    m_advice->setObjectName(QStringLiteral("adviceLine"));
    // Set before planChanged is connected, so the stored plan is not written straight back to the
    // settings.
    m_advice->setPlan(m_settings.channelPlan());
    connect(m_sources, &SourceList::sweepPicked, this, &Diagnosis::sweepPicked);
    connect(m_sources, &SourceList::timePicked, this, &Diagnosis::timePicked);
    connect(m_sources, &SourceList::selectionChanged, this, &Diagnosis::marksChanged);
    connect(m_advice, &AdviceLine::planChanged, this, [this](ChannelPlan plan) {
        m_settings.setChannelPlan(plan);
        m_advisor.forget(); // the channels it kept are another plan's
        refreshAdvice();
    });
    setScanner(makeSystemWifiScanner());
}

Diagnosis::~Diagnosis() = default;

void Diagnosis::setScanner(std::unique_ptr<WifiScanner> scanner)
{
    // The old scanner is destroyed here and its connections go with it, so none has to be undone.
    m_scanner = std::move(scanner);
    if (m_scanner) {
        connect(m_scanner.get(), &WifiScanner::networksChanged, this, &Diagnosis::showNetworks);
        connect(m_scanner.get(), &WifiScanner::stateChanged, this, &Diagnosis::showNetworks);
        // A scanner given while the window is already shown has missed setWatching(), so it starts
        // here.
        if (m_watching)
            m_scanner->start();
    }
    // Runs without a scanner too, to clear the old one's networks and say why there are none.
    showNetworks();
}

void Diagnosis::setWatching(bool watching)
{
    // Kept even with no scanner, for setScanner() to read later.
    m_watching = watching;
    if (!m_scanner)
        return;
    if (watching)
        m_scanner->start();
    else
        m_scanner->stop();
}

QList<WifiNetwork> Diagnosis::networksInReach() const
{
    // The :: is needed: the member of the same name hides the free function.
    return m_scanner ? ::networksInReach(m_scanner->networks()) : QList<WifiNetwork>();
}

void Diagnosis::showNetworks()
{
    const QList<WifiNetwork> networks = networksInReach();
    m_networks->showNetworks(networks, networksLine(m_scanner.get(), !networks.isEmpty()));
    m_sources->showNetworks(networks);
    refreshAdvice();
    emit marksChanged();
}

void Diagnosis::showModel(const AnalysisModel& model, const QList<HeldAlert>& alerts)
{
    const QList<Source> sources = model.sourcesInSpan();
    m_sources->showSources(sources, alerts, networksInReach());
    m_measures = channelMeasures(model.spanStatistics(), model.threshold(), sources);
    m_measured = true;
    refreshAdvice();
}

void Diagnosis::showAlerts(const QList<HeldAlert>& alerts)
{
    m_sources->showAlerts(alerts);
}

void Diagnosis::forgetModel()
{
    m_sources->forget();
    m_advisor.forget();
    // Until the next showModel(), a scanner signal then gives no advice from the old model's
    // measures.
    m_measured = false;
}

void Diagnosis::refreshAdvice()
{
    if (!m_measured)
        return;
    // A copy, so that the kept measures stay free of networks.
    ChannelMeasures measures = m_measures;
    measures.networks = networksInReach();
    const QList<ChannelScore> scores = scoreChannels(m_advice->plan(), measures);
    m_advice->showAdvice(m_advisor.update(scores), scores);
}

DiagnosisMarks Diagnosis::marks() const
{
    DiagnosisMarks marks;
    marks.source = m_sources->selectedChannels();
    marks.networks = networkBrackets(networksInReach());
    return marks;
}
