/*
 * Chooses port numbers for boards and writes them into an INI document. assignPorts only computes,
 * comparing devices through deviceOf rather than by the names given. applyPorts then changes the
 * document in memory, and saving it is left to the caller.
 */
#include "PortAssignment.h"

#include "IniDocument.h"
#include "PortMapping.h"
#include "StoredSettings.h"

QString PortAssignment::portName() const
{
    return ports::portName(number);
}

QString PortAssignment::iniLine() const
{
    return portName() + QLatin1Char('=') + device;
}

QList<PortAssignment> assignPorts(const QStringList& boards, const IniDocument& ini,
                                  const std::function<QString(const QString&)>& deviceOf)
{
    QMap<int, QString> taken; // devices behind the names, by port number
    const QMap<int, QString> mapped = portOverrides(ini);
    for (auto entry = mapped.cbegin(); entry != mapped.cend(); ++entry)
        taken.insert(entry.key(), deviceOf(entry.value()));
    QList<PortAssignment> assignments;
    for (const QString& board : boards) {
        const QString device = deviceOf(board);
        // 0 stands for no number yet: a device already in the map gives its number and skips the
        // search below.
        int number = taken.key(device, 0);
        for (int n = ports::kFirstPort; number == 0 && n <= ports::kLastPort; ++n) {
            if (!taken.contains(n))
                number = n;
        }
        if (number == 0)
            continue;
        // Recorded at once so that the next board sees it: with COM1 and COM3 mapped, two new
        // boards get COM2 and COM4.
        taken.insert(number, device);
        assignments.append({number, board});
    }
    return assignments;
}

void applyPorts(IniDocument& ini, const QList<PortAssignment>& assignments)
{
    for (const PortAssignment& assignment : assignments)
        writePortOverride(ini, assignment.portName(), assignment.device);
    if (!assignments.isEmpty())
        writeSelectedPort(ini, assignments.first().portName());
}
