/*
 * Plays the game's visual feedback in stepped time and checks the moments at which it becomes
 * visible: flying coins and stars, praise, particle bursts, ambient effects, hint buttons and the
 * coin counter. Tests that need only the effects controller use EffectsScene, where the game
 * controller is disabled; the rest start the whole game screen on a level through
 * GameScreenFixture. Coin values travel over the shared event EconomyEvents::OnCoinsChanged, which
 * the counter follows and CoinEvents records. Most timing checks come in pairs, one just before a
 * landing and one after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/economy_events.h"
#include "core/game_controller.h"
#include "core/level.h"
#include "core/level_save.h"
#include "frame/object_pool.h"
#include "gameplay_ui/coin_balance_text.h"
#include "gameplay_ui/game_screen_fixture.h"
#include "gameplay_ui/hint_button.h"
#include "gameplay_ui/praise_control.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "gameplay_ui/ui_controller.h"
#include "gameplay_ui/vfx_item.h"
#include "platform/engine/construction_scope.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_state.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_scene.h"

namespace pw {
namespace {

// The effects controller alone, over a game controller that only holds the
// economy (it never starts, so nothing loads).
class EffectsScene {
public:
    EffectsScene() {
        // The data path is set before the default store is reset, so that preferences come from
        // this test's empty folder and not from an earlier test.
        Paths::SetPersistentDataPath(_data.Path());
        PreferencesStore::ResetDefault();
        // The scope stays open to the end of the constructor, so the controller is disabled and
        // the validator is set while it still holds.
        ConstructionScope scope;
        GameObject& holder = _scene.Create("Game");
        holder.SetActive(true);
        _game = &holder.AddComponent<GameController>();
        // This comes before any frame has run, which is what keeps the controller from starting.
        _game->SetEnabled(false);
        RectTransform& root = RectTransform::Create("Canvas");
        root.Owner().AddComponent<Canvas>();
        _effects = &BuildUIController(root.Owner());
        // The device queries give fixed answers, so whether effects are allowed does not depend on
        // the machine that runs the tests.
        _effects->Validator = std::make_unique<GraphicRequirementValidator>(
            GraphicRequirementValidator::DeviceQueries{
                [] { return 8192; },
                [] {
                    return GraphicRequirements::Resolution{1080, 1920};
                },
                [] { return 30; }});
    }

    GameController& Game() { return *_game; }
    UIController& Effects() { return *_effects; }
    TestScene& Scene() { return _scene; }

private:
    // Members are destroyed in reverse order, so the scene goes before the folder its objects may
    // still use. The two pointers below do not own anything; their components belong to objects of
    // the scene.
    TempDir _data;
    TestScene _scene;
    GameController* _game = nullptr;
    UIController* _effects = nullptr;
};

// What the coin counter is told as coins land: a value, or "the true balance".
class CoinEvents {
public:
    // The handler captures this object, so the object must stay where it is for as long as it is
    // subscribed.
    CoinEvents() {
        _token = EconomyEvents::OnCoinsChanged +=
            [this](std::optional<int> coins) { Values.push_back(coins); };
    }
    // The event outlives the test. Without this, the next change of coins would call into a
    // destroyed recorder.
    ~CoinEvents() { EconomyEvents::OnCoinsChanged -= _token; }
    std::vector<std::optional<int>> Values;

private:
    EventToken _token;
};

// Steps has one entry per flying coin, so its size is also the number of coins expected. Balance
// already includes Amount, so the counter sets out from Balance - Amount.
struct CoinCase {
    int Amount;
    int Balance;  // after the credit
    std::vector<std::optional<int>> Steps;
};

class FlyingCoinsTest : public ::testing::TestWithParam<CoinCase> {};

TEST_P(FlyingCoinsTest, CounterStepsAsTheCoinsLand) {
    const CoinCase& c = GetParam();
    EffectsScene world;
    // The balance is set before the recorder exists, so that only the landings are recorded.
    SetCoins(world.Game(), c.Balance);
    CoinEvents events;
    Sequence flight =
        world.Effects().AnimateCoins(c.Amount, Vector2{500.0f, 800.0f}, nullptr, 0.0f, 0.1f, 0.5f);
    // Coins leave 0.1 s apart and each takes 0.5 s, so three of them need 0.2 + 0.5 = 0.7 s.
    int coins = static_cast<int>(c.Steps.size());
    // Five coins take 0.9 s; the last one's landing comes at 0.85 s.
    EXPECT_FLOAT_EQ(flight.Duration(), 0.1f * (coins - 1) + 0.5f);
    // All the coins leave the pool when the flight is created, before a frame runs, and not one by
    // one as they set off.
    EXPECT_EQ(world.Effects().CoinPool()->CountInPool(),
              world.Effects().CoinPool()->Count() - coins);

    // The last of five coins starts at 0.4 s and lands at 0.85 s, so a landing comes 0.45 s after
    // its start. At 0.4 s not even the first one is down; a second later all are.
    world.Scene().RunFor(0.4);
    EXPECT_TRUE(events.Values.empty());
    world.Scene().RunFor(1.0);
    EXPECT_EQ(events.Values, c.Steps);
    // Back in the pool once the timeline has ended.
    EXPECT_EQ(world.Effects().CoinPool()->CountInPool(), world.Effects().CoinPool()->Count());
}

// Counting from zero, coin k shows Balance - Amount + k times the share of one coin, and the last
// coin shows the true balance instead. For 25 coins and a balance of 125 that is 100, 105, 110,
// 115 and then the balance. Rounding in the share therefore never reaches the final number.
INSTANTIATE_TEST_SUITE_P(
    Rewards, FlyingCoinsTest,
    ::testing::Values(
        // 50 coins: five fly, 10 per coin, the first leaving the old balance shown.
        CoinCase{50, 90, {40, 50, 60, 70, std::nullopt}},
        // 3 coins: three fly.
        CoinCase{3, 10, {7, 8, std::nullopt}},
        // 25 coins over five: 5 per coin.
        CoinCase{25, 125, {100, 105, 110, 115, std::nullopt}},
        // 12 over five is 2.4 a coin, rounded to 2; the last shows the truth.
        CoinCase{12, 12, {0, 2, 4, 6, std::nullopt}}));

// Two points give two coins. The count sets out from 30 - 30 = 0, so the first landing shows 0 and
// the second, being the last, the true balance.
TEST(FlyingCoinsTest, FromSeveralPointsOneCoinEach) {
    EffectsScene world;
    SetCoins(world.Game(), 30);
    CoinEvents events;
    world.Effects().AnimateCoins(30, std::vector<Vector2>{{0, 0}, {10, 10}}, nullptr, 0.0f, 0.1f,
                                 0.5f);
    world.Scene().RunFor(1.0);
    EXPECT_EQ(events.Values, (std::vector<std::optional<int>>{0, std::nullopt}));
}

TEST(FlyingCoinsTest, WithoutATargetTheWarningIsLogged) {
    EffectsScene world;
    // The call below passes no target, so the default finish is what it would fall back on. With
    // that gone too, there is nowhere to fly to.
    world.Effects().DefaultAnimatedCoinsFinish.Reset();
    LogCapture log;
    world.Effects().AnimateCoins(5, Vector2{}, nullptr, 0.0f, 0.1f, 0.5f);
    EXPECT_TRUE(log.HasWarning("Animated coins target is not defined"));
}

TEST(CoinBalanceTextTest, HugsItsDigitsUpToTheLimitThenTakesTheFixedWidth) {
    TestScene scene;
    ConstructionScope scope;
    RectTransform& frame = RectTransform::Create("Frame");
    frame.SetSizeDelta({120.0f, 80.0f});
    ContentSizeFitter& fitter = frame.Owner().AddComponent<ContentSizeFitter>();
    RectTransform& label = RectTransform::Create("Amount", frame);
    Text& text = label.Owner().AddComponent<Text>();
    CoinBalanceText& balance = frame.Owner().AddComponent<CoinBalanceText>();
    balance.CoinBalance.Reset(&text);
    balance.ParentFitter.Reset(&fitter);

    // 999999 is the largest number for which the frame still follows the width of its text.
    balance.UpdateRender(999999);
    EXPECT_EQ(text.GetText(), "999999");
    EXPECT_EQ(fitter.HorizontalFit, ContentSizeFitter::FitMode::PreferredSize);

    // One more digit switches to the fixed width of 173. The fitter has to let go of the
    // horizontal axis, or it would set the width again from the text. The height stays as it was.
    balance.UpdateRender(1000000);
    EXPECT_EQ(text.GetText(), "1000000");
    EXPECT_EQ(fitter.HorizontalFit, ContentSizeFitter::FitMode::Unconstrained);
    EXPECT_FLOAT_EQ(frame.Size().x, 173.0f);
    EXPECT_FLOAT_EQ(frame.Size().y, 80.0f);
}

TEST(CoinBalanceTextTest, FollowsTheCoinEvent) {
    EffectsScene world;
    SetCoins(world.Game(), 120);
    RectTransform& frame = RectTransform::Create("Counter");
    Text& text = frame.Owner().AddComponent<Text>();
    CoinBalanceText& balance = frame.Owner().AddComponent<CoinBalanceText>();
    balance.CoinBalance.Reset(&text);
    // The first frame makes the counter show the balance without any event. No ParentFitter is
    // linked here, so the text must also update without one.
    world.Scene().RunFrame();
    EXPECT_EQ(text.GetText(), "120");
    // A value in the event is shown as it is, though the balance is still 120; an empty one makes
    // the counter read the balance again. This lets the counter lag behind while coins are in the
    // air.
    EconomyEvents::OnCoinsChanged(77);
    EXPECT_EQ(text.GetText(), "77");
    EconomyEvents::OnCoinsChanged(std::nullopt);
    EXPECT_EQ(text.GetText(), "120");
}

// Start and Start2 are the emitter's colours after the update; an empty Start2 means that it emits
// a single colour.
struct ColourCase {
    bool TwoColourEmitter;
    std::vector<Color> Colors;
    Color Start;
    std::optional<Color> Start2;
};

class VFXItemColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(VFXItemColours, TakeTheAlbumColours) {
    const ColourCase& c = GetParam();
    TestScene scene;
    GameObject& object = scene.Create("Snow");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // The emitter starts white, and black as well if it has two colours. Neither is among the
    // album colours, so an untouched emitter can be told from a coloured one.
    system.StartColor = Color::White();
    if (c.TwoColourEmitter) system.StartColor2 = Color::Black();
    VFXItem& item = object.AddComponent<VFXItem>();
    item.UpdateRender(c.Colors);
    EXPECT_EQ(system.StartColor, c.Start);
    EXPECT_EQ(system.StartColor2, c.Start2);
}

const Color Red{1, 0, 0, 1};
const Color Green{0, 1, 0, 1};
const Color Blue{0, 0, 1, 1};

// No colours leave the emitter as it was. One colour also removes the second, or black would still
// be mixed in. Colours past the second are ignored, and an emitter with one colour does not gain
// another.
INSTANTIATE_TEST_SUITE_P(Albums, VFXItemColours,
                         ::testing::Values(ColourCase{true, {}, Color::White(), Color::Black()},
                                           ColourCase{true, {Red}, Red, std::nullopt},
                                           ColourCase{true, {Red, Green, Blue}, Red, Green},
                                           ColourCase{false, {Red, Green}, Red, std::nullopt}));

// When a separate emitter is linked, it takes the colour in place of the item's own, which keeps
// its default white.
TEST(VFXItemColoursTest, TheColouredEmitterTakesThemWhenSet) {
    TestScene scene;
    GameObject& object = scene.Create("Stars");
    ParticleSystem& main = object.AddComponent<ParticleSystem>();
    GameObject& child = scene.Create("Tint", &object);
    ParticleSystem& coloured = child.AddComponent<ParticleSystem>();
    VFXItem& item = object.AddComponent<VFXItem>();
    item.ColoredParticleSystem.Reset(&coloured);
    item.UpdateRender({Red});
    EXPECT_EQ(coloured.StartColor, Red);
    EXPECT_EQ(main.StartColor, Color::White());
}

// ---- With the game screen -------------------------------------------------------

class EffectsOnTheGameScreen : public ::testing::Test {
protected:
    // The folder belongs to the fixture, so it outlives the game screen that each test creates in
    // its body.
    TempDir _data;
};

TEST_F(EffectsOnTheGameScreen, StarsStepTheCounterAsTheyLand) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    ui.Play(ui.AlbumLevel(1));
    ScratchProgressControl& gauge = *ui.Screen().ScratchProgressControl;
    // The number of stars is forced to 2 and the gauge redrawn, so the flight does not depend on
    // how many stars a new level has.
    ui.Game().CurrentLevel()->Progress->RemainingStars = 2;
    gauge.UpdateStarsVisibility();
    ASSERT_EQ(gauge.GetActiveStars().size(), 2u);
    SetCoins(ui.Game(), 104);

    CoinEvents events;
    // Stars wait 1.0 s, leave 0.5 s apart and fly 0.6 s, so they land at 1.6 and 2.1 s. The checks
    // at 1.5, 1.7 and 2.2 s fall around these moments. The 4 coins between 100 and 104 are shared
    // by two stars, hence 102 and then 104.
    Sequence flight = ui.Effects().AnimateStars(100, 104, 1.0f, 0.5f, 0.6f);
    // The last of two stars lands at 2.1 s.
    EXPECT_FLOAT_EQ(flight.Duration(), 2.1f);
    ui.App().RunFor(1.5);
    EXPECT_TRUE(events.Values.empty());
    ui.App().RunFor(0.2);
    EXPECT_EQ(events.Values, (std::vector<std::optional<int>>{102}));
    EXPECT_EQ(ui.App().TextOf("GameScreen/Content/TitleBar/Coins/Amount"), "102");
    ui.App().RunFor(0.5);
    EXPECT_EQ(events.Values, (std::vector<std::optional<int>>{102, 104}));
    EXPECT_EQ(ui.App().TextOf("GameScreen/Content/TitleBar/Coins/Amount"), "104");
    // The gauge's stars went as their flying copies left.
    EXPECT_TRUE(gauge.GetActiveStars().empty());
    // The sound is played once per star that lands, not once per flight.
    EXPECT_EQ(
        std::count(ui.Audio().PlayedSounds.begin(), ui.Audio().PlayedSounds.end(), "CoinObtained"),
        2);
}

TEST_F(EffectsOnTheGameScreen, APraiseDoesNotOverlapAnother) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    ui.Play(ui.AlbumLevel(1));
    PraiseControl& praise = *ui.Screen().PraiseControl;
    // The word's object itself is switched on and off, so its active flag tells whether a praise
    // is visible.
    GameObject& word = praise.PraiseRt->Owner();
    ui.Effects().ShowPraise();
    ui.App().RunFor(0.35);
    EXPECT_TRUE(word.ActiveSelf());
    ui.App().RunFor(0.5);
    ui.Effects().ShowPraise();  // a second word solved while the first praise shows
    ui.App().RunFor(0.6);       // 1.45 s after the first
    // Had the second request restarted the praise, it would be only 0.6 s old here. Both checks
    // show that the request was dropped, neither restarted nor queued.
    EXPECT_FALSE(word.ActiveSelf());
    EXPECT_FALSE(praise.IsPlaying());
    // Afterwards a praise plays again.
    ui.Effects().ShowPraise();
    ui.App().RunFor(0.4);
    EXPECT_TRUE(word.ActiveSelf());
}

TEST_F(EffectsOnTheGameScreen, WithoutAnimationsNoPraiseShows) {
    GameScreenFixture ui(_data.Path(), {.Animations = false, .Vfx = false});
    ui.Start();
    ui.Play(ui.AlbumLevel(1));
    EXPECT_FALSE(ui.Effects().AnimationsOn());
    ui.Effects().ShowPraise();
    // With animations on, the word is visible after 0.35 s, so by now it would have appeared.
    ui.App().RunFor(0.6);
    EXPECT_FALSE(ui.Screen().PraiseControl->PraiseRt->Owner().ActiveSelf());
}

TEST_F(EffectsOnTheGameScreen, WithoutParticleEffectsNothingBursts) {
    GameScreenFixture ui(_data.Path(), {.Vfx = false});
    ui.Start();
    ui.Play(ui.AlbumLevel(1));
    UIController& effects = ui.Effects();
    EXPECT_TRUE(effects.AnimationsOn());
    EXPECT_FALSE(effects.VfxOn());
    // These calls must be harmless with particle effects off. They must not create a pool on
    // demand either, as the checks below expect none.
    effects.ShowStarPopVfx({300, 300});
    effects.ShowCoinBlastExplosionVfx({300, 300});
    effects.ShowHintVfx(HintType::RevealLetter, {300, 300});
    EXPECT_EQ(effects.GetVfxPool(HintType::RevealLetter), nullptr);
    EXPECT_EQ(effects.StarPopPool(), nullptr);
    EXPECT_EQ(effects.ActiveBackgroundVfx(), VFXNames::None);
    // The ambient effects are still listed when particle effects are off; they are just never
    // switched on.
    for (const WeakRef<VFXItem>& item : effects.BackgroundVFXList) {
        EXPECT_FALSE(item->Owner().ActiveSelf()) << VFXNamesName(item->Id);
    }
}

TEST_F(EffectsOnTheGameScreen, PointEffectsBurstWhereAskedAndGoBackToTheirPool) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    ui.Play(ui.AlbumLevel(1));
    UIController& effects = ui.Effects();
    // Shuffle has no burst of its own, so the call does nothing and its pool is null even with
    // effects on.
    effects.ShowHintVfx(HintType::Shuffle, {300, 300});
    EXPECT_EQ(effects.GetVfxPool(HintType::Shuffle), nullptr);

    // The pool is there before the first burst but holds no objects. The first request makes one,
    // which counts as out of the pool while it plays.
    ObjectPool* pool = effects.GetVfxPool(HintType::RevealLetter);
    ASSERT_NE(pool, nullptr);
    effects.ShowHintVfx(HintType::RevealLetter, {320.0f, 640.0f});
    ASSERT_EQ(pool->Count(), 1);
    EXPECT_EQ(pool->CountInPool(), 0);
    GameObject* burst = ui.App().Find("Effects/PointEffects/RevealLetterVfx");
    ASSERT_NE(burst, nullptr);
    Vector2 at = burst->GetRectTransform()->Position();
    EXPECT_NEAR(at.x, 320.0f, 0.01f);
    EXPECT_NEAR(at.y, 640.0f, 0.01f);
    // Particles appear as time passes, so some has to run before they can be counted.
    ui.App().RunFor(0.1);
    EXPECT_GT(burst->GetComponent<ParticleSystem>()->ParticleCount(), 0);
    // At 1.6 s the burst is over: its object is inactive and back in the pool without any call
    // from here.
    ui.App().RunFor(1.5);
    EXPECT_EQ(pool->CountInPool(), 1);
    EXPECT_FALSE(burst->ActiveSelf());
    // The next burst reuses it.
    effects.ShowHintVfx(HintType::RevealLetter, {10.0f, 10.0f});
    EXPECT_EQ(pool->Count(), 1);
}

TEST_F(EffectsOnTheGameScreen, TheAlbumsAmbientEffectRunsBehindItsLevels) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    std::shared_ptr<Level> level = ui.AlbumLevel(1);
    ui.Play(level);
    UIController& effects = ui.Effects();
    VFXNames expected = level->Album->Info.BackgroundVfx;
    // If the album had no ambient effect, the checks below would compare None with None and show
    // nothing.
    EXPECT_NE(expected, VFXNames::None);
    EXPECT_EQ(effects.ActiveBackgroundVfx(), expected);
    int active = 0;
    for (const WeakRef<VFXItem>& item : effects.BackgroundVFXList) {
        if (!item->Owner().ActiveSelf()) continue;
        ++active;
        EXPECT_EQ(item->Id, expected);
        // Warmed up: the screen does not open on an empty sky.
        EXPECT_GT(item->Owner().GetComponentInChildren<ParticleSystem>()->ParticleCount(), 0);
    }
    EXPECT_EQ(active, 1);
    // The shop has no ambient effect. The change takes hold within the call, as no frame runs
    // before the checks.
    effects.SetBackgroundVfx(ScreenNames::Shop, true);
    EXPECT_EQ(effects.ActiveBackgroundVfx(), VFXNames::None);
    for (const WeakRef<VFXItem>& item : effects.BackgroundVFXList) {
        EXPECT_FALSE(item->Owner().ActiveSelf());
    }
}

// Buttons are given by hint type, because the cases are made before any screen exists to point
// into.
struct ShowcaseCase {
    HintType Hint;
    std::vector<HintType> Buttons;
};

class ShowcasedHintButtons : public ::testing::TestWithParam<ShowcaseCase> {
protected:
    TempDir _data;
};

TEST_P(ShowcasedHintButtons, FollowTheHintType) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    HintData hint;
    hint.HintType = GetParam().Hint;
    std::vector<ShowcasedControl*> controls = ui.Effects().GetShowcasedHintButtons(hint);
    // The types are turned into the buttons of the running screen here. The comparison covers
    // their order as well.
    std::vector<ShowcasedControl*> expected;
    for (HintType type : GetParam().Buttons)
        expected.push_back(ui.Screen().GetHintButton(type));
    EXPECT_EQ(controls, expected);
    // Without a hint the answer is an empty list, so a caller need not test for null first.
    EXPECT_TRUE(ui.Effects().GetShowcasedHintButtons(nullptr).empty());
}

// Revealing a letter presents the shuffle button along with its own. Shuffle as a hint type
// presents none, not even itself.
INSTANTIATE_TEST_SUITE_P(
    Hints, ShowcasedHintButtons,
    ::testing::Values(ShowcaseCase{HintType::RevealLetter,
                                   {HintType::RevealLetter, HintType::Shuffle}},
                      ShowcaseCase{HintType::RemoveLetter, {HintType::RemoveLetter}},
                      ShowcaseCase{HintType::RevealWord, {HintType::RevealWord}},
                      ShowcaseCase{HintType::Shuffle, {}}));

TEST_F(EffectsOnTheGameScreen, HintButtonsShowStockPriceAndWhetherTheyCanBeUsed) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    GameController& game = ui.Game();
    SetCommonLevelsCompleted(game, 3);  // reveal letter shows from level 3 on
    // The tips are marked as shown before play starts, so the level does not open with one of
    // them.
    ui.MarkHintTipsShown();
    ui.Play(ui.AlbumLevel(4));
    HintButton& reveal = *ui.Screen().GetHintButton(HintType::RevealLetter);
    HintButton& remove = *ui.Screen().GetHintButton(HintType::RemoveLetter);

    EditGameSave(game, [](GameSave& save) { save.RevealLetterHints = 2; });
    reveal.UpdateRender();
    // It is the button's parent that is shown or hidden, so that is the object to check, not the
    // button.
    EXPECT_TRUE(reveal.Owner().Parent()->ActiveSelf());
    EXPECT_TRUE(reveal.RemainingHintsCircle->ActiveSelf());
    EXPECT_EQ(reveal.RemainingHintsText->GetText(), "2");
    EXPECT_FALSE(reveal.PricePanel->ActiveSelf());
    EXPECT_FLOAT_EQ(reveal.Group->Alpha, 1.0f);

    // With no hints left, the circle with the count gives way to the price; the two are never
    // expected together.
    EditGameSave(game, [](GameSave& save) { save.RevealLetterHints = 0; });
    reveal.UpdateRender();
    EXPECT_FALSE(reveal.RemainingHintsCircle->ActiveSelf());
    EXPECT_TRUE(reveal.PricePanel->ActiveSelf());
    EXPECT_EQ(reveal.PriceText->GetText(), "20");

    // Remove letter shows from level 5, unless one was ever collected.
    remove.UpdateRender();
    EXPECT_FALSE(remove.Owner().Parent()->ActiveSelf());
    // The statistics count hints ever collected, not those in stock. One is enough to show the
    // button before its level is reached, even if it has since been used.
    EditStatistics(game, [](Statistics& statistics) { statistics.RemoveLetterHintsCollected = 1; });
    remove.UpdateRender();
    EXPECT_TRUE(remove.Owner().Parent()->ActiveSelf());

    // Without a selected word there is nothing to reveal now.
    for (Word& w : game.CurrentLevel()->Words)
        w.IsSelected = false;
    reveal.UpdateRender();
    // The button is dimmed to half alpha but keeps its place. Being unusable now is not the same
    // as being hidden.
    EXPECT_FLOAT_EQ(reveal.Group->Alpha, 0.5f);
}

TEST_F(EffectsOnTheGameScreen, AHintRewardBumpsItsButtonOnlyOnTheGameScreen) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    ui.Play(ui.AlbumLevel(1));
    HintButton& word = *ui.Screen().GetHintButton(HintType::RevealWord);
    Animator& bump = *word.Animator;
    // Neither coins nor an empty reward belongs to a hint button, so the trigger count stays at 0.
    ui.Effects().AnimateHintReward(Reward{RewardType::Coins, 50});
    ui.Effects().AnimateHintReward(std::nullopt);
    EXPECT_EQ(bump.TriggerCount("Bump"), 0);
    ui.Effects().AnimateHintReward(Reward{RewardType::RevealWordHints, 1});
    EXPECT_EQ(bump.TriggerCount("Bump"), 1);
    // On another screen the same reward must leave the animation alone, so the count stays at 1.
    // The two frames let the change of screen take effect first.
    ui.Screens().Show(ScreenNames::LevelCompleted, false, false, false);
    ui.App().RunFrames(2);
    ui.Effects().AnimateHintReward(Reward{RewardType::RevealWordHints, 1});
    EXPECT_EQ(bump.TriggerCount("Bump"), 1);
}

}  // namespace
}  // namespace pw
