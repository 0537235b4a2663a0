#include "Random.h"

int Random::below(int bound)
{
    if (bound <= 0)
        return 0;
    // Multiply-shift keeps the mapping exact and the same everywhere.
    return int((quint64(next()) * quint64(bound)) >> 32);
}
