#pragma once

#include <memory>
#include <optional>

namespace pw {

class SdlWindow;

// The game started headless as a player meets it: a window of the given size,
// the interface on its renderer and "Loading" on its way. The loader's minimum
// time is set to 0, so a start runs only as long as its work takes. Everything
// goes again with the object.
class HeadlessStart {
public:
    HeadlessStart(int width, int height);
    ~HeadlessStart();
    HeadlessStart(const HeadlessStart&) = delete;
    HeadlessStart& operator=(const HeadlessStart&) = delete;

    void RunFrames(int count);
    // Runs until "Loading" is gone and the first screen is up: the frames that
    // took, or nullopt when it did not get there within `maxFrames`.
    std::optional<int> RunToFirstInteractiveFrame(int maxFrames);

private:
    std::unique_ptr<SdlWindow> _window;
};

}  // namespace pw
