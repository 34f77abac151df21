#pragma once

#include <cstdint>

namespace mk {

// A small portable generator (PCG32, the XSH RR variant): a seed replays the same numbers on
// every machine and toolchain, unlike the standard distributions.
class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextU32();
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A uniform float in [0, 1).
    float Value();

private:
    uint64_t state = 0;
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
};

} // namespace mk
