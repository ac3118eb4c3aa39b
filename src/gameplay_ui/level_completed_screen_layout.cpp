/*
 * Builds the level-completed screen's object tree in code and stores a reference to each part the
 * screen later changes. BuildLevelCompletedScreen creates the root, the background and a content
 * rect, then one helper per section adds its objects to that content and fills the screen's
 * fields. Canvas groups sit on the sections that fade separately, matching the steps of the
 * presentation. Button clicks go through Bind to the screen's methods, and the finished screen is
 * handed to the screen controller if there is one.
 */
#include <functional>
#include <string>

#include "frame/palette.h"
#include "frame/screen_controller.h"
#include "frame/ui_button.h"
#include "gameplay_ui/game_screen_style.h"
#include "gameplay_ui/level_completed_screen.h"
#include "gameplay_ui/thumb_picture.h"
#include "gameplay_ui/ui_controller.h"
#include "platform/engine/construction_scope.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

using Style = GameScreenStyle;

constexpr float TitleBarHeight = Style::TitleBarHeight;
// The sections below the title bar hang from the content's top edge and are derived from these two
// values. The photo card spans 300 to 940, the word starts at 960, the reward panel at 1090, the
// next button at 1280 and the rating at 1460, so a change here moves them together.
constexpr float PhotoSide = 600.0f;
constexpr float PhotoTop = 300.0f;
constexpr float GaugeWidth = 560.0f;
constexpr GradientInfo DislikeGradient{Color::FromBytes(250, 140, 120),
                                       Color::FromBytes(226, 86, 86)};

// Wraps a method as a click handler through a weak reference; a click after the screen is gone
// does nothing.
std::function<void()> Bind(LevelCompletedScreen& screen, void (LevelCompletedScreen::*method)()) {
    WeakRef<LevelCompletedScreen> ref(screen);
    return [ref, method] {
        if (LevelCompletedScreen* s = ref.Get()) (s->*method)();
    };
}

CanvasGroup& Group(RectTransform& rect) {
    CanvasGroup& group = rect.Owner().AddComponent<CanvasGroup>();
    return group;
}

// A face on a gradient under a one-line label: the banner's ribbon, the next button.
struct LabelledFace {
    UIImage& Face;
    LocalizedText& Term;
};
LabelledFace LabelledGradient(RectTransform& rect, const std::string& faceName, int radius,
                              const GradientInfo& colours, const std::string& term, int fontSize,
                              Vector2 padding) {
    // The face is created before the label, so the text is drawn on top of it.
    RectTransform& face = RectTransform::Create(faceName, rect);
    face.Stretch();
    UIImage& image = Style::GradientPanel(face, radius, colours);
    RectTransform& label = RectTransform::Create("Text", rect);
    label.Stretch(padding.x, padding.y, padding.x, padding.y);
    Text& text = StyledLabel(label, fontSize, Color::White(), TextAnchor::MiddleCenter);
    text.Wrap = false;
    LocalizedText& localized = label.Owner().AddComponent<LocalizedText>();
    localized.SetTerm(term);
    return {image, localized};
}

// An amber pill with a coin amount that ends in the coin: the coins earned, the gift's coins.
struct CoinAmount {
    Text& Amount;
    RectTransform& Coin;
};
CoinAmount CoinAmountPill(RectTransform& pill, int fontSize, float coinSide, float coinInset,
                          float amountLeft, float amountVertical) {
    // Half the height makes the ends round: 48 for the 96-high pill, 65 for the 130-high one. The
    // pill therefore needs a fixed size before this call; on a stretched rect the size delta is
    // not the height.
    Style::GradientPanel(pill, static_cast<int>(pill.SizeDelta().y / 2.0f), Palette::Amber)
        .RaycastTarget = false;
    RectTransform& amount = RectTransform::Create("Amount", pill);
    // The amount ends a little before the coin.
    const float amountRight = coinInset + coinSide + 6.0f;
    // The right inset is the coin's inset plus its side plus 6: 12 + 70 + 6 = 88 for the earned
    // coins, 18 + 96 + 6 = 120 for the gift.
    amount.Stretch(amountLeft, amountVertical, amountRight, amountVertical);
    Text& text = StyledLabel(amount, fontSize, Color::White(), TextAnchor::MiddleRight);
    RectTransform& coin =
        Placed("Coin", pill, {1.0f, 0.5f}, {-coinInset, 0.0f}, {coinSide, coinSide});
    Style::Icon(coin, "images/icons/coin.png");
    return {text, coin};
}

void BuildTitleBar(RectTransform& content, LevelCompletedScreen& screen) {
    RectTransform& bar = Style::TitleBar(content);
    // The same counter as the game screen's, at the shared coin target.
    Style::CoinsAndShop coins = Style::CoinCounterWithShop(bar);
    coins.Shop.OnClick += Bind(screen, &LevelCompletedScreen::OnShop);
    // The group goes on the shop button's object, because the presentation fades that button by
    // itself.
    screen.ShopButtonCg.Reset(&Group(*coins.Shop.Owner().GetRectTransform()));
    Text& title = Style::Title(bar, {600.0f, 100.0f}, {-70.0f, 0.0f}, nullptr, &coins.Pill);
    screen.TitleText.Reset(&title);
}

void BuildBanner(RectTransform& content, LevelCompletedScreen& screen) {
    RectTransform& banner =
        Placed("Banner", content, {0.5f, 1.0f}, {0.0f, -TitleBarHeight - 14.0f}, {760.0f, 116.0f});
    screen.BannerCg.Reset(&Group(banner));
    // The term is a starting value; UpdateRender picks the album or level wording for each
    // completion.
    LabelledFace ribbon = LabelledGradient(banner, "Ribbon", 58, Palette::Leaf,
                                           "levelcompleted/level-completed", 64, {40.0f, 6.0f});
    ribbon.Face.RaycastTarget = false;
    screen.BannerText.Reset(&ribbon.Term);
}

void BuildPhoto(RectTransform& content, LevelCompletedScreen& screen) {
    // The card is 40 larger than the photo in both directions, which matches the inset of 20 on
    // each side of the picture.
    RectTransform& card = Placed("PhotoCard", content, {0.5f, 1.0f}, {0.0f, -PhotoTop},
                                 {PhotoSide + 40.0f, PhotoSide + 40.0f});
    screen.PhotoCg.Reset(&Group(card));
    Style::Card(card, 44).RaycastTarget = false;
    RectTransform& photo = RectTransform::Create("Photo", card);
    photo.Stretch(20.0f, 20.0f, 20.0f, 20.0f);
    UIImage& image = photo.Owner().AddComponent<UIImage>();
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    screen.PhotoImage.Reset(&image);

    // The coins earned for the stars kept, pinned to the photo's corner.
    RectTransform& earned = Placed("Earned", card, {1.0f, 0.0f}, {30.0f, -30.0f}, {210.0f, 96.0f});
    screen.EarnedCoinsText.Reset(&CoinAmountPill(earned, 52, 70.0f, 12.0f, 18.0f, 4.0f).Amount);
    screen.EarnedCoinsPanel.Reset(&earned.Owner());

    RectTransform& word = Placed("Word", content, {0.5f, 1.0f},
                                 {0.0f, -PhotoTop - PhotoSide - 60.0f}, {960.0f, 110.0f});
    // The word is not inside the card and needs its own group; StartAnimation joins its fade to
    // the photo's.
    screen.WordCg.Reset(&Group(word));
    Text& wordText = StyledLabel(word, 84, Palette::PlumInk, TextAnchor::MiddleCenter);
    wordText.Wrap = false;
    wordText.MinFontSize = 40;
    screen.WordText.Reset(&wordText);

    // Marks the centre of the photo card as the end of the gift's flight. Its position is what the
    // presentation reads, not its size.
    RectTransform& target = Placed("GiftTarget", card, {0.5f, 0.5f}, {}, {10.0f, 10.0f});
    screen.GiftTarget.Reset(&target);
}

void BuildRewardPanel(RectTransform& content, LevelCompletedScreen& screen) {
    float top = PhotoTop + PhotoSide + 190.0f;
    RectTransform& panel = Placed("Reward", content, {0.5f, 1.0f}, {0.0f, -top}, {820.0f, 150.0f});
    screen.RewardPanelCg.Reset(&Group(panel));
    Style::Card(panel, 40).RaycastTarget = false;

    RectTransform& label =
        Placed("Label", panel, {0.0f, 1.0f}, {40.0f, -14.0f}, {GaugeWidth, 56.0f});
    Text& labelText = StyledLabel(label, 40, Palette::SoftPlumInk, TextAnchor::MiddleLeft);
    label.Owner().AddComponent<LocalizedText>().SetTerm("levelcompleted/gift");
    (void)labelText;

    // Has the same rect as the label: one text is aligned left and the other right, so they share
    // a line above the gauge.
    RectTransform& counter =
        Placed("Counter", panel, {0.0f, 1.0f}, {40.0f, -14.0f}, {GaugeWidth, 56.0f});
    Text& counterText = StyledLabel(counter, 40, Palette::PlumInk, TextAnchor::MiddleRight);
    screen.RewardCounterText.Reset(&counterText);

    RectTransform& track =
        Placed("Track", panel, {0.0f, 0.0f}, {40.0f, 26.0f}, {GaugeWidth, 44.0f});
    UIImage& trackImage = track.Owner().AddComponent<UIImage>();
    trackImage.SetSprite(SpriteCache::RoundedRect(22));
    trackImage.Type = UIImage::ImageType::Sliced;
    trackImage.SetColor(Color::FromBytes(232, 226, 242));
    trackImage.RaycastTarget = false;
    RectTransform& fill = RectTransform::Create("Fill", track);
    // The right anchor of 0.5 is a placeholder that SetGauge replaces. With both offsets at zero
    // the fill's width follows the anchor alone: a progress of 0.25 gives 140 of the 560 units.
    fill.SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    fill.SetOffsetMin({0.0f, 0.0f});
    fill.SetOffsetMax({0.0f, 0.0f});
    Style::GradientPanel(fill, 22, Palette::Amber).RaycastTarget = false;
    screen.RewardGaugeBar.Reset(&fill);

    RectTransform& gift = Placed("Gift", panel, {1.0f, 0.5f}, {-40.0f, 0.0f}, {140.0f, 140.0f});
    // Above the photo card when it flies there to pop.
    Canvas& giftCanvas = gift.Owner().AddComponent<Canvas>();
    giftCanvas.OverrideSorting = true;
    giftCanvas.SortingOrder = 1;
    screen.GiftContainer.Reset(&gift);
    // The icon is a child of the container, so the presentation can move and scale the container
    // while it fades the image alone.
    RectTransform& giftIcon = RectTransform::Create("Icon", gift);
    giftIcon.Stretch();
    screen.GiftImage.Reset(&Style::Icon(giftIcon, "images/icons/gift.png"));

    // The gift's coins, shown where the gift popped.
    RectTransform& reward =
        Placed("GiftReward", content, {0.5f, 1.0f},
               {0.0f, -PhotoTop - (PhotoSide + 40.0f) * 0.5f + 65.0f}, {300.0f, 130.0f});
    // The vertical offset is -300 - 320 + 65 = -555, which puts the middle of this 130-high panel
    // at 620, the centre of the photo card where the gift ends its flight. Its sorting order lifts
    // it above the card as well.
    Canvas& rewardCanvas = reward.Owner().AddComponent<Canvas>();
    rewardCanvas.OverrideSorting = true;
    rewardCanvas.SortingOrder = 1;
    screen.GiftRewardPanelCg.Reset(&Group(reward));
    CoinAmount giftCoins = CoinAmountPill(reward, 70, 96.0f, 18.0f, 24.0f, 6.0f);
    screen.GiftRewardText.Reset(&giftCoins.Amount);
    // The coin inside the pill is the starting point of the coins that fly to the counter.
    screen.CoinIcon.Reset(&giftCoins.Coin);
}

void BuildNextButton(RectTransform& content, LevelCompletedScreen& screen) {
    float top = PhotoTop + PhotoSide + 380.0f;
    RectTransform& next = Placed("Next", content, {0.5f, 1.0f}, {0.0f, -top}, {600.0f, 150.0f});
    screen.NextButtonCg.Reset(&Group(next));
    RectTransform& shadow = RectTransform::Create("Shadow", next);
    // Negative insets push the shadow out by 22 at the sides, the same as its blur. The vertical
    // values 30 and 14 average 22 too, so the shadow is shifted by 8 and not stretched.
    shadow.Stretch(-22.0f, -30.0f, -22.0f, -14.0f);
    UIImage& shadowImage = shadow.Owner().AddComponent<UIImage>();
    shadowImage.SetSprite(SpriteCache::SoftShadow(75, 22));
    shadowImage.Type = UIImage::ImageType::Sliced;
    shadowImage.SetColor(Palette::PlumShadow);
    shadowImage.RaycastTarget = false;
    LabelledFace body =
        LabelledGradient(next, "Body", 75, Palette::Leaf, "common/next", 70, {40.0f, 8.0f});
    // The body's face is passed as the button's graphic, and the click area is the whole button
    // rect's object.
    UIButton& button = Style::Button(next, &body.Face);
    button.OnClick += Bind(screen, &LevelCompletedScreen::OnNext);
    screen.NextButton.Reset(&button);
    screen.NextButtonText.Reset(&body.Term);
}

// A round button with a thumb drawn in code, up for like and down for dislike.
RectTransform& ThumbButton(RectTransform& parent, const std::string& name, bool up,
                           const GradientInfo& colours, float x) {
    // The offset x is measured from the parent's right edge to the button's own right edge.
    RectTransform& rect = Placed(name, parent, {1.0f, 0.5f}, {x, 0.0f}, {120.0f, 120.0f});
    UIImage& face = Style::GradientPanel(rect, 60, colours);
    // The thumb is moved 3 units in the direction it points, up for like and down for dislike.
    RectTransform& iconRect =
        Placed("Icon", rect, {0.5f, 0.5f}, {0.0f, up ? 3.0f : -3.0f}, {72.0f, 72.0f});
    UIImage& icon = iconRect.Owner().AddComponent<UIImage>();
    // The two directions use different cache keys; with a shared key one thumb could be served for
    // the other.
    icon.SetSprite(SpriteCache::Drawn(up ? "thumb-up-96" : "thumb-down-96",
                                      [up] { return DrawThumbPicture(96, up); }));
    icon.RaycastTarget = false;
    Style::Button(rect, &face);
    return rect;
}

void BuildRatePanel(RectTransform& content, LevelCompletedScreen& screen) {
    float top = PhotoTop + PhotoSide + 560.0f;
    RectTransform& panel =
        Placed("RateLevel", content, {0.5f, 1.0f}, {0.0f, -top}, {920.0f, 140.0f});
    screen.RatePanelCg.Reset(&Group(panel));

    // The question on the left, the two thumbs on the right.
    RectTransform& prompt = RectTransform::Create("Prompt", panel);
    // The prompt stops 320 short of the right edge. The like button covers 290 to 170 from that
    // edge and the dislike button 140 to 20, so there are gaps of 30 between the three.
    prompt.Stretch(0.0f, 0.0f, 320.0f, 0.0f);
    Text& promptText = StyledLabel(prompt, 46, Palette::PlumInk, TextAnchor::MiddleLeft);
    promptText.MinFontSize = 30;
    promptText.BestFit = true;
    prompt.Owner().AddComponent<LocalizedText>().SetTerm("levelcompleted/ratelevel");
    screen.RatePromptText.Reset(&prompt.Owner());
    RectTransform& like = ThumbButton(panel, "Like", true, Palette::Leaf, -170.0f);
    // ThumbButton returns the rect, so the button is fetched from its object; this relies on
    // Style::Button having added a UIButton there.
    like.Owner().GetComponent<UIButton>()->OnClick +=
        Bind(screen, &LevelCompletedScreen::OnLikeLevel);
    RectTransform& dislike = ThumbButton(panel, "Dislike", false, DislikeGradient, -20.0f);
    dislike.Owner().GetComponent<UIButton>()->OnClick +=
        Bind(screen, &LevelCompletedScreen::OnDislikeLevel);
    // The whole objects are stored, not canvas groups, because OnRateLevel switches these parts on
    // and off without a fade.
    screen.LikeButton.Reset(&like.Owner());
    screen.DislikeButton.Reset(&dislike.Owner());

    RectTransform& thanks = RectTransform::Create("Thanks", panel);
    thanks.Stretch(60.0f, 10.0f, 60.0f, 10.0f);
    Style::Card(thanks, 50).RaycastTarget = false;
    RectTransform& thanksLabel = RectTransform::Create("Text", thanks);
    thanksLabel.Stretch(30.0f, 6.0f, 30.0f, 6.0f);
    StyledLabel(thanksLabel, 46, Palette::PlumInk, TextAnchor::MiddleCenter);
    thanksLabel.Owner().AddComponent<LocalizedText>().SetTerm("rate/thanks");
    // Covers the same panel as the prompt and thumbs, so it starts hidden; OnRateLevel swaps them
    // and hides it again after ThanksSeconds.
    thanks.Owner().SetActive(false);
    screen.ThanksPanel.Reset(&thanks.Owner());
}

}  // namespace

LevelCompletedScreen& BuildLevelCompletedScreen(GameObject& screensRoot) {
    ConstructionScope scope;
    RectTransform& root = RectTransform::Create("LevelCompletedScreen", &screensRoot);
    root.Stretch();
    LevelCompletedScreen& screen = root.Owner().AddComponent<LevelCompletedScreen>();
    screen.Group();
    screen.HasBannerOnIt = true;
    screen.IsBackgroundVfxOn = true;
    screen.ShowAlbumBackground = false;

    // Created before the content, so it is drawn behind everything else.
    screen.BackgroundImage.Reset(&Style::BackgroundLayer(root));

    RectTransform& content = RectTransform::Create("Content", root);
    content.Stretch();
    screen.SetRootPanel(&content);

    // The sections are siblings drawn in this order. The reward panel's gift and coin pill also
    // carry their own sorting, so they stay above the photo whatever the order.
    BuildTitleBar(content, screen);
    BuildBanner(content, screen);
    BuildPhoto(content, screen);
    BuildRewardPanel(content, screen);
    BuildNextButton(content, screen);
    BuildRatePanel(content, screen);

    // Registered at the end, when the screen's references are set, so the controller receives a
    // complete screen.
    if (auto* screens = GameObject::FindObjectOfType<ScreenController>(true))
        screens->AddScreen(screen);
    return screen;
}

}  // namespace pw
