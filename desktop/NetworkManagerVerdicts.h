#pragma once

#include "WifiScanner.h"

#include <QString>

// Where NetworkManager's networks cannot be shown: the state and its French line.
struct ScannerVerdict {
    WifiScanner::State state;
    QString text;
};

ScannerVerdict noSystemBusVerdict();
ScannerVerdict noWifiDeviceVerdict();
ScannerVerdict unreadableAnswerVerdict(); // an answer of another type than asked
// A request that came back as the D-Bus error of that name.
ScannerVerdict verdictOfError(const QString& errorName);
