/*
 * Shows a list of Wi-Fi networks as a five-column table, with a text line above it. The
 * constructor sets the headers and the look once. Each showNetworks() then replaces the whole
 * content, so nothing of the former list stays, and the rows keep the order in which the caller
 * gives the networks.
 */
#include "NetworkTable.h"

#include "TableLook.h"

#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Columns stands last and so counts the others (5). The headers, the sample row in the constructor
// and the cells in showNetworks() all follow this order and must change together.
enum Column { SsidColumn, BssidColumn, ChannelColumn, FrequencyColumn, SignalColumn, Columns };

QString signalCell(int percent, const QLocale& locale)
{
    // arg() replaces only a % followed by a digit, so the second one stays as the sign: 100 gives
    // "100 %".
    return QStringLiteral("%1 %").arg(locale.toString(percent));
}

} // namespace

NetworkTable::NetworkTable(QWidget* parent)
    : QWidget(parent), m_table(new QTableWidget(0, Columns, this)), m_line(new QLabel(this))
{
    m_table->setObjectName(QStringLiteral("networkTable"));
    m_line->setObjectName(QStringLiteral("networkLine"));
    m_line->setWordWrap(true);
    m_table->setHorizontalHeaderLabels({QStringLiteral("SSID"), QStringLiteral("BSSID"),
                                        QStringLiteral("Canal"), QStringLiteral("Fréquence"),
                                        QStringLiteral("Signal")});
    m_table->setToolTip(QStringLiteral("Les réseaux que le système voit à 2,4 GHz, relus toutes "
                                       "les 30 s"));
    const QLocale locale;
    setUpTable(*m_table,
               {QStringLiteral("Maison-5G-invités"), QStringLiteral("AA:BB:CC:DD:EE:FF"),
                QStringLiteral("13"), QStringLiteral("2484 MHz"), signalCell(100, locale)});
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    letShrinkToRows(*m_table, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_line);
    layout->addWidget(m_table, 1);
}

void NetworkTable::showNetworks(const QList<WifiNetwork>& networks, const QString& line)
{
    const QLocale locale;
    // Surplus rows go with their items, and added rows come without any, so each cell is written
    // below.
    m_table->setRowCount(int(networks.size()));
    for (int row = 0; row < networks.size(); ++row) {
        const WifiNetwork& network = networks[row];
        const QStringList cells{network.ssid, network.bssid, QString::number(network.channel),
                                QStringLiteral("%1 MHz").arg(network.frequencyMhz),
                                signalCell(network.signalPercent, locale)};
        for (int column = 0; column < Columns; ++column)
            setCellText(*m_table, row, column, cells[column]);
    }
    m_line->setText(line);
    // Hidden rather than left blank when empty: the layout then gives its height to the table.
    m_line->setVisible(!line.isEmpty());
}
