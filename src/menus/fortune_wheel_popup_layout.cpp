/*
 * Builds the wheel popup's objects and hands them to a FortuneWheelPopup. Sectors and prize faces
 * go under one rotating node, while rim, hub and pointer are its siblings or parents' children and
 * stay still. Sector k, face k and the popup's stop angle share one numbering, clockwise from the
 * pointer, so a change to one must be made in the others. The popup gets its references, timings
 * and easing curves last, and the button's click is tied to OnSpin.
 */
#include <array>

#include "frame/palette.h"
#include "menus/fortune_wheel_item.h"
#include "menus/fortune_wheel_popup.h"
#include "menus/message_popup_frame.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas_group.h"

namespace pw {

using namespace dialog_style;

namespace {

// Sets the sector angle, the fill share and the number of faces, and must match the number of
// colours below.
constexpr int SectorCount = 8;
constexpr Vector2 CardSize{960.0f, 1430.0f};
constexpr float RimDiameter = 860.0f;
constexpr float RimWidth = 30.0f;
// 860 less a rim of 30 on both sides leaves a face 800 across.
constexpr float FaceDiameter = RimDiameter - 2.0f * RimWidth;
// Low enough that the pointer clears the title.
constexpr float WheelCentreTop = 292.0f + RimDiameter / 2.0f;
// Distances from the wheel's centre. The 118-high icon covers 211 to 329 and the 72-high amount
// 132 to 204, so they clear each other, the hub's radius of 85 and the face's edge at 400.
constexpr float IconRadius = 270.0f;
constexpr float AmountRadius = 168.0f;
constexpr Color PointerColor = Color::FromBytes(229, 57, 53);
constexpr std::array<Color, SectorCount> SectorColors{
    Color::FromBytes(92, 107, 236), Color::FromBytes(255, 183, 77), Color::FromBytes(77, 182, 172),
    Color::FromBytes(244, 99, 62),  Color::FromBytes(129, 180, 98), Color::FromBytes(142, 84, 233),
    Color::FromBytes(255, 202, 40), Color::FromBytes(30, 136, 229)};

// Sector k runs clockwise from k to k + 1 sectors past the pointer at the top.
void BuildSector(RectTransform& wheel, int k) {
    RectTransform& rect = Stretched("Sector" + std::to_string(k), wheel);
    // Negative angles turn clockwise: sector 3 starts at -135 degrees.
    rect.SetRotation(-360.0f / SectorCount * static_cast<float>(k));
    auto& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::Circle(static_cast<int>(FaceDiameter)));
    image.Type = UIImage::ImageType::Filled;
    image.Method = UIImage::FillMethod::Radial360;
    image.Origin = 2;
    image.FillClockwise = true;
    // Each sector is a full circle of which only an eighth, 45 degrees, is filled.
    image.FillAmount = 1.0f / SectorCount;
    image.SetColor(SectorColors[static_cast<std::size_t>(k)]);
    image.RaycastTarget = false;
}

// The face of sector k, turned so that its "up" points through the sector's middle.
FortuneWheelItem& BuildItem(RectTransform& wheel, int k) {
    // As large as the face and centred on it, so turning this node carries the icon and the amount
    // around the wheel's centre.
    RectTransform& rect = Placed("Item" + std::to_string(k), wheel, {0.5f, 0.5f}, {0.0f, 0.0f},
                                 {FaceDiameter, FaceDiameter});
    // Half a sector further than the sector's own start. Face 3 lies at -157.5 degrees, and the
    // popup's stop angle of 157.5 cancels that, leaving the prize upright under the pointer.
    rect.SetRotation(-360.0f / SectorCount * (static_cast<float>(k) + 0.5f));
    RectTransform& iconRect =
        Placed("Icon", rect, {0.5f, 0.5f}, {0.0f, IconRadius}, {118.0f, 118.0f});
    UIImage& icon = Picture(iconRect, "");
    RectTransform& amountRect =
        Placed("Amount", rect, {0.5f, 0.5f}, {0.0f, AmountRadius}, {150.0f, 72.0f});
    Text& amount = StyledLabel(amountRect, 54, Color::White(), TextAnchor::MiddleCenter);
    amount.SetText("0");
    auto& item = rect.Owner().AddComponent<FortuneWheelItem>();
    item.Icon = &icon;
    item.AmountText = &amount;
    return item;
}

// A red pin over the rim's top, pointing into the wheel; it rocks about its cap.
RectTransform& BuildPointer(RectTransform& wheelFrame) {
    // The pivot lies 0.72 * 150 = 108 above the bottom edge, inside the cap, which covers 52 to
    // 148. Moving it would change the point the pin rocks about.
    RectTransform& pointer =
        Placed("Pointer", wheelFrame, {0.5f, 1.0f}, {0.0f, 34.0f}, {110.0f, 150.0f}, {0.5f, 0.72f});
    RectTransform& tip =
        Placed("Tip", pointer, {0.5f, 0.0f}, {0.0f, 58.0f}, {76.0f, 76.0f}, CentrePivot);
    // A square turned by 45 degrees makes the point: half its diagonal is about 54, so the lower
    // corner, before rounding, ends about 4 above the pointer's bottom edge.
    tip.SetRotation(45.0f);
    Shadow(tip, "Shadow", 14, 8, 4.0f);
    RectTransform& tipFace = Stretched("Face", tip);
    Panel(tipFace, PointerColor, 14);
    RectTransform& cap =
        Placed("Cap", pointer, {0.5f, 1.0f}, {0.0f, -50.0f}, {96.0f, 96.0f}, CentrePivot);
    Shadow(cap, "Shadow", 48, 10, 4.0f);
    RectTransform& ring = Stretched("Ring", cap);
    Panel(ring, PointerColor, 48);
    // Insets of 24 leave 48 of the cap's 96, so the corner radius of 24 makes a circle.
    RectTransform& dot = Stretched("Dot", cap, 24.0f, 24.0f, 24.0f, 24.0f);
    Panel(dot, Color::White(), 24);
    return pointer;
}

// Fast at first with a long run-out: at half the time the wheel has covered 1 - 0.5^4, about 94%
// of its way.
float OutQuart(float t) {
    return Easing::Evaluate(Ease::OutQuart, t);
}

// The pointer's speed falls as 1 - t²: it keeps ticking until the wheel rests.
float InQuad(float t) {
    // At half the time this gives 0.25, so a time scale falling from 1 to 0 is still at 0.75.
    return Easing::Evaluate(Ease::InQuad, t);
}

}  // namespace

FortuneWheelPopup& BuildFortuneWheelPopup(GameObject& popupsRoot) {
    DialogFrame frame = BuildDialogFrame(popupsRoot, "FortuneWheelPopup", CardSize);
    RectTransform& card = *frame.Container;
    HeaderBadge(card, "wheel", Palette::Wheel);
    DialogTitle(card, "fortunewheel/title");

    // The offset is negative because the wheel hangs from the card's top edge: its centre is 292 +
    // 430 = 722 below it.
    RectTransform& wheelFrame = Placed("Wheel", card, {0.5f, 1.0f}, {0.0f, -WheelCentreTop},
                                       {RimDiameter, RimDiameter}, CentrePivot);
    Shadow(wheelFrame, "Shadow", static_cast<int>(RimDiameter / 2.0f), 18, 10.0f);
    RectTransform& rimRect = Stretched("Rim", wheelFrame);
    UIImage& rim = Panel(rimRect, Color::White(), static_cast<int>(RimDiameter / 2.0f));
    Gradient(rim.Owner(), Palette::Unlock);

    // The only part that turns. The rim-wide insets make it exactly the face's size.
    RectTransform& rotation =
        Stretched("Rotation", wheelFrame, RimWidth, RimWidth, RimWidth, RimWidth);
    auto& popup = frame.Root->Owner().AddComponent<FortuneWheelPopup>();
    for (int k = 0; k < SectorCount; ++k)
        BuildSector(rotation, k);
    // Added in sector order, since the popup takes a prize's place in the settings as its face's
    // place in this list.
    for (int k = 0; k < SectorCount; ++k)
        popup.FortuneWheelItems.emplace_back(&BuildItem(rotation, k));

    RectTransform& hub = Placed("Hub", wheelFrame, {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f});
    Shadow(hub, "Shadow", 85, 12, 4.0f);
    RectTransform& hubRing = Stretched("Ring", hub);
    UIImage& hubFace = Panel(hubRing, Color::White(), 85);
    Gradient(hubFace.Owner(), Palette::Unlock);
    RectTransform& hubIcon = Stretched("Icon", hub, 40.0f, 40.0f, 40.0f, 40.0f);
    Picture(hubIcon, Icon("star"));

    RectTransform& pointer = BuildPointer(wheelFrame);

    UIButton& spin = DialogButton(card, "Spin", Palette::Play, "fortunewheel/spin", 60.0f, 560.0f,
                                  160.0f, "wheel");
    auto& spinGroup = spin.Owner().AddComponent<CanvasGroup>();

    AttachFrame(popup, frame);
    popup.CanBeHiddenByBackButton = true;
    popup.SpinButton = &spin;
    popup.SpinButtonCg = &spinGroup;
    popup.SpinHandleRt = &pointer;
    popup.RotationContainer = &rotation;
    // These values are set here as well as in the header, so changing a default there does not
    // alter this popup.
    popup.RotationLoops = 4;
    popup.Duration = 5.0f;
    popup.AcceptableSectorShift = 0.8f;
    popup.RotationAnimationCurve = &OutQuart;
    popup.HandleAnimationCurve = &InQuad;
    popup.HandleRotationAngle = 8.0f;
    popup.HandleRotationSpeed = 0.5f;
    // Holds the popup by reference, so the button must not outlive it.
    spin.OnClick += [&popup] { popup.OnSpin(); };
    return popup;
}

}  // namespace pw
