#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/renderer.h"

namespace pw {

// A renderer that draws nothing, for tests that do not look at pixels. It
// remembers texture sizes so layout that asks for them still works.
class NullRenderer : public Renderer {
public:
    NullRenderer() = default;
    ~NullRenderer() override;

    std::string Name() const override { return "null"; }
    bool DrawsPixels() const override { return false; }
    TextureSize OutputSize() const override {
        return {static_cast<int>(ReferenceWidth), static_cast<int>(ReferenceHeight)};
    }
    Rect CanvasOnOutput() const override { return {0.0f, 0.0f, ReferenceWidth, ReferenceHeight}; }

    TextureHandle CreateTexture(const Image& image) override;
    TextureHandle CreateTargetTexture(int width, int height) override;
    void UpdateTexture(TextureHandle, PixelRect, const std::uint8_t*, std::size_t) override {}
    void DestroyTexture(TextureHandle texture) override { _sizes.erase(texture.Id); }
    TextureSize GetTextureSize(TextureHandle texture) const override;
    std::size_t LiveTextureCount() const { return _sizes.size(); }

    void Clear(Color) override {}
    void DrawQuad(const Quad&) override { ++_draws; }
    void DrawTriangles(std::span<const Vertex>, std::span<const int>, TextureHandle,
                       BlendMode) override {
        ++_draws;
    }
    void SetClipRect(std::optional<Rect>) override {}
    void SetRenderTarget(TextureHandle target) override { _target = target; }
    TextureHandle RenderTarget() const override { return _target; }
    Image ReadPixels() override { return {}; }

    // Draw calls since creation (lets tests see that something was drawn).
    std::uint64_t DrawCount() const { return _draws; }

protected:
    bool PresentFrame() override { return true; }

private:
    std::unordered_map<std::uint32_t, TextureSize> _sizes;
    std::uint32_t _nextId = 1;
    std::uint64_t _draws = 0;
    TextureHandle _target;
};

}  // namespace pw
