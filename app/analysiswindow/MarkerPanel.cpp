/*
 * Lets the user place, select and remove markers on the traces, and shows their readings in a
 * table with the difference between two of them. The MarkerSet is the single source of truth: user
 * actions change it first, then changed() redraws the panel from it and emits markersChanged().
 * New traces only redraw, since they alter the readings and not the markers. The table's selection
 * is likewise written from the set, with signals blocked so that a redraw does not pass for a
 * click.
 */
#include "MarkerPanel.h"

#include "MarkerText.h"
#include "PeakSearch.h"
#include "TableLook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column {
    NameColumn,
    TraceColumn,
    ChannelColumn,
    GigahertzColumn,
    MegahertzColumn,
    LevelColumn,
    DbmColumn,
    Columns
};

const QString kNoMarkerHint = QStringLiteral(
    "Cliquez sur les courbes ou sur « Pic » pour placer un marqueur, quatre au plus.");
const QString kOneMarkerHint =
    QStringLiteral("Placez un deuxième marqueur pour lire l'écart entre les deux.");

// The order must match Column, because refreshRows() uses the column number as an index into this
// list.
QStringList columnTexts(const MarkerTexts& texts)
{
    return {texts.name,      texts.trace, texts.channel, texts.gigahertz,
            texts.megahertz, texts.level, texts.dbm};
}

} // namespace

MarkerPanel::MarkerPanel(QWidget* parent)
    : QWidget(parent), m_trace(new QComboBox(this)),
      m_peak(new QPushButton(QStringLiteral("Pic"), this)),
      m_remove(new QPushButton(QStringLiteral("Effacer"), this)),
      m_removeAll(new QPushButton(QStringLiteral("Tout effacer"), this)),
      m_table(new QTableWidget(0, Columns, this)), m_delta(new QLabel(this))
{
    m_trace->setObjectName(QStringLiteral("markerTrace"));
    m_trace->setToolTip(QStringLiteral("Courbe que lisent les marqueurs placés ou déplacés"));
    // Each entry carries its TraceKind as an int, which chosenTrace() casts back, so the order of
    // the entries does not matter.
    for (const TraceKind kind : kMarkerTraces)
        m_trace->addItem(traceName(kind), int(kind));
    // Done before the signals are connected, so this first choice does not trigger a refresh.
    m_trace->setCurrentIndex(m_trace->findData(int(TraceKind::MaxHold)));
    m_peak->setObjectName(QStringLiteral("peak"));
    m_peak->setToolTip(QStringLiteral("Place un marqueur sur le plus haut pic de la courbe, à %1 "
                                      "canaux au moins des autres marqueurs")
                           .arg(kPeakSpacing));
    m_remove->setObjectName(QStringLiteral("removeMarker"));
    m_remove->setToolTip(QStringLiteral("Efface le marqueur choisi (Suppr)"));
    m_removeAll->setObjectName(QStringLiteral("removeMarkers"));
    m_removeAll->setToolTip(QStringLiteral("Efface tous les marqueurs"));

    m_table->setObjectName(QStringLiteral("markerTable"));
    m_table->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Courbe"), QStringLiteral("Canal"), QStringLiteral("GHz"),
         QStringLiteral("MHz"), QStringLiteral("Niveau"), QStringLiteral("Puissance")});
    const QLocale locale;
    // A made-up marker that only supplies sample texts for the columns: the highest number, the
    // last channel and a level just above the lowest.
    const MarkerTexts widest =
        markerTexts(Marker{MarkerSet::kMaxMarkers, kLastChannel, TraceKind::MaxHold},
                    kLowestSweepLevel + 0.1, locale);
    setUpTable(*m_table, columnTexts(widest));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for four rows and no more: the side panel's other tables need the height. It may
    // shrink below that, and scroll, in a small window.
    m_table->setMaximumHeight(m_table->horizontalHeader()->sizeHint().height() +
                              MarkerSet::kMaxMarkers *
                                  m_table->verticalHeader()->defaultSectionSize() +
                              2 * m_table->frameWidth());
    m_delta->setObjectName(QStringLiteral("markerDelta"));
    m_delta->setWordWrap(true);

    // Two short rows, so that the side panel keeps its width.
    auto* placing = new QHBoxLayout;
    placing->addWidget(new QLabel(QStringLiteral("Courbe :"), this));
    placing->addWidget(m_trace);
    placing->addWidget(m_peak);
    placing->addStretch(1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(m_delta, 1);
    footer->addWidget(m_remove);
    footer->addWidget(m_removeAll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(placing);
    layout->addWidget(m_table);
    layout->addLayout(footer);
    layout->addStretch(1);

    connect(m_peak, &QPushButton::clicked, this, &MarkerPanel::placeAtPeak);
    connect(m_remove, &QPushButton::clicked, this, &MarkerPanel::removeSelected);
    connect(m_removeAll, &QPushButton::clicked, this, &MarkerPanel::removeAll);
    connect(m_trace, &QComboBox::currentIndexChanged, this, &MarkerPanel::refresh); // Pic's peak
    // The signal also carries the column and the previous cell; the lambda takes only its first
    // argument, the new row.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { selectRow(row); });
    // Sets the hint and disables the buttons that have nothing to act on yet.
    refresh();
}

TraceKind MarkerPanel::chosenTrace() const
{
    return TraceKind(m_trace->currentData().toInt());
}

// Keeps its own copy, because later redraws and the peak search read the traces again. No
// markersChanged() is emitted here.
void MarkerPanel::showTraces(const TraceSet& traces)
{
    m_traces = traces;
    refresh();
}

void MarkerPanel::placeAt(int channel)
{
    // Nothing is redrawn or announced unless the set reports that it took the marker.
    if (m_markers.placeAt(channel, chosenTrace()))
        changed();
}

void MarkerPanel::placeAtPeak()
{
    // The peak is searched in the traces last shown, the same ones refresh() used to enable the
    // button.
    if (m_markers.placeAtPeak(m_traces, chosenTrace()))
        changed();
}

void MarkerPanel::removeSelected()
{
    // The number is copied out of the set before remove() changes the set.
    if (const std::optional<int> selected = m_markers.selected()) {
        m_markers.remove(*selected);
        changed();
    }
}

void MarkerPanel::removeAll()
{
    m_markers.clear();
    changed();
}

// Follows the user's choice in the table. A row is first turned into its marker's number, which is
// what the set selects by.
void MarkerPanel::selectRow(int row)
{
    // The row is -1 when the table has no current cell.
    if (row < 0 || row >= int(m_markers.markers().size()))
        return;
    const int number = m_markers.markers()[std::size_t(row)].number;
    // Moving between cells of the same row lands here and must not announce a change.
    if (number == m_markers.selected())
        return;
    m_markers.select(number);
    changed();
}

void MarkerPanel::changed()
{
    // Redraws before emitting, so that the panel already agrees with the markers when listeners
    // run.
    refresh();
    emit markersChanged(m_markers);
}

void MarkerPanel::refresh()
{
    refreshRows();
    const std::vector<Marker>& markers = m_markers.markers();
    // With no difference to show, the label tells the user what to do next: place a first marker,
    // or a second one.
    if (const std::optional<MarkerDelta> delta = m_markers.delta(m_traces))
        m_delta->setText(deltaText(*delta));
    else
        m_delta->setText(markers.empty() ? kNoMarkerHint : kOneMarkerHint);
    // Depends on the markers, the traces and the chosen trace, so a change in any of the three has
    // to come through refresh().
    m_peak->setEnabled(m_markers.nextPeak(m_traces, chosenTrace()).has_value());
    m_remove->setEnabled(m_markers.selected().has_value());
    m_removeAll->setEnabled(!markers.empty());
}

void MarkerPanel::refreshRows()
{
    // Without the blocker, changing the rows or the current cell would call selectRow() halfway
    // through the refill, which could select another marker and start a second refresh inside this
    // one. Only the table's own signals are held back, and only until this method returns.
    const QSignalBlocker blocker(m_table); // the selection follows the markers, not the reverse
    const std::vector<Marker>& markers = m_markers.markers();
    m_table->setRowCount(int(markers.size()));
    const QLocale locale;
    for (int row = 0; row < int(markers.size()); ++row) {
        const Marker& marker = markers[std::size_t(row)];
        // The level is looked up in the current traces at each redraw, so a marker that stays put
        // still shows new readings.
        const QStringList texts =
            columnTexts(markerTexts(marker, levelOf(marker, m_traces), locale));
        for (int column = 0; column < Columns; ++column)
            setCellText(*m_table, row, column, texts[column]);
        // With no marker selected the optional is empty and equals no number, so no row is made
        // current.
        if (marker.number == m_markers.selected())
            m_table->setCurrentCell(row, 0);
    }
}
