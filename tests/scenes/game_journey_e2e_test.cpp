#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/album.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/word.h"
#include "features/legal_controller.h"
#include "features/tutorial_controller.h"
#include "frame/popup.h"
#include "menus/album_item.h"
#include "menus/main_menu_screen.h"
#include "menus/recently_played_album_item.h"
#include "platform/ui/text.h"
#include "scenes/scene_test_world.h"

namespace pw {
namespace {

const std::string Game = "GameScreen/Content/";
const std::string ScratchLayer = Game + "PhotoArea/Scaled/ScratchArea/PhotoCard/ScratchLayer";

// Plays the game from its very first launch through its screens, the way a
// player would: taps and drags at the places things are drawn.
class GameJourney {
public:
    explicit GameJourney(SceneTestWorld& world) : _world(world) {}

    TestApp& App() { return _world.App(); }

    bool ScreenIs(ScreenNames id) { return _world.CurrentScreen() == id; }

    std::optional<PopupNames> OpenPopup() {
        Popup* popup = _world.Popups().CurrentPopup();
        return popup != nullptr && popup->IsShowing ? std::optional<PopupNames>(popup->Id())
                                                    : std::nullopt;
    }

    bool WaitFor(const std::function<bool()>& done, double seconds = 10.0) {
        return App().RunUntil(done, seconds);
    }

    // Taps a button once the popup showing it has finished opening.
    bool TapWhenOpen(PopupNames id, const std::string& path) {
        if (!WaitFor([&] { return OpenPopup() == id; })) return false;
        App().RunFor(0.5);
        return App().Tap(path);
    }

    // Rubs rows across the picture until `done` holds.
    bool ScratchUntil(const std::function<bool()>& done, int strokes = 80) {
        for (int i = 0; i < strokes && !done(); ++i) {
            std::optional<Rect> photo = App().ScreenRectOf(ScratchLayer);
            if (!photo) return false;
            float row = std::fmod(0.5f + 0.618034f * static_cast<float>(i), 1.0f);
            float y = photo->y + photo->height * (0.08f + 0.84f * row);
            App().DragAt({photo->x + photo->width * 0.08f, y}, {photo->width * 0.84f, 16.0f}, 12);
        }
        return done();
    }

    Word* SelectedWord() {
        auto& level = _world.Game().CurrentLevel();
        return level ? level->GetSelectedWord() : nullptr;
    }

    // The keyboard tile showing a free tile of the letter in the selected word.
    std::string KeyFor(char32_t letter) {
        Word* word = SelectedWord();
        if (word == nullptr) return {};
        for (const KeyboardLetter& tile : word->KeyboardLetters) {
            if (tile.HintUsed || tile.PutIndex >= 0 || tile.Value != letter) continue;
            return Game + "KeyboardArea/Keyboard/Key" + std::to_string(tile.Index);
        }
        return {};
    }

    bool TypeSelectedWord() {
        Word* word = SelectedWord();
        if (word == nullptr) return false;
        for (int guard = 0; guard < 64 && word->IsSelected && word->GetCurrentLetterIndex() >= 0;
             ++guard) {
            char32_t letter = word->Value[static_cast<std::size_t>(word->GetCurrentLetterIndex())];
            if (!App().Tap(KeyFor(letter))) return false;
        }
        return true;
    }

    bool SolveLevel() {
        std::shared_ptr<Level> level = _world.Game().CurrentLevel();
        for (std::size_t i = 0; level && i < level->Words.size() && !level->IsCompleted(); ++i) {
            if (!WaitFor([&] { return SelectedWord() != nullptr; }, 3.0)) return false;
            if (!TypeSelectedWord()) return false;
            App().RunFor(0.3);
        }
        return level && level->IsCompleted();
    }

    // From a completed level, through its screen, to what comes next.
    bool Next() {
        if (!WaitFor([&] { return ScreenIs(ScreenNames::LevelCompleted); })) return false;
        App().RunFor(6.0);  // the results play out
        return App().Tap("LevelCompletedScreen/Content/Next");
    }

    // Opens the album from the main menu grid by tapping its cell.
    bool TapAlbum(const std::string& id) {
        auto* menu = _world.Screens().GetScreen<MainMenuScreen>();
        auto* handler = menu->ListHandler();
        for (int i = 0; i < handler->DataCount(); ++i) {
            auto* cell = dynamic_cast<AlbumItem*>(handler->ItemAt(i));
            if (cell == nullptr || cell->Shown()->Id() != id) continue;
            App().TapAt(cell->RectT().WorldRect().Center());
            return true;
        }
        return false;
    }

private:
    SceneTestWorld& _world;
};

TEST(GameJourneyEndToEnd, FromAnEmptyDataFolderThroughTheLessonToAnAlbumLevelAndBackAfterARestart) {
    SceneTestWorld world;
    // The consent service says the player is in the EEA: the terms must be asked.
    world.Web().AnswerAll(WebResponse{200, R"({"is_request_in_eea_or_unknown": true})", ""});
    world.Boot();
    GameJourney play(world);

    // A new player lands on the lesson, with the terms prompt over it.
    ASSERT_TRUE(play.ScreenIs(ScreenNames::Game));
    ASSERT_NE(world.Game().CurrentLevel(), nullptr);
    EXPECT_TRUE(world.Game().CurrentLevel()->IsTutorial());
    ASSERT_TRUE(play.TapWhenOpen(PopupNames::AcceptTerms, "AcceptTermsPopup/Container/Accept"));
    ASSERT_TRUE(play.WaitFor([&] { return !play.OpenPopup(); }));
    EXPECT_TRUE(LegalController::Instance()->HasAcceptedTerms());

    // The lesson: rub, place the first letter (and take it back if asked), spell.
    TutorialController& tutorial = *TutorialController::Instance();
    ASSERT_TRUE(
        play.ScratchUntil([&] { return tutorial.CurrentStage() == TutorialStage::TapOnKeyboard; }));
    Word* word = play.SelectedWord();
    ASSERT_NE(word, nullptr);
    ASSERT_TRUE(play.App().Tap(play.KeyFor(word->Value[0])));
    if (tutorial.CurrentStage() == TutorialStage::TapToRemove) {
        ASSERT_TRUE(play.App().Tap(Game + "BoardArea/WordBoard/Letter0"));
    }
    ASSERT_TRUE(play.SolveLevel());
    if (play.WaitFor([&] { return play.OpenPopup() == PopupNames::TutorialStarsExplanation; },
                     3.0)) {
        ASSERT_TRUE(play.TapWhenOpen(PopupNames::TutorialStarsExplanation,
                                     "StarsExplanationPopup/Container/Close"));
    }
    ASSERT_TRUE(play.Next());

    // The main menu, with its one-time albums tip and the lesson just played.
    ASSERT_TRUE(play.WaitFor([&] { return play.ScreenIs(ScreenNames::MainMenu); }));
    EXPECT_TRUE(tutorial.HasCompletedTutorial());
    ASSERT_TRUE(play.TapWhenOpen(PopupNames::TutorialAlbumsDescription,
                                 "AlbumsDescriptionPopup/Container/Close"));
    ASSERT_TRUE(play.WaitFor([&] { return !play.OpenPopup(); }));
    auto* menu = world.Screens().GetScreen<MainMenuScreen>();
    ASSERT_FALSE(menu->RecentlyPlayedItems().empty());
    EXPECT_TRUE(menu->RecentlyPlayedItems()[0]->Shown()->Info.IsTutorialAlbum);

    // An album from the grid, its first level, solved, and on to the second.
    ASSERT_TRUE(play.TapAlbum("Animals"));
    ASSERT_TRUE(world.Settle());
    ASSERT_TRUE(play.ScreenIs(ScreenNames::Album));
    EXPECT_EQ(world.App().TextOf("Album/Panel/Actions/NextLevel/Level"), "Level 1");
    ASSERT_TRUE(world.App().Tap("Album/Panel/Actions/NextLevel/Play"));
    ASSERT_TRUE(play.WaitFor([&] { return play.ScreenIs(ScreenNames::Game); }));
    world.Settle();
    play.App().RunFor(1.0);
    std::shared_ptr<Level> first = world.Game().CurrentLevel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Number, 1);
    // Hint tips may open at a level's start; they close like any dialog.
    if (play.OpenPopup()) world.Popups().HideCurrentPopup(false);
    play.ScratchUntil([&] { return first->Progress->RemainingStars < 3; }, 20);
    ASSERT_TRUE(play.SolveLevel());
    int coins = 0;
    ASSERT_TRUE(play.Next());
    ASSERT_TRUE(play.WaitFor([&] { return play.ScreenIs(ScreenNames::Game); }));
    EXPECT_EQ(world.Game().CurrentLevel()->Number, 2);
    coins = world.Game().GameSave().Coins;
    int completed = world.Game().Statistics().CommonLevelsCompleted;
    EXPECT_EQ(world.FindAlbum("Animals")->Progress.LevelsCompleted, 1);

    // Back to the main menu (once any start-of-level tip is closed), the shop and back.
    world.Settle();
    play.App().RunFor(1.0);
    if (play.OpenPopup()) world.Popups().HideCurrentPopup(false);
    play.WaitFor([&] { return !world.Popups().IsShowingPopups(); }, 2.0);
    world.App().PressBack();
    ASSERT_TRUE(play.WaitFor([&] { return play.ScreenIs(ScreenNames::MainMenu); }));
    world.Settle();
    if (play.OpenPopup()) world.Popups().HideCurrentPopup(false);
    ASSERT_TRUE(world.App().Tap("MainMenu/Panel/Shop"));
    ASSERT_TRUE(play.WaitFor([&] { return play.ScreenIs(ScreenNames::Shop); }));
    world.Settle();
    world.App().PressBack();
    ASSERT_TRUE(play.WaitFor([&] { return play.ScreenIs(ScreenNames::MainMenu); }));
    world.Settle();

    // The settings dialog opens from the menu and closes again.
    ASSERT_TRUE(world.App().Tap("MainMenu/Panel/Settings"));
    ASSERT_TRUE(play.TapWhenOpen(PopupNames::Settings, "SettingsPopup/Container/Close"));
    ASSERT_TRUE(play.WaitFor([&] { return !play.OpenPopup(); }));

    // The daily puzzle and the wheel wait for more levels: their buttons do nothing.
    ASSERT_TRUE(world.App().Tap("MainMenu/Panel/Features/DailyPuzzle"));
    ASSERT_TRUE(world.App().Tap("MainMenu/Panel/Features/FortuneWheel"));
    world.App().RunFrames(2);
    EXPECT_EQ(play.OpenPopup(), std::nullopt);
    EXPECT_TRUE(play.ScreenIs(ScreenNames::MainMenu));

    // The player leaves; the next launch has kept everything.
    world.Quit();
    world.Boot();
    ASSERT_TRUE(play.ScreenIs(ScreenNames::MainMenu));
    world.App().RunFrames(3);
    EXPECT_EQ(play.OpenPopup(), std::nullopt);  // no terms, no tip again
    EXPECT_EQ(world.Game().GameSave().Coins, coins);
    EXPECT_EQ(world.Game().Statistics().CommonLevelsCompleted, completed);
    EXPECT_EQ(world.FindAlbum("Animals")->Progress.LevelsCompleted, 1);
    menu = world.Screens().GetScreen<MainMenuScreen>();
    ASSERT_FALSE(menu->RecentlyPlayedItems().empty());
    EXPECT_EQ(menu->RecentlyPlayedItems()[0]->Shown()->Id(), "Animals");
    EXPECT_EQ(menu->RecentlyPlayedItems()[0]->ProgressText->GetText(), "3%");
    ASSERT_TRUE(play.TapAlbum("Animals"));
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(world.App().TextOf("Album/Panel/Actions/NextLevel/Level"), "Level 2");
}

TEST(GameJourneyEndToEnd, AReturningPlayerSpinsTheWheelAndSolvesTheDailyPuzzleOncePerDay) {
    SceneTestWorld world;
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 20;
    seed.Coins = 100;
    seed.Albums = {{"Animals", 20, false, DateTime(2026, 12, 22, 9, 0, 0)}};
    world.Seed(seed);
    world.Boot();
    GameJourney play(world);
    ASSERT_TRUE(play.ScreenIs(ScreenNames::MainMenu));
    auto* menu = world.Screens().GetScreen<MainMenuScreen>();

    // A spin is ready: the wheel opens by itself; its prize is collected.
    ASSERT_TRUE(play.TapWhenOpen(PopupNames::FortuneWheel, "FortuneWheelPopup/Container/Spin"));
    ASSERT_TRUE(play.WaitFor([&] { return play.OpenPopup() == PopupNames::CollectReward; }));
    ASSERT_TRUE(
        play.TapWhenOpen(PopupNames::CollectReward, "CollectRewardPopup/Container/Collect"));
    ASSERT_TRUE(play.WaitFor([&] { return !world.Popups().IsShowingPopups(); }));
    world.App().RunFrames(2);
    EXPECT_TRUE(menu->FortuneWheelCountdownGroup->ActiveSelf());
    EXPECT_FALSE(menu->FortuneWheelReadyText->ActiveSelf());
    ASSERT_TRUE(world.App().Tap("MainMenu/Panel/Features/FortuneWheel"));
    world.App().RunFrames(2);
    EXPECT_EQ(play.OpenPopup(), std::nullopt);  // not ready again yet

    // Today's puzzle, from its panel: its tip, every word, and back to the menu.
    ASSERT_TRUE(menu->DailyPuzzleReadyText->ActiveSelf());
    ASSERT_TRUE(world.App().Tap("MainMenu/Panel/Features/DailyPuzzle"));
    ASSERT_TRUE(play.WaitFor([&] { return play.ScreenIs(ScreenNames::Game); }));
    ASSERT_NE(world.Game().CurrentLevel(), nullptr);
    EXPECT_TRUE(world.Game().CurrentLevel()->IsDailyPuzzle);
    if (play.WaitFor([&] { return play.OpenPopup() == PopupNames::TutorialDailyPuzzle; }, 3.0)) {
        ASSERT_TRUE(
            play.TapWhenOpen(PopupNames::TutorialDailyPuzzle, "DailyPuzzlePopup/Container/Close"));
    }
    world.Settle();
    play.App().RunFor(1.0);
    // The tip points at a word: tapping it ends the tip, and the finish note opens.
    if (TutorialController::Instance()->IsSelectWordTipShowing()) {
        Word* other = world.Game().CurrentLevel()->GetFirstNotSelectedWord();
        ASSERT_NE(other, nullptr);
        world.Game().OnBoardLetterClicked(*other, nullptr);
        EXPECT_FALSE(TutorialController::Instance()->IsSelectWordTipShowing());
        EXPECT_TRUE(play.WaitFor(
            [&] { return play.OpenPopup() == PopupNames::DailyPuzzleFinish; }, 3.0));
    }
    if (play.OpenPopup()) world.Popups().HideCurrentPopup(false);
    world.Settle();
    play.App().RunFor(1.0);  // the tip's dim fades away
    ASSERT_TRUE(play.SolveLevel());
    for (int i = 0; i < 3 && !play.ScreenIs(ScreenNames::LevelCompleted); ++i) {
        play.WaitFor([&] {
            return play.OpenPopup().has_value() || play.ScreenIs(ScreenNames::LevelCompleted);
        });
        if (play.OpenPopup()) world.Popups().HideCurrentPopup(false);
    }
    ASSERT_TRUE(play.Next());
    ASSERT_TRUE(play.WaitFor([&] { return play.ScreenIs(ScreenNames::MainMenu); }));
    world.Settle();
    if (play.OpenPopup()) world.Popups().HideCurrentPopup(false);
    world.App().RunFrames(2);
    EXPECT_TRUE(menu->DailyPuzzleCountdownGroup->ActiveSelf());
    int coins = world.Game().GameSave().Coins;

    // The next launch the same day: both still wait, and the puzzle says so when tapped.
    world.Quit();
    world.Boot();
    ASSERT_TRUE(play.ScreenIs(ScreenNames::MainMenu));
    world.App().RunFrames(2);
    EXPECT_EQ(play.OpenPopup(), std::nullopt);
    menu = world.Screens().GetScreen<MainMenuScreen>();
    EXPECT_TRUE(menu->FortuneWheelCountdownGroup->ActiveSelf());
    EXPECT_TRUE(menu->DailyPuzzleCountdownGroup->ActiveSelf());
    EXPECT_EQ(world.Game().GameSave().Coins, coins);
    ASSERT_TRUE(world.App().Tap("MainMenu/Panel/Features/DailyPuzzle"));
    EXPECT_TRUE(play.WaitFor([&] { return play.OpenPopup() == PopupNames::Message; }, 2.0));
    EXPECT_TRUE(play.ScreenIs(ScreenNames::MainMenu));
}

}  // namespace
}  // namespace pw
