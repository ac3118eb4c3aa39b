/*
 * Builds the shop's object tree in code and hands the screen component references to the parts it
 * drives later. BuildShopScreen creates the root, the sliding panel and the backdrop, configures
 * the component, then adds the top bar, video offer, offer list and notice to the panel. Buttons
 * call back into the screen by reference, so it has to outlive them. No offer cards are made here:
 * the list only receives the templates from which the screen makes them.
 */
#include "frame/palette.h"
#include "gameplay_ui/ui_controller.h"
#include "menus/coin_iap_item.h"
#include "menus/iap_item_layout.h"
#include "menus/main_menu_screen_style.h"
#include "menus/package_iap_item.h"
#include "menus/shop_screen.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/fit_to_width.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"

namespace pw {

using namespace menu_style;

namespace {

constexpr float SideMargin = 30.0f;
constexpr float TopBarHeight = 156.0f;
constexpr float VideoCardTop = 172.0f;
constexpr float VideoCardHeight = 214.0f;
// The video card ends at 172 + 214 = 386, which leaves a gap of 14 above the list.
constexpr float ListTop = 400.0f;
// The notice floats over the top of the list for its few seconds.
constexpr float NoticeTop = 420.0f;
constexpr float NoticeHeight = 84.0f;
constexpr float CardSpacing = 30.0f;
// Used as a negative top and bottom margin, so the backdrop is 800 taller than the panel.
constexpr float BackdropOverhang = 400.0f;

void BuildTopBar(ShopScreen& screen, RectTransform& panel) {
    // 46 is half the button's 92, so its left edge falls on SideMargin; 78 is half of
    // TopBarHeight.
    UIButton& back =
        IconButton("Back", panel, {0.0f, 1.0f}, {SideMargin + 46.0f, -78.0f}, 92.0f, "back");
    back.OnClick += [&screen] { screen.OnBack(); };
    // A top of 20 and a height of 156 - 40 = 116 leave 20 free both above and below the title.
    RectTransform& title = TopBand("Title", panel, 20.0f, TopBarHeight - 40.0f, 150.0f, 330.0f);
    Term(title, "shop/title", 72, Color::White(), TextAnchor::MiddleLeft);
    CoinCounter(panel, CoinCounterOffset);
}

void BuildVideoOffer(ShopScreen& screen, RectTransform& panel) {
    RectTransform& card =
        TopBand("WatchVideo", panel, VideoCardTop, VideoCardHeight, SideMargin, SideMargin);
    UIImage& face = Card(card, Color::White(), CardRadius, true);
    Gradient(face.Owner(), Palette::Wheel);
    // Centred at 116 and 156 wide, the bubble spans 38 to 194, clear of the label that starts at
    // 226. The radius of 78 is half its size, which makes it round.
    RectTransform& bubble =
        Placed("Bubble", card, {0.0f, 0.5f}, {116.0f, 0.0f}, {156.0f, 156.0f}, CentrePivot);
    Panel(bubble, Color{1.0f, 1.0f, 1.0f, 0.25f}, 78);
    RectTransform& icon = Stretched("Icon", bubble, 26.0f, 26.0f, 26.0f, 26.0f);
    Picture(icon, Icon("video"));
    RectTransform& label = Stretched("Label", card, 226.0f, 40.0f, 330.0f, 40.0f);
    Term(label, "shop/watchvideo", 52, Color::White(), TextAnchor::MiddleLeft);

    // The reward: a pill with the coin and "+50".
    RectTransform& reward =
        Placed("Reward", card, {1.0f, 0.5f}, {-40.0f, 0.0f}, {270.0f, 110.0f}, {1.0f, 0.5f});
    // A radius of 55 is half the height of 110, giving fully rounded ends. The pill reaches 40 +
    // 270 = 310 in from the right edge, and the label stops at 330.
    Panel(reward, Color{0.0f, 0.0f, 0.0f, 0.22f}, 55);
    Text& amount = IAPItemLayout::CoinAndAmount(reward, 56, Color::White(), 80.0f);
    // ShopScreen::Initialize replaces this text with the reward from the settings.
    amount.SetText("+0");

    // The whole card is the button, with its face as the target graphic.
    auto& button = card.Owner().AddComponent<UIButton>();
    button.SetTargetGraphic(&face);
    button.SpamClickingProtection = true;
    button.OnClick += [&screen] { screen.OnWatchVideo(); };
    screen.WatchVideoButton = &button;
    screen.VideoRewardText = &amount;
}

void BuildNotice(ShopScreen& screen, RectTransform& panel) {
    RectTransform& notice =
        TopBand("VideoNotAvailable", panel, NoticeTop, NoticeHeight, 90.0f, 90.0f);
    Shadow(notice, "Shadow", 42, 10, 4.0f);
    RectTransform& face = Stretched("Face", notice);
    Panel(face, Palette::Ink, 42);
    RectTransform& text = Stretched("Text", notice, 30.0f, 6.0f, 30.0f, 6.0f);
    Term(text, "shop/videonotavailable", 38, Color::White(), TextAnchor::MiddleCenter, false);
    auto& group = notice.Owner().AddComponent<CanvasGroup>();
    // The notice lies over the first cards, so touches have to pass through it to reach them.
    group.BlocksRaycasts = false;
    // Hidden from the start; ShopScreen::ShowVideoNotAvailable activates it when no video can be
    // shown.
    notice.Owner().SetActive(false);
    screen.VideoNotAvailableText = &group;
}

void BuildOfferList(ShopScreen& screen, RectTransform& panel) {
    // Room above the first row for the badges that stick out of the cards.
    ScrollingGrid offers =
        VerticalGrid("Offers", panel, ListTop, {SideMargin, SideMargin, 34.0f, 60.0f},
                     {CardSpacing, CardSpacing + 14.0f}, IAPItemLayout::CardSize);
    // Two columns whatever the width; FitToWidth below deals with narrow screens by scaling, not
    // by dropping a column.
    offers.Grid.Constraint = GridLayoutGroup::ConstraintType::FixedColumnCount;
    offers.Grid.ConstraintCount = 2;
    // The cards are made for the reference width; a narrower screen shows them smaller.
    offers.View.Owner().AddComponent<FitToWidth>();
    screen.ListContainer = &offers.Content;
    screen.ScrollView = &offers.Scroll;
    // The builders capture nothing, so the templates stay usable after this function returns.
    screen.CoinItemTemplate = Prefab(
        "CoinIAPItem", [](GameObject* parent) -> GameObject& { return BuildCoinIAPItem(parent); },
        IAPItemLayout::CardSize);
    screen.PackageItemTemplate = Prefab(
        "PackageIAPItem",
        [](GameObject* parent) -> GameObject& { return BuildPackageIAPItem(parent); },
        IAPItemLayout::CardSize);
}

}  // namespace

ShopScreen& BuildShopScreen(GameObject& screensRoot) {
    RectTransform& rect = RectTransform::Create("Shop", &screensRoot);
    rect.Stretch();
    GameObject& object = rect.Owner();
    object.AddComponent<CanvasGroup>();

    RectTransform& panel = Stretched("Panel", rect);
    // The backdrop slides with the panel and reaches past the safe area and the banner.
    RectTransform& background =
        Stretched("Background", panel, 0.0f, -BackdropOverhang, 0.0f, -BackdropOverhang);
    auto& backgroundImage = background.Owner().AddComponent<UIImage>();
    backgroundImage.RaycastTarget = true;
    Gradient(background.Owner(), GradientInfo{Palette::Indigo, Palette::Violet});

    auto& screen = object.AddComponent<ShopScreen>();
    screen.HasBannerOnIt = true;
    screen.AdjustSafeArea = true;
    screen.Background = &backgroundImage;
    screen.ShowTransition = {true, ScreenTransitionAnimationType::Swipe, 0.3f, {}};
    screen.HideTransition = {true, ScreenTransitionAnimationType::Swipe, 0.3f, {}};
    screen.SetRootPanel(&panel);
    // Awake copies the catalogue into the product list, so an offer added after the screen wakes
    // gets no product and no card.
    screen.Catalogue = IAPData::LoadDefaultCatalogue();
    screen.AlwaysShowWatchAdButton = true;
    screen.VideoNotAvailableTextShowDuration = 3.0f;
    screen.VideoNotAvailableTextFadeDuration = 0.3f;

    BuildTopBar(screen, panel);
    BuildVideoOffer(screen, panel);
    BuildOfferList(screen, panel);
    // Built last so that it is drawn above the offer list it overlaps.
    BuildNotice(screen, panel);
    return screen;
}

}  // namespace pw
