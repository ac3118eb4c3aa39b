/*
 * Drives the file-backed analytics sink and reads its output back as one JSON value per line.
 * Calls collect in memory and reach the file on a flush, when a batch is full, or when the sink is
 * destroyed. A failed write keeps the events pending, so a later flush can still deliver them. The
 * last test goes through the shared instance, first with the default sink and then with a fake in
 * its place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/services/analytics_sdk.h"
#include "platform/services/file_analytics_sdk.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"
#include "support/fake_analytics_sdk.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// A missing file gives an empty list instead of an error, so a test can check that nothing has
// been written yet. Lines are parsed one by one, because the file as a whole is not a single JSON
// document.
std::vector<Json> ReadLines(const std::string& path) {
    std::vector<Json> lines;
    if (!FileUtils::Exists(path)) return lines;
    std::istringstream text(FileUtils::ReadAllText(path));
    for (std::string line; std::getline(text, line);)
        lines.push_back(Json::Parse(line));
    return lines;
}

TEST(FileAnalyticsSdkTest, WritesOneJsonLinePerCallOnFlush) {
    TempDir dir;
    // Nothing in the test creates the analytics folder, so the sink has to do it.
    std::string path = dir.File("analytics/events.jsonl");
    FileAnalyticsSdk sdk(path);
    sdk.Initialize();
    sdk.DesignEvent("puzzle_start:en:common:levelAnimals-3", 1.0f);
    sdk.DesignEvent("notrated:en", std::nullopt);
    sdk.ResourceEvent(ResourceFlow::Sink, "coins", 10.0f, "help", "refill");
    sdk.SetCustomDimension01("fasttutorial");
    sdk.SetCustomDimension02("10");
    EXPECT_TRUE(ReadLines(path).empty());  // batched until a flush
    sdk.Flush();

    std::vector<Json> lines = ReadLines(path);
    // Initialize writes a line of its own: 1 for it, 2 design events, 1 resource event and 2
    // dimensions make 6.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["kind"].AsString(), "initialize");
    EXPECT_EQ(lines[1]["kind"].AsString(), "design");
    EXPECT_EQ(lines[1]["event"].AsString(), "puzzle_start:en:common:levelAnimals-3");
    EXPECT_EQ(lines[1]["value"].AsFloat(), 1.0f);
    // An absent value leaves the key out altogether, unlike a non-finite one, which is written as
    // null.
    EXPECT_FALSE(lines[2].Has("value"));
    EXPECT_EQ(lines[3]["flow"].AsString(), "sink");
    EXPECT_EQ(lines[3]["currency"].AsString(), "coins");
    EXPECT_EQ(lines[3]["amount"].AsFloat(), 10.0f);
    EXPECT_EQ(lines[3]["itemType"].AsString(), "help");
    EXPECT_EQ(lines[3]["itemId"].AsString(), "refill");
    EXPECT_EQ(lines[4]["number"].AsInt(), 1);
    EXPECT_EQ(lines[4]["value"].AsString(), "fasttutorial");
    EXPECT_EQ(lines[5]["number"].AsInt(), 2);
    EXPECT_FALSE(lines[0]["time"].AsString().empty());

    // Later flushes append.
    sdk.DesignEvent("rated:en", 4.0f);
    sdk.Flush();
    // With nothing pending this flush must add no line: 6 from before plus the one new event make
    // 7.
    sdk.Flush();
    EXPECT_EQ(ReadLines(path).size(), 7u);
}

TEST(FileAnalyticsSdkTest, AFullBatchIsWrittenWithoutAFlush) {
    TempDir dir;
    std::string path = dir.File("events.jsonl");
    FileAnalyticsSdk sdk(path);
    for (std::size_t i = 0; i < FileAnalyticsSdk::BatchSize; ++i)
        sdk.DesignEvent("e", 1.0f);
    EXPECT_EQ(ReadLines(path).size(), FileAnalyticsSdk::BatchSize);
    EXPECT_EQ(sdk.PendingCount(), 0u);
}

TEST(FileAnalyticsSdkTest, AFailedWriteKeepsTheEventsForLater) {
    TempDir dir;
    std::string path = dir.File("events.jsonl");
    std::filesystem::create_directories(path);  // a folder where the file should be
    LogCapture log;
    {
        FileAnalyticsSdk sdk(path);
        // The batch fills up and its write fails, then three more events arrive while the folder
        // is still in the way. They join the pending ones without a second warning.
        for (std::size_t i = 0; i < FileAnalyticsSdk::BatchSize + 3; ++i)
            sdk.DesignEvent("e", 1.0f);
        EXPECT_EQ(log.CountWarnings("Could not write analytics events: "), 1);  // not one per event
        EXPECT_EQ(sdk.PendingCount(), FileAnalyticsSdk::BatchSize + 3);
        // The folder is empty, so remove() takes it away and the path is free for the real file.
        std::filesystem::remove(path);
        sdk.Flush();
        EXPECT_EQ(sdk.PendingCount(), 0u);
        sdk.DesignEvent("last", 2.0f);
    }  // the destructor flushes the rest
    // Read after the block so that the destructor has run: BatchSize + 3 events from the flush and
    // 1 for "last".
    EXPECT_EQ(ReadLines(path).size(), FileAnalyticsSdk::BatchSize + 4);
}

TEST(FileAnalyticsSdkTest, ASymlinkInPlaceOfTheFileIsNotFollowed) {
    TempDir dir;
    std::string target = dir.Write("elsewhere.txt", "precious\n");
    std::string path = dir.File("events.jsonl");
    // The link leads to an existing file, so a plain open for appending would add the event to
    // that file.
    std::filesystem::create_symlink(target, path);
    LogCapture log;
    FileAnalyticsSdk sdk(path);
    sdk.DesignEvent("e", 1.0f);
    sdk.Flush();
    EXPECT_EQ(FileUtils::ReadAllText(target), "precious\n");
    EXPECT_EQ(log.CountWarnings("Could not write analytics events: "), 1);
}

TEST(FileAnalyticsSdkTest, NonFiniteNumbersStillMakeValidLines) {
    TempDir dir;
    std::string path = dir.File("events.jsonl");
    FileAnalyticsSdk sdk(path);
    // JSON has no way to write NaN or infinity as numbers. The key stays and its value becomes
    // null, which keeps the line parseable.
    sdk.DesignEvent("nan", std::numeric_limits<float>::quiet_NaN());
    sdk.ResourceEvent(ResourceFlow::Source, "coins", std::numeric_limits<float>::infinity(), "r",
                      "x");
    sdk.Flush();
    std::vector<Json> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0]["value"].IsNull());
    EXPECT_TRUE(lines[1]["amount"].IsNull());
}

TEST(AnalyticsSdkTest, DefaultSinkLivesInTheDataFolderAndAFakeReplacesIt) {
    TempDir dir;
    Paths::SetPersistentDataPath(dir.Path());
    // The reset comes after the folder is set, so the default sink used from here on takes its
    // path from the temporary folder.
    AnalyticsSdk::ResetDefault();
    AnalyticsSdk::Instance().DesignEvent("x", 1.0f);
    AnalyticsSdk::Instance().Flush();
    EXPECT_EQ(ReadLines(dir.File("analytics/events.jsonl")).size(), 1u);
    {
        FakeAnalyticsSdk fake;
        AnalyticsSdk::Instance().ResourceEvent(ResourceFlow::Source, "coins", 50.0f, "reward",
                                               "videoad");
        AnalyticsSdk::Instance().SetCustomDimension02("3");
        EXPECT_EQ(fake.Calls, (std::vector<std::string>{"resource source coins 50 reward videoad",
                                                        "dimension02 3"}));
    }
    // Both resets keep later tests from writing through a sink that still points into the
    // temporary folder.
    AnalyticsSdk::ResetDefault();
    Paths::SetPersistentDataPath("");
}

}  // namespace
}  // namespace pw
