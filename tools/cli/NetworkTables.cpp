/*
 * Formats a list of Wi-Fi networks as lines of text, in two forms that share the same five columns
 * and keep the list's order. The CSV form passes names through csvField for programs to read,
 * while the table form makes them printable and leaves alignment to TextTable. Neither prints
 * anything: the caller gets the lines.
 */
#include "NetworkTables.h"

#include "CsvField.h"
#include "TextTable.h"

namespace {

// A name as a neighbour's access point sends it, fit for a terminal: control characters
// (line ends, escape sequences) would break the table or drive the terminal.
QString nameForPeople(const QString& ssid)
{
    if (ssid.isEmpty())
        return QStringLiteral("(masqué)");
    // Works on a copy, one character for one: a name of "a", ESC, "b" reads "a?b".
    QString shown = ssid;
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return shown;
}

} // namespace

QStringList networksCsvLines(const QList<WifiNetwork>& networks)
{
    // The header comes first even for an empty list, so the CSV has at least one line.
    QStringList lines{QStringLiteral("ssid;bssid;frequency_mhz;channel;signal_pct")};
    for (const WifiNetwork& network : networks) {
        lines << QStringList{csvField(network.ssid), csvField(network.bssid),
                             QString::number(network.frequencyMhz),
                             QString::number(network.channel),
                             QString::number(network.signalPercent)}
                     .join(QLatin1Char(';'));
    }
    return lines;
}

QStringList networksTableText(const QList<WifiNetwork>& networks)
{
    using Align = TextTable::Align;
    TextTable table({{QStringLiteral("SSID"), Align::Left},
                     {QStringLiteral("BSSID"), Align::Left},
                     {QStringLiteral("Fréquence (MHz)"), Align::Right},
                     {QStringLiteral("Canal"), Align::Right},
                     {QStringLiteral("Signal (%)"), Align::Right}});
    for (const WifiNetwork& network : networks) {
        table.addRow({nameForPeople(network.ssid), network.bssid,
                      QString::number(network.frequencyMhz), QString::number(network.channel),
                      QString::number(network.signalPercent)});
    }
    return table.lines();
}
