#pragma once

#include <QString>

#include <functional>

// The program folder holds param.ini, log.txt and temp.txt. It is the executable's
// folder wherever the user may write there (a build tree, a portable copy); an installed
// copy in a system folder uses a per-user data folder instead, created on first use.
QString resolveProgramFolder();

// The choice itself: executableFolder when isWritable says so, else perUserFolder,
// which is then created when missing.
QString programFolderFor(const QString& executableFolder,
                         const std::function<bool(const QString&)>& isWritable,
                         const QString& perUserFolder);

bool isWritableFolder(const QString& folder);
