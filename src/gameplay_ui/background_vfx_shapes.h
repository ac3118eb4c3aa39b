#pragma once

#include <memory>

#include "platform/ui/sprite.h"

namespace pw {

// White particle shapes drawn by code (tinted by the emitters' colours): the
// toolkit's soft circle covers round particles, these the rest.
class BackgroundVfxShapes {
public:
    static std::shared_ptr<const Sprite> Leaf();
    // A vertical rain streak.
    static std::shared_ptr<const Sprite> RainStreak();
    // A streak from top right to a bright head at bottom left.
    static std::shared_ptr<const Sprite> ShootingStar();
    // A four-pointed twinkle.
    static std::shared_ptr<const Sprite> Sparkle();
    static std::shared_ptr<const Sprite> Heart();
    // A soft round glow.
    static std::shared_ptr<const Sprite> Glow();
};

}  // namespace pw
