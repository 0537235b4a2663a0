#include "OccupancyTable.h"

#include "Bands.h"
#include "ChannelText.h"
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

enum Column { BandColumn, ChannelsColumn, OccupancyColumn, MeanColumn, HighestColumn, Columns };

const QString kNoValue = QStringLiteral("-");

QString percentText(const std::optional<double>& percent, const QLocale& locale)
{
    return percent ? QStringLiteral("%1 %").arg(locale.toString(*percent, 'f', 1)) : kNoValue;
}

QString dbmText(double dbm, const QLocale& locale)
{
    return locale.toString(dbm, 'f', 1); // the unit is in the header
}

QString quietestText(const LevelStatistics& statistics, int threshold, const QLocale& locale)
{
    const std::optional<std::size_t> quietest = statistics.quietestWifi(threshold);
    if (!quietest)
        return QStringLiteral("Canal Wi-Fi le plus calme : -");
    return QStringLiteral("Canal Wi-Fi le plus calme : %1 (%2)")
        .arg(allBands()[*quietest].number)
        .arg(percentText(statistics.band(*quietest, threshold).occupancyPercent, locale));
}

} // namespace

OccupancyTable::OccupancyTable(QWidget* parent)
    : QWidget(parent), m_table(new QTableWidget(kBandCount, Columns, this)),
      m_quietest(new QLabel(this)),
      m_export(new QPushButton(QStringLiteral("Exporter le tableau CSV"), this))
{
    m_table->setObjectName(QStringLiteral("occupancyTable"));
    m_quietest->setObjectName(QStringLiteral("quietestWifi"));
    m_export->setObjectName(QStringLiteral("exportOccupancy"));

    m_table->setHorizontalHeaderLabels({QStringLiteral("Bande"), QStringLiteral("Canaux"),
                                        QStringLiteral("Occup."), QStringLiteral("Moy. dBm"),
                                        QStringLiteral("Max dBm")});
    m_table->horizontalHeaderItem(OccupancyColumn)
        ->setToolTip(QStringLiteral("Occupation : part des trames de la durée choisie où un "
                                    "canal de la bande atteint le seuil"));
    m_table->horizontalHeaderItem(MeanColumn)
        ->setToolTip(QStringLiteral("Moyenne des puissances de la bande sur la durée choisie"));
    const QLocale locale;
    const QString widestDbm = dbmText(levelDbm(kLowestSweepLevel), locale);
    setUpTable(*m_table, {QStringLiteral("Bluetooth 39"), QStringLiteral("62-80"),
                          percentText(100.0, locale), widestDbm, widestDbm});
    const auto& bands = allBands();
    for (int row = 0; row < kBandCount; ++row) {
        const Band& band = bands[std::size_t(row)];
        m_table->setItem(row, BandColumn, new QTableWidgetItem(band.name()));
        auto* channels = new QTableWidgetItem(
            QStringLiteral("%1-%2").arg(band.firstChannel).arg(band.lastChannel));
        channels->setToolTip(QStringLiteral("%1 à %2 GHz")
                                 .arg(channelFrequencyText(band.firstChannel),
                                      channelFrequencyText(band.lastChannel)));
        m_table->setItem(row, ChannelsColumn, channels);
        for (int column = OccupancyColumn; column < Columns; ++column) {
            auto* item = new QTableWidgetItem(kNoValue);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
    }

    auto* footer = new QHBoxLayout;
    footer->addWidget(m_quietest, 1);
    footer->addWidget(m_export);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
        setCellText(*m_table, row, MeanColumn,
                    band.meanDbm ? dbmText(*band.meanDbm, locale) : kNoValue);
        setCellText(*m_table, row, HighestColumn,
                    band.highestLevel ? dbmText(levelDbm(*band.highestLevel), locale) : kNoValue);
    }
    m_quietest->setText(quietestText(statistics, threshold, locale));
}
