#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

inline constexpr char kDesktopEntry[] = "morvelandike.desktop"; // installed by the build

} // namespace

QString resolveProgramFolder()
{
    return programFolderFor(QCoreApplication::applicationDirPath(), isWritableFolder,
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString programFolderFor(const QString& executableFolder,
                         const std::function<bool(const QString&)>& isWritable,
                         const QString& perUserFolder)
{
    if (!isInstalledCopy(executableFolder) && isWritable(executableFolder))
        return executableFolder;
    // A folder that cannot be made shows up later as settings and logs that are not
    // written, which the program does not report either way.
    QDir().mkpath(perUserFolder);
    return QDir::cleanPath(perUserFolder);
}

bool isWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool isInstalledCopy(const QString& executableFolder)
{
    return QFileInfo::exists(
        QDir(executableFolder)
            .filePath(QStringLiteral("../share/applications/") + QLatin1String(kDesktopEntry)));
}
