#pragma once

#include <functional>

#include "platform/ui/scroll_rect.h"

namespace pw {

// A scroll view the player can also zoom with two fingers. While pinching,
// and afterwards until every finger is up, the content does not pan.
class PinchableScrollView : public ScrollRect {
public:
    float MinZoom = 1.0f;
    float MaxZoom = 2.0f;
    float ZoomLerpSpeed = 10.0f;
    // The target zoom; starts unzoomed (a zero target would shrink the content
    // to nothing before the first pinch).
    float CurrentZoom = 1.0f;
    bool Locked = false;
    std::function<void()> OnReleasedDrag;

    static constexpr float PinchThreshold = 0.001f;

    void OnEndDrag(PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    void SetContentAnchoredPosition(Vector2 position) override;

private:
    float TouchDistance() const;
    void StartPinch();
    void UpdatePinch();

    bool _pinching = false;
    bool _panBlocked = false;
    float _initialPinchDistance = 0.0f;
    float _zoomAtPinchStart = 1.0f;
};

}  // namespace pw
