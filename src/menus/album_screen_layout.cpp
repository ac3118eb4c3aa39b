/*
 * Builds the album screen's object tree and hands the parts that change at run time to the
 * AlbumScreen component. The component is added to the root object before the helpers run, because
 * they write element pointers into it and bind button clicks to its handlers. Top bar, title and
 * cover hang from the sliding panel, while the next level, unlock and completed panels fill one
 * shared action band. The layout does not choose between those three; it only stores their objects
 * on the screen.
 */
#include "frame/palette.h"
#include "gameplay_ui/ui_controller.h"
#include "menus/album_screen.h"
#include "menus/main_menu_screen_style.h"
#include "platform/ui/canvas_group.h"

namespace pw {

using namespace menu_style;

namespace {

constexpr float SideMargin = 30.0f;
constexpr float CoverSize = 700.0f;
constexpr float CoverTop = 330.0f;
// The cover frame starts at 330 and is CoverSize + 40 = 740 high, so it ends at 1070 and leaves 80
// units above the actions. Moving or resizing the cover means checking this value as well.
constexpr float ActionTop = 1150.0f;
constexpr float ActionHeight = 380.0f;
constexpr float BackdropOverhang = 400.0f;
constexpr Color TitleColor = Color::FromBytes(40, 44, 60);

// The click handlers hold the screen by reference, so it must live as long as the buttons; both
// belong to the same object tree.
void BuildTopBar(AlbumScreen& screen, RectTransform& panel) {
    UIButton& back =
        IconButton("Back", panel, {0.0f, 1.0f}, {SideMargin + 46.0f, -75.0f}, 92.0f, "back");
    back.OnClick += [&screen] { screen.OnBack(); };
    CoinCounter(panel, CoinCounterOffset);
    UIButton& shop =
        IconButton("Shop", panel, {1.0f, 1.0f}, ShopButtonPosition, ShopButtonSize, "shop");
    shop.OnClick += [&screen] { screen.OnShop(); };
}

// The name band runs from 170 to 280 below the panel's top and the count band from 272 to 324, so
// the count ends just above the cover frame at 330.
void BuildTitle(AlbumScreen& screen, RectTransform& panel) {
    RectTransform& name = TopBand("Name", panel, 170.0f, 110.0f, 60.0f, 60.0f);
    screen.Name = &Term(name, "", 80, TitleColor, TextAnchor::MiddleCenter);
    RectTransform& count = TopBand("LevelsCount", panel, 272.0f, 52.0f, 60.0f, 60.0f);
    LocalizedText& levels = Term(count, "album/levelscount", 40, Color::FromBytes(88, 94, 114),
                                 TextAnchor::MiddleCenter, false);
    // The number goes in through the term's VALUE parameter, so the wording around it stays in the
    // localization.
    levels.SetParameter("VALUE", "0");
    screen.LevelsCount = &levels;
}

// The frame is 40 units larger than the cover, and the cover is inset by 20 on each side, which
// gives 740 - 40 = 700, the CoverSize.
void BuildCover(AlbumScreen& screen, RectTransform& panel) {
    RectTransform& frame = Placed("CoverFrame", panel, {0.5f, 1.0f}, {0.0f, -CoverTop},
                                  {CoverSize + 40.0f, CoverSize + 40.0f}, {0.5f, 1.0f});
    Card(frame, Palette::Card, 44, false, 14.0f);
    RectTransform& cover = Stretched("Cover", frame, 20.0f, 20.0f, 20.0f, 20.0f);
    screen.Cover = &Picture(cover, "");
    screen.CoverRect = &cover;
    // The lock that breaks when the album is bought: the icon cut in two halves.
    const char* names[2] = {"LockLeft", "LockRight"};
    for (int i = 0; i < 2; ++i) {
        RectTransform& half =
            Placed(names[i], cover, {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 260.0f}, {0.5f, 0.5f});
        // Both halves have the same place and size and draw the same icon. Each fills half of it
        // from its own side, origin 0 for the left and 1 for the right, so together they look like
        // one whole lock until they are moved apart.
        UIImage& image = Picture(half, Icon("lock"));
        image.Type = UIImage::ImageType::Filled;
        image.Method = UIImage::FillMethod::Horizontal;
        image.Origin = i;
        image.FillAmount = 0.5f;
        // The halves lie over the cover and must not take taps meant for what is below.
        image.RaycastTarget = false;
        // The halves start switched off, so whoever shows the lock has to activate both through
        // LockLeft and LockRight.
        half.Owner().SetActive(false);
        (i == 0 ? screen.LockLeft : screen.LockRight) = &half;
    }
}

void BuildNextLevelPanel(AlbumScreen& screen, RectTransform& actions) {
    // The panel fills the whole action band, as the unlock and completed panels do, so its object
    // is kept to be switched as one unit.
    RectTransform& panel = Stretched("NextLevel", actions);
    RectTransform& level = TopBand("Level", panel, 0.0f, 70.0f);
    LocalizedText& next = Term(level, "album/nextlevel", 52, TitleColor, TextAnchor::MiddleCenter);
    next.SetParameter("VALUE", "1");
    screen.NextLevel = &next;
    RectTransform& play =
        Placed("Play", panel, {0.5f, 1.0f}, {0.0f, -110.0f}, {620.0f, 170.0f}, {0.5f, 1.0f});
    UIButton& button = GradientButton("Play", play, Palette::Play, "album/play", "play", 64);
    button.OnClick += [&screen] { screen.OnPlay(); };
    screen.NextLevelPanel = &panel.Owner();
}

// Locked note, button and price are stacked in the 380 units of the band: the note ends at 70, the
// button runs from 110 to 280 and the price from 300 to 370. A taller element here would leave the
// band.
void BuildUnlockPanel(AlbumScreen& screen, RectTransform& actions) {
    RectTransform& panel = Stretched("Unlock", actions);
    RectTransform& locked = TopBand("Locked", panel, 0.0f, 70.0f);
    Term(locked, "album/locked", 48, TitleColor, TextAnchor::MiddleCenter);
    RectTransform& unlock = Placed("UnlockButton", panel, {0.5f, 1.0f}, {0.0f, -110.0f},
                                   {620.0f, 170.0f}, {0.5f, 1.0f});
    UIButton& button =
        GradientButton("UnlockButton", unlock, Palette::Unlock, "album/unlock", "unlock", 56);
    button.OnClick += [&screen] { screen.OnUnlock(); };
    // The price under the label: a coin and the amount.
    RectTransform& price =
        Placed("Price", panel, {0.5f, 1.0f}, {0.0f, -300.0f}, {300.0f, 70.0f}, {0.5f, 1.0f});
    Panel(price, Color{0.0f, 0.0f, 0.0f, 0.3f}, 35);
    RectTransform& coin =
        Placed("Coin", price, {0.0f, 0.5f}, {40.0f, 0.0f}, {64.0f, 64.0f}, CentrePivot);
    Picture(coin, Icon("coin"));
    screen.PriceCoin = &coin;
    // The coin is centred at 40 and 64 wide, so it ends at 72; the left inset of 84 keeps the
    // amount 12 units clear of it.
    RectTransform& amount = Stretched("Amount", price, 84.0f, 4.0f, 24.0f, 4.0f);
    Text& amountText = StyledLabel(amount, 44, Color::White(), TextAnchor::MiddleCenter);
    amountText.SetText("0");
    screen.PriceText = &amountText;
    screen.UnlockPanel = &panel.Owner();
}

void BuildCompletedPanel(AlbumScreen& screen, RectTransform& actions) {
    RectTransform& panel = Stretched("Completed", actions);
    RectTransform& card =
        Placed("Card", panel, {0.5f, 1.0f}, {0.0f, -20.0f}, {760.0f, 220.0f}, {0.5f, 1.0f});
    UIImage& face = Card(card, Color::White(), 44, false, 10.0f);
    Gradient(face.Owner(), Palette::Play);
    RectTransform& trophy =
        Placed("Trophy", card, {0.0f, 0.5f}, {120.0f, 0.0f}, {150.0f, 150.0f}, CentrePivot);
    Picture(trophy, Icon("trophy"));
    // The trophy is centred at 120 and 150 wide, so it ends at 195, and the text starts at 220 to
    // stay clear of it.
    RectTransform& text = Stretched("Text", card, 220.0f, 20.0f, 40.0f, 20.0f);
    Term(text, "album/completed", 58, Color::White(), TextAnchor::MiddleCenter);
    screen.CompletedPanel = &panel.Owner();
}

}  // namespace

AlbumScreen& BuildAlbumScreen(GameObject& screensRoot) {
    RectTransform& rect = RectTransform::Create("Album", &screensRoot);
    rect.Stretch();
    GameObject& object = rect.Owner();
    object.AddComponent<CanvasGroup>();

    RectTransform& panel = Stretched("Panel", rect);
    // The backdrop slides with the panel and reaches under the banner.
    RectTransform& backdropRect = Stretched("Backdrop", panel, 0.0f, -BackdropOverhang, 0.0f, 0.0f);
    auto& backdrop = backdropRect.Owner().AddComponent<UIImage>();
    // The backdrop catches taps that miss the buttons, so they do not reach what lies behind the
    // screen.
    backdrop.RaycastTarget = true;

    auto& screen = object.AddComponent<AlbumScreen>();
    screen.HasBannerOnIt = true;
    screen.AdjustSafeArea = true;
    screen.Backdrop = &backdrop;
    screen.ShowTransition = {true, ScreenTransitionAnimationType::Swipe, 0.3f, {}};
    screen.HideTransition = {true, ScreenTransitionAnimationType::Swipe, 0.3f, {}};
    screen.SetRootPanel(&panel);

    BuildTopBar(screen, panel);
    BuildTitle(screen, panel);
    BuildCover(screen, panel);
    // The band is created once and passed to all three builders, which is what makes their panels
    // share one place.
    RectTransform& actions = TopBand("Actions", panel, ActionTop, ActionHeight, 60.0f, 60.0f);
    BuildNextLevelPanel(screen, actions);
    BuildUnlockPanel(screen, actions);
    BuildCompletedPanel(screen, actions);
    return screen;
}

}  // namespace pw
