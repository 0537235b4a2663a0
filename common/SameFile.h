#pragma once

#include <QString>

// Whether two paths lead to one file, whatever the names: through symbolic links and hard
// links (the same device and inode); on Windows, the same canonical path. False when either
// is missing.
bool isSameFile(const QString& first, const QString& second);
