/*
 * Steps a 64-bit state and scrambles the previous value into 32 output bits, from which ranges and
 * floats are derived.
 */
#include "platform/core/Random.h"

namespace mk {

void Random::Seed(uint64_t seed) {
    state = 0;
    NextU32();
    state += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + kIncrement;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened first, since the difference of two ints can overflow int.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint32_t limit = (0u - span) % span;
    // For a span of 10 the limit is 6, leaving 4294967290 accepted draws, a multiple of 10.
    uint32_t r;
    do {
        r = NextU32();
    } while (r < limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest result stays below 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

} // namespace mk
