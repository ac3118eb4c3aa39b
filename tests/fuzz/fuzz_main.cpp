#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

// One fuzzer program per entry point; the build names it in PW_FUZZ_TARGET.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pw::fuzz::Entry entry = [] {
        pw::fuzz::Entry found = pw::fuzz::FindTarget(PW_FUZZ_TARGET);
        if (found == nullptr) {
            std::fprintf(stderr, "no fuzz target %s\n", PW_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    return entry(data, size);
}
