#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pw::fuzz {

// One entry point per outside input the game reads. Each takes any bytes, never
// crashes, and returns 0. The fuzzers call them, and the test suite replays the
// corpus of each (tests/fuzz/corpus/<name>/) through them.
using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* Name;
    Entry Run;
};

const std::vector<Target>& Targets();
Entry FindTarget(std::string_view name);

}  // namespace pw::fuzz
