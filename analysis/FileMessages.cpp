/*
 * Builds the French messages about files and standard input by filling fixed sentences with a
 * path, a reason or a count; nothing is kept between calls. The sentence for an unknown format is
 * shared, so a named file and standard input differ only in its subject.
 */
#include "FileMessages.h"

#include "CountText.h"

#include <QDir>

namespace {

QString shown(const QString& path)
{
    // Slashes become backslashes on Windows; elsewhere the path stays as it is.
    return QDir::toNativeSeparators(path);
}

QString unknownFormatText(const QString& subject)
{
    return QStringLiteral("%1 n'est ni un journal brut (log.txt) ni un enregistrement CSV de "
                          "l'analyse.")
        .arg(subject);
}

} // namespace

QString notReadMessage(const QString& path, const QString& reason)
{
    // One arg() call fills both places, so a "%2" within the path is not mistaken for the place of
    // the reason.
    return QStringLiteral("Le fichier « %1 » n'a pas pu être lu : %2").arg(shown(path), reason);
}

QString emptyFileMessage(const QString& path)
{
    return QStringLiteral("Le fichier « %1 » est vide.").arg(shown(path));
}

QString unknownFormatMessage(const QString& path)
{
    return unknownFormatText(QStringLiteral("Le fichier « %1 »").arg(shown(path)));
}

QString standardInputNotReadMessage(const QString& reason)
{
    return QStringLiteral("L'entrée standard n'a pas pu être lue : %1").arg(reason);
}

QString standardInputEmptyMessage()
{
    return QStringLiteral("L'entrée standard est vide.");
}

QString standardInputUnknownFormatMessage()
{
    return unknownFormatText(QStringLiteral("L'entrée standard"));
}

QString unreadableLinesText(qint64 count)
{
    return countText(count, QStringLiteral("ligne illisible ignorée"),
                     QStringLiteral("lignes illisibles ignorées"));
}

QString changedWhileReadText()
{
    return QStringLiteral("le fichier a changé pendant la lecture : ce qui en a été lu peut "
                          "être incomplet");
}
