#pragma once

// The Wi-Fi bands an access point may use; only 2.4 GHz lies in the board's reach.
enum class WifiBand { Unknown, Ghz2_4, Ghz5, Ghz6 };

// The band of a channel's centre frequency in MHz.
WifiBand wifiBandOf(int frequencyMhz);

// The channel number of a centre frequency in MHz within its band: 2412 + 5 (n - 1) and
// 2484 for 14 at 2.4 GHz, 5000 + 5 n at 5 GHz (4000 + 5 n below 5 GHz, in Japan), 5950 + 5 n
// at 6 GHz (and 5935 for channel 2); 0 off the channel grid.
int wifiChannelOf(int frequencyMhz);
