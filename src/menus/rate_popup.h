#pragma once

#include <optional>
#include <vector>

#include "frame/popup.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace pw {

class CanvasGroup;
class UIImage;

// Asks the player to rate the game with one to five stars. Picking a rating
// fills the stars up to it and grows the panel to show the submit button;
// submitting or closing ends the prompt through the rate controller.
class RatePopup : public Popup {
public:
    static constexpr int StarCount = 5;

    WeakRef<RectTransform> ContentPanel;
    float ContentCollapsedHeight = 780.0f;
    float ContentExpandedHeight = 980.0f;
    WeakRef<CanvasGroup> SubmitButtonCg;
    // One star image per rating, from one star to five.
    std::vector<WeakRef<UIImage>> Stars;
    Color EmptyStarColor = Color::FromBytes(214, 218, 230);
    Color FilledStarColor = Color::FromBytes(255, 193, 7);
    float ExpandingAnimationDuration = 0.3f;

    PopupNames Id() const override { return PopupNames::Rate; }
    void OnShowing(const std::optional<PopupData>& inData) override;

    // Bound to the stars with ratings 1 to 5.
    void OnRate(int rating);
    void OnSubmitRate();
    void OnClose();

    std::optional<int> Rating() const { return _rating; }

private:
    void SetContentHeight(float height);

    std::optional<int> _rating;
    Tween _expand;
    Tween _fadeIn;
};

RatePopup& BuildRatePopup(GameObject& popupsRoot);

}  // namespace pw
