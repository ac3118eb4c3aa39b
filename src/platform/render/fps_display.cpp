/*
 * Shows a smoothed frame time and rate as a text label. Update blends each frame's unscaled time
 * into _deltaTime, and a render hook, present between OnEnable and OnDisable, calls Draw to put
 * the label on screen. The font is loaded on the first draw that has a renderer; a failed load is
 * logged once and not repeated.
 */
#include "platform/render/fps_display.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "platform/engine/time.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/target_frame_rate.h"
#include "platform/services/common_logger.h"

namespace pw {

int FPSDisplay::LabelHeight() {
    return static_cast<int>(Renderer::ReferenceHeight) * 2 / 100;
}

std::string FPSDisplay::Label() const {
    // The negated test also catches NaN, and keeps the division below from meeting zero before the
    // first Update.
    if (!(_deltaTime > 0.0f)) return "0.0 ms (0 fps)";
    return fmt::format("{:.1f} ms ({:.0f} fps)", _deltaTime * 1000.0f, 1.0f / _deltaTime);
}

void FPSDisplay::Start() {
    TargetFrameRate::Set(60);
}

void FPSDisplay::Update() {
    // Closes a tenth of the gap each frame: from 0, steady frames of 0.020 s give 0.002, then
    // 0.0038.
    _deltaTime += (Time::UnscaledDeltaTime() - _deltaTime) * 0.1f;
}

void FPSDisplay::OnEnable() {
    _hook = Engine::AddFrameHook(FramePhase::Render, [this] { Draw(); });
}

void FPSDisplay::OnDisable() {
    Engine::RemoveFrameHook(_hook);
    _hook = {};
}

void FPSDisplay::Draw() {
    Renderer* renderer = Renderer::Current();
    if (renderer == nullptr) return;
    int height = LabelHeight();
    if (_font == nullptr && !_fontFailed) {
        try {
            _font = Font::Load(Font::DefaultPath(), height);
        } catch (const std::exception& e) {
            _fontFailed = true;
            CommonLogger::LogWarn(fmt::format("Could not load the frame-rate font: {}", e.what()));
        }
    }
    if (_font == nullptr) return;
    TextTexture text = renderer->GetText(*_font, Label());
    if (!text.Texture) return;
    // As wide as the screen at most; the glyphs' descent may hang below the
    // label's nominal height rather than being cut off.
    float w = std::min(static_cast<float>(text.Width), renderer->DesignSize().x);
    float h = static_cast<float>(text.Height);
    // Crops instead of squeezing: a 400 wide label on a 300 wide canvas samples u from 0 to 0.75.
    Rect uv{0.0f, 0.0f, w / text.Width, 1.0f};
    renderer->DrawQuad(Quad::FromRect({0.0f, 0.0f, w, h}, Color::White(), text.Texture, uv));
}

}  // namespace pw
