/*
 * Accepts a command line that names exactly one file and otherwise gives the reason in French.
 */
#include "FileArguments.h"

#include "ArgumentReader.h"

std::optional<QString> theOneFile(const ReadArguments& read, QString* error)
{
    // On success error is left untouched.
    if (read.positionals.size() == 1)
        return read.positionals.first();
    *error = read.positionals.isEmpty() ? QStringLiteral("fichier manquant")
                                        : QStringLiteral("un seul fichier à la fois");
    return std::nullopt;
}
