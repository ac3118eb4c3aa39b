#include "platform/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

constexpr Uint32 TextureFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 ToByte(float c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    _name = info.name != nullptr ? info.name : "unknown";
    UpdateCanvas();
}

SdlRenderer::~SdlRenderer() {
    ClearCaches();
    for (auto& [id, entry] : _textures)
        SDL_DestroyTexture(entry.Texture);
    _textures.clear();
    SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr) SDL_FreeSurface(_surface);
}

void SdlRenderer::UpdateCanvas() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _output = {w, h};
    _scale = std::min(w / DesignWidth, h / DesignHeight);
    if (!(_scale > 0.0f)) _scale = 1.0f;
    // One step up, so that design size times scale does not fall a hair short of
    // the output and lose its last row to truncation.
    _scale = std::nextafter(_scale, 2.0f * _scale);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    if (previous != nullptr) SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetScale(_renderer, _scale, _scale);
    // The viewport is given in scaled units; SDL multiplies it back.
    SDL_Rect viewport{static_cast<int>((w - DesignWidth * _scale) * 0.5f / _scale),
                      static_cast<int>((h - DesignHeight * _scale) * 0.5f / _scale),
                      static_cast<int>(DesignWidth), static_cast<int>(DesignHeight)};
    SDL_RenderSetViewport(_renderer, &viewport);
    _canvas = {std::floor(viewport.x * _scale), std::floor(viewport.y * _scale),
               std::floor(DesignWidth * _scale), std::floor(DesignHeight * _scale)};
    if (previous != nullptr) SDL_SetRenderTarget(_renderer, previous);
}

Vector2 SdlRenderer::OutputToDesign(Vector2 output) const {
    return {(output.x - _canvas.x) / _scale, (output.y - _canvas.y) / _scale};
}

SDL_Texture* SdlRenderer::Find(TextureHandle texture) const {
    auto it = _textures.find(texture.Id);
    return it == _textures.end() ? nullptr : it->second.Texture;
}

TextureHandle SdlRenderer::Register(SDL_Texture* texture, int width, int height) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    TextureHandle handle{_nextId++};
    _textures[handle.Id] = {texture, {width, height}};
    return handle;
}

TextureHandle SdlRenderer::CreateTexture(const Image& image) {
    if (image.Empty()) return {};
    SDL_Texture* texture = SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_STATIC,
                                             image.Width(), image.Height());
    if (texture == nullptr) return {};
    TextureHandle handle = Register(texture, image.Width(), image.Height());
    UpdateTexture(handle, {0, 0, image.Width(), image.Height()}, image.Data(), image.Pitch());
    return handle;
}

TextureHandle SdlRenderer::CreateTargetTexture(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) return {};
    TextureHandle handle = Register(texture, width, height);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, texture);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    SDL_SetRenderTarget(_renderer, previous);
    return handle;
}

void SdlRenderer::UpdateTexture(TextureHandle texture, PixelRect rect, const std::uint8_t* rgba,
                                std::size_t pitch) {
    auto it = _textures.find(texture.Id);
    if (it == _textures.end() || rgba == nullptr) return;
    rect = rect.Intersect({0, 0, it->second.Size.Width, it->second.Size.Height});
    if (rect.Empty()) return;
    std::size_t dstPitch = static_cast<std::size_t>(rect.Width) * 4;
    _convert.resize(dstPitch * rect.Height);
    SDL_ConvertPixels(rect.Width, rect.Height, SDL_PIXELFORMAT_RGBA32, rgba,
                      static_cast<int>(pitch), TextureFormat, _convert.data(),
                      static_cast<int>(dstPitch));
    SDL_Rect area{rect.X, rect.Y, rect.Width, rect.Height};
    SDL_UpdateTexture(it->second.Texture, &area, _convert.data(), static_cast<int>(dstPitch));
}

void SdlRenderer::DestroyTexture(TextureHandle texture) {
    auto it = _textures.find(texture.Id);
    if (it == _textures.end()) return;
    if (_target == texture) SetRenderTarget({});
    SDL_DestroyTexture(it->second.Texture);
    _textures.erase(it);
}

TextureSize SdlRenderer::GetTextureSize(TextureHandle texture) const {
    auto it = _textures.find(texture.Id);
    return it == _textures.end() ? TextureSize{} : it->second.Size;
}

void SdlRenderer::ApplyBlend(SDL_Texture* texture, BlendMode blend) {
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    }
}

void SdlRenderer::Clear(Color color) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    if (_target) {
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(_renderer);
        return;
    }
    // The bars around the canvas stay black; the canvas takes the colour.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect canvas{0.0f, 0.0f, DesignWidth, DesignHeight};
    SDL_RenderFillRectF(_renderer, &canvas);
}

void SdlRenderer::DrawQuad(const Quad& quad) {
    SDL_Texture* texture = Find(quad.Texture);
    if (quad.Texture && texture == nullptr) return;
    SDL_Color color = ToSdl(quad.Tint);
    // Fully transparent adds nothing in these modes (Multiply still darkens).
    bool invisible = quad.Blend == BlendMode::Alpha || quad.Blend == BlendMode::Additive;
    if (color.a == 0 && invisible) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {quad.Corners[i].x, quad.Corners[i].y};
        v[i].color = color;
        v[i].tex_coord = {quad.Uvs[i].x, quad.Uvs[i].y};
    }
    static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
    ApplyBlend(texture, quad.Blend);
    SDL_RenderGeometry(_renderer, texture, v, 4, Indices, 6);
}

void SdlRenderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                TextureHandle texture, BlendMode blend) {
    SDL_Texture* native = Find(texture);
    if (texture && native == nullptr) return;
    if (vertices.empty()) return;
    std::size_t usable = indices.empty() ? vertices.size() : indices.size();
    usable -= usable % 3;
    if (usable == 0) return;
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return;
    }
    _vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        _vertices[i].position = {vertices[i].Position.x, vertices[i].Position.y};
        _vertices[i].color = ToSdl(vertices[i].Tint);
        _vertices[i].tex_coord = {vertices[i].Uv.x, vertices[i].Uv.y};
    }
    ApplyBlend(native, blend);
    SDL_RenderGeometry(_renderer, native, _vertices.data(), static_cast<int>(_vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(usable));
}

void SdlRenderer::SetClipRect(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(clip->XMin())),
        y0 = static_cast<int>(std::floor(clip->YMin()));
    int x1 = static_cast<int>(std::ceil(clip->XMax())),
        y1 = static_cast<int>(std::ceil(clip->YMax()));
    // An empty clip must clip everything, but SDL reads a zero-size rect as none.
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlRenderer::SetRenderTarget(TextureHandle target) {
    SDL_Texture* texture = Find(target);
    _target = texture != nullptr ? target : TextureHandle{};
    SDL_SetRenderTarget(_renderer, texture);
}

Image SdlRenderer::ReadPixels() {
    SDL_Rect area{};
    if (_target) {
        TextureSize size = GetTextureSize(_target);
        area = {0, 0, size.Width, size.Height};
    } else {
        area = {static_cast<int>(_canvas.x), static_cast<int>(_canvas.y),
                static_cast<int>(_canvas.width), static_cast<int>(_canvas.height)};
    }
    if (area.w <= 0 || area.h <= 0) return {};
    Image image(area.w, area.h);
    if (SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, image.Data(),
                             static_cast<int>(image.Pitch())) != 0) {
        return {};
    }
    return image;
}

void SdlRenderer::PresentFrame() {
    SDL_RenderPresent(_renderer);
}

}  // namespace pw
