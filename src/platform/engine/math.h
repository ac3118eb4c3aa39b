#pragma once

// Small value types shared by the engine, tweens, UI and renderer, for the many
// files that use several of them.
#include "platform/engine/color.h"
#include "platform/engine/mathf.h"
#include "platform/engine/rect.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
