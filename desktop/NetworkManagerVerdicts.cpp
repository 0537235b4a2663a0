/*
 * Maps each way a reading can fail to a scanner state and the French line shown for it. Most
 * failures count as an unreachable service and differ only in the reason given; a missing
 * interface and a refusal have states of their own.
 */
#include "NetworkManagerVerdicts.h"

#include <QStringList>

namespace {

using State = WifiScanner::State;

// Puts the reason after a common opening, so callers pass only the end of the sentence.
ScannerVerdict unreachable(const QString& why)
{
    return {State::NoService, QStringLiteral("NetworkManager n'est pas joignable : %1").arg(why)};
}

// D-Bus's error names, short: "org.freedesktop.DBus.Error.NoReply" is "NoReply".
QStringList busErrors(std::initializer_list<const char*> shortNames)
{
    QStringList names;
    for (const char* name : shortNames)
        names << QStringLiteral("org.freedesktop.DBus.Error.") + QLatin1String(name);
    return names;
}

} // namespace

ScannerVerdict noSystemBusVerdict()
{
    return unreachable(QStringLiteral("pas de bus système"));
}

ScannerVerdict noWifiDeviceVerdict()
{
    return {State::NoDevice, QStringLiteral("Aucune interface Wi-Fi : NetworkManager n'en gère "
                                            "aucune")};
}

ScannerVerdict unreadableAnswerVerdict()
{
    return unreachable(QStringLiteral("sa réponse est illisible"));
}

// Compares full error names, group by group: "org.freedesktop.DBus.Error.Timeout" passes the first
// test, matches the second and gives "il ne répond pas".
ScannerVerdict verdictOfError(const QString& errorName)
{
    if (busErrors({"ServiceUnknown", "NameHasNoOwner"}).contains(errorName))
        return unreachable(QStringLiteral("il n'est pas lancé sur ce système"));
    if (busErrors({"NoReply", "Timeout", "TimedOut"}).contains(errorName))
        return unreachable(QStringLiteral("il ne répond pas"));
    // A bus lost during the call reads the same to the user as one that could not be opened.
    if (busErrors({"Disconnected", "NoServer"}).contains(errorName))
        return noSystemBusVerdict();
    if (busErrors({"AccessDenied", "AuthFailed"}).contains(errorName) ||
        errorName == QLatin1String("org.freedesktop.NetworkManager.PermissionDenied"))
        return {State::NotAllowed, QStringLiteral("NetworkManager refuse de dire quels réseaux "
                                                  "Wi-Fi il voit : accès non autorisé")};
    // An error outside the groups shows its raw name, the only clue left to its cause.
    return unreachable(QStringLiteral("il répond par une erreur (%1)").arg(errorName));
}
