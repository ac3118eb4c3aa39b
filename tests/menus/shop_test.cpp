/*
 * Tests the coin shop end to end and the reading of its catalogue. The fixture holds a small
 * catalogue that Open hands to the shop while building a DialogsWorld, so a test edits the
 * catalogue or options first, calls Open, and then buys through taps on the cards. Results are
 * read from the game save, the statistics, the message popup, the recorded analytics and, where
 * persistence matters, a second PreferencesStore on the same file. The catalogue tests at the end
 * need no world and call IAPData directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs_test_world.h"
#include "frame/ui_button.h"
#include "menus/coin_iap_item.h"
#include "menus/iap_repository.h"
#include "menus/message_popup.h"
#include "menus/package_iap_item.h"
#include "persistence/game_repository.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/engine.h"
#include "platform/services/json.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "support/log_capture.h"

namespace pw {
namespace {

using testing::DialogsWorld;

// The reward is given as coins, letters to reveal, letters to remove: {20, 8, 8} is 20 coins and
// eight hints of both kinds. The default of -1 for allowed sets no limit the tests run into, while
// 1 makes the offer sell out after a single purchase.
IAPData Offer(std::string id, IAPType type, int price, IAPReward reward, int allowed = -1) {
    IAPData offer;
    offer.Id = std::move(id);
    offer.Type = type;
    offer.PriceInCoins = price;
    offer.Reward = reward;
    offer.AllowedPurchases = allowed;
    offer.Icon = "images/icons/coin.png";
    return offer;
}

// A shop with its own catalogue, shown on top of the home screen.
class ShopTest : public ::testing::Test {
protected:
    void Open(DialogsWorld::Options options = {}) {
        // A test that passes its own ConfigureShop replaces this one entirely and has to set the
        // Catalogue itself.
        if (!options.ConfigureShop) {
            options.ConfigureShop = [this](ShopScreen& shop) { shop.Catalogue = catalogue; };
        }
        // The assignment builds the new world before it destroys an old one, so a test that opens
        // twice has to reset world in between.
        world = std::make_unique<DialogsWorld>(options);
        world->Screens().Show(ScreenNames::Shop);
        world->App->RunFor(0.5);
    }
    ShopScreen& shop() { return *world->Shop; }
    // Finds hidden cards too: a sold-out offer keeps its card, only inactive, until the world is
    // rebuilt. A null result therefore means that the shop made no card for that id.
    IAPItem* Card(const std::string& id) {
        for (IAPItem* card : shop().Cards()) {
            if (card->Product()->Info.Id == id) return card;
        }
        return nullptr;
    }
    // The result says that the tap landed, not that the purchase went through; with too few coins
    // it is still true. The half second afterwards lets the message and any hiding of cards settle
    // before the caller looks.
    bool Buy(const std::string& id) {
        IAPItem* card = Card(id);
        if (card == nullptr) return false;
        bool tapped = world->App->Tap(card->Owner().Path() + "/Buy");
        world->App->RunFor(0.5);
        return tapped;
    }
    // The closed marker makes a missing message show up as a readable mismatch when it is compared
    // with an expected term.
    std::string MessageTerm() {
        auto& message = world->Popup<MessagePopup>();
        return message.IsShowing ? message.MessageText->Term() : "<closed>";
    }
    void CloseMessage() {
        // Used between purchases, so that the thank-you message is out of the way of the next tap.
        world->Popups().HideCurrentPopup(false);
        world->App->RunFrame();
    }

    // The offers differ on purpose: a free one limited to a single purchase, a package without
    // coins, a package with coins and both hints, and an unlimited coin offer. The tests rely on
    // these prices and amounts, so a change here shifts their sums.
    std::vector<IAPData> catalogue{
        Offer("gift", IAPType::Coins, 0, {50, 0, 0}, 1),
        Offer("letters", IAPType::Package, 90, {0, 5, 0}),
        Offer("bundle", IAPType::Package, 160, {20, 8, 8}),
        Offer("coins", IAPType::Coins, 100, {150, 0, 0}),
    };
    std::unique_ptr<DialogsWorld> world;
};

TEST_F(ShopTest, BuildsOneCardPerAvailableOfferInCatalogueOrder) {
    // The badge has to be set before Open, which is when the shop receives the catalogue.
    catalogue[0].HasBadge = true;
    catalogue[0].BadgeTerm = "badges/limited";
    Open();
    std::vector<std::string> ids;
    for (IAPItem* card : shop().Cards())
        ids.push_back(card->Product()->Info.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"gift", "letters", "bundle", "coins"}));
    EXPECT_NE(dynamic_cast<CoinIAPItem*>(Card("gift")), nullptr);
    EXPECT_NE(dynamic_cast<PackageIAPItem*>(Card("letters")), nullptr);
    // In the list container in the same order.
    GameObject& list = shop().ListContainer->Owner();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.GetChild(i), &shop().Cards()[static_cast<std::size_t>(i)]->Owner());
    EXPECT_EQ(Card("coins")->PriceText->GetText(), "100");
    EXPECT_EQ(dynamic_cast<CoinIAPItem*>(Card("coins"))->AmountText->GetText(), "150");
    EXPECT_TRUE(Card("gift")->Badge->ActiveSelf());
    EXPECT_EQ(Card("gift")->BadgeText->Term(), "badges/limited");
    EXPECT_FALSE(Card("letters")->Badge->ActiveSelf());
    auto* letters = dynamic_cast<PackageIAPItem*>(Card("letters"));
    // The reward {0, 5, 0} holds only letters to reveal, so just that row is shown and the row for
    // removing letters is hidden.
    EXPECT_TRUE(letters->RevealLetterHints.Row->ActiveSelf());
    EXPECT_FALSE(letters->RemoveLetterHints.Row->ActiveSelf());
    EXPECT_EQ(world->App->TextOf(letters->Owner().Path() + "/Contents/RevealLetterHints/Text"),
              "5 letter hints");
}

TEST_F(ShopTest, BuyingAPackagePaysForItGrantsItsContentsAndThanksThePlayer) {
    Open({.Coins = 500});
    int coinEvents = 0;
    // The handler captures a local by reference, so it is taken off again right after the
    // purchase, before a failing ASSERT further down could leave the test with it still
    // subscribed.
    EventToken token = EconomyEvents::OnCoinsChanged += [&](std::optional<int>) { ++coinEvents; };
    ASSERT_TRUE(Buy("bundle"));
    EconomyEvents::OnCoinsChanged -= token;
    GameController& game = *world->Game;
    // 500 less the price of 160 plus the 20 coins inside gives 360, the same number looked for in
    // the file below.
    EXPECT_EQ(game.GameSave().Coins, 500 - 160 + 20);
    // The 3 is the balance a new game starts with. The statistics count only what was collected,
    // so they read 8 and not 11.
    EXPECT_EQ(game.GameSave().RevealLetterHints, 3 + 8);
    EXPECT_EQ(game.GameSave().RemoveLetterHints, 3 + 8);
    EXPECT_EQ(game.Statistics().RevealLetterHintsCollected, 8);
    EXPECT_EQ(game.Statistics().RemoveLetterHintsCollected, 8);
    // One purchase raises two events, which fits the price and the coins inside being applied as
    // separate changes.
    EXPECT_EQ(coinEvents, 2);
    EXPECT_EQ(Card("bundle")->Product()->BoughtTimes, 1);
    EXPECT_EQ(MessageTerm(), "shop/thanksforpurchase");
    EXPECT_EQ(world->SoundsPlayed("ItemPurchased"), 1);
    // The single resource event carries the 20 coins granted, neither the price nor the net change
    // of -140.
    ASSERT_EQ(world->Analytics.Resources.size(), 1u);
    const auto& event = world->Analytics.Resources[0];
    EXPECT_EQ(event.Flow, ResourceFlow::Source);
    EXPECT_EQ(event.ItemType, "purchase");
    EXPECT_EQ(event.ItemId, "bundle");
    EXPECT_FLOAT_EQ(event.Amount, 20.0f);

    // The economy was committed with the purchase: the file already holds it.
    PreferencesStore onDisk(PreferencesStore::Default().FilePath());
    // A separate store object reads the file itself, so these values cannot come from memory. No
    // pause came before this, and a key that was never written would give -1.
    EXPECT_EQ(onDisk.GetInt(GameRepository::GameSaveCoinsKey, -1), 360);
    EXPECT_EQ(onDisk.GetInt(IAPRepository::BoughtTimesKey("bundle"), -1), 1);
}

TEST_F(ShopTest, AnOfferWithoutCoinsSendsNoCoinEvent) {
    Open({.Coins = 500});
    ASSERT_TRUE(Buy("letters"));
    // 500 - 90 = 410. The payment itself sends no resource event either, as the empty list below
    // shows.
    EXPECT_EQ(world->Game->GameSave().Coins, 410);
    EXPECT_TRUE(world->Analytics.Resources.empty());
}

TEST_F(ShopTest, ABalanceEqualToThePriceLeavesOnlyTheOffersCoins) {
    // The balance equals the price, the lowest that still buys: 100 - 100 + 150 = 150.
    Open({.Coins = 100});
    ASSERT_TRUE(Buy("coins"));
    EXPECT_EQ(world->Game->GameSave().Coins, 150);
}

TEST_F(ShopTest, TooFewCoinsOnlySaySo) {
    // One coin short of the price of 90. The tap lands all the same, so Buy is expected to return
    // true while balance, hints and count stay as they were.
    Open({.Coins = 89});
    ASSERT_TRUE(Buy("letters"));
    EXPECT_EQ(world->Game->GameSave().Coins, 89);
    EXPECT_EQ(world->Game->GameSave().RevealLetterHints, 3);
    EXPECT_EQ(Card("letters")->Product()->BoughtTimes, 0);
    EXPECT_EQ(MessageTerm(), "shop/notenoughcoins");
    EXPECT_EQ(world->SoundsPlayed("ItemPurchased"), 0);
}

TEST_F(ShopTest, ALimitedOfferBoughtOutDisappearsAndStaysGoneAfterARestart) {
    TempDir data;
    Open({.DataDir = data.Path()});
    ASSERT_TRUE(Buy("gift"));
    EXPECT_FALSE(Card("gift")->Owner().ActiveSelf()) << "hidden at once";
    CloseMessage();
    // Hidden cards cannot be tapped again.
    EXPECT_FALSE(world->App->Tap(Card("gift")->Owner().Path() + "/Buy"));
    // Pausing and then destroying the world plays the part of the player leaving the game; the
    // next Open reads the same data folder.
    Engine::Pause(true);
    world.reset();

    Open({.DataDir = data.Path()});
    EXPECT_EQ(Card("gift"), nullptr) << "never gets a card";
    // Products still lists the sold-out offer with its stored count, although Cards has nothing
    // for it. The two lists need not match by index.
    EXPECT_EQ(shop().Products()[0].BoughtTimes, 1);
    EXPECT_NE(Card("letters"), nullptr);
}

TEST_F(ShopTest, TheCountsAreWrittenWhenTheGameGoesToTheBackground) {
    TempDir data;
    Open({.DataDir = data.Path()});
    ASSERT_TRUE(Buy("letters"));
    CloseMessage();
    world->App->RunFor(0.5);
    ASSERT_TRUE(Buy("letters"));
    Engine::Pause(true);
    PreferencesStore onDisk(PreferencesStore::Default().FilePath());
    EXPECT_EQ(onDisk.GetInt(IAPRepository::BoughtTimesKey("letters"), -1), 2);
    // The count of an offer nobody bought is written as well: 0 is found in the file, where a
    // missing key would read -1.
    EXPECT_EQ(onDisk.GetInt(IAPRepository::BoughtTimesKey("gift"), -1), 0);
}

TEST_F(ShopTest, BackReturnsToTheScreenTheShopWasOpenedFrom) {
    Open();
    ASSERT_TRUE(world->App->Tap("Canvas/Screens/Shop/Panel/Back"));
    world->App->RunFor(0.5);
    EXPECT_EQ(world->Screens().CurrentScreenId(), ScreenNames::MainMenu);
    EXPECT_EQ(world->Screens().PreviousScreenId(), ScreenNames::Shop);

    // The second round leaves with the back key instead of the button. Both ways must end on the
    // main menu and play the tap sound, hence two sounds in all.
    world->Screens().Show(ScreenNames::Shop);
    world->App->RunFor(0.5);
    world->App->PressBack();
    world->App->RunFor(0.5);
    EXPECT_EQ(world->Screens().CurrentScreenId(), ScreenNames::MainMenu);
    EXPECT_EQ(world->SoundsPlayed("CommonTap"), 2);
}

// ---- The video offer ------------------------------------------------------------

TEST_F(ShopTest, ShowsTheVideoRewardAndPlaysAVideoWhenOneIsReady) {
    Open();
    EXPECT_EQ(shop().VideoRewardText->GetText(),
              "+" + std::to_string(world->Game->GameSettings().WatchVideoReward));
    // The order matters: ads are initialised only after the terms are accepted and a frame has
    // run, and the loaded video is picked up in a frame after that.
    LegalController::Instance()->AcceptTerms();
    world->App->RunFrame();
    ASSERT_TRUE(AdsController::Instance()->IsInitialized());
    world->Ads.Rewarded.RaiseLoaded();
    world->App->RunFrame();
    ASSERT_TRUE(AdsController::Instance()->CanShowRewardedVideo());
    ASSERT_TRUE(world->App->Tap("Canvas/Screens/Shop/Panel/WatchVideo"));
    EXPECT_EQ(world->Ads.Rewarded.Shows, 1);
    EXPECT_FALSE(shop().VideoNotAvailableText->Owner().ActiveSelf());
}

TEST_F(ShopTest, WithoutAVideoTheNoticeShowsOnceForItsTimeAndAgainLater) {
    Open();
    CanvasGroup& notice = *shop().VideoNotAvailableText;
    const std::string video = "Canvas/Screens/Shop/Panel/WatchVideo";
    ASSERT_TRUE(world->App->Tap(video));
    EXPECT_TRUE(notice.Owner().ActiveSelf());
    EXPECT_TRUE(shop().IsNoticeAnimating());
    // The notice is fully visible by 0.35 s, still so at 3.15 s, fading at 3.45 s and gone by 3.75
    // s. Had the second tap restarted it at 0.35 s, it would still be fully visible at 3.45 s and
    // the check for a falling alpha would fail.
    world->App->RunFor(0.35);
    EXPECT_FLOAT_EQ(notice.Alpha, 1.0f);
    // A second tap while it shows starts nothing new.
    ASSERT_TRUE(world->App->Tap(video));
    world->App->RunFor(2.8);  // 3.15 s in all
    EXPECT_FLOAT_EQ(notice.Alpha, 1.0f);
    world->App->RunFor(0.3);
    EXPECT_LT(notice.Alpha, 1.0f);
    world->App->RunFor(0.3);
    EXPECT_FLOAT_EQ(notice.Alpha, 0.0f);
    EXPECT_FALSE(shop().IsNoticeAnimating());

    ASSERT_TRUE(world->App->Tap(video));
    EXPECT_TRUE(shop().IsNoticeAnimating());
    world->App->RunFor(0.35);
    EXPECT_FLOAT_EQ(notice.Alpha, 1.0f);
}

TEST_F(ShopTest, WithAnimationsOffTheNoticeStaysUntilTheShopIsShownAgain) {
    Open({.AnimationsOn = false});
    ASSERT_TRUE(world->App->Tap("Canvas/Screens/Shop/Panel/WatchVideo"));
    CanvasGroup& notice = *shop().VideoNotAvailableText;
    // Five seconds is well past the animated notice's lifetime, so nothing timed removes it here.
    // UpdateRender is what hides it.
    world->App->RunFor(5.0);
    EXPECT_TRUE(notice.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(notice.Alpha, 1.0f);
    shop().UpdateRender();
    EXPECT_FALSE(notice.Owner().ActiveSelf());
}

struct VideoButtonCase {
    bool AlwaysShow;
    bool WithPackage;
    bool Visible;
};

class ShopVideoButtonTest : public ShopTest,
                            public ::testing::WithParamInterface<VideoButtonCase> {};

TEST_P(ShopVideoButtonTest, FollowsThePackageCardsUnlessAlwaysShown) {
    const VideoButtonCase& c = GetParam();
    catalogue = {Offer("coins", IAPType::Coins, 10, {20, 0, 0})};
    // The limit of 1 lets a single purchase sell the package out, which the last step of the test
    // depends on.
    if (c.WithPackage) catalogue.push_back(Offer("pack", IAPType::Package, 10, {0, 1, 0}, 1));
    Open({.ConfigureShop = [&](ShopScreen& shop) {
        shop.Catalogue = catalogue;
        shop.AlwaysShowWatchAdButton = c.AlwaysShow;
    }});
    EXPECT_EQ(shop().WatchVideoButton->Owner().ActiveSelf(), c.Visible);
    // Only the case whose button is visible because of the package goes on; in the others there is
    // nothing to buy out or the button stays regardless.
    if (!c.WithPackage || c.AlwaysShow) return;
    // Buying out the last package takes the video offer with it.
    ASSERT_TRUE(Buy("pack"));
    EXPECT_FALSE(shop().WatchVideoButton->Owner().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Rules, ShopVideoButtonTest,
                         ::testing::Values(VideoButtonCase{true, false, true},
                                           VideoButtonCase{false, false, false},
                                           VideoButtonCase{false, true, true}));

// ---- The catalogue ----------------------------------------------------------------

TEST(IAPCatalogueTest, ReadsTheShippedOffers) {
    // The assets path is global, so it is cleared again before the first ASSERT, which could leave
    // the test early.
    Paths::SetAssetsPath(PW_TEST_ASSETS_DIR);
    std::vector<IAPData> offers = IAPData::LoadDefaultCatalogue();
    Paths::SetAssetsPath("");
    ASSERT_GE(offers.size(), 3u);
    EXPECT_EQ(offers[0].Id, "welcome-gift");
    EXPECT_EQ(offers[0].Type, IAPType::Coins);
    EXPECT_EQ(offers[0].AllowedPurchases, 1);
    EXPECT_EQ(offers[1].Type, IAPType::Package);
    EXPECT_EQ(offers[1].Reward.RevealLetterHints, 3);
    EXPECT_TRUE(offers[1].HasBadge);
    EXPECT_NE(offers[1].BadgeGradient, UIConstants::BlueGradient());
}

TEST(IAPCatalogueTest, SkipsOffersWithoutAnIdAndKeepsDefaultsForMissingFields) {
    LogCapture log;
    // Three entries, one survivor: the first has no Id, the second has nothing but an Id and takes
    // the defaults, and the bare 7 is not an object. A bad entry costs only itself.
    std::vector<IAPData> offers = IAPData::CatalogueFromJson(Json::Parse(
        R"({"Products": [{"Type": "Package", "PriceInCoins": 5}, {"Id": "plain"}, 7]})"));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].Id, "plain");
    EXPECT_EQ(offers[0].Type, IAPType::Coins);
    EXPECT_EQ(offers[0].AllowedPurchases, -1);
    EXPECT_EQ(offers[0].BadgeGradient, UIConstants::BlueGradient());
    EXPECT_TRUE(log.HasWarning("Could not read shop offer"));
}

TEST(IAPCatalogueTest, AnUnreadableFileGivesNoOffers) {
    TempDir folder;
    LogCapture log;
    EXPECT_TRUE(IAPData::LoadCatalogue(folder.Write("shop.json", "{ not json")).empty());
    EXPECT_TRUE(IAPData::LoadCatalogue(folder.File("missing.json")).empty());
    // Broken text and a missing file lead to the same result, an empty catalogue and one warning
    // for each.
    EXPECT_EQ(log.CountWarnings("Could not load shop catalogue: "), 2);
}

}  // namespace
}  // namespace pw
