/*
 * Gives QCOMPARE a one-line text of an access point, in a heap string that Qt Test frees once the
 * failure is printed.
 */
#pragma once

#include "WifiNetwork.h"

#include <QTest>

// How QCOMPARE shows an access point that differs.
inline char* toString(const WifiNetwork& network)
{
    return QTest::toString(QStringLiteral("{«%1» %2 %3 MHz ch %4 %5 %}")
                               .arg(network.ssid, network.bssid)
                               .arg(network.frequencyMhz)
                               .arg(network.channel)
                               .arg(network.signalPercent));
}
