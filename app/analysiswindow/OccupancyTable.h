#pragma once

#include <QWidget>

class LevelStatistics;
class QLabel;
class QPushButton;
class QTableWidget;

// The channel plans over the span: for each Wi-Fi, Bluetooth advertising and Zigbee channel,
// how often something stood at or above the threshold, the mean and the highest power; and
// the quietest Wi-Fi channel, the one a user would move a network to.
class OccupancyTable : public QWidget {
    Q_OBJECT
public:
    explicit OccupancyTable(QWidget* parent = nullptr);

    void showStatistics(const LevelStatistics& statistics, int threshold);

signals:
    void exportRequested();

private:
    QTableWidget* m_table = nullptr;
    QLabel* m_quietest = nullptr;
    QPushButton* m_export = nullptr;
};
