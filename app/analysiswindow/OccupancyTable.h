#pragma once

#include <QWidget>

class LevelStatistics;
class QLabel;
class QPushButton;
class QTableWidget;

// The channel plans over the span: for each Wi-Fi, Bluetooth advertising and Zigbee channel,
// named by its frequencies, how often something stood at or above the threshold there, the
// mean and the highest power. Energy on those frequencies, whoever sent it: not the traffic
// of the protocol a row names, which a note above the table says.
class OccupancyTable : public QWidget {
    Q_OBJECT
public:
    explicit OccupancyTable(QWidget* parent = nullptr);

    void showStatistics(const LevelStatistics& statistics, int threshold);

signals:
    void exportRequested();

private:
    QTableWidget* m_table = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_export = nullptr;
};
