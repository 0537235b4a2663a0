#pragma once

#include <QtGlobal>

#include <random>

// Seeded random numbers whose sequence is the same on every platform: std::mt19937's output is
// fixed by the standard, and the mappings below avoid the library's distributions, which are not.
class Random {
public:
    explicit Random(quint32 seed) : m_engine(seed) {}

    quint32 next() { return quint32(m_engine()); }
    // 0 to bound - 1; 0 when bound is not positive.
    int below(int bound);
    // lowest to highest, both included.
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }
    // [0, 1)
    double unit() { return next() / 4294967296.0; }
    bool chance(double probability) { return unit() < probability; }

private:
    std::mt19937 m_engine;
};
