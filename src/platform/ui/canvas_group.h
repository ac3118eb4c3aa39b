#pragma once

#include "platform/engine/component.h"
#include "platform/tween/tween.h"

namespace pw {

// Opacity and input switches for an object and everything under it. Alpha
// multiplies down the hierarchy; a false Interactable or BlocksRaycasts in any
// group above wins, unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    // False lets touches pass through to whatever is below.
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // Whether the groups above `object` (and on it) let it be hit / used.
    static bool AllowsRaycasts(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static float AlphaOf(const GameObject& object);

    Tween DOFade(float alpha, float duration);
};

}  // namespace pw
