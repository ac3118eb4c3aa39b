/*
 * Builds the house ad overlay and the presenter that drives it. A canvas layer holds the presenter
 * and, below it, the ad itself: backdrop, picture, texts, reward badge, progress bar, countdown
 * and close button. The texts, picture and colours that differ from ad to ad are filled in by the
 * presenter, so here they get only place and style. The overlay ends up inactive and waits for the
 * first ad.
 */
#include "frame/palette.h"
#include "menus/house_ad_presenter.h"
#include "menus/main_menu_screen_style.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace pw {

using namespace menu_style;

namespace {

// Above the popups and the flying rewards: an ad covers everything.
constexpr int OverlaySortingOrder = 900;
constexpr float PictureSize = 720.0f;

}  // namespace

HouseAdPresenter& BuildHouseAdPresenter(GameObject& canvasRoot) {
    // Reuses the root's rect when it has one and adds one otherwise.
    RectTransform& root = canvasRoot.GetRectTransform() != nullptr
                              ? *canvasRoot.GetRectTransform()
                              : canvasRoot.AddComponent<RectTransform>();
    RectTransform& layer = Stretched("HouseAds", root);
    auto& canvas = layer.Owner().AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortingOrder = OverlaySortingOrder;

    RectTransform& overlay = Stretched("Ad", layer);
    auto& group = overlay.Owner().AddComponent<CanvasGroup>();
    auto& backdrop = overlay.Owner().AddComponent<UIImage>();
    backdrop.RaycastTarget = true;  // the ad takes every touch
    // Starts with an empty gradient; each promotion applies its own colours.
    GradientEffect& gradient = Gradient(overlay.Owner(), GradientInfo{});

    // 40 larger than the picture, whose insets of 20 bring it back to 720 with an even border.
    RectTransform& frame = Placed("PictureFrame", overlay, {0.5f, 0.5f}, {0.0f, 250.0f},
                                  {PictureSize + 40.0f, PictureSize + 40.0f});
    Card(frame, Palette::Card, 48, false, 16.0f);
    RectTransform& pictureRect = Stretched("Picture", frame, 20.0f, 20.0f, 20.0f, 20.0f);
    UIImage& picture = Picture(pictureRect, "");

    RectTransform& headlineRect =
        Placed("Headline", overlay, {0.5f, 0.5f}, {0.0f, -250.0f}, {960.0f, 130.0f});
    LocalizedText& headline = Term(headlineRect, "", 96, Color::White(), TextAnchor::MiddleCenter);
    RectTransform& taglineRect =
        Placed("Tagline", overlay, {0.5f, 0.5f}, {0.0f, -370.0f}, {900.0f, 120.0f});
    LocalizedText& tagline =
        Term(taglineRect, "", 48, Color{1.0f, 1.0f, 1.0f, 0.92f}, TextAnchor::MiddleCenter, false);

    // Centred 330 above the bottom edge, it covers 270 to 390 and stays clear of the progress bar
    // at 186 to 214. The presenter shows both for rewarded ads only.
    RectTransform& rewardRect =
        Placed("Reward", overlay, {0.5f, 0.0f}, {0.0f, 330.0f}, {360.0f, 120.0f}, CentrePivot);
    Panel(rewardRect, Color{0.0f, 0.0f, 0.0f, 0.3f}, 60);
    RectTransform& coin =
        Placed("Coin", rewardRect, {0.0f, 0.5f}, {70.0f, 0.0f}, {96.0f, 96.0f}, CentrePivot);
    Picture(coin, Icon("coin"));
    // The coin reaches 70 + 48 = 118 from the left, so the text starts at 130.
    RectTransform& rewardTextRect = Stretched("Amount", rewardRect, 130.0f, 8.0f, 30.0f, 8.0f);
    LocalizedText& rewardText =
        Term(rewardTextRect, "shop/videoreward", 64, Color::White(), TextAnchor::MiddleCenter);

    RectTransform& track =
        Placed("Progress", overlay, {0.5f, 0.0f}, {0.0f, 200.0f}, {900.0f, 28.0f}, CentrePivot);
    Panel(track, Color{0.0f, 0.0f, 0.0f, 0.3f}, 14);
    RectTransform& fill = Stretched("Fill", track);
    // Right anchor on the left edge, so the bar starts empty; the presenter moves this anchor as
    // time passes.
    fill.SetAnchorMax({0.0f, 1.0f});
    Panel(fill, Color::White(), 14);

    RectTransform& countdownRect =
        Placed("Countdown", overlay, {1.0f, 1.0f}, {-90.0f, -90.0f}, {110.0f, 110.0f}, CentrePivot);
    Panel(countdownRect, Color{0.0f, 0.0f, 0.0f, 0.35f}, 55);
    RectTransform& countdownTextRect = Stretched("Seconds", countdownRect, 8.0f, 8.0f, 8.0f, 8.0f);
    Text& countdownText =
        StyledLabel(countdownTextRect, 56, Color::White(), TextAnchor::MiddleCenter);

    // Same corner, offset and size as the countdown. The presenter shows one or the other, never
    // both.
    UIButton& close = IconButton("Close", overlay, {1.0f, 1.0f}, {-90.0f, -90.0f}, 110.0f, "close");
    // A repeated click does no harm to the result: once the ad is finished, OnClose returns early.
    close.SpamClickingProtection = false;

    // Sits on the layer, not on the overlay, so switching the overlay off does not switch off the
    // presenter with it.
    auto& presenter = layer.Owner().AddComponent<HouseAdPresenter>();
    presenter.Overlay = &overlay.Owner();
    presenter.OverlayGroup = &group;
    presenter.BackdropGradient = &gradient;
    presenter.Picture = &picture;
    presenter.Headline = &headline;
    presenter.Tagline = &tagline;
    presenter.CloseButton = &close.Owner();
    presenter.Countdown = &countdownRect.Owner();
    presenter.CountdownText = &countdownText;
    presenter.RewardBadge = &rewardRect.Owner();
    presenter.RewardText = &rewardText;
    presenter.ProgressTrack = &track.Owner();
    presenter.ProgressFill = &fill;
    // Holds the presenter by reference; the button sits below the presenter's own object.
    close.OnClick += [&presenter] { presenter.OnClose(); };
    // Hidden here as well as in Awake, whose call does nothing if it runs before Overlay has been
    // set.
    overlay.Owner().SetActive(false);
    return presenter;
}

}  // namespace pw
