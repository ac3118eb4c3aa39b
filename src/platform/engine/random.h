#pragma once

#include <cstdint>
#include <random>

namespace pw {

// The engine's global random generator. Seeded from the system at start; tests
// seed it for repeatable draws.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static std::mt19937& Generator();
};

}  // namespace pw
