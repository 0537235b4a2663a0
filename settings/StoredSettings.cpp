/*
 * Maps the program's settings to sections of an IniDocument, most of them under the one key name
 * kValueKey. These functions change only the document in memory; saving it is left to the caller.
 */
#include "StoredSettings.h"

#include "IniDocument.h"

namespace {

const QString kValueKey = QStringLiteral("valeur");
const QString kPortSection = QStringLiteral("COM");
const QString kDeviceSection = QStringLiteral("ports");
constexpr int kPortCount = 7;
constexpr int kUncut = 4096; // [ports] values are device paths, never cut

QString parameterSection(int index)
{
    return QStringLiteral("PAR%1").arg(index);
}

} // namespace

StoredSettings readStoredSettings(const IniDocument& ini)
{
    auto read = [&ini](const QString& section) {
        return ini.read(section, kValueKey, QString(), kSettingCapacity);
    };
    StoredSettings settings;
    settings.port = read(kPortSection);
    for (int i = 0; i < int(settings.parameters.size()); ++i)
        settings.parameters[i] = read(parameterSection(i));
    settings.base = read(QStringLiteral("Base"));
    settings.scale = read(QStringLiteral("echelle"));
    return settings;
}

// The order of the calls shows in the file: a section that is missing is appended, so a new file
// gets its sections in this order.
void writeStoredSettings(IniDocument& ini, const StoredSettings& settings)
{
    writeSelectedPort(ini, settings.port);
    ini.write(QStringLiteral("echelle"), kValueKey, settings.scale);
    ini.write(QStringLiteral("Base"), kValueKey, settings.base);
    for (int i = 0; i < int(settings.parameters.size()); ++i)
        ini.write(parameterSection(i), kValueKey, settings.parameters[i]);
}

// Text that is no whole number, an empty one included, falls back like a number out of range:
// "200" is kept, while "0", "201" and "abc" give 190.
int startScale(const QString& stored)
{
    bool ok = false;
    const int value = stored.toInt(&ok);
    return ok && value >= kMinScale && value <= kMaxScale ? value : kDesignScale;
}

QMap<int, QString> portOverrides(const IniDocument& ini)
{
    QMap<int, QString> devices;
    for (int n = 1; n <= kPortCount; ++n) {
        const QString device =
            ini.read(kDeviceSection, QStringLiteral("COM%1").arg(n), QString(), kUncut);
        // An empty value counts as no mapping, so writing an empty device with writePortOverride
        // undoes one.
        if (!device.isEmpty())
            devices.insert(n, device);
    }
    return devices;
}

void writePortOverride(IniDocument& ini, const QString& port, const QString& device)
{
    ini.write(kDeviceSection, port, device);
}

void writeSelectedPort(IniDocument& ini, const QString& port)
{
    ini.write(kPortSection, kValueKey, port);
}
