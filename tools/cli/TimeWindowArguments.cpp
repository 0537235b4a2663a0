/*
 * Declares the two window options, reads them into a TimeWindow and holds the French texts about
 * them. The window comes back with its times of day not yet placed: the caller must anchor it on
 * the first sweep before asking whether it is empty, which is why that message stands apart from
 * the reading errors.
 */
#include "TimeWindowArguments.h"

QList<CommandOption> timeWindowOptions()
{
    return {{{kFromOption}, true}, {{kToOption}, true}};
}

std::optional<TimeWindow> readTimeWindow(const ReadArguments& read, QString* error)
{
    std::optional<TimeBound> bounds[2];
    const QString names[2] = {kFromOption, kToOption};
    for (int i = 0; i < 2; ++i) {
        // An absent option leaves its bound unset and that end open. When both are wrong, the
        // message names --from, read first.
        if (const auto text = read.value(names[i])) {
            bounds[i] = readTimeBound(*text);
            if (!bounds[i]) {
                *error = QStringLiteral("heure « %1 » invalide pour %2 : AAAA-MM-JJTHH:MM[:SS] "
                                        "ou HH:MM[:SS]")
                             .arg(*text, names[i]);
                return std::nullopt;
            }
        }
    }
    return TimeWindow(bounds[0], bounds[1]);
}

QString timeWindowHelp()
{
    return QStringLiteral(
        "HEURE s'écrit en heure locale, soit avec sa date : AAAA-MM-JJTHH:MM[:SS] (ou une\n"
        "espace au lieu du T), soit seule : HH:MM[:SS], qui désigne alors le premier passage\n"
        "à cette heure depuis la première trame de l'enregistrement (et, pour --to, après\n"
        "--from) : sur un enregistrement de nuit, --from 02:00 --to 04:00 prend le matin.\n");
}

QString emptyTimeWindowMessage()
{
    return QStringLiteral("--to ne vient pas après --from dans cet enregistrement");
}
