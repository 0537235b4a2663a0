#include "SystemWifiScanner.h"

#ifdef MORV_NETWORKMANAGER
#include "NetworkManagerScanner.h"
#endif

std::unique_ptr<WifiScanner> makeSystemWifiScanner()
{
#ifdef MORV_NETWORKMANAGER
    return std::make_unique<NetworkManagerScanner>();
#else
    return nullptr;
#endif
}
