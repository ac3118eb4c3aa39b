/*
 * Builds the rating dialog and wires it to its RatePopup. The visible card is a content panel
 * inside a taller container, so it can grow downwards when a star is tapped. Each star and the two
 * buttons call back into the popup, which in turn drives the images, panel and submit group handed
 * to it here.
 */
#include "frame/palette.h"
#include "menus/message_popup_frame.h"
#include "menus/rate_popup.h"
#include "platform/ui/canvas_group.h"

namespace pw {

using namespace dialog_style;

namespace {

constexpr float CardWidth = 900.0f;
// This height and the next replace the popup's own defaults of 780 and 980 when the fields are set
// below.
constexpr float CollapsedHeight = 580.0f;
constexpr float ExpandedHeight = 790.0f;
constexpr float StarSize = 132.0f;
constexpr float StarSpacing = 158.0f;

}  // namespace

RatePopup& BuildRatePopup(GameObject& popupsRoot) {
    // The card hangs from the container's top and grows downwards.
    DialogFrame frame =
        BuildDialogFrame(popupsRoot, "RatePopup", {CardWidth, ExpandedHeight}, 0.35f, false);
    RectTransform& container = *frame.Container;
    RectTransform& content = TopBand("Content", container, 0.0f, CollapsedHeight);
    Card(content, Palette::Card, DialogRadius, true, 12.0f);
    HeaderBadge(content, "star", Palette::Unlock);
    DialogTitle(content, "rate/title");
    UIButton& close = CloseCross(content);
    DialogText(content, "Text", "rate/text", 220.0f, 120.0f, 44);

    auto& popup = frame.Root->Owner().AddComponent<RatePopup>();
    RectTransform& row = TopBand("Stars", content, 370.0f, StarSize + 20.0f, 40.0f, 40.0f);
    for (int i = 0; i < RatePopup::StarCount; ++i) {
        // Index 2 lands in the centre, and the five stars run from -316 to 316. A different
        // StarCount would need another value than 2 to stay centred.
        float x = (static_cast<float>(i) - 2.0f) * StarSpacing;
        RectTransform& rect = Placed("Star" + std::to_string(i + 1), row, {0.5f, 0.5f}, {x, 0.0f},
                                     {StarSize, StarSize});
        // A grey star under the coloured one: the empty colour is see-through.
        UIImage& empty = Picture(rect, Icon("star"));
        empty.Grayscale = true;
        empty.SetColor(Color::FromBytes(222, 225, 235));
        // The grey star takes the taps because it stays visible whatever the rating, while the
        // coloured one above it may be fully clear.
        empty.RaycastTarget = true;
        RectTransform& fillRect = Stretched("Fill", rect);
        UIImage& star = Picture(fillRect, Icon("star"));
        auto& button = rect.Owner().AddComponent<UIButton>();
        button.SetTargetGraphic(&empty);
        button.Transition = Selectable::TransitionType::None;
        int rating = i + 1;
        button.OnClick += [&popup, rating] { popup.OnRate(rating); };
        popup.Stars.emplace_back(&star);
    }

    // The button hangs from the panel's bottom edge and its top is 60 + 150 = 210 above it. In the
    // expanded panel that is 790 - 210 = 580 from the top, below the star row, which ends at 370 +
    // 152 = 522. In the collapsed panel it would cover the stars, so it is shown only once a
    // rating makes the panel grow.
    RectTransform& submitRect =
        Placed("Submit", content, {0.5f, 0.0f}, {0.0f, 60.0f}, {560.0f, 150.0f}, {0.5f, 0.0f});
    UIButton& submit = GradientButton("Submit", submitRect, Palette::Play, "rate/rate", "", 56);
    auto& submitGroup = submitRect.Owner().AddComponent<CanvasGroup>();

    AttachFrame(popup, frame, 0.35f);
    popup.AnimationDuration = 0.35f;
    popup.CanBeHiddenByBackButton = false;
    popup.ContentPanel = &content;
    popup.ContentCollapsedHeight = CollapsedHeight;
    popup.ContentExpandedHeight = ExpandedHeight;
    popup.SubmitButtonCg = &submitGroup;
    popup.EmptyStarColor = Color::Clear();
    popup.FilledStarColor = Color::White();
    submit.OnClick += [&popup] { popup.OnSubmitRate(); };
    close.OnClick += [&popup] { popup.OnClose(); };
    return popup;
}

}  // namespace pw
