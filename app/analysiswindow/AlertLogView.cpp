/*
 * Lists alert events in a table, newest first, and turns a picked row into the time of its event.
 * showEvents() keeps its own reversed copy of the list, so that row n of the table is m_events[n]
 * and pick() can go straight from one to the other.
 */
#include "AlertLogView.h"

#include "AlertEventText.h"
#include "TableLook.h"
#include "TimeFormat.h"

#include <QDateTime>
#include <QTableWidget>

#include <algorithm>

namespace {

// Columns stands last, so its value, 4, is the number of columns.
enum Column { TimeColumn, StateColumn, RuleColumn, FactsColumn, Columns };

QString stateText(AlertEvent::State state)
{
    return state == AlertEvent::State::Start ? QStringLiteral("début") : QStringLiteral("fin");
}

} // namespace

AlertLogView::AlertLogView(QWidget* parent)
    : QWidget(parent), m_table(new QTableWidget(0, Columns, this))
{
    m_table->setObjectName(QStringLiteral("alertLogTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Heure"), QStringLiteral("État"),
                                        QStringLiteral("Règle"), QStringLiteral("Déclenchée par")});
    m_table->setToolTip(
        QStringLiteral("Cliquez une alerte pour voir la trame de ce moment dans la cascade"));
    const QLocale locale;
    setUpTable(*m_table, {locale.toString(QTime(23, 59, 59), timeFormatWithSeconds(locale)),
                          stateText(AlertEvent::State::Start),
                          QStringLiteral("channel 40-60 level >= 22 for 5s"),
                          QStringLiteral("canaux 41-52, niveau 27")});
    fillWithPickedTable(*this, *m_table, [this](int row) { pick(row); });
}

void AlertLogView::showEvents(const QList<AlertEvent>& events)
{
    m_events = events;
    std::reverse(m_events.begin(), m_events.end());
    const QLocale locale;
    const QString timeFormat = timeFormatWithSeconds(locale);
    // Set before the cells are filled; a shorter list than last time also drops the rows left
    // over.
    m_table->setRowCount(int(m_events.size()));
    for (int row = 0; row < m_events.size(); ++row) {
        const AlertEvent& event = m_events[row];
        // In the order of the Column enum, since the loop below uses the column number as the
        // index.
        const QStringList cells{
            locale.toString(QDateTime::fromMSecsSinceEpoch(event.timeMs).time(), timeFormat),
            stateText(event.state), event.rule, alertFactsText(event.facts)};
        for (int column = 0; column < Columns; ++column)
            setCellText(*m_table, row, column, cells[column]);
        // The date too, for an alert of last night.
        m_table->item(row, TimeColumn)->setToolTip(alertEventLine(event));
    }
}

void AlertLogView::pick(int row)
{
    // A row outside the list, such as -1 for none, emits nothing.
    if (row >= 0 && row < m_events.size())
        emit timePicked(m_events[row].timeMs);
}
