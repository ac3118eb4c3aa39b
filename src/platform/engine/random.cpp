/*
 * Draws integers and floats from one shared Mersenne Twister, so each draw shifts the sequence for
 * those after it.
 */
#include "platform/engine/random.h"

namespace pw {

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 bits map exactly onto floats in [0, 1].
    constexpr std::uint32_t kSteps = 1u << 24;
    // Both ends are possible, so a draw of 16777216 gives exactly 1.
    std::uniform_int_distribution<std::uint32_t> distribution(0, kSteps);
    return static_cast<float>(distribution(Generator())) / static_cast<float>(kSteps);
}

}  // namespace pw
