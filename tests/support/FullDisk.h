#pragma once

#include "FileSizeLimit.h"
#include "SmallFileSystem.h"

#include <optional>

// A disk that fills up while it lives, in one of two ways: a limit on the size of the files
// this process writes ("file too large" past `bytes`), or a small file system mounted on
// `folder` ("no space left"), which only root may mount. Made before the files are opened.
class FullDisk {
public:
    enum class Kind { SizeLimit, SmallFileSystem };

    FullDisk(Kind kind, const QString& folder, rlim_t bytes)
    {
        if (kind == Kind::SizeLimit)
            m_limit.emplace(bytes);
        else
            m_fileSystem.emplace(folder, kSmallFileSystemKib);
    }

    // Whether the disk is there to fill up; when not, the test has nothing to show.
    bool holds() const { return m_limit || m_fileSystem->isMounted(); }

    static constexpr int kSmallFileSystemKib = 16;

private:
    std::optional<FileSizeLimit> m_limit;
    std::optional<SmallFileSystem> m_fileSystem;
};
