#pragma once

#include "EpisodeDetector.h"

#include <QWidget>

class QTableWidget;

// The episodes in the span, newest first: when each started, how long it lasted, the channels
// it reached and its peak. Picking one asks for its peak sweep, the one that shows it best.
class EventList : public QWidget {
    Q_OBJECT
public:
    explicit EventList(QWidget* parent = nullptr);

    // The selection stays on its episode while the list changes around it.
    void showEpisodes(const QList<Episode>& episodes);

signals:
    void sweepPicked(qint64 serial); // in the history's serial numbers

private:
    void pick(int row);

    QTableWidget* m_table = nullptr;
    QList<Episode> m_episodes; // as the rows show them
};
