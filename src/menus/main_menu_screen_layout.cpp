/*
 * Builds the main menu's object tree in code and gives the screen component its pointers into that
 * tree. BuildMainMenuScreen creates the root, background and panel, adds the screen component,
 * then passes screen and panel to four builders that fill the panel from top to bottom. The screen
 * has to exist before they run, because they store widget pointers in its fields and bind button
 * clicks to its methods.
 */
#include "features/countdown.h"
#include "frame/palette.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/ui_controller.h"
#include "menus/album_item.h"
#include "menus/main_menu_screen.h"
#include "menus/main_menu_screen_style.h"
#include "menus/recently_played_album_item.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/keep_between.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"

namespace pw {

using namespace menu_style;

namespace {

// Distances count down from the panel's top, and each band must end before the next one starts:
// features run 172 to 398, the recent header 424 to 488, its row 494 to 806, the albums header 808
// to 872, and the grid begins at 874. Nothing reflows, so making one band taller means moving the
// constants below it.
constexpr float TopBarHeight = 156.0f;
constexpr float SideMargin = 30.0f;
constexpr float FeaturesTop = 172.0f;
constexpr float FeaturesHeight = 226.0f;
constexpr float RecentHeaderTop = 424.0f;
constexpr float HeaderHeight = 64.0f;
constexpr float RecentRowTop = 494.0f;
constexpr float RecentItemWidth = 216.0f;
constexpr float RecentRowSpacing = 40.0f;
constexpr float AlbumsHeaderTop = 808.0f;
constexpr float GridTop = 874.0f;
constexpr float CellSpacing = 30.0f;
// Starting cell side; it lies within the 250 to 350 limits that BuildMainMenuScreen gives the
// screen.
constexpr float DesignCellSize = 320.0f;

// One line of a feature card's status area, `top` below the card's top.
RectTransform& StatusLine(const std::string& name, RectTransform& card, float top, float height) {
    // The 168 on the left clears the card's icon, which is 128 wide and centred at 86, so it ends
    // at 150.
    return TopBand(name, card, top, height, 168.0f, 20.0f);
}

struct FeatureCard {
    RectTransform* Rect = nullptr;
    UIButton* Button = nullptr;
};

FeatureCard MakeFeatureCard(const std::string& name, RectTransform& parent, float anchorMinX,
                            float anchorMaxX, const GradientInfo& gradient, const std::string& icon,
                            const std::string& titleTerm) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.SetAnchors({anchorMinX, 0.0f}, {anchorMaxX, 1.0f});
    // Only inner edges are inset: a card from 0 to 0.5 ends 12 short of the middle and its
    // neighbour starts 12 past it, leaving a gap of 24, while the outer edges stay flush with the
    // row.
    rect.SetOffsetMin({anchorMinX == 0.0f ? 0.0f : 12.0f, 0.0f});
    rect.SetOffsetMax({anchorMaxX == 1.0f ? 0.0f : -12.0f, 0.0f});
    UIImage& face = Card(rect, Color::White(), CardRadius, true);
    // The image sits on the Face child that Card makes, not on the card's own object, so the
    // gradient and the button's target graphic both go to the face.
    Gradient(face.Owner(), gradient);
    RectTransform& iconRect =
        Placed("Icon", rect, {0.0f, 0.5f}, {86.0f, 0.0f}, {128.0f, 128.0f}, CentrePivot);
    Picture(iconRect, Icon(icon));
    RectTransform& titleRect = StatusLine("Title", rect, 24.0f, 60.0f);
    Term(titleRect, titleTerm, 44, Color::White(), TextAnchor::MiddleLeft);
    auto& button = rect.Owner().AddComponent<UIButton>();
    button.SetTargetGraphic(&face);
    button.SpamClickingProtection = true;
    return {&rect, &button};
}

// A caption over a big countdown: the group the menu shows while it counts.
RectTransform& CountdownGroup(RectTransform& card, const std::string& captionTerm) {
    // Stretching the group over the whole card keeps its top equal to the card's, so StatusLine
    // offsets mean the same inside it, and one SetActive on the group switches caption and time
    // together.
    RectTransform& group = Stretched("Countdown", card);
    RectTransform& caption = StatusLine("Caption", group, 92.0f, 44.0f);
    Term(caption, captionTerm, 30, Color{1.0f, 1.0f, 1.0f, 0.9f}, TextAnchor::MiddleLeft, false);
    return group;
}

Text& CountdownText(RectTransform& group) {
    RectTransform& time = StatusLine("Time", group, 138.0f, 64.0f);
    Text& text = StyledLabel(time, 52, Color::White(), TextAnchor::MiddleLeft);
    text.SetText("00:00:00");
    return text;
}

LocalizedText& ReachLevelText(RectTransform& card, const std::string& term) {
    RectTransform& rect = StatusLine("ReachLevel", card, 100.0f, 90.0f);
    LocalizedText& text = Term(rect, term, 36, Color::White(), TextAnchor::MiddleLeft);
    text.SetParameter("VALUE", "0");
    return text;
}

void BuildTopBar(MainMenuScreen& screen, RectTransform& panel) {
    RectTransform& bar = TopBand("TopBar", panel, 0.0f, TopBarHeight);
    // Parented to the panel rather than to the bar, so its position counts from the panel's
    // corner: centred at 76 and 92 wide, it covers 30 to 122.
    UIButton& settings =
        IconButton("Settings", panel, {0.0f, 1.0f}, {SideMargin + 46.0f, -75.0f}, 92.0f, "gear");
    // The click handlers keep a reference to the screen, so the screen must live as long as its
    // buttons; here the buttons hang under the screen's own object.
    settings.OnClick += [&screen] { screen.OnSettings(); };
    RectTransform& title = RectTransform::Create("Title", bar);
    title.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    title.SetPivot({0.0f, 0.5f});
    // Both anchors are at the left edge, so the offsets fix a box from 146 to 566, starting 24
    // past the settings button. Vertically it stretches with the bar, less 20 at each end.
    title.SetOffsetMin({SideMargin + 116.0f, 20.0f});
    title.SetOffsetMax({SideMargin + 116.0f + 420.0f, -20.0f});
    StyledLabel(title, 72, Color::White(), TextAnchor::MiddleLeft).SetText("Peekaword");

    CoinBalanceText& coins = CoinCounter(panel, CoinCounterOffset);
    // On a narrow screen the name gives way to the counter.
    KeepBetween& between = title.Owner().AddComponent<KeepBetween>();
    between.Right.Reset(coins.Owner().GetRectTransform());
    UIButton& shop =
        IconButton("Shop", panel, {1.0f, 1.0f}, ShopButtonPosition, ShopButtonSize, "shop");
    shop.OnClick += [&screen] { screen.OnShop(); };
}

void BuildFeatures(MainMenuScreen& screen, RectTransform& panel) {
    RectTransform& row =
        TopBand("Features", panel, FeaturesTop, FeaturesHeight, SideMargin, SideMargin);

    FeatureCard daily = MakeFeatureCard("DailyPuzzle", row, 0.0f, 0.5f, Palette::Daily, "calendar",
                                        "mainmenu/dailypuzzle");
    daily.Button->OnClick += [&screen] { screen.OnPlayDailyPuzzle(); };
    RectTransform& date = StatusLine("Date", *daily.Rect, 92.0f, 56.0f);
    screen.DailyPuzzleDateText = &StyledLabel(date, 40, Color::White(), TextAnchor::MiddleLeft);
    RectTransform& ready = StatusLine("Ready", *daily.Rect, 148.0f, 50.0f);
    Term(ready, "mainmenu/dailypuzzleready", 32, Color{1.0f, 1.0f, 1.0f, 0.92f},
         TextAnchor::MiddleLeft, false);
    screen.DailyPuzzleReadyText = &ready.Owner();
    RectTransform& dailyCountdown = CountdownGroup(*daily.Rect, "dailypuzzle/nextpuzzle");
    screen.DailyPuzzleCountdownText = &CountdownText(dailyCountdown);
    screen.DailyPuzzleCountdownTimer = &dailyCountdown.Owner().AddComponent<Countdown>();
    screen.DailyPuzzleCountdownGroup = &dailyCountdown.Owner();
    screen.DailyPuzzleReachLevelText =
        &ReachLevelText(*daily.Rect, "mainmenu/dailypuzzlereachlevel");
    // The first render picks the state; until then only the ready look shows.
    dailyCountdown.Owner().SetActive(false);
    screen.DailyPuzzleReachLevelText->Owner().SetActive(false);

    FeatureCard wheel = MakeFeatureCard("FortuneWheel", row, 0.5f, 1.0f, Palette::Wheel, "wheel",
                                        "mainmenu/fortunewheel");
    wheel.Button->OnClick += [&screen] { screen.OnFortuneWheel(); };
    RectTransform& spin = StatusLine("Ready", *wheel.Rect, 100.0f, 90.0f);
    Term(spin, "mainmenu/fortunewheelready", 40, Color::White(), TextAnchor::MiddleLeft);
    screen.FortuneWheelReadyText = &spin.Owner();
    RectTransform& wheelCountdown = CountdownGroup(*wheel.Rect, "fortunewheel/nextspin");
    screen.FortuneWheelCountdownText = &CountdownText(wheelCountdown);
    screen.FortuneWheelCountdownTimer = &wheelCountdown.Owner().AddComponent<Countdown>();
    // Set only here: the daily timer keeps Countdown's default format.
    screen.FortuneWheelCountdownTimer->Format = Countdown::TextFormat::HoursOrMinutes;
    screen.FortuneWheelCountdownGroup = &wheelCountdown.Owner();
    screen.FortuneWheelReachLevelText =
        &ReachLevelText(*wheel.Rect, "mainmenu/fortunewheelreachlevel");
    wheelCountdown.Owner().SetActive(false);
    screen.FortuneWheelReachLevelText->Owner().SetActive(false);
}

void Header(RectTransform& panel, const std::string& name, float top, const std::string& term) {
    // The extra 10 puts the caption's left edge at 40, in line with the recently played row.
    RectTransform& rect = TopBand(name, panel, top, HeaderHeight, SideMargin + 10.0f, SideMargin);
    Term(rect, term, 46, Color::White(), TextAnchor::MiddleLeft);
}

void BuildRecentlyPlayed(MainMenuScreen& screen, RectTransform& panel) {
    Header(panel, "RecentlyPlayedHeader", RecentHeaderTop, "mainmenu/recentlyplayed");
    // The item's width plus 96 gives 312, so the row ends at 806, just above the albums header at
    // 808; a taller row would run into it.
    float height = RecentItemWidth + 96.0f;
    RectTransform& row = TopBand("RecentlyPlayed", panel, RecentRowTop, height, 40.0f, 40.0f);
    auto& layout = row.Owner().AddComponent<HorizontalLayoutGroup>();
    layout.Spacing = RecentRowSpacing;
    layout.ChildAlignment = TextAnchor::UpperLeft;
    screen.RecentlyPlayedRow = &layout;
    screen.RecentlyPlayedAlbumItemSize = RecentItemWidth;
    screen.RecentlyPlayedAlbumItemTemplate =
        Prefab("RecentlyPlayedAlbum",
               [](GameObject* parent) -> GameObject& {
                   return BuildRecentlyPlayedAlbumItem(parent, RecentItemWidth);
               },
               {RecentItemWidth, height});
}

void BuildAlbumGrid(MainMenuScreen& screen, RectTransform& panel) {
    Header(panel, "AlbumsHeader", AlbumsHeaderTop, "mainmenu/albums");
    ScrollingGrid albums =
        VerticalGrid("Albums", panel, GridTop, {SideMargin, SideMargin, 16.0f, 60.0f},
                     {CellSpacing, CellSpacing}, {DesignCellSize, DesignCellSize});
    // These addresses are of the components themselves, since ScrollingGrid holds references; they
    // do not depend on the local struct, which is gone after return.
    screen.ListContainer = &albums.Content;
    screen.ScrollView = &albums.Scroll;
    screen.Grid = &albums.Grid;
    screen.AlbumItemTemplate = Prefab(
        "AlbumItem", [](GameObject* parent) -> GameObject& { return BuildAlbumItem(parent); },
        {DesignCellSize, DesignCellSize});
}

}  // namespace

MainMenuScreen& BuildMainMenuScreen(GameObject& screensRoot) {
    RectTransform& rect = RectTransform::Create("MainMenu", &screensRoot);
    rect.Stretch();
    GameObject& object = rect.Owner();
    object.AddComponent<CanvasGroup>();

    // Created before the panel so that it draws beneath it.
    RectTransform& background = Stretched("Background", rect);
    auto& backgroundImage = background.Owner().AddComponent<UIImage>();
    backgroundImage.RaycastTarget = true;
    Gradient(background.Owner(), GradientInfo{Palette::Indigo, Palette::Violet});

    RectTransform& panel = Stretched("Panel", rect);

    auto& screen = object.AddComponent<MainMenuScreen>();
    screen.HasBannerOnIt = true;
    screen.AdjustSafeArea = true;
    screen.Background = &backgroundImage;
    screen.ShowTransition = {true, ScreenTransitionAnimationType::Swipe, 0.3f, {}};
    screen.HideTransition = {true, ScreenTransitionAnimationType::Swipe, 0.3f, {}};
    screen.SetRootPanel(&panel);
    screen.Scaler = screensRoot.GetComponentInParent<CanvasScaler>();
    screen.MinCellSize = 250.0f;
    screen.MaxCellSize = 350.0f;

    BuildTopBar(screen, panel);
    BuildFeatures(screen, panel);
    BuildRecentlyPlayed(screen, panel);
    BuildAlbumGrid(screen, panel);
    return screen;
}

}  // namespace pw
