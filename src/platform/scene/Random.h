#pragma once
// The game's random numbers: one generator, seeded for reproducible runs.
#include <cstdint>

namespace rb {

class Random {
public:
    static void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float Value();  // [0, 1]
};

} // namespace rb
