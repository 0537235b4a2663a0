#pragma once

#include "AlertEvent.h"

#include <QWidget>

class QTableWidget;

// What the alerts did, newest first: when, whether one started or ended, its rule and what
// fired it. Picking a line asks for the sweep of that time.
class AlertLogView : public QWidget {
    Q_OBJECT
public:
    explicit AlertLogView(QWidget* parent = nullptr);

    void showEvents(const QList<AlertEvent>& events);

signals:
    void timePicked(qint64 timeMs);

private:
    void pick(int row);

    QTableWidget* m_table = nullptr;
    QList<AlertEvent> m_events; // as the rows show them
};
