#pragma once

#include <QMap>
#include <QString>

#include <array>

class IniDocument;

// What param.ini keeps between runs. Values are read the classic way: through a
// five-character buffer, so at most four characters of each come back.
struct StoredSettings {
    QString port;                       // [COM]
    QString scale;                      // [echelle]
    QString base;                       // [Base]
    std::array<QString, 11> parameters; // [PAR0] .. [PAR10]
};

inline constexpr int kSettingCapacity = 5;
inline constexpr int kDesignScale = 190;
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 200;

StoredSettings readStoredSettings(const IniDocument& ini);
// Writes in the order COM, echelle, Base, PAR0 .. PAR10, keeping every other line.
void writeStoredSettings(IniDocument& ini, const StoredSettings& settings);

// The scale to start with: the stored whole number when it lies in 1..200, else 190.
int startScale(const QString& stored);

// Devices mapped to COM1..COM7 by an optional [ports] section (full paths, not cut).
QMap<int, QString> portOverrides(const IniDocument& ini);

// Maps a port ("COM3") to a device in [ports], every other line kept.
void writePortOverride(IniDocument& ini, const QString& port, const QString& device);
// The port selected at the next start: [COM].
void writeSelectedPort(IniDocument& ini, const QString& port);
