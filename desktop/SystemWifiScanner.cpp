/*
 * Chooses the scanner at build time: NetworkManager's when MORV_NETWORKMANAGER is defined,
 * otherwise a null pointer.
 */
#include "SystemWifiScanner.h"

#ifdef MORV_NETWORKMANAGER
#include "NetworkManagerScanner.h"
#endif

std::unique_ptr<WifiScanner> makeSystemWifiScanner(std::chrono::milliseconds answerWait)
{
#ifdef MORV_NETWORKMANAGER
    return std::make_unique<NetworkManagerScanner>(kWifiRefreshInterval, answerWait);
#else
    Q_UNUSED(answerWait);
    return nullptr;
#endif
}
