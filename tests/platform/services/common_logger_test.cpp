/*
 * Checks what reaches the log, first through a capture and then in the log file of a run.
 * StartRunLog replaces spdlog's process-wide default logger with one that writes into the given
 * folder, and the verbose flag decides whether debug lines are kept. The rest covers the limits:
 * file size, a folder that cannot be used, and a full disk. In the last two cases logging has to
 * carry on without throwing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "support/fake_disk.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

TEST(CommonLoggerTest, WarningsReachTheLogUnchanged) {
    LogCapture log;
    CommonLogger::LogWarn("Could not load statistics: bad");
    CommonLogger::Log("hello");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], "Could not load statistics: bad");
    EXPECT_EQ(log.Infos().size(), 1u);
}

// Puts back the test program's logger when a test has started a run log.
class RunLogTest : public ::testing::Test {
protected:
    // The default logger belongs to the whole process. Without this, later tests would go on
    // writing to a log in this test's temporary folder.
    void TearDown() override { spdlog::set_default_logger(_previous); }

    TempDir Dir;

private:
    // Set while the fixture is being constructed, before the test body can call StartRunLog, so it
    // holds the logger that was there first.
    std::shared_ptr<spdlog::logger> _previous = spdlog::default_logger();
};

TEST_F(RunLogTest, TheFileKeepsInfoAndUpAndDebugOnlyWhenVerbose) {
    CommonLogger::StartRunLog(Dir.Path(), false);
    CommonLogger::LogDebug("a debug line");
    CommonLogger::Log("an info line");
    CommonLogger::LogWarn("Could not do it: a warning");
    // There is no flush before this read, so the lines must be in the file by the time LogWarn
    // returns.
    std::string text = FileUtils::ReadAllText(Dir.File(CommonLogger::LogFileName));
    EXPECT_EQ(text.find("a debug line"), std::string::npos);
    EXPECT_NE(text.find("[info] an info line"), std::string::npos);
    EXPECT_NE(text.find("[warning] Could not do it: a warning"), std::string::npos);

    CommonLogger::StartRunLog(Dir.Path(), true);
    CommonLogger::LogDebug("now a debug line");
    spdlog::default_logger()->flush();
    text = FileUtils::ReadAllText(Dir.File(CommonLogger::LogFileName));
    EXPECT_NE(text.find("[debug] now a debug line"), std::string::npos);
    // A later run appends to the same file.
    EXPECT_NE(text.find("an info line"), std::string::npos);
}

TEST_F(RunLogTest, TheFileIsRotatedBeforeItGrowsPastItsLimit) {
    CommonLogger::StartRunLog(Dir.Path(), false);
    std::string line(1000, 'x');
    // Three times the limit goes in, while two files of at most one limit each remain. The log
    // must therefore rotate more than once and drop its oldest lines.
    for (std::size_t written = 0; written < 3 * CommonLogger::MaxLogFileBytes;
         written += line.size()) {
        CommonLogger::Log(line);
    }
    // Lines still in a buffer would be missing from the file sizes checked below.
    spdlog::default_logger()->flush();
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Dir.Path())) {
        ++files;
        EXPECT_LE(entry.file_size(), CommonLogger::MaxLogFileBytes) << entry.path();
    }
    EXPECT_EQ(files, 2u);
}

TEST_F(RunLogTest, AFolderThatCannotHoldTheFileLeavesTheConsole) {
    // A plain file where the folder should be.
    std::string notAFolder = Dir.File("plain");
    FileUtils::WriteFileAtomically(notAFolder, std::string_view("x"));
    EXPECT_NO_THROW(CommonLogger::StartRunLog(notAFolder, false));
    CommonLogger::Log("still logging");
    // The plain file is neither replaced by a folder nor written to.
    EXPECT_EQ(FileUtils::ReadAllText(notAFolder), "x");
}

TEST_F(RunLogTest, AFullDiskIsReportedOnceAndLoggingGoesOn) {
    CommonLogger::StartRunLog(Dir.Path(), false);
    ::testing::internal::CaptureStderr();
    {
        // Room for the console's own words, not for the log's.
        ScopedFileSizeLimit full(4096);
        // Twenty lines of 1000 characters are about 20,000 bytes, so the 4096 allowed are used up
        // after some four lines. The many failures after that must share one notice.
        for (int i = 0; i < 20; ++i)
            CommonLogger::Log(std::string(1000, 'x'));
    }
    std::string console = ::testing::internal::GetCapturedStderr();
    const std::string told = "warning: Could not write the log: ";
    std::size_t first = console.find(told);
    ASSERT_NE(first, std::string::npos) << console;
    // The search resumes just behind the first notice, so a second one anywhere later would be
    // found.
    EXPECT_EQ(console.find(told, first + told.size()), std::string::npos) << console;
    // LOG ERROR is how spdlog's default error handler announces a failed write. Its absence shows
    // that the failure is handled in the logger's own way.
    EXPECT_EQ(console.find("LOG ERROR"), std::string::npos) << console;
}

}  // namespace
}  // namespace pw
