#pragma once

#include "WifiNetwork.h"

#include <QWidget>

class QLabel;
class QTableWidget;

// The Wi-Fi networks around that the board hears (2.4 GHz), strongest first: name, access
// point, channel, frequency and signal; and one quiet line when there are none to show, saying
// why.
class NetworkTable : public QWidget {
    Q_OBJECT
public:
    explicit NetworkTable(QWidget* parent = nullptr);

    // line: why there are none, or empty when there are.
    void showNetworks(const QList<WifiNetwork>& networks, const QString& line);

private:
    QTableWidget* m_table = nullptr;
    QLabel* m_line = nullptr;
};
