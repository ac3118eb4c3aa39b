/*
 * Exercises the game's dialogs over real controllers: it taps their controls, then reads back the
 * popups, the recorded sounds, the saved settings and the shop's coin counter. Most tests make a
 * fresh DialogsWorld, open a popup through it and run the fake clock until the animations are over
 * before they look. Two parameterized suites walk tables, one for which taps close a dialog and
 * one for texts fitting their boxes in several languages. The restart test builds a smaller scene
 * itself, because it needs two launches over one data folder. Controllers are reached through
 * global instances, so two worlds must not overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/language_setting.h"
#include "dialogs_test_world.h"
#include "features/media_repository.h"
#include "frame/object_pool.h"
#include "gameplay_ui/coin_balance_text.h"
#include "menus/collect_reward_popup.h"
#include "menus/daily_puzzle_popup.h"
#include "menus/message_popup.h"
#include "menus/settings_popup.h"
#include "platform/services/localization.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "support/controller_harness.h"
#include "support/game_state.h"
#include "support/log_capture.h"
#include "support/text_fit.h"

namespace pw {
namespace {

using testing::DialogsWorld;

// A point of the backdrop well away from every card.
constexpr Vector2 BackdropPoint{12.0f, 12.0f};

std::string TermOf(const WeakRef<LocalizedText>& text) {
    return text ? text->Term() : "<none>";
}

// ---- Buttons and backdrops of every dialog ------------------------------------

struct ButtonCase {
    PopupNames Id;
    // Name of the popup's game object, from which the tap path is built: "SettingsPopup" with
    // "Close" becomes PopupCanvas/Popups/SettingsPopup/Container/Close.
    const char* PopupObject;
    const char* Control;  // empty: the backdrop
    // Also sets the expected number of close callbacks and tap sounds: one of each when true, none
    // when false.
    bool Closes;
};

// GoogleTest finds this overload by argument type and prints a failing case as, say,
// "RatePopup/backdrop". Without it the parameter would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const ButtonCase& c) {
    return out << c.PopupObject << "/" << (*c.Control ? c.Control : "backdrop");
}

class DialogButtonsTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(DialogButtonsTest, CloseWithATapOrStayOpen) {
    const ButtonCase& c = GetParam();
    DialogsWorld world;
    int closed = 0;
    // Shown directly rather than with world.Open, which takes no close callback. No data is passed
    // either, so the dialogs in the table must cope with opening without any.
    world.Popups().Show(c.Id, std::nullopt, [&closed](bool, const auto&) { ++closed; });
    world.App->RunFor(0.4);
    // Counted after the opening, so the difference below belongs to the tap alone.
    int tapsBefore = world.SoundsPlayed("CommonTap");
    if (*c.Control) {
        ASSERT_TRUE(world.App->Tap(DialogsWorld::Path(c.PopupObject, c.Control)));
    } else {
        world.App->TapAt(BackdropPoint);
    }
    // Longer than the 0.4 seconds allowed for opening. A closing dialog can finish its animation,
    // and one that should stay has time to show that it does.
    world.App->RunFor(0.6);
    Popup* popup = world.Popups().GetPopupById(c.Id);
    EXPECT_EQ(!popup->IsShowing, c.Closes);
    // A count rather than a flag, so a callback that runs twice for one tap fails too.
    EXPECT_EQ(closed, c.Closes ? 1 : 0);
    EXPECT_EQ(world.SoundsPlayed("CommonTap") - tapsBefore, c.Closes ? 1 : 0);
}

// Rows with an empty control tap the backdrop. Four dialogs are expected to ignore that: the
// unlocked daily puzzle, the terms, the wheel and the rating. A new row needs the object name
// exactly as the popup is built, since the path is put together from it.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogButtonsTest,
    ::testing::Values(
        ButtonCase{PopupNames::Message, "MessagePopup", "Button", true},
        ButtonCase{PopupNames::Message, "MessagePopup", "", true},
        ButtonCase{PopupNames::Settings, "SettingsPopup", "Close", true},
        ButtonCase{PopupNames::Settings, "SettingsPopup", "", true},
        ButtonCase{PopupNames::CollectReward, "CollectRewardPopup", "Collect", true},
        ButtonCase{PopupNames::CollectReward, "CollectRewardPopup", "", true},
        ButtonCase{PopupNames::TutorialStarsExplanation, "StarsExplanationPopup", "Close", true},
        ButtonCase{PopupNames::TutorialStarsExplanation, "StarsExplanationPopup", "", true},
        ButtonCase{PopupNames::TutorialDailyPuzzle, "DailyPuzzlePopup", "Close", true},
        ButtonCase{PopupNames::TutorialDailyPuzzle, "DailyPuzzlePopup", "", true},
        ButtonCase{PopupNames::DailyPuzzleFinish, "DailyPuzzleFinishPopup", "Close", true},
        ButtonCase{PopupNames::DailyPuzzleFinish, "DailyPuzzleFinishPopup", "", true},
        ButtonCase{PopupNames::DailyPuzzleUnlocked, "DailyPuzzleUnlockedPopup", "Later", true},
        ButtonCase{PopupNames::DailyPuzzleUnlocked, "DailyPuzzleUnlockedPopup", "Play", true},
        ButtonCase{PopupNames::DailyPuzzleUnlocked, "DailyPuzzleUnlockedPopup", "", false},
        ButtonCase{PopupNames::AcceptTerms, "AcceptTermsPopup", "", false},
        ButtonCase{PopupNames::FortuneWheel, "FortuneWheelPopup", "", false},
        ButtonCase{PopupNames::Rate, "RatePopup", "", false}));

// The tutorial stage is read right after the tap, so it must change with the tap itself and not
// wait for the closing animation.
TEST(DialogsTest, TheStarsExplanationFinishesTheLessonLevel) {
    DialogsWorld world;
    world.Open(PopupNames::TutorialStarsExplanation);
    ASSERT_TRUE(world.App->Tap(DialogsWorld::Path("StarsExplanationPopup", "Close")));
    EXPECT_EQ(TutorialController::Instance()->CurrentStage(), TutorialStage::Victory);
}

// ---- Message --------------------------------------------------------------------

TEST(MessagePopupTest, ShowsTheTermsItIsGivenAndKeepsTheButtonWithoutOne) {
    DialogsWorld world;
    auto& popup = world.Popup<MessagePopup>();
    // The first string is the term of the message and the second the term of the button.
    world.Open(PopupNames::Message, PopupData{std::string("mainmenu/dailypuzzlenotavailable"),
                                              std::string("common/later")});
    EXPECT_EQ(TermOf(popup.MessageText), "mainmenu/dailypuzzlenotavailable");
    EXPECT_EQ(TermOf(popup.ButtonText), "common/later");
    // Looks at the displayed text as well as the term, which proves that the label was translated.
    // "Later" relies on the world's default language, English.
    EXPECT_EQ(world.App->TextOf(DialogsWorld::Path("MessagePopup", "Button")), "Later");
    popup.Hide();
    world.App->RunFor(0.4);

    // Only the message is given this time. The popup object is reused, so the button still holds
    // the term from the first opening.
    world.Open(PopupNames::Message, PopupData{std::string("shop/thanksforpurchase")});
    EXPECT_EQ(TermOf(popup.MessageText), "shop/thanksforpurchase");
    EXPECT_EQ(TermOf(popup.ButtonText), "common/later");
}

// The first opening puts a known term into the message. After the second one, without data, that
// term must still be there, and the popup must open all the same.
TEST(MessagePopupTest, WithoutDataWarnsAndKeepsItsTexts) {
    DialogsWorld world;
    auto& popup = world.Popup<MessagePopup>();
    world.Open(PopupNames::Message, PopupData{std::string("shop/notenoughcoins")});
    popup.Hide();
    world.App->RunFor(0.4);
    // Starts capturing after the first opening, so the warning can only come from the second.
    LogCapture log;
    world.Open(PopupNames::Message);
    EXPECT_TRUE(log.HasWarning("Input message not was not provided for Message popup!"));
    EXPECT_EQ(TermOf(popup.MessageText), "shop/notenoughcoins");
    EXPECT_TRUE(popup.IsShowing);
}

// ---- Settings -------------------------------------------------------------------

class SettingsPopupTest : public ::testing::Test {
protected:
    void Open() { world.Open(PopupNames::Settings); }
    bool Tap(const std::string& control) {
        return world.App->Tap(DialogsWorld::Path("SettingsPopup", control));
    }
    // Looks the popup up anew on each call and throws if it was not built, so tests need no
    // pointer of their own.
    SettingsPopup& popup() { return world.Popup<SettingsPopup>(); }

    // GoogleTest creates a new fixture object for each test, so settings changed in one do not
    // reach the next. It has the default options; a test that needs others builds its own world,
    // as the haptics test does.
    DialogsWorld world;
};

// The tap sound is requested before the switch takes effect. Going off, it is therefore still
// heard; coming on, sound is still off and the tap stays silent. The count thus rises by one over
// both taps.
TEST_F(SettingsPopupTest, TheSoundSwitchIsHeardGoingOffAndSilentComingOn) {
    Open();
    int taps = world.SoundsPlayed("CommonTap");
    ASSERT_TRUE(Tap("Sound/Switch"));
    EXPECT_FALSE(world.Media->IsSoundOn());
    EXPECT_EQ(world.SoundsPlayed("CommonTap"), taps + 1) << "played while still on";
    EXPECT_FLOAT_EQ(popup().SoundSlider->Value(), 0.0f);
    EXPECT_EQ(popup().SoundImage->GetSprite()->Key, popup().SoundOffPicture.Sprite);

    world.App->RunFor(0.5);  // past the button's double-tap guard
    ASSERT_TRUE(Tap("Sound/Switch"));
    EXPECT_TRUE(world.Media->IsSoundOn());
    EXPECT_EQ(world.SoundsPlayed("CommonTap"), taps + 1) << "played while still off";
    // Off shows the slider at 0; on again, it must return to the volume the media controller
    // reports.
    EXPECT_FLOAT_EQ(popup().SoundSlider->Value(), world.Media->GetSoundVolume());
    EXPECT_EQ(popup().SoundImage->GetSprite()->Key, popup().SoundOnPicture.Sprite);
}

TEST_F(SettingsPopupTest, ListsTheShippedLanguagesByTheirOwnNamesAndRemembersAChoice) {
    // A stale request of an earlier test would look like this one's.
    LanguageSetting::TakeRelaunch();
    Open();
    // The number of buttons is compared with the localization's own list, so a further shipped
    // language does not break this check. The three names below are fixed, and each is written in
    // its own language.
    std::vector<std::string> shipped = Localization::Default().AvailableLanguages();
    ASSERT_EQ(popup().LanguageButtons.size(), shipped.size());
    EXPECT_EQ(world.App->TextOf(DialogsWorld::Path("SettingsPopup", "Languages/de")), "Deutsch");
    EXPECT_EQ(world.App->TextOf(DialogsWorld::Path("SettingsPopup", "Languages/es")), "Español");
    EXPECT_EQ(world.App->TextOf(DialogsWorld::Path("SettingsPopup", "Languages/en")), "English");

    // The current language does nothing; another is remembered and relaunches.
    ASSERT_TRUE(Tap("Languages/en"));
    // Taking the request also clears it, and an empty result means that nothing was asked for.
    // After the German button the same call must yield "de".
    EXPECT_FALSE(LanguageSetting::TakeRelaunch().has_value());
    world.App->RunFor(0.5);
    ASSERT_TRUE(Tap("Languages/de"));
    EXPECT_EQ(LanguageSetting::TakeRelaunch(), "de");
    EXPECT_EQ(LanguageSetting::Stored(), "de");
    // Nothing switches before the relaunch: the running game still saves in English.
    EXPECT_EQ(Localization::Default().CurrentLanguageCode(), "en");
}

// Moving a slider to 0 switches its channel off, and any value above 0 used here switches it on
// and becomes the volume. The pictures must follow, although no switch was tapped.
TEST_F(SettingsPopupTest, TheSlidersDriveTheSwitches) {
    Open();
    popup().SoundSlider->SetValue(0.0f);
    EXPECT_FALSE(world.Media->IsSoundOn());
    EXPECT_EQ(popup().SoundImage->GetSprite()->Key, popup().SoundOffPicture.Sprite);
    popup().SoundSlider->SetValue(0.3f);
    EXPECT_TRUE(world.Media->IsSoundOn());
    EXPECT_FLOAT_EQ(world.Media->GetSoundVolume(), 0.3f);

    // Music shows its off state by graying the picture, whereas sound changes to another sprite,
    // hence the different checks.
    popup().MusicSlider->SetValue(0.0f);
    EXPECT_FALSE(world.Media->IsMusicOn());
    EXPECT_TRUE(popup().MusicImage->Grayscale);
    popup().MusicSlider->SetValue(0.6f);
    EXPECT_TRUE(world.Media->IsMusicOn());
    EXPECT_FLOAT_EQ(world.Media->GetMusicVolume(), 0.6f);
    EXPECT_FALSE(popup().MusicImage->Grayscale);
}

TEST_F(SettingsPopupTest, DraggingTheSoundSliderToTheLeftSwitchesSoundOff) {
    Open();
    // The distance is meant to go far beyond the left end of the track, so the value has to stop
    // at exactly 0.
    ASSERT_TRUE(world.App->Drag(DialogsWorld::Path("SettingsPopup", "Sound/Slider/Handle"),
                                {-2000.0f, 0.0f}));
    EXPECT_FALSE(world.Media->IsSoundOn());
    EXPECT_FLOAT_EQ(popup().SoundSlider->Value(), 0.0f);
}

// Sound stays on throughout, so the unchanged tap count at the end shows that these three switches
// request no tap sound, not that it was muted.
TEST_F(SettingsPopupTest, TheQuietSwitchesToggleWithoutATap) {
    Open();
    int taps = world.SoundsPlayed("CommonTap");
    ASSERT_TRUE(Tap("Music/Switch"));
    EXPECT_FALSE(world.Media->IsMusicOn());
    EXPECT_FLOAT_EQ(popup().MusicSlider->Value(), 0.0f);
    ASSERT_TRUE(Tap("Vibration"));
    EXPECT_FALSE(world.Media->IsVibrationOn());
    EXPECT_EQ(TermOf(popup().VibrationLabel), "settings/vibration-off");
    ASSERT_TRUE(Tap("Notifications"));
    EXPECT_FALSE(world.Media->AreNotificationsOn());
    EXPECT_EQ(TermOf(popup().NotificationsLabel), "settings/notifications-off");
    EXPECT_EQ(world.SoundsPlayed("CommonTap"), taps);
}

// The notifications switch is checked as well, so a popup that failed to open could not pass
// merely because nothing is visible.
TEST(SettingsPopupHapticsTest, ADeviceWithoutHapticsNeverShowsTheVibrationSwitch) {
    DialogsWorld world(DialogsWorld::Options{.Haptics = false});
    world.Open(PopupNames::Settings);
    EXPECT_FALSE(world.App->IsVisible(DialogsWorld::Path("SettingsPopup", "Vibration")));
    EXPECT_TRUE(world.App->IsVisible(DialogsWorld::Path("SettingsPopup", "Notifications")));
}

TEST_F(SettingsPopupTest, ShowsTheVersionAndOpensThePrivacyPage) {
    Open();
    EXPECT_EQ(world.App->TextOf(DialogsWorld::Path("SettingsPopup", "Version")),
              "Version " + SettingsPopup::BuildVersion());
    ASSERT_TRUE(Tap("PrivacyPolicy"));
    EXPECT_EQ(world.Browser.OpenedUrls(),
              std::vector<std::string>{world.Game->GameSettings().PrivacyPolicyUrl});

    LogCapture log;
    // The address changes while the popup is open, so the second tap has to read the setting
    // again. A copy kept from the opening would open the first page once more and make the count
    // 2. This kind of address must not reach the browser at all, and the popup stays up.
    EditSettings(*world.Game,
                 [](GameSettings& settings) { settings.PrivacyPolicyUrl = "javascript:alert(1)"; });
    world.App->RunFor(0.5);
    ASSERT_TRUE(Tap("PrivacyPolicy"));
    EXPECT_EQ(world.Browser.OpenedUrls().size(), 1u);
    EXPECT_TRUE(popup().IsShowing);
}

// Two launches of the game over one data folder, with the dialog on the second.
TEST(SettingsPersistenceTest, SoundSwitchedOffStaysOffAfterARestart) {
    // Declared outside both launches, so the folder outlives the first game and the second one
    // finds its files.
    TempDir data;
    // Builds just a canvas, a popup controller and the settings dialog. The construction scope
    // covers the whole assembly, so the popup is registered before the scope ends. The returned
    // reference belongs to the scene of the game running at that time and must not be used after
    // that game is gone.
    auto openSettings = [](ControllerHarness& game) -> SettingsPopup& {
        ConstructionScope scope;
        RectTransform& canvas = RectTransform::Create("PopupCanvas");
        canvas.Owner().AddComponent<Canvas>();
        RectTransform& root = RectTransform::Create("Popups", canvas);
        auto& popups = root.Owner().AddComponent<PopupController>();
        SettingsPopup& popup = BuildSettingsPopup(root.Owner());
        popups.AddPopup(popup);
        (void)game;
        return popup;
    };
    {
        // The inner block destroys the first game before the second is made. Both use the same
        // global controller instances, so they cannot run side by side.
        ControllerHarness game(data.Path());
        game.BootControllers();
        SettingsPopup& popup = openSettings(game);
        game.RunFrames(1);
        PopupController::Instance()->Show(PopupNames::Settings);
        game.RunFor(0.4);
        // Calls the handler directly, because the subject here is what is saved and not the tap.
        popup.OnSoundSwitch();
        EXPECT_FALSE(MediaController::Instance()->IsSoundOn());
        game.Pause();
    }
    ControllerHarness game(data.Path());
    game.BootControllers();
    // Checked before a dialog exists in this launch, so the value can only have come from the data
    // folder.
    EXPECT_FALSE(MediaController::Instance()->IsSoundOn());
    SettingsPopup& popup = openSettings(game);
    game.RunFrames(1);
    PopupController::Instance()->Show(PopupNames::Settings);
    // No time has run since Show, so the popup must set its controls while it is being shown. Its
    // slider also drives the switch, which is why the sound state is checked again below.
    EXPECT_FLOAT_EQ(popup.SoundSlider->Value(), 0.0f);
    EXPECT_EQ(popup.SoundImage->GetSprite()->Key, popup.SoundOffPicture.Sprite);
    EXPECT_FALSE(MediaController::Instance()->IsSoundOn()) << "showing it changed nothing";
    EXPECT_EQ(game.SoundsPlayed("CommonTap"), 0);
}

// ---- Collect reward ---------------------------------------------------------------

TEST(CollectRewardPopupTest, ShowsTheRewardWithItsIconAndJoke) {
    DialogsWorld world(DialogsWorld::Options{.Effects = true});
    world.Open(PopupNames::CollectReward, PopupData{Reward{RewardType::RemoveLetterHints, 2}});
    auto& popup = world.Popup<CollectRewardPopup>();
    EXPECT_EQ(popup.AmountText->GetText(), "2");
    // An assertion that stops the test, because the next line dereferences the sprite.
    ASSERT_NE(popup.RewardIcon->GetSprite(), nullptr);
    EXPECT_EQ(popup.RewardIcon->GetSprite()->Key, "images/icons/eraser.png");
    EXPECT_EQ(popup.JokeText->GetText(), "Out with the extras, in with the answer!");
}

TEST(CollectRewardPopupTest, CoinsFlyToTheCounterAndThePopupClosesHalfASecondLater) {
    // Effects must be on: the flying coins come from its pool, and world.Effects stays null
    // otherwise.
    DialogsWorld world(DialogsWorld::Options{.Effects = true, .Coins = 300});
    world.Screens().Show(ScreenNames::Shop, false, false, false);
    world.App->RunFor(0.5);
    Text& balance = *world.Shop->Owner().Find("Panel/Coins/Balance")->GetComponent<Text>();
    // The counter starts at 300. The save is then raised to 400 without the coin event, and the
    // counter must read 400 once the coins have arrived.
    EXPECT_EQ(balance.GetText(), "300");
    // As the wheel pays it with animations on: credited without the coin event.
    EditGameSave(*world.Game, [](GameSave& save) { save.AddCoins(100, false); });
    world.Open(PopupNames::CollectReward, PopupData{Reward{RewardType::Coins, 100}});
    auto& popup = world.Popup<CollectRewardPopup>();
    ASSERT_TRUE(popup.AnimationsOn());

    ASSERT_TRUE(world.App->Tap(DialogsWorld::Path("CollectRewardPopup", "Collect")));
    // Coins in flight are those the pool has created minus those lying in it unused.
    EXPECT_GT(world.Effects->CoinPool()->Count() - world.Effects->CoinPool()->CountInPool(), 0);
    // The two waits enclose the half second: at 0.45 seconds the popup is not closing yet, at 0.55
    // it is.
    world.App->RunFor(0.45);
    EXPECT_TRUE(popup.IsShowing) << "up while the first coins fly";
    EXPECT_FALSE(popup.IsClosing());
    world.App->RunFor(0.1);
    EXPECT_TRUE(popup.IsClosing());
    world.App->RunFor(2.0);
    EXPECT_FALSE(popup.IsShowing);
    EXPECT_EQ(balance.GetText(), "400");
}

// Effects are still built, so the coin pool exists and a count of zero means that no coin was
// sent. The popup must be gone right after the tap, with no extra time run.
TEST(CollectRewardPopupTest, AHintRewardWithAnimationsOffClosesAtOnceWithoutAFlight) {
    DialogsWorld world(DialogsWorld::Options{.Effects = true, .AnimationsOn = false});
    world.Open(PopupNames::CollectReward, PopupData{Reward{RewardType::RevealLetterHints, 1}});
    auto& popup = world.Popup<CollectRewardPopup>();
    ASSERT_FALSE(popup.AnimationsOn());
    ASSERT_TRUE(world.App->Tap(DialogsWorld::Path("CollectRewardPopup", "Collect")));
    EXPECT_FALSE(popup.IsShowing);
    EXPECT_EQ(world.Effects->CoinPool()->Count() - world.Effects->CoinPool()->CountInPool(), 0);
}

// ---- Looks ------------------------------------------------------------------------

struct LookCase {
    PopupNames Id;
    // Used in failure messages, as in "de settings", and in picture names, as in "settings-de".
    const char* Name;
    // A second state worth a look, reached by tapping this control ("" for none).
    const char* Then = "";
    // Game time to run between the tap and the second check.
    double ThenSeconds = 0.0;
};

// Every text of the open dialogs and of the shop fits its box, in each shipped
// language (one case per language, so they run side by side). With
// PW_SCREENSHOT_DIR set, each state is also written as a picture.
class DialogLooksTest : public ::testing::TestWithParam<const char*> {};

// One world serves the whole table, with the shop open behind the dialogs. Texts are checked
// whether or not pictures are wanted, since only the screenshots depend on the environment
// variable.
TEST_P(DialogLooksTest, EveryTextFitsItsBox) {
    const std::vector<LookCase> looks{
        {PopupNames::Settings, "settings", "Sound/Switch", 0.1},
        {PopupNames::Message, "message"},
        {PopupNames::CollectReward, "collect-reward"},
        {PopupNames::TutorialStarsExplanation, "stars-explanation"},
        {PopupNames::TutorialDailyPuzzle, "daily-puzzle"},
        {PopupNames::DailyPuzzleFinish, "daily-puzzle-finish"},
        {PopupNames::DailyPuzzleUnlocked, "daily-puzzle-unlocked"},
        {PopupNames::AcceptTerms, "accept-terms"},
        {PopupNames::FortuneWheel, "fortune-wheel", "Spin", 1.6},
        {PopupNames::Rate, "rate", "Content/Stars/Star4", 0.4},
    };
    bool pictures = std::getenv("PW_SCREENSHOT_DIR") != nullptr;
    const std::string language = GetParam();
    DialogsWorld world(
        DialogsWorld::Options{.Render = true, .Effects = true, .Language = language});
    world.Screens().Show(ScreenNames::Shop, false, false, false);
    world.App->RunFor(0.5);
    ExpectTextsFit(world.Shop->Owner(), std::string(language) + " shop");
    if (pictures) world.App->Screenshot(std::string("shop-") + language);
    // Spelled out in full, because DialogsWorld::Path only leads to controls inside popups. The
    // tap brings up a notice in the shop whose text must fit too.
    ASSERT_TRUE(world.App->Tap("Canvas/Screens/Shop/Panel/WatchVideo"));
    world.App->RunFor(1.0);
    ExpectTextsFit(world.Shop->Owner(), std::string(language) + " shop notice");
    if (pictures) world.App->Screenshot(std::string("shop-notice-") + language);
    for (const LookCase& look : looks) {
        // Only the message and the reward get data, since their texts depend on it. The others
        // open with none.
        std::optional<PopupData> data;
        if (look.Id == PopupNames::Message) {
            data = PopupData{std::string("shop/notenoughcoins"), std::string("common/ok")};
        }
        if (look.Id == PopupNames::CollectReward) {
            data = PopupData{Reward{RewardType::RevealLetterHints, 3}};
        }
        world.Open(look.Id, data);
        Popup* popup = world.Popups().GetPopupById(look.Id);
        std::string where = std::string(language) + " " + look.Name;
        ExpectTextsFit(popup->Owner(), where);
        if (pictures) world.App->Screenshot(std::string(look.Name) + "-" + language);
        if (*look.Then) {
            // The table holds no object name, so the path takes it from the popup's owner.
            ASSERT_TRUE(world.App->Tap(DialogsWorld::Path(popup->Owner().Name(), look.Then)));
            world.App->RunFor(look.ThenSeconds);
            ExpectTextsFit(popup->Owner(), where + " then");
            if (pictures) world.App->Screenshot(std::string(look.Name) + "-then-" + language);
        }
        // Clears the popup before the next look, so that dialogs do not pile up in the pictures.
        world.Popups().HideCurrentPopup(false);
    }
}

// This list is fixed, unlike the one the settings test reads from the localization. A newly
// shipped language has to be added here to have its texts measured.
INSTANTIATE_TEST_SUITE_P(Languages, DialogLooksTest, ::testing::Values("en", "de", "fr", "es"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The code becomes the end of the test name. GoogleTest accepts only
                             // letters, digits and underscores there, so a code with a hyphen
                             // would need converting first.
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace pw
