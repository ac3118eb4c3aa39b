#pragma once

#include <vector>

namespace pw {

class GameObject;
class VFXItem;

// The ambient effects behind the screens, one full-screen item per effect the
// catalogue uses, all switched off. `layer` is a full-screen object under the
// interface's canvas.
std::vector<VFXItem*> BuildBackgroundVfx(GameObject& layer);

}  // namespace pw
