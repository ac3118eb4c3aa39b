/*
 * Loads image bundles from disk, through the asynchronous helper and by opening the archive
 * directly. The helper tests share one order of steps: start a request, wait for the worker, run a
 * frame, then read the bundle from the request. The frame is a step of its own because the game
 * sees a finished load only when the scene runs. Apart from one bundle among the test assets, the
 * archives are written into a temporary folder, and the bad ones come from leaving the file out,
 * filling it with text, cutting it or leaving it empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/asset_bundle_helper.h"
#include "core/i_image_bundle.h"
#include "core/level.h"
#include "core/resource_helper.h"
#include "platform/engine/component.h"
#include "platform/render/image.h"
#include "platform/services/asset_bundle.h"
#include "platform/services/file_utils.h"
#include "support/fake_bundle.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_scene.h"

namespace pw {
namespace {

constexpr double WorkerTimeout = 30.0;

std::vector<std::uint8_t> PngBytes(int width, int height) {
    return Image(width, height, Pixel{10, 20, 30, 255}).EncodePng();
}

// Gives the same pseudo-random bytes on each run, from a linear congruential generator with a
// fixed seed whose unsigned arithmetic wraps at 32 bits. The top byte is taken because the low
// bits of such a generator repeat quickly. Noise hardly compresses, so an archive stays about as
// large as its payload, which the tests that cut or damage a file by position depend on.
std::vector<std::uint8_t> NoiseBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::uint32_t state = 12345;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// Runs frames until the request is done; the worker is waited for first so the
// number of frames does not depend on thread timing.
void Finish(TestScene& scene, const AssetBundleHelper::Request& request) {
    // A fatal assertion needs a function that returns void, and it ends this helper, not the test
    // that called it.
    ASSERT_TRUE(AssetBundleHelper::WaitForPendingLoads(WorkerTimeout));
    scene.RunFrame();
    ASSERT_TRUE(request.IsDone());
}

TEST(AssetBundleHelperTest, OpensTheShippedPhotosBundle) {
    TestScene scene;
    auto request =
        AssetBundleHelper::LoadBundleFromFile(std::string(PW_TEST_ASSETS_DIR) + "/bundles/photos");
    Finish(scene, request);
    ASSERT_TRUE(request.Operation().Succeeded());
    auto bundle = request.Bundle();
    ASSERT_NE(bundle, nullptr);

    auto image = bundle->LoadImage("Assets/Media/Images/Levels/weather-9.jpg");
    ASSERT_TRUE(image.has_value());
    EXPECT_FALSE(image->Empty());
    // A name that is not in the bundle is an ordinary answer, an empty optional, and not an
    // exception.
    EXPECT_FALSE(bundle->LoadImage("Assets/Media/Images/Levels/nothere-1.jpg").has_value());
}

TEST(AssetBundleHelperTest, FinishesOnALaterFrameOfTheMainThread) {
    TestScene scene;
    TempDir dir;
    std::string path = dir.File("photos");
    WriteZipBundle(path, {{"Assets/Media/Images/Levels/a-1.jpg", PngBytes(4, 3)}});

    auto request = AssetBundleHelper::LoadBundleFromFile(path);
    ASSERT_TRUE(AssetBundleHelper::WaitForPendingLoads(WorkerTimeout));
    // The worker is done, but the game sees the result only when a frame runs.
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Bundle(), nullptr);
    scene.RunFrame();
    ASSERT_TRUE(request.IsDone());
    ASSERT_NE(request.Bundle(), nullptr);
    auto image = request.Bundle()->LoadImage("Assets/Media/Images/Levels/a-1.jpg");
    ASSERT_TRUE(image.has_value());
    // The sides differ, 4 by 3, so an image decoded with width and height swapped would be
    // noticed.
    EXPECT_EQ(image->Width(), 4);
    EXPECT_EQ(image->Height(), 3);
}

// Awaits a request inside a routine, as game code would. Path has to be set before the first
// frame, because Start launches the routine and the routine reads Path straight away.
class AwaitingComponent : public Component {
public:
    bool Resumed = false;
    std::string Path;
    std::shared_ptr<IImageBundle> Bundle;

protected:
    void Start() override { StartRoutine(Load()); }

private:
    Routine Load() {
        auto request = AssetBundleHelper::LoadBundleFromFile(Path);
        co_await request;
        Bundle = request.Bundle();
        // Set after Bundle, so a test that sees Resumed as true can also read the stored bundle.
        Resumed = true;
    }
};

TEST(AssetBundleHelperTest, ARoutineResumesWhenTheBundleIsOpen) {
    TestScene scene;
    TempDir dir;
    std::string path = dir.File("photos");
    WriteZipBundle(path, {{"x.jpg", PngBytes(2, 2)}});
    auto& waiting = scene.Add<AwaitingComponent>("Waiting");
    waiting.Path = path;
    scene.RunFrame();  // starts the routine and the worker
    ASSERT_TRUE(AssetBundleHelper::WaitForPendingLoads(WorkerTimeout));
    EXPECT_FALSE(waiting.Resumed);
    // Two frames leave room for the request to be marked done in one and the routine to resume in
    // the next.
    scene.RunFrames(2);
    EXPECT_TRUE(waiting.Resumed);
    EXPECT_NE(waiting.Bundle, nullptr);
}

// The kind decides how the file is prepared before the load, and the name becomes the suffix of
// the generated test.
struct BadBundleCase {
    const char* name;
    enum Kind { Missing, Garbage, Truncated, Empty } kind;
};

class BadBundleTest : public ::testing::TestWithParam<BadBundleCase> {};

TEST_P(BadBundleTest, LogsAWarningAndGivesNoBundle) {
    TestScene scene;
    TempDir dir;
    std::string path = dir.File("photos");
    switch (GetParam().kind) {
        case BadBundleCase::Missing:
            // Nothing is written, so the path names a file that does not exist.
            break;
        case BadBundleCase::Garbage:
            dir.Write("photos", "this is not a zip archive at all, just some words");
            break;
        case BadBundleCase::Truncated: {
            WriteZipBundle(path, {{"a.jpg", NoiseBytes(4000)}, {"b.jpg", NoiseBytes(4000)}});
            auto bytes = FileUtils::ReadAllBytes(path);
            // A zip archive keeps its directory at the end. Two entries of 4000 noise bytes make a
            // file of over 8000, and cutting it in half loses the directory and the second entry.
            bytes.resize(bytes.size() / 2);
            FileUtils::WriteFileAtomically(path, bytes);
            break;
        }
        case BadBundleCase::Empty:
            dir.Write("photos", "");
            break;
    }
    // Capturing starts after the file is prepared, so the count below covers the load alone.
    LogCapture log;
    auto request = AssetBundleHelper::LoadBundleFromFile(path);
    Finish(scene, request);
    EXPECT_FALSE(request.Operation().Succeeded());
    EXPECT_EQ(request.Bundle(), nullptr);
    // The text stops before the reason, which may differ from case to case; the file is named
    // without its folder.
    EXPECT_EQ(log.CountWarnings("Could not load asset bundle photos: "), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BadBundleTest,
                         ::testing::Values(BadBundleCase{"Missing", BadBundleCase::Missing},
                                           BadBundleCase{"Garbage", BadBundleCase::Garbage},
                                           BadBundleCase{"Truncated", BadBundleCase::Truncated},
                                           BadBundleCase{"Empty", BadBundleCase::Empty}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssetBundleTest, MatchesNamesIgnoringCaseAndSkipsFolders) {
    TempDir dir;
    std::string path = dir.File("bundle.zip");
    // The entry ending in a slash stands for a folder: it is left out of the count and cannot be
    // loaded as an asset.
    WriteZipBundle(path,
                   {{"Assets/", {}}, {"Assets/Media/Images/Levels/Animals-3.jpg", {1, 2, 3}}});
    auto bundle = AssetBundle::Open(path);
    EXPECT_EQ(bundle->AssetCount(), 1);
    EXPECT_TRUE(bundle->Contains("assets/media/images/levels/animals-3.jpg"));
    auto bytes = bundle->LoadAsset("ASSETS/MEDIA/IMAGES/LEVELS/ANIMALS-3.JPG");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(bundle->LoadAsset("Assets/").has_value());
}

TEST(AssetBundleTest, ADamagedEntryFailsToLoadAndTheLevelShowsNoPhoto) {
    TempDir dir;
    std::string path = dir.File("photos");
    auto payload = NoiseBytes(3000);
    WriteZipBundle(path, {{"Assets/Media/Images/Levels/a-1.jpg", payload}});
    auto bytes = FileUtils::ReadAllBytes(path);
    // Flipping all eight bits makes sure the byte changes. The local header takes 30 bytes and the
    // name 34, so position 600 lies well inside the 3000 bytes of noise.
    bytes[600] ^= 0xFF;  // inside the entry's data, well before the directory at the end
    FileUtils::WriteFileAtomically(path, bytes);

    // Opening still works because the directory is intact; the damage shows only when the entry
    // itself is read.
    auto bundle = AssetBundle::Open(path);
    EXPECT_THROW(bundle->LoadAsset("Assets/Media/Images/Levels/a-1.jpg"), std::runtime_error);

    // Through the photo lookup the failure is a warning and no photo.
    TestScene scene;
    auto request = AssetBundleHelper::LoadBundleFromFile(path);
    Finish(scene, request);
    ASSERT_NE(request.Bundle(), nullptr);
    Level level;
    // The id and the entry a-1.jpg differ in case, and the lookup has to reach the entry for the
    // warning to appear.
    level.Id = "A-1";
    LogCapture log;
    EXPECT_EQ(ResourceHelper::LoadLevelPhoto(level, request.Bundle().get()), nullptr);
    EXPECT_TRUE(log.HasWarning("Could not load level photo: "));
}

}  // namespace
}  // namespace pw
