#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class RectTransform;

// The loading view of the "Loading" scene: the logo, a bar that fills over the
// loader's minimum time (holding short of the end until the game has loaded),
// and three dots that bounce while it waits. It goes with its scene.
class LoadingView : public Component {
public:
    WeakRef<RectTransform> ProgressFill;  // its right anchor is the progress
    std::vector<WeakRef<RectTransform>> Dots;
    float DotBounce = 18.0f;    // canvas units
    float DotPeriod = 0.45f;    // seconds per bounce
    float HeldProgress = 0.9f;  // the bar waits here for the game controller

    float Progress() const { return _progress; }

protected:
    void Start() override;
    void Update() override;

private:
    float _elapsed = 0.0f;
    float _progress = 0.0f;
};

// Builds the loading view's canvas (drawn above everything "Main" adds while
// both scenes are loaded).
LoadingView& BuildLoadingView();

}  // namespace pw
