#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class Album;
class GradientEffect;
class LocalizedText;
class RectTransform;
class UIImage;

// Draws the house network's bottom banner while the ads controller shows it:
// a strip as high as the banner's reported height along the bottom of the
// screen, promoting one of the game's albums at a time. A tap opens that album.
class BannerViewPresenter : public Component {
public:
    float RotationSeconds = 20.0f;  // how long one album is promoted

    WeakRef<RectTransform> Strip;
    WeakRef<GradientEffect> AccentGradient;
    WeakRef<UIImage> Cover;
    WeakRef<LocalizedText> Headline;
    WeakRef<LocalizedText> Tagline;  // parameter VALUE

    void OnClick();

    bool IsShowing() const { return _showing; }
    const Album* Promoted() const { return _album.get(); }

protected:
    void Update() override;

private:
    void Promote(int index);
    float HeightInCanvasUnits() const;

    bool _showing = false;
    float _sinceRotation = 0.0f;
    int _index = -1;
    std::shared_ptr<Album> _album;
};

// Builds the banner layer (above the screens and popups, below full-screen ads)
// under the interface's root.
BannerViewPresenter& BuildBannerViewPresenter(GameObject& canvasRoot);

}  // namespace pw
