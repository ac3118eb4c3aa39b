#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "support/fake_disk.h"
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

// Starts the game; with `output` its standard output goes into that pipe end.
// With `user` it runs as that user, which permissions bind even when the tests
// run as the superuser.
pid_t StartGame(const std::vector<std::string>& args, int output = -1,
                std::optional<uid_t> user = std::nullopt) {
    std::vector<std::string> argv = {GameBinary().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    if (user) {
        pid_t pid = fork();
        if (pid == 0) {
            if (output >= 0) dup2(output, STDOUT_FILENO);
            if (setgid(*user) != 0 || setuid(*user) != 0) _exit(126);
            execve(raw[0], raw.data(), environ);
            _exit(127);
        }
        return pid;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

int WaitForExit(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunGame(const std::vector<std::string>& args) {
    return WaitForExit(StartGame(args));
}

// Reads the pipe until `text` has appeared (true) or it closes or stays silent
// for the whole timeout (false). Everything read is appended to `seen`.
bool WaitForOutput(int pipe, const std::string& text, std::string& seen) {
    constexpr int TimeoutMs = 60000;
    while (seen.find(text) == std::string::npos) {
        pollfd waiting{pipe, POLLIN, 0};
        if (poll(&waiting, 1, TimeoutMs) <= 0) return false;
        char buffer[4096];
        ssize_t n = read(pipe, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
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

TEST_F(HeadlessRunTest, TerminationStopsCleanlyThroughThePauseAndQuitHooks) {
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    // A run far longer than the test: only the signal can end it.
    pid_t game = StartGame({"--headless", "--verbose", "--scene", "testcard", "--seconds", "100000",
                            "--size", "108x192"},
                           pipes[1]);
    close(pipes[1]);
    ASSERT_GT(game, 0);
    std::string output;
    bool started = WaitForOutput(pipes[0], "Renderer:", output);
    kill(game, SIGTERM);
    bool stopped = WaitForOutput(pipes[0], "Stopped after", output);
    close(pipes[0]);
    EXPECT_EQ(WaitForExit(game), 0);
    EXPECT_TRUE(started) << output;
    EXPECT_TRUE(stopped) << output;
}

// Every file under `root`, by its path below it, but the run's log, whose
// lines carry the time they were written.
std::map<std::string, std::vector<std::uint8_t>> FilesUnder(const fs::path& root) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".log") continue;
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = ReadAll(entry.path());
        }
    }
    return files;
}

// Sets an environment variable for the games a test starts, and restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST_F(HeadlessRunTest, AReplayedAutoplayDrawsAndSavesTheSameAsTheRecordedRun) {
    // Leak checking at exit races the GL driver's threads as they wind down on a
    // busy machine and can crash the checker itself; this test is about
    // determinism, and the other runs here keep leak checking on.
    ScopedEnvironment noLeakCheck("ASAN_OPTIONS", "detect_leaks=0");
    fs::path dir(_dir.Path());
    std::string recording = (dir / "session.jsonl").string();
    ASSERT_EQ(RunGame({"--headless", "--size", "108x192", "--autoplay", "3", "--seed", "5",
                       "--data-dir", (dir / "recorded").string(), "--record", recording,
                       "--screenshot", (dir / "recorded.png").string()}),
              0);
    for (const char* run : {"first", "second"}) {
        ASSERT_EQ(RunGame({"--headless", "--replay", recording, "--data-dir",
                           (dir / run).string(), "--screenshot",
                           (dir / (std::string(run) + ".png")).string()}),
                  0);
    }
    // The player switches the language once a run: the game relaunches itself
    // in it and the player, the recording and the replay all carry on.
    std::vector<std::uint8_t> log = ReadAll(dir / "recorded" / "peekaword.log");
    EXPECT_NE(std::string(log.begin(), log.end()).find("Switching the game to"), std::string::npos);
    std::vector<std::uint8_t> recorded = ReadAll(dir / "recorded.png");
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(ReadAll(dir / "first.png"), recorded);
    EXPECT_EQ(ReadAll(dir / "second.png"), recorded);
    auto saves = FilesUnder(dir / "recorded");
    EXPECT_TRUE(saves.contains("preferences.json"));
    EXPECT_EQ(FilesUnder(dir / "first"), saves);
    EXPECT_EQ(FilesUnder(dir / "second"), saves);
}

// Nowhere to save: the game plays, tells the log, and still stops cleanly (a
// sanitizer finding at exit would change the exit code).
TEST_F(HeadlessRunTest, AnUnwritableDataFolderStillEndsCleanly) {
    std::vector<std::string> play = {"--headless", "--frames", "240", "--size", "108x192",
                                     "--data-dir"};
    fs::path file = fs::path(_dir.Write("not-a-folder", "x"));
    auto args = play;
    args.push_back(file.string());
    EXPECT_EQ(RunGame(args), 0);
    EXPECT_EQ(ReadAll(file), (std::vector<std::uint8_t>{'x'}));

    // Permissions do not bind the superuser: then the game runs as nobody.
    constexpr uid_t Nobody = 65534;
    std::optional<uid_t> user;
    if (geteuid() == 0) user = Nobody;
    fs::permissions(_dir.Path(), fs::perms::all, fs::perm_options::add);
    fs::path readOnly = fs::path(_dir.Path()) / "read-only";
    fs::create_directories(readOnly);
    if (user) {
        ASSERT_EQ(chown(readOnly.c_str(), *user, *user), 0);
    }
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    args = play;
    args.push_back(readOnly.string());
    EXPECT_EQ(WaitForExit(StartGame(args, -1, user)), 0);
    EXPECT_TRUE(fs::is_empty(readOnly));
    fs::permissions(readOnly, fs::perms::owner_all);
}

// A disk that fills up after some progress was saved: the game plays on, says
// why it cannot save, and leaves the saved progress exactly as it was.
TEST_F(HeadlessRunTest, AFullDiskKeepsWhatWasSavedAndTheGamePlaysOn) {
    fs::path data = fs::path(_dir.Path()) / "data";
    std::vector<std::string> play = {"--headless", "--software", "--size", "270x480",
                                     "--data-dir", data.string(), "--autoplay", "1"};
    ASSERT_EQ(RunGame(play), 0);
    auto saved = FilesUnder(data);
    ASSERT_TRUE(saved.contains("preferences.json"));

    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    pid_t game = -1;
    {
        // Smaller than the preferences and the log already are.
        ScopedFileSizeLimit full(1000);
        game = StartGame(play, pipes[1]);
    }
    close(pipes[1]);
    std::string seen;
    EXPECT_TRUE(WaitForOutput(pipes[0], "solved in", seen)) << seen;
    EXPECT_EQ(WaitForExit(game), 0) << seen;
    close(pipes[0]);
    EXPECT_NE(seen.find("Could not save preferences: "), std::string::npos) << seen;
    auto after = FilesUnder(data);
    EXPECT_EQ(after["preferences.json"], saved["preferences.json"]);
    for (const auto& [name, bytes] : after)
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(HeadlessRunTest, BadArgumentsExitWithUsage) {
    EXPECT_EQ(RunGame({"--frames", "zero"}), 2);
    EXPECT_EQ(RunGame({"--headless", "--scene", "no-such-scene", "--frames", "1"}), 2);
    EXPECT_EQ(RunGame({"--headless", "--replay", (fs::path(_dir.Path()) / "none").string()}), 2);
    EXPECT_EQ(RunGame({"--headless", "--album", "Farm", "--frames", "1"}), 2);
}

}  // namespace
}  // namespace pw
