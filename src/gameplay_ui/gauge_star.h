#pragma once

#include "frame/prefab.h"
#include "platform/engine/component.h"

namespace pw {

class GameObject;
class UIImage;

// One star on the scratch gauge. The gauge places it at its fraction of the bar
// and shows or hides it; the object is also where a flying star starts when the
// level is solved.
class GaugeStar : public Component {
public:
    static constexpr float Size = 84.0f;

    UIImage* Icon = nullptr;

    // A new star under `parent` (its layout, in gauge_star_layout.cpp).
    static GameObject& Create(GameObject* parent);
    // The template the gauge's star pool copies.
    static Prefab Template() { return Prefab("GaugeStar", &GaugeStar::Create, {Size, Size}); }
};

}  // namespace pw
