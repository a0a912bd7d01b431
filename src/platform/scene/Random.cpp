/*
 * Draws from one shared engine with a fixed starting seed, so the same calls in the same order
 * give the same numbers until Seed restarts it.
 */
#include "platform/scene/Random.h"

#include <random>

namespace rb {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(20261222);
    return engine;
}
} // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace rb
