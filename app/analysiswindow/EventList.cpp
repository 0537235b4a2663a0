/*
 * Lists episodes in a table and turns a picked row into the serial of that episode's peak sweep.
 * Each showEpisodes() call replaces the whole list, refills the cells and puts the selection back
 * on the same episode if it is still there. The table and m_episodes share one order, so a row
 * number is also an index into the list. Both the refill and pick() rely on that.
 */
#include "EventList.h"

#include "ChannelText.h"
#include "DurationText.h"
#include "TableLook.h"
#include "TimeFormat.h"

#include <QDateTime>
#include <QTableWidget>

#include <algorithm>

namespace {

enum Column { StartColumn, DurationColumn, ChannelsColumn, PeakColumn, PeakDbmColumn, Columns };

// Sizes the column: the longest duration shown in minutes and seconds.
inline constexpr qint64 kLongestDuration = 3599 * 1000;

QString durationCell(qint64 durationMs, bool ongoing, const QLocale& locale)
{
    const QString duration = durationText(durationMs, locale);
    return ongoing ? QStringLiteral("%1 (en cours)").arg(duration) : duration;
}

// A single channel is written alone, as "41"; a range from 41 to 52 gives "41-52".
QString channelsCell(const Episode& episode)
{
    if (episode.firstChannel == episode.lastChannel)
        return QString::number(episode.firstChannel);
    return QStringLiteral("%1-%2").arg(episode.firstChannel).arg(episode.lastChannel);
}

QString frequenciesText(const Episode& episode)
{
    if (episode.firstChannel == episode.lastChannel)
        return QStringLiteral("%1 GHz").arg(channelFrequencyText(episode.firstChannel));
    return QStringLiteral("%1 à %2 GHz")
        .arg(channelFrequencyText(episode.firstChannel), channelFrequencyText(episode.lastChannel));
}

} // namespace

EventList::EventList(QWidget* parent) : QWidget(parent), m_table(new QTableWidget(0, Columns, this))
{
    m_table->setObjectName(QStringLiteral("eventTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Début"), QStringLiteral("Durée"),
                                        QStringLiteral("Canaux"), QStringLiteral("Crête"),
                                        QStringLiteral("Crête (dBm)")});
    m_table->setToolTip(QStringLiteral("Cliquez un événement pour voir sa trame la plus forte "
                                       "dans la cascade"));
    const QLocale locale;
    // One sample text per column, in the order of Column. The duration sample is 3599 s marked as
    // ongoing, that is "59 min 59 s (en cours)".
    setUpTable(*m_table, {locale.toString(QTime(23, 59, 59), timeFormatWithSeconds(locale)),
                          durationCell(kLongestDuration, true, locale), QStringLiteral("80-80"),
                          QStringLiteral("31"), locale.toString(-122.3, 'f', 1)});
    fillWithPickedTable(*this, *m_table, [this](int row) { pick(row); });
}

void EventList::showEpisodes(const QList<Episode>& episodes)
{
    // Episodes are known by their start: the rows move as new ones come on top.
    std::optional<qint64> selected;
    // Read before m_episodes is replaced, because the current row is an index into the old list.
    if (const int row = m_table->currentRow(); row >= 0 && row < m_episodes.size())
        selected = m_episodes[row].startSerial;

    m_episodes = episodes;
    // The rows run in the reverse of the order received, so the last episode handed in lands on
    // row 0.
    std::reverse(m_episodes.begin(), m_episodes.end());
    const QLocale locale;
    const QString timeFormat = timeFormatWithSeconds(locale);
    m_table->setRowCount(int(m_episodes.size()));
    for (int row = 0; row < m_episodes.size(); ++row) {
        const Episode& episode = m_episodes[row];
        const QStringList cells{
            locale.toString(QDateTime::fromMSecsSinceEpoch(episode.startMs).time(), timeFormat),
            durationCell(episode.durationMs(), episode.ongoing, locale), channelsCell(episode),
            QString::number(episode.peakLevel), locale.toString(episode.peakDbm(), 'f', 1)};
        for (int column = 0; column < Columns; ++column)
            setCellText(*m_table, row, column, cells[column]);
        // The tooltip needs the item to exist, so it comes after the loop that sets the cells'
        // texts.
        m_table->item(row, ChannelsColumn)->setToolTip(frequenciesText(episode));
    }

    // If row 0 was selected and one new episode came on top, the same startSerial is now found at
    // row 1, and that row is selected.
    if (selected) {
        for (int row = 0; row < m_episodes.size(); ++row) {
            if (m_episodes[row].startSerial == *selected) {
                m_table->selectRow(row);
                return;
            }
        }
    }
    // Reached when nothing was selected or the selected episode is no longer in the list: no row
    // may stay current, or it would point at another episode.
    m_table->setCurrentCell(-1, -1);
}

void EventList::pick(int row)
{
    // The bounds check drops row -1, which stands for no current cell, and any row outside the
    // list.
    if (row >= 0 && row < m_episodes.size())
        emit sweepPicked(m_episodes[row].peakSerial);
}
