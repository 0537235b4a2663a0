#pragma once

#include <QString>

#include <functional>

// The program folder holds param.ini, log.txt and temp.txt. It is the executable's
// folder for a build tree or a copied folder the user may write; an installed copy uses a
// per-user data folder instead, created on first use, whoever runs it: root (users try
// sudo to reach a serial port) must not leave settings and logs in /usr/bin.
QString resolveProgramFolder();

// The choice itself: the per-user folder for an installed copy or an executable folder
// isWritable refuses, else the executable's folder.
QString programFolderFor(const QString& executableFolder,
                         const std::function<bool(const QString&)>& isWritable,
                         const QString& perUserFolder);

// An installed copy runs from <prefix>/bin, beside <prefix>/share/applications/ that holds
// its desktop entry; a build tree or a copied folder has none there.
bool isInstalledCopy(const QString& executableFolder);

bool isWritableFolder(const QString& folder);
