/*
 * Keeps the latest sources, alerts and networks, and shows the first two as table lines, the
 * networks serving to word them. Each show call stores its lists and goes through showWhenFree(),
 * which holds the table still while the pointer is over it; leaveEvent() then catches up.
 * showLatest() rebuilds the rows and finds the selected line again. m_shown matches the table row
 * for row, and selected() and pick() rely on that to turn a row into its source or alert.
 */
#include "SourceList.h"

#include "SourceListCells.h"
#include "TableLook.h"
#include "TimeFormat.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QTime>

SourceList::SourceList(QWidget* parent)
    : QWidget(parent), m_table(new QTableWidget(0, SourceListColumns, this)),
      m_alertIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this))
{
    m_table->setObjectName(QStringLiteral("sourceTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Source"),
                                        QStringLiteral("Fréquences (GHz)"), QStringLiteral("Début"),
                                        QStringLiteral("Fin"), QStringLiteral("Active"),
                                        QStringLiteral("Crête"), QStringLiteral("Crête (dBm)")});
    m_table->horizontalHeaderItem(ActiveColumn)
        ->setToolTip(QStringLiteral("Part des trames où la source a été entendue, de la première "
                                    "à la dernière ; pour une alerte, l'occupation la plus haute "
                                    "qu'elle a vue"));
    m_table->setToolTip(QStringLiteral("Cliquez une source pour voir sa trame la plus forte "
                                       "dans la cascade et ses canaux, une alerte pour voir la "
                                       "trame où elle a commencé"));
    const QLocale locale;
    const QString time = locale.toString(QTime(23, 59, 59), timeFormatWithSeconds(locale));
    setUpTable(*m_table, {QStringLiteral("Réseau Wi-Fi (canal 13) : « Maison »"),
                          QStringLiteral("2.401–2.480"), time, time, percentCell(100, locale),
                          QStringLiteral("31"), locale.toString(-122.3, 'f', 1)});
    // An alert's title comes after its icon.
    const int iconWidth = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_table);
    m_table->setColumnWidth(SourceColumn, m_table->columnWidth(SourceColumn) + iconWidth);
    fillWithPickedTable(*this, *m_table, [this](int row) { pick(row); });
    // Changes made by the user or by forget() pass through here; those made in showLatest() are
    // blocked, and it emits the signal itself when needed.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &SourceList::selectionChanged);
}

void SourceList::showSources(const QList<Source>& sources, const QList<HeldAlert>& alerts,
                             const QList<WifiNetwork>& networks)
{
    m_latestSources = sources;
    m_latestAlerts = alerts;
    m_networks = networks;
    showWhenFree();
}

void SourceList::showAlerts(const QList<HeldAlert>& alerts)
{
    m_latestAlerts = alerts;
    showWhenFree();
}

void SourceList::showNetworks(const QList<WifiNetwork>& networks)
{
    m_networks = networks;
    showWhenFree();
}

void SourceList::showWhenFree()
{
    // Rows must not move under a click about to be made. Calls do not queue up: after three of
    // them under the pointer, leaving shows only the latest lists, once.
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
    // Cleared before showLatest(), which would otherwise find the old selection and look for its
    // line again. The networks are kept, and the table is emptied at once, even under the pointer.
    m_table->clearSelection();
    m_table->setCurrentCell(-1, -1);
    m_latestSources.clear();
    m_latestAlerts.clear();
    m_waiting = false;
    showLatest();
}

void SourceList::showLatest()
{
    // This and the marked channels are read before m_shown is replaced, as both look the selected
    // row up in it. The line is a copy, so it stays valid afterwards.
    const std::optional<SourceListLine> before = selected();
    const std::vector<ChannelRange> markedBefore = selectedChannels();
    m_shown = sourceListLines(m_latestSources, m_latestAlerts);
    const QSignalBlocker quiet(m_table); // the selection is put back on its line below
    const QLocale locale;
    m_table->setRowCount(int(m_shown.size()));
    int selectedRow = -1;
    for (int row = 0; row < m_shown.size(); ++row) {
        const SourceListLine& line = m_shown[row];
        const LineTexts texts = lineTexts(line, m_networks, locale);
        for (int column = 0; column < SourceListColumns; ++column) {
            setCellText(*m_table, row, column, texts.cells[column]);
            // Needs the item to exist, so it comes after setCellText() for the same cell.
            m_table->item(row, column)->setToolTip(texts.toolTip);
        }
        markAlert(row, std::holds_alternative<HeldAlert>(line));
        // The line is matched by sameLine(), not by its row: a selected line that moves from row 2
        // to row 0 is selected again at row 0. One that is gone leaves selectedRow at -1 and
        // nothing selected.
        if (before && sameLine(line, *before))
            selectedRow = row;
    }
    if (selectedRow >= 0)
        m_table->selectRow(selectedRow);
    else
        m_table->setCurrentCell(-1, -1);
    // The picture marks the selected line's channels: they may have changed with it.
    if (markedBefore != selectedChannels())
        emit selectionChanged();
}

void SourceList::markAlert(int row, bool alert)
{
    QTableWidgetItem& title = *m_table->item(row, SourceColumn);
    // True in just the two cases where the icon is wrong: none on an alert, or one left on a row
    // that now holds a source.
    if (title.icon().isNull() == alert) // the view repaints a cell at each icon set
        title.setIcon(alert ? m_alertIcon : QIcon());
}

std::optional<SourceListLine> SourceList::selected() const
{
    const QList<QTableWidgetItem*> items = m_table->selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    const int row = items.front()->row();
    // A row past the end of m_shown counts as no selection instead of being read out of range.
    return row < m_shown.size() ? std::optional(m_shown[row]) : std::nullopt;
}

std::vector<ChannelRange> SourceList::selectedChannels() const
{
    const std::optional<SourceListLine> line = selected();
    // No selection gives an empty list, which showLatest() can compare like any other.
    return line ? markedChannels(*line) : std::vector<ChannelRange>();
}

void SourceList::pick(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    // A source is picked by the serial of a sweep, an alert by its start time, so each has its own
    // signal. std::get would throw on another type, so a third kind of line needs a branch here.
    if (const auto* source = std::get_if<Source>(&m_shown[row]))
        emit sweepPicked(source->peakSerial);
    else
        emit timePicked(std::get<HeldAlert>(m_shown[row]).startMs);
}
