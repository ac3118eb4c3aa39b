#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace pw {

// The SDL2 backend: SDL_Renderer with SDL_RenderGeometry. The design canvas is
// scaled uniformly onto the output and centred, so the portrait aspect stays
// and the rest of the output shows as black bars.
class SdlRenderer : public Renderer {
public:
    // Takes ownership of `renderer`, and of `surface` when it draws into one.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;

    std::string Name() const override { return _name; }
    TextureSize OutputSize() const override { return _output; }
    Rect CanvasOnOutput() const override { return _canvas; }
    // Recomputes the canvas mapping from the output size (after a resize).
    void UpdateCanvas();
    // An output pixel position in design pixels.
    Vector2 OutputToDesign(Vector2 output) const;
    SDL_Renderer* Native() const { return _renderer; }

    TextureHandle CreateTexture(const Image& image) override;
    TextureHandle CreateTargetTexture(int width, int height) override;
    void UpdateTexture(TextureHandle texture, PixelRect rect, const std::uint8_t* rgba,
                       std::size_t pitch) override;
    void DestroyTexture(TextureHandle texture) override;
    TextureSize GetTextureSize(TextureHandle texture) const override;

    void Clear(Color color) override;
    void DrawQuad(const Quad& quad) override;
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                       TextureHandle texture = {}, BlendMode blend = BlendMode::Alpha) override;
    void SetClipRect(std::optional<Rect> clip) override;
    void SetRenderTarget(TextureHandle target) override;
    TextureHandle RenderTarget() const override { return _target; }
    Image ReadPixels() override;

protected:
    void PresentFrame() override;

private:
    struct TextureEntry {
        SDL_Texture* Texture = nullptr;
        TextureSize Size;
    };

    SDL_Texture* Find(TextureHandle texture) const;
    TextureHandle Register(SDL_Texture* texture, int width, int height);
    void ApplyBlend(SDL_Texture* texture, BlendMode blend);

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    std::string _name;
    TextureSize _output;
    Rect _canvas;
    float _scale = 1.0f;
    std::unordered_map<std::uint32_t, TextureEntry> _textures;
    std::uint32_t _nextId = 1;
    TextureHandle _target;
    std::vector<SDL_Vertex> _vertices;
    std::vector<std::uint8_t> _convert;
};

}  // namespace pw
