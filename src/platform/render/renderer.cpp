/*
 * Holds what renderers share whatever draws for them: the list of live ones, the canvas size, and
 * the caches of file and text textures. GetText stamps an entry with the current frame, and
 * Present advances the frame count and destroys entries left unused too long. The textures
 * themselves are made and destroyed through the derived class.
 */
#include "platform/render/renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/sdl_image_loader.h"
#include "platform/services/common_logger.h"

namespace pw {

namespace {

std::vector<const Renderer*>& LiveRenderers() {
    static std::vector<const Renderer*> live;
    return live;
}

std::uint64_t NextSerial() {
    // Counts from 1 and is not reused, so 0 matches no renderer.
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

Vector2 Renderer::DesignSizeFor(TextureSize output) {
    if (output.Width <= 0 || output.Height <= 0) return {ReferenceWidth, ReferenceHeight};
    float aspect = static_cast<float>(output.Width) / static_cast<float>(output.Height);
    // An output of 1080 x 2400 has aspect 0.45 and gets a canvas 864 wide; a square one is held at
    // 0.75 and gets 1440.
    aspect = std::clamp(aspect, NarrowestAspect, WidestAspect);
    // Whole design pixels keep the canvas edges on pixel boundaries.
    return {std::round(ReferenceHeight * aspect), ReferenceHeight};
}

Renderer::Renderer() : _serial(NextSerial()) {
    LiveRenderers().push_back(this);
}

// Cached textures are not destroyed here: DestroyTexture is pure virtual and the derived part is
// already gone, so a derived destructor must call ClearCaches itself.
Renderer::~Renderer() {
    if (_current == this) _current = nullptr;
    std::erase(LiveRenderers(), this);
}

bool Renderer::IsAlive(const Renderer* renderer, std::uint64_t serial) {
    if (renderer == nullptr) return false;
    const auto& live = LiveRenderers();
    // The address is looked up first, so `renderer` is dereferenced only when it is in the live
    // list.
    return std::find(live.begin(), live.end(), renderer) != live.end() &&
           renderer->_serial == serial;
}

bool Renderer::Present() {
    bool shown = PresentFrame();
    ++_frames;
    // Texts not asked for in a while belong to labels that changed or went away.
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frames - it->second.LastUsed > TextKeepFrames) {
            DestroyTexture(it->second.Text.Texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
    return shown;
}

TextureHandle Renderer::LoadTexture(const std::string& path) {
    if (auto it = _files.find(path); it != _files.end()) return it->second;
    TextureHandle texture;
    try {
        texture = CreateTexture(SdlImageLoader::Load(path));
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not load image {}: {}", path, e.what()));
    }
    // A failure is remembered too, so a missing file warns once, not every frame.
    _files.emplace(path, texture);
    return texture;
}

TextTexture Renderer::GetText(const Font& font, std::string_view text, int maxWidth,
                              TextAlign align) {
    if (text.empty()) return {};
    TextKey key{font.Path(), font.PixelSize(), std::string(text), maxWidth,
                static_cast<int>(align)};
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        Image image = font.Render(text, maxWidth, align);
        TextTexture result;
        if (!image.Empty()) {
            result = {CreateTexture(image), image.Width(), image.Height()};
        }
        // A text that renders to nothing is cached too, with an invalid handle, so it is not
        // rendered again at each request.
        it = _texts.emplace(std::move(key), TextEntry{result, _frames}).first;
    }
    it->second.LastUsed = _frames;
    return it->second.Text;
}

void Renderer::ClearCaches() {
    for (auto& [key, entry] : _texts)
        DestroyTexture(entry.Text.Texture);
    for (auto& [path, texture] : _files)
        DestroyTexture(texture);
    _texts.clear();
    _files.clear();
}

}  // namespace pw
