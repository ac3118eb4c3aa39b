#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/ui_draw_order.h"

namespace pw {

class Renderer;

// Plugs the interface into the frame loop: the input phase starts the input
// frame and routes pointers, the layout phase fits root canvases to the screen
// and lays out every canvas, the render phase draws every canvas in order.
// Install once per program (idempotent); the renderer may be none (logic-only
// runs), and then nothing is drawn.
class UISystem {
public:
    static void Install();

    // The renderer is not owned. Changing it drops the sprite cache (its
    // textures belong to the old renderer, which must still be alive).
    static void SetRenderer(Renderer* renderer);
    static Renderer* GetRenderer();

    // Cleared to before drawing the canvases.
    static inline Color ClearColor{0.0f, 0.0f, 0.0f, 1.0f};
    static inline bool ClearsScreen = true;
    // The input phase calls InputEvents::BeginFrame (off when another layer owns it).
    static inline bool BeginsInputFrame = true;

    static void ProcessInput();
    static void UpdateLayout();
    // Draws every canvas into the current target now.
    static void Render();
};

}  // namespace pw
