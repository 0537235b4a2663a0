#pragma once

#include <QTemporaryDir>

#include <optional>

// A runtime folder of the companion's own while it draws, when the session gives none (cron,
// ssh without a login session): starting a GUI application, Qt looks for a sandbox's marker
// in the per-session runtime folder, and without XDG_RUNTIME_DIR it warns on standard error
// and makes one under the temporary folder that stays behind. Made private (0700) as the
// variable requires, and removed at the end. Nothing to do where Qt does not use it.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::optional<QTemporaryDir> m_folder;
};
