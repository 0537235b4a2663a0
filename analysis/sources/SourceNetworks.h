#pragma once

#include "Source.h"
#include "WifiNetwork.h"

#include <QList>
#include <QStringList>

// The names of the 2.4 GHz networks around on a Wi-Fi source's channel, strongest first, each
// once ("réseau masqué" for one that hides its name); none for a source of another kind.
QStringList networkNamesOf(const Source& source, const QList<WifiNetwork>& networks);

// The source's kind as the source list names it, with the networks on its channel for a
// Wi-Fi source: "Réseau Wi-Fi (canal 6) : « Maison », « Voisin »".
QString sourceTitle(const Source& source, const QList<WifiNetwork>& networks);
