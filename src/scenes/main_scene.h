#pragma once

namespace pw {

// The second scene, loaded over "Loading": the screens under the screen
// controller, the popups under the popup controller, the effects controller
// with the scratch surface on the game screen, the album backdrop, and the
// house ads' banner and full-screen layers.
class MainScene {
public:
    static constexpr const char* Name = "Main";

    static void Build();
};

}  // namespace pw
