#pragma once

namespace pw {

class RectTransform;

// Runs layout over a tree: layout sizes are computed children first, then
// rectangles are set parents first, widths before heights. The interface
// system runs it over every canvas each frame; code that needs the result at
// once (a list reading placeholder positions) calls it directly.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Every root canvas of the loaded scenes.
    static void RebuildAll();
};

}  // namespace pw
