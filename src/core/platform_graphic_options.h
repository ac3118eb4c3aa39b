#pragma once

#include "core/graphic_requirements.h"

namespace pw {

// What a device must offer for particle effects and for interface animations.
struct PlatformGraphicOptions {
    GraphicRequirements VFXRequirements;
    GraphicRequirements AnimationRequirements;
};

}  // namespace pw
