#include "platform/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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
    if (_frameTexture != nullptr) SDL_DestroyTexture(_frameTexture);
    if (_baseTexture != nullptr) SDL_DestroyTexture(_baseTexture);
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
    _designSize = DesignSizeFor(_output);
    float designWidth = _designSize.x, designHeight = _designSize.y;
    _scale = std::min(w / designWidth, h / designHeight);
    if (!(_scale > 0.0f)) _scale = 1.0f;
    // One step up, so that design size times scale does not fall a hair short of
    // the output and lose its last row to truncation.
    _scale = std::nextafter(_scale, 2.0f * _scale);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    if (previous != nullptr) SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetScale(_renderer, _scale, _scale);
    // The viewport is given in scaled units; SDL multiplies it back.
    SDL_Rect viewport{static_cast<int>((w - designWidth * _scale) * 0.5f / _scale),
                      static_cast<int>((h - designHeight * _scale) * 0.5f / _scale),
                      static_cast<int>(designWidth), static_cast<int>(designHeight)};
    SDL_RenderSetViewport(_renderer, &viewport);
    _canvas = {std::floor(viewport.x * _scale), std::floor(viewport.y * _scale),
               std::floor(designWidth * _scale), std::floor(designHeight * _scale)};
    if (previous != nullptr) SDL_SetRenderTarget(_renderer, previous);
    _viewport[0] = viewport.x;
    _viewport[1] = viewport.y;
    _viewport[2] = viewport.w;
    _viewport[3] = viewport.h;
    Invalidate();
}

void SdlRenderer::Invalidate() {
    _shownValid = false;
    _baseCount = 0;
    _mustPresent = true;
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
    ++it->second.Version;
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
    if (_target) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(_renderer);
        return;
    }
    DrawCommand command;
    command.IsClear = true;
    command.Color[0] = c.r;
    command.Color[1] = c.g;
    command.Color[2] = c.b;
    command.Color[3] = c.a;
    if (_screenClip) {
        command.Clipped = true;
        std::copy(_screenClip->begin(), _screenClip->end(), command.Clip);
    }
    _recording.Commands.push_back(command);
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
    if (!_target) {
        Record(quad.Texture, ToSdl(quad.Blend), v, 4, Indices, 6);
        return;
    }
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
    if (!_target) {
        Record(texture, ToSdl(blend), _vertices.data(), static_cast<int>(_vertices.size()),
               indices.empty() ? nullptr : indices.data(), static_cast<int>(usable));
        return;
    }
    ApplyBlend(native, blend);
    SDL_RenderGeometry(_renderer, native, _vertices.data(), static_cast<int>(_vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(usable));
}

void SdlRenderer::SetClipRect(std::optional<Rect> clip) {
    if (!clip) {
        if (_target) SDL_RenderSetClipRect(_renderer, nullptr);
        _screenClip.reset();
        return;
    }
    int x0 = static_cast<int>(std::floor(clip->XMin())),
        y0 = static_cast<int>(std::floor(clip->YMin()));
    int x1 = static_cast<int>(std::ceil(clip->XMax())),
        y1 = static_cast<int>(std::ceil(clip->YMax()));
    // An empty clip must clip everything, but SDL reads a zero-size rect as none.
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (rect.w == 0 || rect.h == 0) rect = {-2, -2, 1, 1};
    if (_target) {
        SDL_RenderSetClipRect(_renderer, &rect);
        return;
    }
    _screenClip = std::array<int, 4>{rect.x, rect.y, rect.w, rect.h};
}

void SdlRenderer::SetRenderTarget(TextureHandle target) {
    SDL_Texture* texture = Find(target);
    if (texture != nullptr) {
        // What the screen recorded so far may show this texture as it is now.
        if (_recording.Commands.size() > _composedCount) ComposeFrame();
        ++_textures[target.Id].Version;
    }
    if (_target) ++_textures[_target.Id].Version;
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
        ComposeFrame();
        // Without a scale or viewport the frame texture reads like the output.
        SDL_SetRenderTarget(_renderer, _frameTexture);
    }
    if (area.w <= 0 || area.h <= 0) return {};
    Image image(area.w, area.h);
    int failed = SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, image.Data(),
                                      static_cast<int>(image.Pitch()));
    if (!_target) SDL_SetRenderTarget(_renderer, nullptr);
    if (failed != 0) return {};
    return image;
}

void SdlRenderer::SetFinishEachFrame(bool finish) {
    _finish = nullptr;
    if (!finish || _name.rfind("opengl", 0) != 0) return;
    // The renderer's context is current on this thread.
    _finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

void SdlRenderer::FrameRecord::Clear() {
    Commands.clear();
    Vertices.clear();
    Indices.clear();
}

bool SdlRenderer::FrameRecord::SameCommand(const FrameRecord& other, std::size_t i) const {
    const DrawCommand& a = Commands[i];
    const DrawCommand& b = other.Commands[i];
    if (a.IsClear != b.IsClear || a.Clipped != b.Clipped || a.Texture != b.Texture ||
        a.TextureVersion != b.TextureVersion || a.Blend != b.Blend ||
        a.VertexCount != b.VertexCount || a.IndexCount != b.IndexCount) {
        return false;
    }
    if (a.Clipped && !std::equal(a.Clip, a.Clip + 4, b.Clip)) return false;
    if (a.IsClear) return std::equal(a.Color, a.Color + 4, b.Color);
    static_assert(sizeof(SDL_Vertex) == 20, "vertices compare as plain bytes");
    return std::memcmp(&Vertices[a.FirstVertex], &other.Vertices[b.FirstVertex],
                       a.VertexCount * sizeof(SDL_Vertex)) == 0 &&
           (a.IndexCount == 0 ||
            std::memcmp(&Indices[a.FirstIndex], &other.Indices[b.FirstIndex],
                        a.IndexCount * sizeof(int)) == 0);
}

void SdlRenderer::Record(TextureHandle texture, int blend, const SDL_Vertex* vertices,
                         int vertexCount, const int* indices, int indexCount) {
    DrawCommand command;
    if (_screenClip) {
        command.Clipped = true;
        std::copy(_screenClip->begin(), _screenClip->end(), command.Clip);
    }
    if (texture) {
        command.Texture = texture.Id;
        command.TextureVersion = _textures[texture.Id].Version;
    }
    command.Blend = blend;
    command.FirstVertex = static_cast<std::uint32_t>(_recording.Vertices.size());
    command.VertexCount = static_cast<std::uint32_t>(vertexCount);
    _recording.Vertices.insert(_recording.Vertices.end(), vertices, vertices + vertexCount);
    command.FirstIndex = static_cast<std::uint32_t>(_recording.Indices.size());
    if (indices != nullptr) {
        command.IndexCount = static_cast<std::uint32_t>(indexCount);
        _recording.Indices.insert(_recording.Indices.end(), indices, indices + indexCount);
    }
    _recording.Commands.push_back(command);
}

std::size_t SdlRenderer::CommonPrefix() const {
    if (!_shownValid) return 0;
    std::size_t n = std::min(_recording.Commands.size(), _shown.Commands.size());
    std::size_t i = 0;
    while (i < n && _recording.SameCommand(_shown, i))
        ++i;
    return i;
}

void SdlRenderer::EnsureFrameTextures() {
    if (_frameTexture != nullptr && _frameSize == _output) return;
    if (_frameTexture != nullptr) SDL_DestroyTexture(_frameTexture);
    if (_baseTexture != nullptr) SDL_DestroyTexture(_baseTexture);
    _frameTexture = SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET,
                                      _output.Width, _output.Height);
    _baseTexture = SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET,
                                     _output.Width, _output.Height);
    for (SDL_Texture* texture : {_frameTexture, _baseTexture}) {
        if (texture == nullptr) continue;
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    _frameSize = _output;
    _shownValid = false;
    _baseCount = 0;
    _mustPresent = true;
}

// Draws into `texture` with the screen's scale and viewport, so it holds what
// the output would.
void SdlRenderer::TargetFrameTexture(SDL_Texture* texture) {
    SDL_SetRenderTarget(_renderer, texture);
    SDL_RenderSetScale(_renderer, _scale, _scale);
    SDL_Rect viewport{_viewport[0], _viewport[1], _viewport[2], _viewport[3]};
    SDL_RenderSetViewport(_renderer, &viewport);
}

void SdlRenderer::Replay(const FrameRecord& record, std::size_t from, std::size_t to) {
    std::optional<std::array<int, 4>> clip;
    bool clipSet = false;
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& c = record.Commands[i];
        std::optional<std::array<int, 4>> wanted;
        if (c.Clipped) wanted = std::array<int, 4>{c.Clip[0], c.Clip[1], c.Clip[2], c.Clip[3]};
        if (!clipSet || wanted != clip) {
            if (wanted) {
                SDL_Rect rect{c.Clip[0], c.Clip[1], c.Clip[2], c.Clip[3]};
                SDL_RenderSetClipRect(_renderer, &rect);
            } else {
                SDL_RenderSetClipRect(_renderer, nullptr);
            }
            clip = wanted;
            clipSet = true;
        }
        if (c.IsClear) {
            // The bars around the canvas stay black; the canvas takes the colour.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
            SDL_RenderClear(_renderer);
            SDL_SetRenderDrawColor(_renderer, c.Color[0], c.Color[1], c.Color[2], c.Color[3]);
            SDL_FRect canvas{0.0f, 0.0f, _designSize.x, _designSize.y};
            SDL_RenderFillRectF(_renderer, &canvas);
            continue;
        }
        SDL_Texture* texture = nullptr;
        if (c.Texture != 0) {
            texture = Find(TextureHandle{c.Texture});
            if (texture == nullptr) continue;  // destroyed since
        }
        auto blend = static_cast<SDL_BlendMode>(c.Blend);
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(_renderer, blend);
        }
        SDL_RenderGeometry(_renderer, texture, &record.Vertices[c.FirstVertex],
                           static_cast<int>(c.VertexCount),
                           c.IndexCount == 0 ? nullptr : &record.Indices[c.FirstIndex],
                           static_cast<int>(c.IndexCount == 0 ? c.VertexCount : c.IndexCount));
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

bool SdlRenderer::ComposeFrame() {
    EnsureFrameTextures();
    std::size_t count = _recording.Commands.size();
    if (_frameTexture == nullptr) return false;
    if (_composedCount > 0 || count == 0) {
        // More drawing after a read-back, or a frame that drew nothing.
        if (count > _composedCount) {
            TargetFrameTexture(_frameTexture);
            Replay(_recording, _composedCount, count);
            SDL_SetRenderTarget(_renderer, nullptr);
            _frameChanged = true;
            _composedCount = count;
        }
        return _frameChanged;
    }
    std::size_t prefix = CommonPrefix();
    _composedCount = count;
    if (prefix == count && count == _shown.Commands.size()) {
        _frameChanged = false;
        return false;
    }
    // Copying the base costs about one full-screen draw, so a few commands
    // in common are already worth keeping.
    constexpr std::size_t MinBaseCommands = 3;
    std::size_t from = 0;
    if (_baseCount > 0 && prefix >= _baseCount) {
        from = _baseCount;
    } else if (prefix >= MinBaseCommands && _baseTexture != nullptr) {
        TargetFrameTexture(_baseTexture);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        Replay(_recording, 0, prefix);
        _baseCount = prefix;
        from = prefix;
    } else {
        _baseCount = 0;
    }
    if (from > 0) {
        SDL_SetRenderTarget(_renderer, _frameTexture);
        SDL_RenderCopy(_renderer, _baseTexture, nullptr, nullptr);
    }
    TargetFrameTexture(_frameTexture);
    if (from == 0) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    Replay(_recording, from, count);
    SDL_SetRenderTarget(_renderer, nullptr);
    _frameChanged = true;
    return true;
}

bool SdlRenderer::PresentFrame() {
    bool changed = ComposeFrame();
    if (_frameTexture == nullptr) {
        // No target textures on this device: draw straight onto the output.
        Replay(_recording, 0, _recording.Commands.size());
        _recording.Clear();
        SDL_RenderPresent(_renderer);
        if (_finish != nullptr) _finish();
        ++_shownFrames;
        return true;
    }
    std::swap(_recording, _shown);
    _recording.Clear();
    _shownValid = _frameTexture != nullptr;
    _composedCount = 0;
    _frameChanged = false;
    bool represent = _representInterval > 0 && _skippedInRow >= _representInterval;
    if (!changed && !_mustPresent && !represent) {
        ++_skippedFrames;
        ++_skippedInRow;
        return false;
    }
    _mustPresent = false;
    _skippedInRow = 0;
    // A plain copy, pixel for pixel, of the whole output.
    SDL_RenderSetScale(_renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _frameTexture, nullptr, nullptr);
    SDL_RenderSetScale(_renderer, _scale, _scale);
    SDL_Rect viewport{_viewport[0], _viewport[1], _viewport[2], _viewport[3]};
    SDL_RenderSetViewport(_renderer, &viewport);
    SDL_RenderPresent(_renderer);
    if (_finish != nullptr) _finish();
    ++_shownFrames;
    return true;
}

}  // namespace pw
