#pragma once

#include "WifiScanner.h"

#include <memory>

// The scanner of the networks around on the system the program runs on, waiting up to
// answerWait for each answer; none (null) where the program knows no way to read them.
std::unique_ptr<WifiScanner>
makeSystemWifiScanner(std::chrono::milliseconds answerWait = kWifiAnswerWait);
