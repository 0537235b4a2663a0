#include "SourceList.h"

#include "ChannelText.h"
#include "SourceChannels.h"
#include "SourceNetworks.h"
#include "TableLook.h"
#include "TimeFormat.h"

#include <QDateTime>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

enum Column {
    SourceColumn,
    FrequenciesColumn,
    FirstColumn,
    LastColumn,
    ActiveColumn,
    PeakColumn,
    PeakDbmColumn,
    Columns
};

const QString kOnTheAir = QStringLiteral("en cours");

QString frequenciesCell(const Source& source)
{
    if (source.firstChannel == source.lastChannel)
        return channelFrequencyText(source.firstChannel);
    return QStringLiteral("%1–%2").arg(channelFrequencyText(source.firstChannel),
                                       channelFrequencyText(source.lastChannel));
}

QString timeCell(qint64 ms, const QLocale& locale)
{
    return locale.toString(QDateTime::fromMSecsSinceEpoch(ms).time(),
                           timeFormatWithSeconds(locale));
}

QString percentCell(double percent, const QLocale& locale)
{
    return QStringLiteral("%1 %").arg(locale.toString(percent, 'f', 0));
}

QString rowToolTip(const QString& title, const Source& source)
{
    const QString channels =
        source.firstChannel == source.lastChannel
            ? QStringLiteral("canal %1").arg(source.firstChannel)
            : QStringLiteral("canaux %1 à %2").arg(source.firstChannel).arg(source.lastChannel);
    return QStringLiteral("%1, %2\n%3").arg(title, channels, source.why);
}

} // namespace

SourceList::SourceList(QWidget* parent)
    : QWidget(parent), m_table(new QTableWidget(0, Columns, this))
{
    m_table->setObjectName(QStringLiteral("sourceTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Source"),
                                        QStringLiteral("Fréquences (GHz)"), QStringLiteral("Début"),
                                        QStringLiteral("Fin"), QStringLiteral("Active"),
                                        QStringLiteral("Crête"), QStringLiteral("Crête (dBm)")});
    m_table->horizontalHeaderItem(ActiveColumn)
        ->setToolTip(QStringLiteral("Part des trames où la source a été entendue, de la première "
                                    "à la dernière"));
    m_table->setToolTip(QStringLiteral("Cliquez une source pour voir sa trame la plus forte "
                                       "dans la cascade et ses canaux"));
    const QLocale locale;
    const QString time = locale.toString(QTime(23, 59, 59), timeFormatWithSeconds(locale));
    setUpTable(*m_table, {QStringLiteral("Réseau Wi-Fi (canal 13) : « Maison »"),
                          QStringLiteral("2.401–2.480"), time, time, percentCell(100, locale),
                          QStringLiteral("31"), locale.toString(-122.3, 'f', 1)});
    fillWithPickedTable(*this, *m_table, [this](int row) { pick(row); });
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &SourceList::selectionChanged);
}

void SourceList::showSources(const QList<Source>& sources, const QList<WifiNetwork>& networks)
{
    m_latest = sources;
    std::stable_sort(m_latest.begin(), m_latest.end(), listedBefore);
    m_networks = networks;
    showWhenFree();
}

void SourceList::showNetworks(const QList<WifiNetwork>& networks)
{
    m_networks = networks;
    showWhenFree();
}

void SourceList::showWhenFree()
{
    m_waiting = underMouse();
    if (!m_waiting)
        showLatest();
}

void SourceList::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_waiting) {
        m_waiting = false;
        showLatest();
    }
}

void SourceList::forget()
{
    m_table->clearSelection();
    m_table->setCurrentCell(-1, -1);
    m_latest.clear();
    m_waiting = false;
    showLatest();
}

void SourceList::showLatest()
{
    const std::optional<Source> before = selected();
    m_shown = m_latest;
    const QSignalBlocker quiet(m_table); // the selection is put back on its source below
    const QLocale locale;
    m_table->setRowCount(int(m_shown.size()));
    int selectedRow = -1;
    for (int row = 0; row < m_shown.size(); ++row) {
        const Source& source = m_shown[row];
        const QString title = sourceTitle(source, m_networks);
        const QStringList cells{title,
                                frequenciesCell(source),
                                timeCell(source.firstSeenMs, locale),
                                source.ongoing ? kOnTheAir : timeCell(source.lastSeenMs, locale),
                                percentCell(source.activePercent(), locale),
                                QString::number(source.peakLevel),
                                locale.toString(source.peakDbm(), 'f', 1)};
        const QString toolTip = rowToolTip(title, source);
        for (int column = 0; column < Columns; ++column) {
            setCellText(*m_table, row, column, cells[column]);
            m_table->item(row, column)->setToolTip(toolTip);
        }
        if (before && source.id == before->id)
            selectedRow = row;
    }
    if (selectedRow >= 0)
        m_table->selectRow(selectedRow);
    else
        m_table->setCurrentCell(-1, -1);
    // The picture marks the selected source's channels: they may have changed with it.
    const auto marked = [](const std::optional<Source>& source) {
        return source ? heardChannels(*source) : std::vector<ChannelRange>();
    };
    if (marked(before) != marked(selected()))
        emit selectionChanged();
}

std::optional<Source> SourceList::selected() const
{
    const QList<QTableWidgetItem*> items = m_table->selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    const int row = items.front()->row();
    return row < m_shown.size() ? std::optional(m_shown[row]) : std::nullopt;
}

void SourceList::pick(int row)
{
    if (row >= 0 && row < m_shown.size())
        emit sweepPicked(m_shown[row].peakSerial);
}
