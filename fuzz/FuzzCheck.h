#pragma once
// A broken promise between two readers is a finding as much as a crash: it aborts, so libFuzzer keeps
// the input.
#include <cstdio>
#include <cstdlib>

#define VX_FUZZ_CHECK(condition)                                                                                       \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
