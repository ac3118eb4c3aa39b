/*
 * Builds the gauge's objects and hands the ones that change during play to a
 * ScratchProgressControl. Create lays out a foil badge at the left, a track holding the fill and
 * the stars, and a refill button centred on that track. The small helpers make the repeated
 * pieces: rounded panels, shadows, icons and streaks. Sizes and offsets depend on each other, so a
 * change to one constant often needs another to follow.
 */
#include <string>

#include "frame/ui_button.h"
#include "gameplay_ui/gauge_star.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "platform/engine/construction_scope.h"
#include "platform/tween/sequence.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {
namespace {

constexpr float IconSide = 100.0f;
// The 100-wide badge plus a gap of 24.
constexpr float TrackLeft = 124.0f;
constexpr float TrackRight = 8.0f;
constexpr float TrackHeight = 48.0f;
constexpr float RefillWidth = 300.0f;
// Leaves a fill 48 - 2 * 7 = 34 high, whose corner radius of 17 is exactly half of that, as the
// track's 24 is half of 48. Changing the height or the inset means changing those radii too, or
// the ends stop being half circles.
constexpr float FillInset = 7.0f;
const Color TrackColor = Color::FromBytes(255, 255, 255, 190);
// Shared by the bar's fill and the strokes on the badge, so the two stay matched.
const Color FillColor = Color::FromBytes(111, 91, 255);
const Color ShadowColor = Color(0.16f, 0.1f, 0.3f, 0.22f);

UIImage& Rounded(RectTransform& rect, int radius, Color color) {
    auto& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::RoundedRect(radius));
    // Slicing stretches the middle of the sprite and keeps its corners, so the radius holds at any
    // width.
    image.Type = UIImage::ImageType::Sliced;
    image.SetColor(color);
    image.RaycastTarget = false;
    return image;
}

// A blurred copy of a panel's shape, `blur` larger on every side and dropped a little.
void Shadow(RectTransform& parent, int radius, int blur, float drop) {
    RectTransform& rect = RectTransform::Create("Shadow", parent);
    // Negative insets grow the rectangle past its parent. With a blur of 10 and a drop of 4 the
    // vertical ones are -14 and -6: still 20 taller in all, but moved by 4.
    rect.Stretch(-blur, -blur - drop, -blur, -blur + drop);
    auto& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::SoftShadow(radius, blur));
    image.Type = UIImage::ImageType::Sliced;
    image.SetColor(ShadowColor);
    image.RaycastTarget = false;
}

UIImage& Icon(RectTransform& parent, const std::string& name, const std::string& sprite,
              Vector2 anchor, Vector2 position, float side) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({side, side});
    auto& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(sprite);
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    return image;
}

// A rounded streak across the badge, turned like a fingernail's stroke.
void Streak(RectTransform& parent, const std::string& name, Vector2 position, Vector2 size) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    rect.SetRotation(35.0f);
    // Half the height rounds the ends; the cast drops the fraction, so a height of 17 gives a
    // radius of 8.
    Rounded(rect, static_cast<int>(size.y * 0.5f), FillColor);
}

// The round badge at the left end, what the gauge measures: a silver coin of
// the scratch-off foil with two strokes rubbed through it.
void FoilBadge(RectTransform& gauge) {
    RectTransform& badge = RectTransform::Create("FoilBadge", gauge);
    badge.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // With the pivot on its left edge the badge fills 0 to 100 from the gauge's left end, clear of
    // the track at 124.
    badge.SetPivot({0.0f, 0.5f});
    badge.SetSizeDelta({IconSide, IconSide});
    Shadow(badge, 50, 10, 4.0f);
    RectTransform& rim = RectTransform::Create("Rim", badge);
    rim.Stretch();
    auto& rimImage = rim.Owner().AddComponent<UIImage>();
    rimImage.SetSprite(SpriteCache::Circle(128));
    rimImage.RaycastTarget = false;
    RectTransform& disc = RectTransform::Create("Foil", badge);
    // The inset of 8 leaves a ring of the rim showing around an 84-wide disc.
    disc.Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    auto& foil = disc.Owner().AddComponent<UIImage>();
    foil.SetSprite(SpriteCache::Circle(128));
    foil.RaycastTarget = false;
    auto& sheen = disc.Owner().AddComponent<GradientEffect>();
    sheen.Start = Color::FromBytes(232, 234, 242);
    sheen.End = Color::FromBytes(160, 165, 184);
    Streak(badge, "Stroke", {-6.0f, 5.0f}, {58.0f, 17.0f});
    Streak(badge, "ShortStroke", {10.0f, -13.0f}, {34.0f, 13.0f});
}

// The refill pill over the middle of the bar: refill icon, coin and price.
GameObject& MakeRefillButton(RectTransform& gauge, Text*& price, Animator*& animator) {
    RectTransform& rect = RectTransform::Create("RefillButton", gauge);
    // Centred on the bar, which starts after the badge.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The track runs from 124 to the gauge's width less 8, so its middle lies (124 - 8) / 2 = 58
    // to the right of the gauge's own middle.
    rect.SetAnchoredPosition({(TrackLeft - TrackRight) * 0.5f, 0.0f});
    rect.SetSizeDelta({RefillWidth, 100.0f});
    Shadow(rect, 50, 12, 6.0f);
    RectTransform& body = RectTransform::Create("Body", rect);
    body.Stretch();
    auto& background = body.Owner().AddComponent<UIImage>();
    background.SetSprite(SpriteCache::RoundedRect(50));
    background.Type = UIImage::ImageType::Sliced;
    auto& gradient = body.Owner().AddComponent<GradientEffect>();
    gradient.Start = Color::FromBytes(86, 214, 120);
    gradient.End = Color::FromBytes(36, 160, 86);

    Icon(rect, "RefillIcon", "images/icons/refill.png", {0.0f, 0.5f}, {58.0f, 0.0f}, 66.0f);
    RectTransform& priceRect = RectTransform::Create("Price", rect);
    priceRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Keeps the text between the icons. The refill icon, 66 wide and centred 58 in, ends at 91;
    // the coin, 58 wide and centred 48 from the right, begins 77 from that edge. Of the pill's
    // 300, 120 are left for the price.
    priceRect.SetOffsetMin({96.0f, 0.0f});
    priceRect.SetOffsetMax({-84.0f, 0.0f});
    auto& text = priceRect.Owner().AddComponent<Text>();
    text.FontSize = 52;
    text.Alignment = TextAnchor::MiddleRight;
    text.Wrap = false;
    // A longer price shrinks from 52 down to 28 instead of running into the icons, as wrapping is
    // off.
    text.BestFit = true;
    text.MinFontSize = 28;
    text.MaxFontSize = 52;
    text.SetColor(Color::White());
    text.SetText("10");
    price = &text;
    Icon(rect, "CoinIcon", "images/icons/coin.png", {1.0f, 0.5f}, {-48.0f, 0.0f}, 58.0f);

    auto& button = rect.Owner().AddComponent<UIButton>();
    // The button acts through the body's image; the shadow and the icons have RaycastTarget off so
    // that they take no touches.
    button.SetTargetGraphic(&background);
    button.SpamClickingProtection = true;
    auto& bump = rect.Owner().AddComponent<Animator>();
    bump.AddClip("Bump", [](GameObject& object) {
        RectTransform* target = object.GetRectTransform();
        Sequence sequence = Sequence::Create();
        // Back to full size first: a punch springs around the scale it starts from, so a bump
        // begun during another would otherwise settle at the wrong size.
        target->SetLocalScale(1.0f);
        sequence.Append(target->DOPunchScale({0.18f, 0.18f, 0.0f}, 0.45f, 6, 0.6f));
        return sequence;
    });
    animator = &bump;
    // Starts hidden; the pointers handed out stay usable, since the objects exist while inactive.
    rect.Owner().SetActive(false);
    return rect.Owner();
}

}  // namespace

ScratchProgressControl& ScratchProgressControl::Create(RectTransform& parent,
                                                       ScratchCardManager& manager) {
    ConstructionScope scope;
    RectTransform& gauge = RectTransform::Create("Gauge", parent);
    gauge.Stretch();
    auto& control = gauge.Owner().AddComponent<ScratchProgressControl>();

    FoilBadge(gauge);

    RectTransform& track = RectTransform::Create("Track", gauge);
    track.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    track.SetOffsetMin({TrackLeft, -TrackHeight * 0.5f});
    track.SetOffsetMax({-TrackRight, TrackHeight * 0.5f});
    Shadow(track, 24, 8, 3.0f);
    Rounded(track, 24, TrackColor);

    // The fill and the stars share one frame, so a star sits exactly where the
    // bar's end will be when it pops.
    RectTransform& area = RectTransform::Create("FillArea", track);
    area.Stretch(FillInset, FillInset, FillInset, FillInset);

    RectTransform& fill = RectTransform::Create("Fill", area);
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill.SetOffsetMin({0.0f, 0.0f});
    fill.SetOffsetMax({0.0f, 0.0f});
    Rounded(fill, 17, FillColor);
    RectTransform& shine = RectTransform::Create("Shine", fill);
    // As a child of the fill, anchored to its upper half, the shine follows the fill's width
    // without code of its own.
    shine.SetAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
    shine.SetOffsetMin({8.0f, 0.0f});
    shine.SetOffsetMax({-8.0f, -5.0f});
    Rounded(shine, 8, Color(1.0f, 1.0f, 1.0f, 0.28f));

    RectTransform& stars = RectTransform::Create("Stars", area);
    stars.Stretch();

    Text* price = nullptr;
    Animator* animator = nullptr;
    GameObject& refill = MakeRefillButton(gauge, price, animator);

    // Only the address is kept, so the manager has to live as long as the control uses it.
    control.Manager = &manager;
    // The search starts at the parent's object, so the parent must already sit under a canvas for
    // one to be found. The `pw::` is needed because plain `Canvas` names the control's own member
    // here.
    control.Canvas = parent.Owner().GetComponentInParent<pw::Canvas>();
    control.ScratchProgressRt = &fill;
    control.StarsContainerRt = &stars;
    control.StarTemplate = GaugeStar::Template();
    control.RefillButton = &refill;
    control.RefillPrice = price;
    control.RefillButtonAnimator = animator;
    return control;
}

}  // namespace pw
