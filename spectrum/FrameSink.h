#pragma once

// What a scan frame does to the bars: all back to the minimum first, then one bar per
// channel the frame brings.
class FrameSink {
public:
    virtual ~FrameSink() = default;

    virtual void raz_barres() = 0;
    // Level v on bar k (1 to 80).
    virtual void maj_barre(int k, int v) = 0;
};
