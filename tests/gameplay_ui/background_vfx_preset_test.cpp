/*
 * Checks how background effect presets are read: the shipped file must be complete, damage must
 * cost no more than the part it touches, and excessive numbers must be capped. Two tests load from
 * disk and compare the presets returned with the warnings logged on the way; the third parses a
 * document directly. A LogCapture has to exist before the load whose warnings it is to see.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/vfx_names.h"
#include "gameplay_ui/background_vfx_preset.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// The shipped file describes every effect the catalogue can ask for.
TEST(BackgroundVfxPresetTest, TheShippedFileHoldsEveryEffectWithItsEmitters) {
    LogCapture log;
    std::vector<BackgroundVfxPreset> presets = BackgroundVfxPreset::Load(
        std::string(PW_TEST_ASSETS_DIR) + "/" + BackgroundVfxPreset::FilePath);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
    std::set<VFXNames> ids;
    for (const BackgroundVfxPreset& preset : presets) {
        ids.insert(preset.Id);
        EXPECT_FALSE(preset.Emitters.empty()) << VFXNamesName(preset.Id);
        EXPECT_GT(preset.PrewarmSeconds, 0.0f) << VFXNamesName(preset.Id);
    }
    // The walk starts at 1 and ends at the first number whose name does not parse back. It relies
    // on the ids following each other without a gap.
    for (int id = 1; ParseVFXNames(VFXNamesName(static_cast<VFXNames>(id))); ++id) {
        EXPECT_TRUE(ids.count(static_cast<VFXNames>(id)))
            << VFXNamesName(static_cast<VFXNames>(id)) << " has no preset";
    }
    // The set drops repeated ids, so it is smaller than the list if one effect has two presets.
    EXPECT_EQ(ids.size(), presets.size()) << "an effect is described twice";
}

// A damaged file or entry costs the effects it spoils, with a warning, and
// nothing else.
TEST(BackgroundVfxPresetTest, DamageIsWarnedAboutAndLeavesNoEffectBehind) {
    // This sound entry is placed behind a damaged one in some cases, to show that reading goes on
    // after the damage.
    const std::string good =
        R"({"Id": "Snow", "PrewarmSeconds": 4, "Emitters": [{"Name": "Snow", "Rate": 3}]})";
    // Kept is the number of presets that survive; Warning is text that the log must contain.
    struct Case {
        const char* Name;
        std::string Text;
        std::size_t Kept;
        const char* Warning;
    };
    // Damage to the file as a whole keeps nothing, and a bad entry loses only itself. A bad
    // setting, such as a Size with one number, keeps even its own entry, so that case expects 1.
    const std::vector<Case> cases{
        {"not JSON", "{\"Effects\": [", 0, "Could not load background effects"},
        {"not an object", "[1, 2]", 0, "Could not load background effects"},
        {"effects not a list", R"({"Effects": {"Id": "Snow"}})", 0, "Effects"},
        {"unknown effect", R"({"Effects": [{"Id": "Lava", "Emitters": [{}]}, )" + good + "]}", 1,
         "Could not read a background effect"},
        {"effect by an unknown number", R"({"Effects": [{"Id": 99, "Emitters": [{}]}]})", 0,
         "Could not read a background effect"},
        {"no emitters", R"({"Effects": [{"Id": "Rain"}, )" + good + "]}", 1,
         "Could not read a background effect"},
        {"bad range", R"({"Effects": [{"Id": "Rain", "Emitters": [{"Size": [1]}]}]})", 1,
         "Could not read setting Size"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.Path() + "/background_vfx.json";
        FileUtils::WriteFileAtomically(path, c.Text);
        // A new capture for each case keeps a warning from an earlier one from satisfying this
        // check.
        LogCapture log;
        std::vector<BackgroundVfxPreset> presets = BackgroundVfxPreset::Load(path);
        EXPECT_EQ(presets.size(), c.Kept) << c.Name;
        EXPECT_TRUE(log.HasWarning(c.Warning)) << c.Name;
    }
    LogCapture log;
    // A missing file ends like an unreadable one: an empty list and the same warning, no
    // exception.
    EXPECT_TRUE(BackgroundVfxPreset::Load(dir.Path() + "/missing.json").empty());
    EXPECT_TRUE(log.HasWarning("Could not load background effects"));
}

// Numbers past any sensible effect are held to bounds a frame can carry.
TEST(BackgroundVfxPresetTest, RunawayNumbersAreHeldToBounds) {
    // Two billion still fits a 32-bit int, so it is the cap that is tested here and not the
    // conversion.
    std::vector<BackgroundVfxPreset> presets = BackgroundVfxPreset::FromJson(Json::Parse(
        R"({"Effects": [{"Id": "Rain", "PrewarmSeconds": 1e9,
             "Emitters": [{"Rate": 1e30, "MaxParticles": 2000000000}]}]})"));
    // This has to stop the test on failure, since the lines below index the first preset.
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_LE(presets[0].PrewarmSeconds, 30.0f);
    EXPECT_LE(presets[0].Emitters[0].Rate, 500.0f);
    EXPECT_LE(presets[0].Emitters[0].MaxParticles, 1000);
}

}  // namespace
}  // namespace pw
