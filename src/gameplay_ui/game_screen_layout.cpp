/*
 * Builds the game screen's object tree in code and hands each part to GameScreen through its weak
 * references. BuildGameScreen lays the background on the root and stacks the playing parts on a
 * content panel, then adds the praise, the notice and the tutorial overlay, which rely on
 * rectangles and canvas objects made earlier. Parts that the tutorial may raise get a canvas of
 * their own, so that lifting one means changing only its sorting order. Taps are bound to
 * GameScreen methods through weak references, and the finished screen is passed to the screen and
 * effects controllers if they are found.
 */
#include <string>
#include <vector>

#include "frame/canvas_object.h"
#include "frame/palette.h"
#include "frame/screen_controller.h"
#include "frame/ui_button.h"
#include "gameplay_ui/coin_balance_text.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/finger_pointer_layout.h"
#include "gameplay_ui/game_screen.h"
#include "gameplay_ui/game_screen_style.h"
#include "gameplay_ui/hint_button.h"
#include "gameplay_ui/physical_keyboard_input.h"
#include "gameplay_ui/praise_control.h"
#include "gameplay_ui/scratch_area_layout.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "gameplay_ui/showcased_control.h"
#include "gameplay_ui/tutorial_control.h"
#include "gameplay_ui/ui_controller.h"
#include "gameplay_ui/word_board.h"
#include "platform/engine/construction_scope.h"
#include "platform/tween/sequence.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/fit_to_width.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

using Style = GameScreenStyle;

// Heights on the 1920-high design canvas, top to bottom.
constexpr float TitleBarHeight = Style::TitleBarHeight;
// The scratch area is authored at ScratchArea's size and scaled into its slot.
constexpr float ScratchScale = 0.88f;
constexpr float BoardTopGap = 16.0f;
constexpr float KeyboardHeight = 290.0f;
constexpr float HintRowHeight = 176.0f;
// Centred in its slot, the button leaves (176 - 150) / 2 = 13 units above and below, and (188 -
// 150) / 2 = 19 at each side.
constexpr float HintButtonSide = 150.0f;
// The hint row holds five slots with gaps of 8, which need 5 * 188 + 4 * 8 = 972 units of width.
constexpr float SlotWidth = 188.0f;

// These are localization keys, not the words the player sees.
const std::vector<std::string> PraiseTerms{"praise/amazing",   "praise/awesome", "praise/brilliant",
                                           "praise/excellent", "praise/great",   "praise/nice",
                                           "praise/perfect",   "praise/welldone"};

// Turns a member function into a button handler. The component is held weakly, so a tap that
// arrives after it is destroyed does nothing instead of calling through a dangling pointer.
template <class T>
std::function<void()> Bind(T& component, void (T::*method)()) {
    WeakRef<T> ref(component);
    return [ref, method] {
        if (T* c = ref.Get()) (c->*method)();
    };
}

// A part of the screen with its own canvas, which the tutorial lifts by order.
CanvasObject& Liftable(RectTransform& rect, int order = 0) {
    Canvas& canvas = rect.Owner().AddComponent<Canvas>();
    // Gives the part a sorting order independent of the canvas around it; without this, changing
    // SortingOrder would not lift it.
    canvas.OverrideSorting = true;
    canvas.SortingOrder = order;
    CanvasGroup& group = rect.Owner().AddComponent<CanvasGroup>();
    CanvasObject& object = rect.Owner().AddComponent<CanvasObject>();
    object.Canvas.Reset(&canvas);
    object.Rt.Reset(&rect);
    object.Cg.Reset(&group);
    return object;
}

// Does the work of Liftable for an object whose own component already is a CanvasObject, such as a
// hint button or the refill control. Adding a plain CanvasObject as well would leave two sets of
// references on one object.
void FillCanvasObject(CanvasObject& object, RectTransform& rect) {
    Canvas& canvas = rect.Owner().AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortingOrder = 0;
    CanvasGroup* group = rect.Owner().GetComponent<CanvasGroup>();
    // The object may come from another builder with a group already on it, and that one is then
    // reused.
    if (group == nullptr) group = &rect.Owner().AddComponent<CanvasGroup>();
    object.Canvas.Reset(&canvas);
    object.Rt.Reset(&rect);
    object.Cg.Reset(group);
}

// A white ring behind a showcased control.
GameObject& Highlight(RectTransform& parent, float side) {
    RectTransform& glow = Placed("Highlight", parent, {0.5f, 0.5f}, {}, {side, side});
    UIImage& image = glow.Owner().AddComponent<UIImage>();
    // The first argument grows with the side: for a hint button, 150 + 70 = 220 gives 66. The
    // sliced type lets the same picture stretch to other sizes without distorting its corners.
    image.SetSprite(SpriteCache::SoftShadow(static_cast<int>(side * 0.3f), 24));
    image.Type = UIImage::ImageType::Sliced;
    image.SetColor(Color(1.0f, 0.95f, 0.6f, 0.95f));
    image.RaycastTarget = false;
    // Moves the glow behind the control's other children. This matters for the refill button,
    // which arrives here already built.
    glow.Owner().SetAsFirstSibling();
    return glow.Owner();
}

Animator& BumpAnimator(GameObject& object) {
    Animator& animator = object.AddComponent<Animator>();
    animator.AddClip("Bump", [](GameObject& o) {
        RectTransform* rect = o.GetRectTransform();
        // A bump that starts while another is still playing would otherwise take the half-punched
        // scale as its resting size and leave the button too large or too small.
        rect->SetLocalScale(1.0f);
        Sequence clip = Sequence::Create();
        clip.Append(rect->DOPunchScale({0.25f, 0.25f, 0.25f}, 0.45f, 4, 1.0f));
        return clip;
    });
    return animator;
}

// The slot is what the row's layout group places, and the button is a child inside it. That lets
// the idle nudge move the button without the group pulling it back.
RectTransform& Slot(RectTransform& row, const std::string& name) {
    RectTransform& slot = RectTransform::Create(name, row);
    slot.SetSizeDelta({SlotWidth, HintRowHeight});
    LayoutElement& element = slot.Owner().AddComponent<LayoutElement>();
    element.PreferredSize = {SlotWidth, HintRowHeight};
    return slot;
}

HintButton& MakeHintButton(RectTransform& row, GameScreen& screen, HintType type,
                           const std::string& icon, const GradientInfo& colours,
                           void (GameScreen::*handler)()) {
    RectTransform& slot = Slot(row, std::string(HintTypeName(type)));
    RectTransform& rect =
        Placed("Button", slot, {0.5f, 0.5f}, {}, {HintButtonSide, HintButtonSide});
    HintButton& button = rect.Owner().AddComponent<HintButton>();
    FillCanvasObject(button, rect);
    button.HintType = type;
    // Has to come after FillCanvasObject, which sets Cg.
    button.Group = button.Cg;
    // With 70 units added to the side, the glow reaches 35 past each edge of the button.
    button.ShowcaseObject.Reset(&Highlight(rect, HintButtonSide + 70.0f));

    RectTransform& face = RectTransform::Create("Face", rect);
    face.Stretch();
    RectTransform& shadow = RectTransform::Create("Shadow", face);
    // Negative insets push the shadow beyond the face: 16 at the left and right, 24 and 8 at the
    // other two edges, which shifts it vertically. It is created before the body and so is drawn
    // beneath it.
    shadow.Stretch(-16.0f, -24.0f, -16.0f, -8.0f);
    UIImage& shadowImage = shadow.Owner().AddComponent<UIImage>();
    shadowImage.SetSprite(SpriteCache::SoftShadow(40, 16));
    shadowImage.Type = UIImage::ImageType::Sliced;
    shadowImage.SetColor(Palette::PlumShadow);
    shadowImage.RaycastTarget = false;
    RectTransform& body = RectTransform::Create("Body", face);
    body.Stretch();
    UIImage& background = Style::GradientPanel(body, 40, colours);

    RectTransform& big = Placed("BigIcon", rect, {0.5f, 0.5f}, {}, {96.0f, 96.0f});
    button.BigIconImage.Reset(&Style::Icon(big, icon));
    // Both icons carry the same picture. The small one sits 20 units above the centre to leave
    // room for the price pill at the bottom edge.
    RectTransform& small = Placed("SmallIcon", rect, {0.5f, 0.5f}, {0.0f, 20.0f}, {74.0f, 74.0f});
    button.SmallIconImage.Reset(&Style::Icon(small, icon));

    // Shuffle gets neither a price nor a count, so those references stay empty on its button, and
    // only the big icon is left visible.
    if (type != HintType::Shuffle) {
        RectTransform& price = Placed("Price", rect, {0.5f, 0.0f}, {0.0f, 12.0f}, {124.0f, 46.0f});
        UIImage& pill = price.Owner().AddComponent<UIImage>();
        pill.SetSprite(SpriteCache::RoundedRect(23));
        pill.Type = UIImage::ImageType::Sliced;
        pill.SetColor(Color(0.0f, 0.0f, 0.0f, 0.28f));
        pill.RaycastTarget = false;
        RectTransform& coin = Placed("Coin", price, {0.0f, 0.5f}, {6.0f, 0.0f}, {38.0f, 38.0f});
        Style::Icon(coin, "images/icons/coin.png");
        RectTransform& amount = RectTransform::Create("Amount", price);
        // The left inset of 46 clears the coin, which takes up the pill from 6 to 44.
        amount.Stretch(46.0f, 2.0f, 10.0f, 2.0f);
        Text& priceText = StyledLabel(amount, 34, Color::White(), TextAnchor::MiddleCenter);
        button.PricePanel.Reset(&price.Owner());
        button.PriceText.Reset(&priceText);

        // The badge hangs 14 units out of the button's top right corner.
        RectTransform& count = Placed("Count", rect, {1.0f, 1.0f}, {14.0f, 14.0f}, {62.0f, 62.0f});
        UIImage& circle = count.Owner().AddComponent<UIImage>();
        circle.SetSprite(SpriteCache::Circle(64));
        circle.RaycastTarget = false;
        GradientEffect& red = count.Owner().AddComponent<GradientEffect>();
        red.Start = Color::FromBytes(255, 104, 104);
        red.End = Color::FromBytes(214, 40, 60);
        RectTransform& number = RectTransform::Create("Number", count);
        number.Stretch(4.0f, 4.0f, 4.0f, 4.0f);
        button.RemainingHintsText.Reset(
            &StyledLabel(number, 36, Color::White(), TextAnchor::MiddleCenter));
        button.RemainingHintsCircle.Reset(&count.Owner());
    } else {
        button.BigIconImage.Get()->Owner().SetActive(true);
        small.Owner().SetActive(false);
    }

    button.Animator.Reset(&BumpAnimator(rect.Owner()));
    UIButton& tap = Style::Button(rect, &background);
    tap.OnClick += Bind(screen, handler);
    return button;
}

void BuildTitleBar(RectTransform& content, GameScreen& screen) {
    RectTransform& bar = Style::TitleBar(content);

    RectTransform& back = Placed("Back", bar, {0.0f, 0.5f}, {34.0f, 0.0f}, {108.0f, 108.0f});
    UIImage& backFace = Style::Card(back, 54);
    RectTransform& backIcon = Placed("Icon", back, {0.5f, 0.5f}, {}, {64.0f, 64.0f});
    Style::Icon(backIcon, "images/icons/back.png");
    Style::Button(back, &backFace).OnClick += Bind(screen, &GameScreen::OnBack);
    // The whole button is handed over, not just its icon, so hiding it in a lesson also removes
    // the area that can be tapped.
    screen.BackButtonContent.Reset(&back.Owner());

    Style::CoinsAndShop coins = Style::CoinCounterWithShop(bar);
    coins.Shop.OnClick += Bind(screen, &GameScreen::OnShop);
    screen.CoinBalance.Reset(&coins.Balance);
    screen.CoinsTarget.Reset(&coins.Coin);

    // Made last because it takes the back button and the coin pill as arguments.
    Text& title = Style::Title(bar, {520.0f, 100.0f}, {-60.0f, 0.0f}, &back, &coins.Pill);
    screen.TitleText.Reset(&title);
}

void BuildHintRow(RectTransform& content, GameScreen& screen) {
    RectTransform& row = RectTransform::Create("Hints", content);
    row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    row.SetPivot({0.5f, 0.0f});
    row.SetSizeDelta({0.0f, HintRowHeight});
    // The row thus spans 6 to 182 units above the bottom of the content, just under the keyboard,
    // which begins at 176 + 10 = 186.
    row.SetAnchoredPosition({0.0f, 6.0f});
    row.Owner().AddComponent<FitToWidth>();
    CanvasGroup& group = row.Owner().AddComponent<CanvasGroup>();
    // GameScreen fades the buttons of the row together through this one group, both at the
    // entrance and when the level is completed.
    screen.HintsPanelCg.Reset(&group);
    HorizontalLayoutGroup& layout = row.Owner().AddComponent<HorizontalLayoutGroup>();
    layout.ChildAlignment = TextAnchor::MiddleCenter;
    layout.Spacing = 8.0f;

    // A braced list is evaluated from left to right, so the slots are created, and laid out, in
    // this order. The alternating directions in AnimateHints count on it.
    screen.HintButtons = {
        WeakRef<HintButton>(MakeHintButton(row, screen, HintType::RevealLetter,
                                           "images/icons/lightbulb.png", Palette::Sky,
                                           &GameScreen::OnRevealLetter)),
        WeakRef<HintButton>(MakeHintButton(row, screen, HintType::RemoveLetter,
                                           "images/icons/eraser.png", Palette::Sky,
                                           &GameScreen::OnRemoveKeyboardLetter)),
        WeakRef<HintButton>(MakeHintButton(row, screen, HintType::RevealWord,
                                           "images/icons/magic-wand.png", Palette::Sky,
                                           &GameScreen::OnRevealSelectedWord)),
        WeakRef<HintButton>(MakeHintButton(row, screen, HintType::Shuffle,
                                           "images/icons/shuffle.png", Palette::Leaf,
                                           &GameScreen::OnShuffleLetters)),
    };

    // The fifth slot holds a plain button, not a HintButton: it has no hint type, no canvas and no
    // highlight, and GameScreen updates it directly.
    RectTransform& slot = Slot(row, "WatchVideo");
    RectTransform& watch =
        Placed("Button", slot, {0.5f, 0.5f}, {}, {HintButtonSide, HintButtonSide});
    RectTransform& body = RectTransform::Create("Body", watch);
    body.Stretch();
    UIImage& face = Style::GradientPanel(body, 40, Palette::Amber);
    RectTransform& icon = Placed("Icon", watch, {0.5f, 0.5f}, {0.0f, 18.0f}, {78.0f, 78.0f});
    Style::Icon(icon, "images/icons/video.png");
    RectTransform& price = Placed("Reward", watch, {0.5f, 0.0f}, {0.0f, 10.0f}, {130.0f, 48.0f});
    Text& priceText = StyledLabel(price, 38, Color::White(), TextAnchor::MiddleCenter);
    screen.WatchAdPriceText.Reset(&priceText);
    // GameScreen hides this inner button, not the slot, so the slot keeps its width and the hint
    // buttons do not shift while the ad is not offered.
    screen.WatchAdButton.Reset(&watch);
    screen.WatchAdButtonAnimator.Reset(&BumpAnimator(watch.Owner()));
    Style::Button(watch, &face).OnClick += Bind(screen, &GameScreen::OnWatchAd);
}

void BuildPraise(RectTransform& board, GameScreen& screen) {
    // Centred on the board, over its tiles and whatever the tutorial lifted.
    RectTransform& holder = Placed("Praise", board, {0.5f, 0.5f}, {}, {600.0f, 140.0f});
    Canvas& canvas = holder.Owner().AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    // One above the order used for lifted parts, so the praise is not hidden by a board that the
    // lesson has raised.
    canvas.SortingOrder = UIController::LiftedSortingOrder + 1;
    PraiseControl& praise = holder.Owner().AddComponent<PraiseControl>();
    praise.PraiseTerms = PraiseTerms;

    // The word is a child of its own, so that it can be switched off while the holder, which
    // carries PraiseControl, stays active.
    RectTransform& word = RectTransform::Create("Word", holder);
    word.Stretch();
    CanvasGroup& group = word.Owner().AddComponent<CanvasGroup>();
    // Lets taps pass through the praise to the tiles underneath.
    group.BlocksRaycasts = false;
    RectTransform& pill = Placed("Pill", word, {0.5f, 0.5f}, {}, {540.0f, 116.0f});
    UIImage& background = Style::GradientPanel(pill, 58, Palette::Amber);
    background.RaycastTarget = false;
    RectTransform& label = RectTransform::Create("Text", pill);
    label.Stretch(30.0f, 8.0f, 30.0f, 8.0f);
    Text& text = StyledLabel(label, 68, Color::White(), TextAnchor::MiddleCenter);
    text.Wrap = false;
    LocalizedText& term = label.Owner().AddComponent<LocalizedText>();

    praise.PraiseLocalize.Reset(&term);
    praise.PraiseRt.Reset(&word);
    praise.PraiseCg.Reset(&group);
    praise.PraiseText.Reset(&text);
    // GradientPanel above has to run first, as the gradient looked up here is expected on the pill
    // it filled.
    praise.BackgroundGradient.Reset(pill.Owner().GetComponent<GradientEffect>());
    word.Owner().SetActive(false);
    screen.PraiseControl.Reset(&praise);
}

void BuildNotice(RectTransform& content, GameScreen& screen) {
    RectTransform& notice =
        Placed("NoVideo", content, {0.5f, 0.0f}, {0.0f, HintRowHeight + 40.0f}, {900.0f, 110.0f});
    Canvas& canvas = notice.Owner().AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    // The notice starts 176 + 40 = 216 units above the bottom and so lies over the keyboard, which
    // has order 0; order 1 keeps it in front.
    canvas.SortingOrder = 1;
    CanvasGroup& group = notice.Owner().AddComponent<CanvasGroup>();
    // The keys beneath the notice stay usable while it is showing.
    group.BlocksRaycasts = false;
    UIImage& pill = notice.Owner().AddComponent<UIImage>();
    pill.SetSprite(SpriteCache::RoundedRect(55));
    pill.Type = UIImage::ImageType::Sliced;
    pill.SetColor(Color(0.12f, 0.08f, 0.2f, 0.88f));
    pill.RaycastTarget = false;
    RectTransform& label = RectTransform::Create("Text", notice);
    label.Stretch(30.0f, 6.0f, 30.0f, 6.0f);
    Text& text = StyledLabel(label, 44, Color::White(), TextAnchor::MiddleCenter);
    label.Owner().AddComponent<LocalizedText>().SetTerm("shop/videonotavailable");
    notice.Owner().SetActive(false);
    screen.VideoNotAvailableText.Reset(&text);
    // Because the frame is set along with the text, SetNoticeVisible works on the frame and the
    // text follows it.
    screen.VideoNotAvailableNotice.Reset(&group);
}

void BuildTutorial(RectTransform& content, GameScreen& screen, CanvasObject& photo,
                   CanvasObject& board, CanvasObject& keyboard, ScratchArea& area) {
    RectTransform& holder = RectTransform::Create("Tutorial", content);
    holder.Stretch();
    TutorialControl& tutorial = holder.Owner().AddComponent<TutorialControl>();

    RectTransform& root = RectTransform::Create("Overlay", holder);
    // Reaches 200 units past the content on each side, so the dim also covers margins outside the
    // content.
    root.Stretch(-200.0f, -200.0f, -200.0f, -200.0f);
    Canvas& canvas = root.Owner().AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortingOrder = UIController::TutorialOverlaySortingOrder;
    CanvasGroup& overlay = root.Owner().AddComponent<CanvasGroup>();

    RectTransform& dimRect = RectTransform::Create("Dim", root);
    dimRect.Stretch();
    UIImage& dim = dimRect.Owner().AddComponent<UIImage>();
    dim.SetColor(Color(0.05f, 0.03f, 0.12f, 0.62f));

    // The tip sits over the hint row, which the lesson does not use.
    RectTransform& tipRect = RectTransform::Create("Tip", root);
    tipRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    tipRect.SetPivot({0.5f, 0.0f});
    // Offsets count from the overlay's edge, 200 units outside the content, so 200 goes on
    // crossing that margin. Within the content the tip is 40 in from the sides and spans 14 to 164
    // above the bottom, inside the hint row's 6 to 182.
    tipRect.SetOffsetMin({240.0f, 200.0f + 14.0f});
    tipRect.SetOffsetMax({-240.0f, 200.0f + 14.0f + 150.0f});
    CanvasObject& tip = Liftable(tipRect);
    Style::Card(tipRect, 40);
    RectTransform& tipLabel = RectTransform::Create("Text", tipRect);
    tipLabel.Stretch(36.0f, 12.0f, 36.0f, 12.0f);
    Text& tipText = StyledLabel(tipLabel, 50, Palette::PlumInk, TextAnchor::MiddleCenter);
    // Lets a long translation shrink from 50 to 28 to stay within the card.
    tipText.MinFontSize = 28;
    LocalizedText& tipTerm = tipLabel.Owner().AddComponent<LocalizedText>();

    FingerPointer finger = BuildFingerPointer(root);

    // An invisible marker placed inside the scratch area rather than the overlay, so it follows
    // the area's position and scale.
    RectTransform& center =
        RectTransform::Create("ScratchFingerCenter", *area.Root->GetRectTransform());
    center.SetSizeDelta({10.0f, 10.0f});

    tutorial.Photo.Reset(&photo);
    tutorial.WordBoard.Reset(&board);
    tutorial.DedicatedKeyboard.Reset(&keyboard);
    tutorial.ScratchManager.Reset(area.Manager);
    tutorial.Root.Reset(&root.Owner());
    tutorial.TutorialTip.Reset(&tip);
    tutorial.TutorialTipText.Reset(&tipTerm);
    tutorial.OverlayBackground.Reset(&dim);
    tutorial.OverlayCg.Reset(&overlay);
    tutorial.FingerRt.Reset(finger.Rt);
    tutorial.FingerAnimator.Reset(finger.Animator);
    tutorial.ScratchFingerCenterPoint.Reset(&center);
    // The finger is switched off separately from the overlay, so bringing the overlay up does not
    // show the finger as well.
    finger.Rt->Owner().SetActive(false);
    root.Owner().SetActive(false);
    screen.TutorialControl.Reset(&tutorial);
}

}  // namespace

// The order of the steps matters: the praise needs the board's rectangle, and the tutorial needs
// the photo, board and keyboard canvas objects as well as the scratch area. Later siblings are
// also drawn over earlier ones where no canvas order decides.
GameScreen& BuildGameScreen(GameObject& screensRoot) {
    ConstructionScope scope;
    RectTransform& root = RectTransform::Create("GameScreen", &screensRoot);
    root.Stretch();
    GameScreen& screen = root.Owner().AddComponent<GameScreen>();
    screen.Group();
    screen.HasBannerOnIt = true;
    screen.IsBackgroundVfxOn = true;
    screen.ShowTransition.AnimationType = ScreenTransitionAnimationType::Swipe;
    screen.HideTransition.AnimationType = ScreenTransitionAnimationType::Swipe;

    // The level's picture covers the whole screen, under the ambient effect.
    screen.BackgroundImage.Reset(&Style::BackgroundLayer(root));

    RectTransform& content = RectTransform::Create("Content", root);
    content.Stretch();
    // The background lies on the root beside the content, so it is not part of the root panel.
    screen.SetRootPanel(&content);

    BuildTitleBar(content, screen);

    RectTransform& photoRect = Placed(
        "PhotoArea", content, {0.5f, 1.0f}, {0.0f, -TitleBarHeight},
        {ScratchArea::PreferredWidth * ScratchScale, ScratchArea::PreferredHeight * ScratchScale});
    CanvasObject& photo = Liftable(photoRect);
    RectTransform& scratchRoot =
        Placed("Scaled", photoRect, {0.5f, 1.0f}, {},
               {ScratchArea::PreferredWidth, ScratchArea::PreferredHeight});
    // The scratch area is built at full size and shrunk about its top centre, while the outer
    // rectangle already has the reduced size. Both therefore cover the same place: 100 authored
    // units take up 88 in the layout.
    scratchRoot.SetLocalScale(ScratchScale);
    ScratchArea area = BuildScratchArea(scratchRoot.Owner());
    screen.LevelPhoto.Reset(area.Photo);
    screen.ScratchProgressControl.Reset(area.Control);
    // The scratch area may come without a refill button; the showcased control then stays unset.
    if (area.RefillButton != nullptr) {
        RectTransform* refillRect = area.RefillButton->GetRectTransform();
        ShowcasedControl& refill = area.RefillButton->AddComponent<ShowcasedControl>();
        FillCanvasObject(refill, *refillRect);
        // The side of 0 is only a placeholder: the glow is stretched below to reach 40 units past
        // the button on each side, whatever the button's size.
        refill.ShowcaseObject.Reset(&Highlight(*refillRect, 0.0f));
        if (RectTransform* glow = refill.ShowcaseObject->GetRectTransform()) {
            glow->Stretch(-40.0f, -40.0f, -40.0f, -40.0f);
        }
        screen.RefillButtonShowcasedControl.Reset(&refill);
        if (auto* tap = area.RefillButton->GetComponent<UIButton>()) {
            tap->OnClick += Bind(screen, &GameScreen::OnRefill);
        }
    }

    float boardTop = TitleBarHeight + ScratchArea::PreferredHeight * ScratchScale + BoardTopGap;
    RectTransform& boardRect = RectTransform::Create("BoardArea", content);
    boardRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The bottom edge lies at 176 + 290 + 16 = 482, 6 units above the keyboard's top at 476. The
    // top edge is measured down from the content's top, hence the minus sign on boardTop, and the
    // space between grows or shrinks with the canvas.
    boardRect.SetOffsetMin({0.0f, HintRowHeight + KeyboardHeight + 16.0f});
    boardRect.SetOffsetMax({0.0f, -boardTop});
    CanvasObject& board = Liftable(boardRect);
    WordBoard& wordBoard = BuildWordBoard(boardRect.Owner(), 30.0f);
    if (RectTransform* rect = wordBoard.Owner().GetRectTransform()) {
        // Centred in the space between the photo and the keyboard, whatever its height.
        rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        // The offsets of -75 and 75 about the middle line give the board a height of 150, inset by
        // 30 at each side.
        rect->SetOffsetMin({30.0f, -75.0f});
        rect->SetOffsetMax({-30.0f, 75.0f});
    }
    screen.WordBoard.Reset(&wordBoard);

    RectTransform& keyboardRect = RectTransform::Create("KeyboardArea", content);
    keyboardRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    keyboardRect.SetPivot({0.5f, 0.0f});
    // The keyboard spans 186 to 476 units above the bottom and stretches with the width, 40 in
    // from each side.
    keyboardRect.SetOffsetMin({40.0f, HintRowHeight + 10.0f});
    keyboardRect.SetOffsetMax({-40.0f, HintRowHeight + 10.0f + KeyboardHeight});
    CanvasObject& keyboard = Liftable(keyboardRect);
    DedicatedKeyboard& letterKeyboard = BuildDedicatedKeyboard(keyboardRect.Owner());
    screen.DedicatedKeyboard.Reset(&letterKeyboard);
    // On the desktop the tiles also answer to typing.
    AddPhysicalKeyboardInput(content.Owner(), wordBoard, letterKeyboard);

    BuildHintRow(content, screen);
    BuildPraise(boardRect, screen);
    BuildNotice(content, screen);
    BuildTutorial(content, screen, photo, board, keyboard, area);

    // The controllers may be in the same construction, not registered yet.
    if (auto* screens = GameObject::FindObjectOfType<ScreenController>(true))
        screens->AddScreen(screen);
    // Done only now, when the builders above have filled the screen's references, so the effects
    // controller is not handed a half-built screen.
    if (auto* effects = GameObject::FindObjectOfType<UIController>(true)) {
        effects->ConnectGameScreen(screen);
    }
    return screen;
}

}  // namespace pw
