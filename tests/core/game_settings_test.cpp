/*
 * Checks how JSON text becomes the settings and album catalogue the game runs on. Inline JSON and
 * fixture files go through FromJson or Load, and the resulting fields are compared with literal
 * expected values. The common thread is tolerance: a member that is left out keeps its default, an
 * unreadable one costs only itself and logs a warning, and an unreadable file yields a default
 * object. The last tests feed single strings to the colour parser, which reports failure through
 * an empty optional. Tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/content_data.h"
#include "core/game_settings.h"
#include "core/settings_reader.h"
#include "core_test_fixture.h"
#include "platform/services/json.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// An object with no members parses correctly, so these values can come only from the defaults of
// GameSettings itself. Changing a default means changing the number here too. The two links are
// checked just for being non-empty, so their text can change freely.
TEST(GameSettingsTest, EmptyFileKeepsEveryDefault) {
    GameSettings s = GameSettings::FromJson(Json::Parse("{}"));
    EXPECT_EQ(s.StartingCoins, 1000);
    EXPECT_EQ(s.RefillPrice, 10);
    EXPECT_FLOAT_EQ(s.TutorialLevelFillLength, 0.5f);
    EXPECT_FLOAT_EQ(s.CommonLevelFillLength, 0.5f);
    EXPECT_FLOAT_EQ(s.DailyPuzzleFillLength, 0.7f);
    EXPECT_TRUE(s.CommonLevelStarPositions.empty());
    EXPECT_TRUE(s.DailyPuzzleLevelStarPositions.empty());
    EXPECT_TRUE(s.HintData.empty());
    EXPECT_EQ(s.CoinsPerStarAtCommonLevels, 2);
    EXPECT_EQ(s.CoinsPerStarAtDailyPuzzles, 5);
    EXPECT_EQ(s.WatchVideoReward, 50);
    EXPECT_TRUE(s.RewardStages.empty());
    EXPECT_EQ(s.DailyPuzzleMinLevel, 15);
    EXPECT_EQ(s.FortuneWheelMinLevel, 10);
    // 43200 seconds is 12 hours.
    EXPECT_EQ(s.FortuneWheelIntervalSeconds, 43200);
    EXPECT_TRUE(s.FortuneWheelRewards.empty());
    EXPECT_FALSE(s.AndroidAppUrl.empty());
    EXPECT_EQ(s.RateMaxAskAttempts, 3);
    EXPECT_EQ(s.RateMinStarsToRedirect, 4);
    EXPECT_EQ(s.RateMinSessionNumber, 2);
    EXPECT_EQ(s.RateSessionsInterval, 3);
    EXPECT_EQ(s.RateMinSessionDurationSeconds, 900);
    EXPECT_EQ(s.RateNewSessionThresholdSeconds, 600);
    EXPECT_FALSE(s.GraphicOptions().VFXRequirements.HasRAMRequirement);
    EXPECT_EQ(s.WatchAdButtonMinLevel, 2);
    EXPECT_FLOAT_EQ(s.UserInactivitySeconds, 10.0f);
    EXPECT_FLOAT_EQ(s.LevelCompletedScreenDelay, 1.0f);
    EXPECT_FALSE(s.PrivacyPolicyUrl.empty());
    EXPECT_EQ(s.MinSolvedLevelsToShowInterstitials, 4);
}

// Overridden members are checked next to ones the fixture leaves out: StartingCoins goes from 1000
// to 250 while RefillPrice stays at 10, and DailyPuzzleFillLength moves to 0.6 while
// CommonLevelFillLength stays at 0.5.
TEST(GameSettingsTest, FileValuesReplaceOnlyTheMembersTheyName) {
    GameSettings s = GameSettings::Load(CoreFixture("data/game_settings.json"));
    EXPECT_EQ(s.StartingCoins, 250);
    EXPECT_EQ(s.RefillPrice, 10);
    EXPECT_FLOAT_EQ(s.DailyPuzzleFillLength, 0.6f);
    EXPECT_FLOAT_EQ(s.CommonLevelFillLength, 0.5f);
    // Exact vector comparison works because 0.25, 0.5 and 0.75 have exact binary forms. A value
    // such as 0.6 would need a tolerant comparison, as above.
    EXPECT_EQ(s.CommonLevelStarPositions, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    // ASSERT ends the test on a wrong size, so the indexing below cannot run past the end of the
    // vector.
    ASSERT_EQ(s.RewardStages.size(), 2u);
    EXPECT_EQ(s.RewardStages[1].RequiredLevels, 5);
    EXPECT_EQ(s.RewardStages[1].RewardAmount, 100);
    ASSERT_EQ(s.FortuneWheelRewards.size(), 2u);
    EXPECT_EQ(s.FortuneWheelRewards[0].Probability, 4);
    EXPECT_EQ(s.FortuneWheelRewards[1].Type, RewardType::RevealWordHints);
    EXPECT_EQ(s.FortuneWheelRewards[1].Amount, 2);
    EXPECT_EQ(s.FortuneWheelRewards[1].Probability, 1);
    const auto& vfx = s.GraphicOptions().VFXRequirements;
    EXPECT_TRUE(vfx.HasRAMRequirement);
    EXPECT_EQ(vfx.MinRAMMegabytes, 2048);
    EXPECT_EQ(vfx.MinResolution.Width, 720);
    EXPECT_EQ(vfx.MinResolution.Height, 1280);
    EXPECT_EQ(s.GraphicOptions().AnimationRequirements.MinOSVersion, 21);
    EXPECT_EQ(s.TermsOfUseUrl, "https://peekaword.example.com/fixture-terms");
    EXPECT_EQ(s.ConsentServiceHost, "https://consent.example.com");
}

// The lookup returns a pointer, and null means the settings hold no entry for that type, as with
// Shuffle here. Callers therefore have to check it before reading Price.
TEST(GameSettingsTest, GetHintDataGivesTheFirstEntryOfAType) {
    GameSettings s = GameSettings::Load(CoreFixture("data/game_settings.json"));
    const HintData* reveal = s.GetHintData(HintType::RevealLetter);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->Price, 20);
    EXPECT_EQ(reveal->StartingAmount, 3);
    EXPECT_EQ(reveal->TutorialTipTerm, "tutorial/revealletter");
    ASSERT_NE(s.GetHintData(HintType::RevealWord), nullptr);
    EXPECT_EQ(s.GetHintData(HintType::RevealWord)->Price, 50);
    EXPECT_EQ(s.GetHintData(HintType::Shuffle), nullptr);
}

TEST(GameSettingsTest, MissingOrDamagedFileGivesDefaults) {
    TempDir dir;
    // Three separate failures: no file at all, JSON cut off before its closing brace, and valid
    // JSON whose root is a list instead of an object. The cut text already contains StartingCoins
    // 5, so getting 1000 shows that nothing from a broken file is kept.
    for (std::string path :
         {dir.File("absent.json"), dir.Write("cut.json", "{\"StartingCoins\": 5"),
          dir.Write("list.json", "[1, 2]")}) {
        // Created inside the loop so that each path gets its own count. A capture shared by all
        // three would mix their warnings, and the check for exactly one would fail.
        LogCapture log;
        GameSettings s = GameSettings::Load(path);
        EXPECT_EQ(s.StartingCoins, 1000) << path;
        EXPECT_EQ(log.CountWarnings("Could not load game settings: "), 1) << path;
    }
}

// The JSON itself is well formed; only the types are wrong. Unreadable number text does not fall
// back to the default: StartingCoins becomes 0, not 1000.
TEST(GameSettingsTest, ABadValueCostsOnlyItsOwnMember) {
    LogCapture log;
    GameSettings s = GameSettings::FromJson(Json::Parse(
        R"({"StartingCoins": "lots", "RefillPrice": 12, "HintData": {"Price": 3},
            "CommonLevelStarPositions": [0.5, "0.75"]})"));
    EXPECT_EQ(s.StartingCoins, 0);  // numbers are read from text; text that is no number is 0
    EXPECT_EQ(s.RefillPrice, 12);
    // HintData is given as an object where a list is expected, so it stays empty and is named in a
    // warning, while RefillPrice beside it is still read as 12.
    EXPECT_TRUE(s.HintData.empty());
    EXPECT_TRUE(log.HasWarning("Could not read setting HintData: "));
    // The quoted "0.75" is converted like a bare number, so one text element does not spoil the
    // list.
    EXPECT_EQ(s.CommonLevelStarPositions, (std::vector<float>{0.5f, 0.75f}));
}

TEST(GameSettingsTest, SpecialCharsAreSpaceAndHyphen) {
    EXPECT_TRUE(GameSettings::IsSpecialChar(U' '));
    EXPECT_TRUE(GameSettings::IsSpecialChar(U'-'));
    EXPECT_FALSE(GameSettings::IsSpecialChar(U'A'));
    EXPECT_FALSE(GameSettings::IsSpecialChar(U'_'));
}

// The capture is created before Load so that it sees the warnings raised while the catalogue is
// read; they are checked at the end, for the third album.
TEST(ContentDataTest, ReadsTheCatalogue) {
    LogCapture log;
    ContentData content = ContentData::Load(CoreFixture("data/content_data.json"));
    EXPECT_EQ(content.DailyPuzzleBackgroundSprite, "images/backgrounds/daily.png");
    EXPECT_EQ(content.DailyPuzzleBackgroundSpriteColor, Color::FromBytes(0xFF, 0xEE, 0xCC));
    EXPECT_EQ(content.DailyPuzzleBackgroundVfx, VFXNames::Snow);
    const auto& selected = content.DailyPuzzleBoardLetterTheme.SelectedGradient;
    // The fourth byte is alpha: 0x80 is 128 of 255, about half opaque.
    EXPECT_EQ(selected.StartColor, Color::FromBytes(0xFF, 0, 0, 0x80));
    EXPECT_EQ(selected.EndColor, Color::FromBytes(0, 0xFF, 0));
    // Members the theme leaves out keep their defaults.
    EXPECT_EQ(content.DailyPuzzleBoardLetterTheme.WrongColor, BoardLetterTheme{}.WrongColor);

    ASSERT_EQ(content.Albums.size(), 3u);
    EXPECT_TRUE(content.Albums[0].IsTutorialAlbum);
    const AlbumData& animals = content.Albums[1];
    EXPECT_EQ(animals.Id, "Animals");
    EXPECT_EQ(animals.LevelCount, 24);
    EXPECT_EQ(animals.BackgroundSpriteColor, Color::FromBytes(0x10, 0x20, 0x30));
    EXPECT_EQ(animals.Gradient.StartColor, Color::Black());
    EXPECT_TRUE(animals.HasBadge);
    EXPECT_EQ(animals.BadgeTerm, "badges/new");
    EXPECT_EQ(animals.BackgroundVfx, VFXNames::FireFlies);
    EXPECT_EQ(animals.BackgroundVFXColors,
              (std::vector<Color>{Color(1, 0, 0, 1), Color(0, 1, 0, 1)}));

    const AlbumData& food = content.Albums[2];
    // Released defaults to true, so false here must come from the file.
    EXPECT_FALSE(food.Released);
    EXPECT_EQ(food.Price, 300);
    // The fixture's effect and background colour for this album cannot be read. Each falls back to
    // its default, None and white, with its own warning, and the album stays in the list with its
    // price of 300.
    EXPECT_EQ(food.BackgroundVfx, VFXNames::None);
    EXPECT_EQ(food.BackgroundSpriteColor, Color::White());
    // Compared with a fresh AlbumData instead of literal colours, so the check follows the default
    // if that changes.
    EXPECT_EQ(food.Gradient, AlbumData{}.Gradient);
    EXPECT_TRUE(log.HasWarning("Could not read setting BackgroundVfx: "));
    EXPECT_TRUE(log.HasWarning("Could not read setting BackgroundSpriteColor: "));
}

TEST(ContentDataTest, AlbumDefaults) {
    AlbumData album;
    EXPECT_EQ(album.Id, "changethis");
    EXPECT_TRUE(album.Released);
    EXPECT_FALSE(album.IsTutorialAlbum);
    EXPECT_EQ(album.BackgroundSpriteColor, Color::White());
}

TEST(ContentDataTest, MissingFileGivesAnEmptyCatalogue) {
    LogCapture log;
    ContentData content = ContentData::Load("/nonexistent/content_data.json");
    EXPECT_TRUE(content.Albums.empty());
    EXPECT_EQ(log.CountWarnings("Could not load content data: "), 1);
}

// One row of the colour table: the input text and whether the parser should accept it.
struct ColorCase {
    const char* text;
    bool valid;
};

class ParseColorTest : public ::testing::TestWithParam<ColorCase> {};

// Looks only at acceptance, not at the resulting colour; the component values are covered by the
// catalogue test.
TEST_P(ParseColorTest, AcceptsOnlyHashHex) {
    EXPECT_EQ(SettingsReader::ParseColor(GetParam().text).has_value(), GetParam().valid);
}

// Accepted text is a hash followed by exactly 6 or 8 hex digits in either case. The rejected rows
// break one rule each, such as a missing hash, 5 or 7 digits, or G as a digit.
INSTANTIATE_TEST_SUITE_P(Cases, ParseColorTest,
                         ::testing::Values(ColorCase{"#A0b1C2", true}, ColorCase{"#A0B1C2D3", true},
                                           ColorCase{"A0B1C2", false}, ColorCase{"#A0B1C", false},
                                           ColorCase{"#A0B1C2D", false},
                                           ColorCase{"#GGGGGG", false}, ColorCase{"", false}));

}  // namespace
}  // namespace pw
