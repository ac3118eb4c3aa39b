#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace pw::fuzz {
namespace {

namespace fs = std::filesystem;

// Every file of every fuzzer's corpus, the reproducers of past findings among
// them, goes through its entry point under the sanitizers of the test build.
TEST(CorpusReplayTest, EveryCorpusFileRunsThroughItsEntryPoint) {
    fs::path root = fs::path(PW_FUZZ_CORPUS_DIR);
    for (const Target& target : Targets()) {
        fs::path folder = root / target.Name;
        ASSERT_TRUE(fs::is_directory(folder)) << "no corpus for " << target.Name;
        int files = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(target.Run(bytes.data(), bytes.size()), 0);
            ++files;
        }
        EXPECT_GT(files, 0) << target.Name;
    }
}

}  // namespace
}  // namespace pw::fuzz
