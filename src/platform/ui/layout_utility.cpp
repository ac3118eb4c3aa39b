/*
 * Answers size queries by asking the enabled layout sources on an object and settling their
 * answers by priority. Minimum, preferred and flexible sizes are resolved separately, so each may
 * come from a different source. An axis on which no source has an opinion reads as 0.
 */
#include "platform/ui/layout_utility.h"

#include <algorithm>

#include "platform/ui/layout_element.h"
#include "platform/ui/layout_element_source.h"
#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

// Sources at priority 0 reporting 80 and 120 give 120; one at priority 1 reporting 50 then
// replaces that with 50, though it is smaller.
template <class Read>
float Property(const RectTransform& rect, Read read, float fallback) {
    float value = fallback;
    int priority = -1000000;
    for (LayoutElementSource* source : rect.Owner().GetComponents<LayoutElementSource>()) {
        auto* component = dynamic_cast<Component*>(source);
        if (component != nullptr && !component->Enabled()) continue;
        float v = read(*source);
        // Skipped before the priority is compared, so a high priority source without an opinion
        // does not hide lower ones.
        if (v < 0.0f) continue;
        int p = source->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](auto& s) { return s.MinWidth(); }, 0.0f)
                     : Property(
                           rect, [](auto& s) { return s.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0 ? Property(
                                      rect, [](auto& s) { return s.PreferredWidth(); }, 0.0f)
                                : Property(
                                      rect, [](auto& s) { return s.PreferredHeight(); }, 0.0f);
    // The two values can come from different sources: minimum 100 with preferred 60 returns 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](auto& s) { return s.FlexibleWidth(); }, 0.0f)
                     : Property(
                           rect, [](auto& s) { return s.FlexibleHeight(); }, 0.0f);
}

// One enabled element asking to be ignored is enough, whatever its priority.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (LayoutElement* element : rect.Owner().GetComponents<LayoutElement>()) {
        if (element->Enabled() && element->IgnoreLayout) return true;
    }
    return false;
}

}  // namespace pw
