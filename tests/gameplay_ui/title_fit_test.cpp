/*
 * Checks, once for each shipped language, that the longest level title fits its bar on the game
 * screen and on the level-completed screen. The languages are read from the assets folder and
 * become the test parameters. Each run picks the longest title, sets a six-digit coin count, shows
 * the two screens in turn and passes their title texts to the same layout check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/album.h"
#include "core/completed_level_info.h"
#include "core/economy_events.h"
#include "core/level.h"
#include "core/localization_controller.h"
#include "gameplay_ui/game_screen_fixture.h"
#include "platform/services/localization.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_state.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// The last level of the album whose title is the longest in the language.
std::shared_ptr<Level> LongestTitledLevel(GameController& game) {
    // Stays null when no album has levels. Length is the name's size plus the digits of the level
    // count, so a name of 10 with 25 levels counts 12; on a tie the earlier album wins.
    std::shared_ptr<Level> longest;
    std::size_t length = 0;
    for (const auto& album : game.Albums()) {
        if (album->Levels.empty()) continue;
        std::size_t candidate = album->Name().size() + std::to_string(album->Levels.size()).size();
        if (candidate > length) {
            length = candidate;
            longest = album->Levels.back();
        }
    }
    return longest;
}

Rect WorldRectOf(const std::string& path, TestApp& app) {
    // A missing object fails the test without stopping it, since a fatal gtest assertion cannot be
    // used in a function that returns a value; the caller then gets an empty rectangle.
    GameObject* object = app.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object != nullptr ? object->GetRectTransform()->WorldRect() : Rect{};
}

// The title stays clear of its neighbours, is drawn within its box at a
// readable size and always ends with the level number.
void ExpectTitleFits(TestApp& app, const std::string& bar, const Text& title, bool hasBack,
                     int number) {
    Rect box = title.GetRectTransform().WorldRect();
    Rect coins = WorldRectOf(bar + "/Coins", app);
    EXPECT_LT(box.XMax(), coins.XMin());
    if (hasBack) {
        EXPECT_GT(box.XMin(), WorldRectOf(bar + "/Back", app).XMax());
    }
    // Shrinking the text far enough would satisfy any width, so the size has a lower limit as
    // well. The extra unit below allows for rounding in the text measurement.
    EXPECT_GE(title.ResolvedFontSize(), 34);
    EXPECT_LE(title.TextSize().x, title.GetRectTransform().GetRect().width + 1.0f)
        << title.ShownText();
    // The leading space makes the whole number count: a title ending in 12 does not pass for level
    // 2.
    std::string ending = " " + std::to_string(number);
    const std::string& shown = title.ShownText();
    // Fatal, because the unsigned subtraction in the next step would wrap round for a shorter
    // title.
    ASSERT_GE(shown.size(), ending.size());
    EXPECT_EQ(shown.substr(shown.size() - ending.size()), ending) << shown;
}

class TitleFitTest : public ::testing::TestWithParam<std::string> {
protected:
    TempDir _data;
};

TEST_P(TitleFitTest, TheLongestTitleClearsTheBackButtonAndAFullCounter) {
    GameScreenFixture ui(_data.Path(), {.Animations = false, .Language = GetParam()});
    ui.Start();
    std::shared_ptr<Level> level = LongestTitledLevel(ui.Game());
    ASSERT_NE(level, nullptr);
    SetCoins(ui.Game(), 999999);
    ui.Play(level);
    // Announces the new amount so that the counter can show it; two frames then pass before
    // positions are measured.
    EconomyEvents::OnCoinsChanged(999999);
    ui.App().RunFrames(2);
    ExpectTitleFits(ui.App(), "GameScreen/Content/TitleBar", *ui.Screen().TitleText, true,
                    level->Number);

    GameController& game = ui.Game();
    level->Initialize(game.GameSettings(), *LocalizationController::Instance());
    if (!level->Progress) level->NewProgress();
    game.RestoreCompletedLevelInfo(CompletedLevelInfo(level));
    // The next screen is requested only after the running transition ends, with a limit of two
    // seconds.
    ASSERT_TRUE(ui.App().RunUntil([&] { return !ui.Screens().IsBusy(); }, 2.0));
    ui.Screens().Show(ScreenNames::LevelCompleted, false, false, false);
    ui.App().RunFrames(2);
    ExpectTitleFits(ui.App(), "LevelCompletedScreen/Content/TitleBar", *ui.Completed().TitleText,
                    false, level->Number);
}

// Called while gtest registers the tests, before a fixture exists, so it loads a Localization of
// its own.
std::vector<std::string> ShippedLanguages() {
    Localization package;
    package.LoadFrom(std::string(PW_TEST_ASSETS_DIR) + "/i18n");
    return package.AvailableLanguages();
}

// The language doubles as the test's name suffix, so it has to be unique and made of letters,
// digits and underscores only, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Shipped, TitleFitTest, ::testing::ValuesIn(ShippedLanguages()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pw
