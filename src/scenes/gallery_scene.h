#pragma once

namespace pw {

// The interface toolkit's showcase: every control on one screen, a list of a
// thousand recycled rows, and a popup opened over the screen shortly after
// start. For looking at the toolkit and for its benchmarks and tests.
class GalleryScene {
public:
    static constexpr const char* Name = "gallery";
    static constexpr int ListRows = 1000;

    // Builds the scene's objects (the SceneManager calls it).
    static void Build();
};

}  // namespace pw
