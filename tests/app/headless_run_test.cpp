#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "support/temp_dir.h"

extern char** environ;

namespace pw {
namespace {

namespace fs = std::filesystem;

// The game binary sits at the top of the build tree, beside tests/.
fs::path GameBinary() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().parent_path() / "peekaword";
}

int RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {GameBinary().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, raw[0], nullptr, nullptr, raw.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(GameBinary())) GTEST_SKIP() << "build the peekaword target first";
    }
    TempDir _dir;
};

TEST_F(HeadlessRunTest, TwoRunsWriteTheSameScreenshot) {
    fs::path first = fs::path(_dir.Path()) / "first.png";
    fs::path second = fs::path(_dir.Path()) / "second.png";
    std::string data = (fs::path(_dir.Path()) / "data").string();
    for (const fs::path& shot : {first, second}) {
        ASSERT_EQ(RunGame({"--headless", "--scene", "testcard", "--fps", "--frames", "20",
                           "--data-dir", data, "--screenshot", shot.string()}),
                  0);
    }
    std::vector<std::uint8_t> a = ReadAll(first);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, ReadAll(second));
    Image frame = Image::DecodePng(a);
    EXPECT_EQ(frame.Width(), 1080);
    EXPECT_EQ(frame.Height(), 1920);
}

TEST_F(HeadlessRunTest, SecondsOfSimulatedTimeAndTheSoftwareRenderer) {
    fs::path shot = fs::path(_dir.Path()) / "small.png";
    ASSERT_EQ(RunGame({"--headless", "--software", "--scene", "testcard", "--seconds", "0.25",
                       "--size", "270x480", "--screenshot", shot.string()}),
              0);
    Image frame = Image::DecodePng(ReadAll(shot));
    EXPECT_EQ(frame.Width(), 270);
    EXPECT_EQ(frame.Height(), 480);
}

TEST_F(HeadlessRunTest, BadArgumentsExitWithUsage) {
    EXPECT_EQ(RunGame({"--frames", "zero"}), 2);
    EXPECT_EQ(RunGame({"--headless", "--scene", "no-such-scene", "--frames", "1"}), 2);
}

}  // namespace
}  // namespace pw
