#pragma once

#include "SourceListLines.h"
#include "WifiNetwork.h"

#include <QIcon>
#include <QWidget>

#include <optional>

class QTableWidget;

// The sources in the span and the alerts that held there, in the order sourceListLines()
// gives: what each is (with the networks around on a Wi-Fi source's channel), its
// frequencies, when it began and ended, its active share or occupancy and peak, and why it
// was taken for what it is or what fired it (the row's tooltip); an alert's line carries the
// style's warning icon. The list holds still while the pointer is over it: what comes
// meanwhile is shown when the pointer leaves, so a click always hits the row it aims at. Rows
// are known by their source or alert, so the selection stays on its line. Picking a source
// asks for its strongest sweep, an alert for the sweep where it started.
class SourceList : public QWidget {
    Q_OBJECT
public:
    explicit SourceList(QWidget* parent = nullptr);

    void showSources(const QList<Source>& sources, const QList<HeldAlert>& alerts,
                     const QList<WifiNetwork>& networks);
    void showAlerts(const QList<HeldAlert>& alerts);
    // The networks around changed: the Wi-Fi sources' names follow.
    void showNetworks(const QList<WifiNetwork>& networks);
    // Another model is shown: its sources and alerts are others, whatever their numbers.
    void forget();
    // The channels of the line selected, as last shown; none when none is.
    std::vector<ChannelRange> selectedChannels() const;

signals:
    void sweepPicked(qint64 serial); // in the history's serial numbers
    void timePicked(qint64 timeMs);
    void selectionChanged(); // or the channels of the line selected

protected:
    void leaveEvent(QEvent* event) override;

private:
    // Shows the latest lines at once, or once the pointer leaves.
    void showWhenFree();
    void showLatest();
    void markAlert(int row, bool alert);
    std::optional<SourceListLine> selected() const;
    void pick(int row);

    QTableWidget* m_table = nullptr;
    QIcon m_alertIcon;
    QList<SourceListLine> m_shown; // as the rows show them
    QList<Source> m_latestSources;
    QList<HeldAlert> m_latestAlerts;
    QList<WifiNetwork> m_networks;
    bool m_waiting = false; // the latest wait for the pointer to leave
};
