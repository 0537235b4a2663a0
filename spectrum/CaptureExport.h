#pragma once

#include "ChannelLevels.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The capture as a semicolon-separated file, and the export that asks for its name.
namespace capture_export {

inline constexpr char kInitialName[] = "*.csv"; // the name box starts with this pattern

// What the export asks the user. The window answers with dialogs, tests with scripts.
struct Prompts {
    // Save dialog starting in a folder with an initial name; it has already confirmed
    // overwriting an existing file. Empty when cancelled.
    std::function<QString(const QString& folder, const QString& initialName)> askFileName;
    std::function<bool(const QString& question)> askYesNo;
    std::function<void(const QString& message)> showError;
};

// " 25 " for a level, nothing for an empty slot.
QByteArray valueText(const Level& level);

// Header, empty line, then one row per channel 1..80, every line ended by CR LF.
QByteArray captureCsv(const LevelTable& capture);

// Writes through a temporary file beside the target that then replaces it, so an
// existing file is either replaced whole or left as it was. Returns the message for
// the user on failure.
std::optional<QString> writeReplacing(const QString& path, const QByteArray& bytes);

// The whole export: asks for the name (and whether to create a new file), then writes
// the capture as it stands once the dialog has closed.
void exportCapture(const Prompts& prompts, const QString& folder, const LevelTable& capture);

} // namespace capture_export
