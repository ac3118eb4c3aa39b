#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/weak_ref.h"
#include "platform/services/house_ads_sdk.h"

namespace pw {

class Album;
class CanvasGroup;
class GradientEffect;
class LocalizedText;
class RectTransform;
class Text;
class UIImage;

// Draws the full-screen house ads of the game's own ad network over
// everything: an interstitial whose close button appears after a few seconds,
// and a rewarded "video" that counts down before it can be closed and then
// counts as watched. Both promote the game's own albums and daily puzzle.
// While it lives it is the network's presenter.
class HouseAdPresenter : public Component {
public:
    float InterstitialCloseDelay = 3.0f;  // seconds before the close button shows
    float RewardedDuration = 5.0f;        // seconds the video runs

    WeakRef<GameObject> Overlay;
    WeakRef<CanvasGroup> OverlayGroup;
    WeakRef<GradientEffect> BackdropGradient;
    WeakRef<UIImage> Picture;
    WeakRef<LocalizedText> Headline;
    WeakRef<LocalizedText> Tagline;  // parameter VALUE
    WeakRef<GameObject> CloseButton;
    WeakRef<GameObject> Countdown;
    WeakRef<Text> CountdownText;
    WeakRef<GameObject> RewardBadge;
    WeakRef<LocalizedText> RewardText;  // parameter VALUE
    WeakRef<GameObject> ProgressTrack;
    WeakRef<RectTransform> ProgressFill;  // its right anchor follows the video

    // Shows the ad; `close` is called once when the player closes it.
    void Present(const HouseAd& ad, std::function<void(bool watched)> close);
    void OnClose();

    bool IsShowing() const { return static_cast<bool>(_close); }
    bool CanClose() const;
    HouseAd::Format ShownFormat() const { return _ad.Kind; }
    // What the ad promotes: an album id, or "daily" for the daily puzzle.
    const std::string& Promoted() const { return _promoted; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChoosePromotion();
    void PromoteAlbum(const Album& album);
    void PromoteDailyPuzzle();
    void Refresh();
    void Finish(bool watched);
    // The overlay owns the back key and the keyboard while it is up.
    void CaptureKeys(bool capture);

    HouseAd _ad;
    std::function<void(bool)> _close;
    float _elapsed = 0.0f;
    int _shown = 0;
    std::string _promoted;
    bool _presenting = false;  // set as the network's presenter
    bool _capturingKeys = false;
};

// Builds the presenter and its overlay canvas (above every other layer) under
// the interface's root and makes it the house network's presenter.
HouseAdPresenter& BuildHouseAdPresenter(GameObject& canvasRoot);

}  // namespace pw
