#pragma once

#include "MarkerSet.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The markers' controls and readout: the trace new markers go on, "Pic", removal, a row per
// marker (channel, frequency, level, dBm) and the delta line. It owns the markers; the window
// hands it the traces at each refresh and the channels clicked on the plot, and draws what
// markersChanged() gives.
class MarkerPanel : public QWidget {
    Q_OBJECT
public:
    explicit MarkerPanel(QWidget* parent = nullptr);

    const MarkerSet& markers() const { return m_markers; }

public slots:
    // The markers read the traces anew: they follow them as they change.
    void showTraces(const TraceSet& traces);
    void placeAt(int channel);
    void placeAtPeak();
    void removeSelected();
    void removeAll();

signals:
    void markersChanged(const MarkerSet& markers);

private:
    TraceKind chosenTrace() const;
    void changed(); // shows the markers and tells the picture
    void refresh();
    void refreshRows();
    void selectRow(int row);

    MarkerSet m_markers;
    TraceSet m_traces;

    QComboBox* m_trace = nullptr; // markerTrace
    QPushButton* m_peak = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_removeAll = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_delta = nullptr;
};
