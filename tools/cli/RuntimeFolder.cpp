/*
 * Lends the process a temporary runtime folder when the variable is empty or unset.
 */
#include "RuntimeFolder.h"

#include <QFile>

namespace {

constexpr char kVariable[] = "XDG_RUNTIME_DIR";

} // namespace

RuntimeFolder::RuntimeFolder()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty(kVariable))
        return;
    m_folder.emplace();
    if (m_folder->isValid())
        qputenv(kVariable, QFile::encodeName(m_folder->path()));
    else
        m_folder.reset();
#endif
}

RuntimeFolder::~RuntimeFolder()
{
    // Held only if the constructor changed the variable, so a session's own value stays.
    if (m_folder)
        qunsetenv(kVariable);
}
