#pragma once

namespace pw {

class Canvas;
class Component;
class LayoutController;
class RectTransform;

// Runs layout: layout sizes are computed children first, then rectangles are
// set parents first, widths before heights. The interface system runs it for
// every enabled layout controller each frame (they register themselves when
// enabled, so the frame does not walk every object); code that needs the
// result at once (a list reading placeholder positions) calls
// ForceRebuildLayoutImmediate on a subtree.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void RebuildAll();

    static void Register(LayoutController& controller, Component& component);
    static void Unregister(LayoutController& controller);
    static void RegisterCanvas(Canvas& canvas);
    static void UnregisterCanvas(Canvas& canvas);
};

}  // namespace pw
