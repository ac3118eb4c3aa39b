/*
 * Runs the rating prompt from showing to answer. Each showing starts with no rating, empty stars
 * and a collapsed panel; a star tap records the rating, grows the panel and fades in the submit
 * button. Submitting and closing both hide the popup and then report to the rate controller, the
 * first with the rating and the second with none.
 */
#include "menus/rate_popup.h"

#include "features/media_controller.h"
#include "features/rate_controller.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

void PlayTap() {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
}

void CompleteRate(std::optional<int> rating) {
    if (RateController* found = RateController::TryInstance()) found->CompleteRate(rating);
}

}  // namespace

void RatePopup::OnShowing(const std::optional<PopupData>& inData) {
    (void)inData;
    _rating.reset();
    // Both tweens stop before the reset, or one still running from an earlier tap would go on
    // changing the height and alpha set below.
    _expand.Kill();
    _fadeIn.Kill();
    for (const WeakRef<UIImage>& star : Stars) {
        if (UIImage* image = star.Get()) image->SetColor(EmptyStarColor);
    }
    SetContentHeight(ContentCollapsedHeight);
    if (CanvasGroup* submit = SubmitButtonCg.Get()) {
        submit->Alpha = 0.0f;
        submit->Owner().SetActive(false);
    }
}

void RatePopup::SetContentHeight(float height) {
    if (RectTransform* panel = ContentPanel.Get()) {
        panel->SetSizeDelta({panel->SizeDelta().x, height});
    }
}

void RatePopup::OnRate(int rating) {
    _rating = rating;
    PlayTap();
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        UIImage* image = Stars[i].Get();
        if (image == nullptr) continue;
        // Indices start at 0 and ratings at 1, so a rating of 3 fills indices 0 to 2 and empties 3
        // and 4.
        bool filled = static_cast<int>(i) + 1 <= rating;
        image->SetColor(filled ? FilledStarColor : EmptyStarColor);
    }
    if (RectTransform* panel = ContentPanel.Get()) {
        _expand.Kill();
        // The tween starts from the panel's present height, so changing the rating halfway carries
        // on without a jump.
        _expand = panel->DOSizeDelta({panel->SizeDelta().x, ContentExpandedHeight},
                                     ExpandingAnimationDuration);
    }
    if (CanvasGroup* submit = SubmitButtonCg.Get()) {
        submit->Owner().SetActive(true);
        _fadeIn.Kill();
        _fadeIn = submit->DOFade(1.0f, ExpandingAnimationDuration);
    }
}

void RatePopup::OnSubmitRate() {
    // A second tap while it shrinks would count a second answer.
    if (!IsShowing || IsClosing()) return;
    PlayTap();
    Hide();
    CompleteRate(_rating);
}

void RatePopup::OnClose() {
    if (!IsShowing || IsClosing()) return;
    PlayTap();
    Hide();
    // A star picked before closing is not reported: no value is what marks the prompt as
    // dismissed.
    CompleteRate(std::nullopt);
}

}  // namespace pw
