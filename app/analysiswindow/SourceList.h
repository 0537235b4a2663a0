#pragma once

#include "Source.h"
#include "WifiNetwork.h"

#include <QWidget>

#include <optional>

class QTableWidget;

// The sources in the span, the last heard first: what each is (with the networks around on a
// Wi-Fi source's channel), its frequencies, when it was first and last heard, its active share
// and peak, and why it was taken for what it is (the row's tooltip). The list holds still while
// the pointer is over it: what comes meanwhile is shown when the pointer leaves, so a click
// always hits the row it aims at. Rows are known by their source, so the selection stays on
// its source. Picking one asks for its strongest sweep.
class SourceList : public QWidget {
    Q_OBJECT
public:
    explicit SourceList(QWidget* parent = nullptr);

    void showSources(const QList<Source>& sources, const QList<WifiNetwork>& networks);
    // The networks around changed: the Wi-Fi sources' names follow.
    void showNetworks(const QList<WifiNetwork>& networks);
    // Another model is shown: its sources are others, whatever their numbers.
    void forget();
    // The source selected, as last shown.
    std::optional<Source> selected() const;

signals:
    void sweepPicked(qint64 serial); // in the history's serial numbers
    void selectionChanged();         // or the channels of the source selected

protected:
    void leaveEvent(QEvent* event) override;

private:
    // Shows the latest sources at once, or once the pointer leaves.
    void showWhenFree();
    void showLatest();
    void pick(int row);

    QTableWidget* m_table = nullptr;
    QList<Source> m_shown; // as the rows show them
    QList<Source> m_latest;
    QList<WifiNetwork> m_networks;
    bool m_waiting = false; // m_latest waits for the pointer to leave
};
