#pragma once

// What a fuzz harness asserts: a broken rule prints where and aborts, so libFuzzer keeps the
// input that broke it.

#include <cstdio>
#include <cstdlib>

#define MK_FUZZ_CHECK(condition)                                                                   \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
