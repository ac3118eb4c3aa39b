#pragma once

#include <vector>

namespace pw {

class GameObject;
class VFXItem;
struct BackgroundVfxPreset;

// The ambient effects behind the screens, one full-screen item per preset,
// all switched off. `layer` is a full-screen object under the interface's canvas.
std::vector<VFXItem*> BuildBackgroundVfx(GameObject& layer,
                                         const std::vector<BackgroundVfxPreset>& presets);

}  // namespace pw
