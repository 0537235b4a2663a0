/*
 * Shows one row per band with its occupancy, mean and highest power, under a fixed note and over
 * an export button. The constructor writes the band names, which stay, and puts "-" in the value
 * cells. Each showStatistics() rewrites those cells from the statistics and threshold it is given;
 * neither is kept, so a change of either needs a new call. The export button only passes its click
 * on as a signal.
 */
#include "OccupancyTable.h"

#include "Bands.h"
#include "DbmText.h"
#include "LevelStatistics.h"
#include "TableLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { BandColumn, OccupancyColumn, MeanColumn, HighestColumn, Columns };

const QString kNoValue = QStringLiteral("-");

// No value and zero stay distinct: an empty optional gives "-", a measured 0 gives a number with
// one decimal.
QString percentText(const std::optional<double>& percent, const QLocale& locale)
{
    return percent ? QStringLiteral("%1 %").arg(locale.toString(*percent, 'f', 1)) : kNoValue;
}

QString dbmText(double dbm, const QLocale& locale)
{
    return locale.toString(dbm, 'f', 1); // the unit is in the header
}

} // namespace

OccupancyTable::OccupancyTable(QWidget* parent)
    : QWidget(parent), m_table(new QTableWidget(kBandCount, Columns, this)),
      m_note(new QLabel(QStringLiteral("Énergie au seuil ou au-dessus sur ces fréquences, quel "
                                       "qu'en soit l'émetteur : pas le trafic du protocole "
                                       "nommé entre parenthèses."),
                        this)),
      m_export(new QPushButton(QStringLiteral("Exporter le tableau CSV"), this))
{
    m_table->setObjectName(QStringLiteral("occupancyTable"));
    m_note->setObjectName(QStringLiteral("occupancyNote"));
    m_note->setWordWrap(true);
    m_export->setObjectName(QStringLiteral("exportOccupancy"));

    m_table->setHorizontalHeaderLabels({QStringLiteral("Fréquences (canal)"),
                                        QStringLiteral("Occup."), QStringLiteral("Moy. dBm"),
                                        QStringLiteral("Max dBm")});
    // horizontalHeaderItem() returns null until setHorizontalHeaderLabels() has made the items, so
    // the labels must be set before these tooltips.
    m_table->horizontalHeaderItem(OccupancyColumn)
        ->setToolTip(QStringLiteral("Occupation : part des trames de la durée choisie où un "
                                    "canal de la bande atteint le seuil, quel qu'en soit "
                                    "l'émetteur"));
    m_table->horizontalHeaderItem(MeanColumn)
        ->setToolTip(QStringLiteral("Moyenne des puissances de la bande sur la durée choisie"));
    const QLocale locale;
    // The lowest level serves as the widest text of both dBm columns: below zero, a lower value
    // never has fewer digits, as "-100.0" against "-99.9".
    const QString widestDbm = dbmText(levelDbm(kLowestSweepLevel), locale);
    setUpTable(*m_table, {allBands().back().frequencyName(), percentText(100.0, locale), widestDbm,
                          widestDbm});
    const auto& bands = allBands();
    // A row's number is its band's index in allBands(), and showStatistics() asks for its
    // summaries by that same number. Sorting or moving rows would put values beside the wrong
    // band.
    for (int row = 0; row < kBandCount; ++row) {
        const Band& band = bands[std::size_t(row)];
        auto* name = new QTableWidgetItem(band.frequencyName());
        name->setToolTip(QStringLiteral("Canaux %1 à %2 de la carte")
                             .arg(band.firstChannel)
                             .arg(band.lastChannel));
        m_table->setItem(row, BandColumn, name);
        // The loop starts after BandColumn, whose item is set above with its own tooltip.
        for (int column = OccupancyColumn; column < Columns; ++column) {
            auto* item = new QTableWidgetItem(kNoValue);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
    }

    auto* footer = new QHBoxLayout;
    // The stretch takes the free width and pushes the button to the end of the row.
    footer->addStretch(1);
    footer->addWidget(m_export);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_note);
    layout->addWidget(m_table);
    layout->addLayout(footer);

    connect(m_export, &QPushButton::clicked, this, &OccupancyTable::exportRequested);
}

void OccupancyTable::showStatistics(const LevelStatistics& statistics, int threshold)
{
    const QLocale locale;
    for (int row = 0; row < kBandCount; ++row) {
        const BandSummary band = statistics.band(std::size_t(row), threshold);
        setCellText(*m_table, row, OccupancyColumn, percentText(band.occupancyPercent, locale));
        // The mean and the highest power are tested separately, so one can show "-" while the
        // other has a value.
        setCellText(*m_table, row, MeanColumn,
                    band.meanDbm ? dbmText(*band.meanDbm, locale) : kNoValue);
        setCellText(*m_table, row, HighestColumn,
                    band.highestDbm() ? dbmText(*band.highestDbm(), locale) : kNoValue);
    }
}
