#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: when it breaks, say which and abort, so
// that libFuzzer keeps the input as a crash.
inline void fuzzCheck(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}
