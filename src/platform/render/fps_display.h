#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace pw {

class Font;

// Debug overlay: the smoothed frame time and rate in the top-left corner,
// drawn over everything else in the render phase.
class FPSDisplay : public Component {
public:
    // The smoothed frame time in seconds.
    float SmoothedDeltaTime() const { return _deltaTime; }
    // "16.7 ms (60 fps)".
    std::string Label() const;
    // Label height and font size in design pixels: 2% of the canvas height.
    static int LabelHeight();

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();

    float _deltaTime = 0.0f;
    FrameHookToken _hook;
    std::shared_ptr<Font> _font;
    bool _fontFailed = false;
};

}  // namespace pw
