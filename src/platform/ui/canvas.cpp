/*
 * Works out which canvas is the root, which one decides the sorting order, and how large the root
 * is. All of it rests on EnabledCanvasAbove, which skips disabled canvases, so a nested canvas
 * counts as a root while those above it are off. Enabling registers the canvas for layout and
 * sizes it at once.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/canvas_scaler.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_metrics.h"

namespace pw {

namespace {

// Starts at the parent, so a canvas never finds itself.
Canvas* EnabledCanvasAbove(const GameObject& object) {
    for (GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (Canvas* canvas = o->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

void Canvas::OnEnable() {
    LayoutRebuilder::RegisterCanvas(*this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    LayoutRebuilder::UnregisterCanvas(*this);
}

bool Canvas::IsRootCanvas() const {
    return EnabledCanvasAbove(Owner()) == nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* above = EnabledCanvasAbove(root->Owner()))
        root = above;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* canvas = this;
    // A canvas with none above it is a sorting root, so the lookup in this loop cannot return
    // null.
    while (!canvas->IsSortingRoot())
        canvas = EnabledCanvasAbove(canvas->Owner());
    return canvas->SortingOrder;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->ScaleFactorFor(ScreenMetrics::Size()) : 1.0f;
}

Rect Canvas::PixelRect() const {
    if (IsRootCanvas()) return {0.0f, 0.0f, ScreenMetrics::Width(), ScreenMetrics::Height()};
    RectTransform* rect = Owner().GetRectTransform();
    return rect != nullptr ? rect->WorldRect() : Rect{};
}

void Canvas::UpdateRootRect() {
    if (!IsRootCanvas()) return;
    RectTransform* rect = Owner().GetRectTransform();
    if (rect == nullptr) rect = &Owner().AddComponent<RectTransform>();
    float scale = ScaleFactor();
    Vector2 screen = ScreenMetrics::Size();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetRotation(0.0f);
    rect->SetLocalScale(scale);
    // The scale multiplies this back to the full screen: at 1440x2560 and scale 4/3 the canvas is
    // 1080x1920 units.
    rect->SetSizeDelta(screen / scale);
    // A root has no parent rectangle, so its anchored position is its world one.
    rect->SetAnchoredPosition(screen * 0.5f);
}

}  // namespace pw
