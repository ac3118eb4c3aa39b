/*
 * Walks from an object up through its parents and combines the enabled groups it meets. The two
 * input questions stop at the first group that says no, while the alpha product needs every group
 * up to one that ignores its parents.
 */
#include "platform/ui/canvas_group.h"

namespace pw {

namespace {

// Walks the groups from `object` upwards until one ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!visit(*group)) return;
            // Tested after the visit, so the group's own values still count and only those beyond
            // it are left out.
            if (group->IgnoreParentGroups) return;
        }
    }
}

}  // namespace

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& g) {
        if (!g.BlocksRaycasts) allowed = false;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& g) {
        if (!g.Interactable) allowed = false;
        return allowed;
    });
    return allowed;
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        alpha *= g.Alpha;
        return true;
    });
    return alpha;
}

}  // namespace pw

namespace pw {

// Both functions hold a plain pointer to this group, so the tween must not run them once it is
// destroyed.
Tween CanvasGroup::DOFade(float alpha, float duration) {
    return Tween::To([this] { return Alpha; }, [this](float a) { Alpha = a; }, alpha, duration)
        .SetTarget(this);
}

}  // namespace pw
