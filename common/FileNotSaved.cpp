/*
 * Words a failed save, filling both placeholders at once so that a "%2" in the path survives.
 */
#include "FileNotSaved.h"

#include <QDir>

QString fileNotSavedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Le fichier « %1 » n'a pas été enregistré.\nCause : %2")
        .arg(QDir::toNativeSeparators(path), reason);
}
