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
    // Its black reaches beyond the clip: the whole canvas.
    command.Box = CanvasBox();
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
        if (ComposesOnOutput()) {
            UseOutputPixels(true);
        } else {
            // Without a scale or viewport the frame texture reads like the output.
            SDL_SetRenderTarget(_renderer, _frameTexture);
        }
    }
    if (area.w <= 0 || area.h <= 0) return {};
    Image image(area.w, area.h);
    int failed = SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, image.Data(),
                                      static_cast<int>(image.Pitch()));
    if (!_target && ComposesOnOutput()) UseOutputPixels(false);
    if (!_target && !ComposesOnOutput()) SDL_SetRenderTarget(_renderer, nullptr);
    if (failed != 0) return {};
    return image;
}

void SdlRenderer::UseOutputPixels(bool plain) {
    if (plain) {
        SDL_RenderSetScale(_renderer, 1.0f, 1.0f);
        SDL_RenderSetViewport(_renderer, nullptr);
        return;
    }
    SDL_RenderSetScale(_renderer, _scale, _scale);
    SDL_Rect viewport{_viewport[0], _viewport[1], _viewport[2], _viewport[3]};
    SDL_RenderSetViewport(_renderer, &viewport);
}

void SdlRenderer::SetOutputKeepsPixels(bool keeps) {
    _outputKeepsPixels = keeps;
    if (ComposesOnOutput() && _frameTexture != nullptr) {
        SDL_DestroyTexture(_frameTexture);
        _frameTexture = nullptr;
        _frameSize = {};
    }
    Invalidate();
}

bool SdlRenderer::ComposesOnOutput() const {
    // The software renderer draws into a texture no faster than into the output.
    return _outputKeepsPixels && _name == "software";
}

SDL_Texture* SdlRenderer::ComposeTexture() const {
    return ComposesOnOutput() ? nullptr : _frameTexture;
}

bool SdlRenderer::Composing() const {
    return ComposesOnOutput() || _frameTexture != nullptr;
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

bool SdlRenderer::FrameRecord::SameCommand(const FrameRecord& other, std::size_t i,
                                           std::size_t j) const {
    const DrawCommand& a = Commands[i];
    const DrawCommand& b = other.Commands[j];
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

const SDL_Vertex& SdlRenderer::FrameRecord::Corner(const DrawCommand& command, std::size_t t,
                                                  int k) const {
    std::size_t n = t * 3 + static_cast<std::size_t>(k);
    if (command.IndexCount > 0) n = static_cast<std::size_t>(Indices[command.FirstIndex + n]);
    return Vertices[command.FirstVertex + n];
}

namespace {

// Rasterising and filtering stay within this many design pixels of the vertices.
constexpr int BoxMargin = 2;

PixelRect BoxOf(const SDL_Vertex* vertices, std::size_t count) {
    if (count == 0) return {};
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    // Far outside the canvas nothing is seen; keep the sums in range.
    constexpr float Limit = 1.0e6f;
    x0 = std::clamp(x0, -Limit, Limit);
    x1 = std::clamp(x1, -Limit, Limit);
    y0 = std::clamp(y0, -Limit, Limit);
    y1 = std::clamp(y1, -Limit, Limit);
    int ix0 = static_cast<int>(std::floor(x0)) - BoxMargin;
    int iy0 = static_cast<int>(std::floor(y0)) - BoxMargin;
    int ix1 = static_cast<int>(std::ceil(x1)) + BoxMargin;
    int iy1 = static_cast<int>(std::ceil(y1)) + BoxMargin;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

PixelRect ClipOf(const int clip[4]) {
    return {clip[0], clip[1], clip[2], clip[3]};
}

}  // namespace

SDL_Rect SdlRenderer::OutputPixels(const PixelRect& design) const {
    // A pixel of slack for the rounding of the mapping.
    float x0 = std::floor((static_cast<float>(_viewport[0] + design.X)) * _scale) - 1.0f;
    float y0 = std::floor((static_cast<float>(_viewport[1] + design.Y)) * _scale) - 1.0f;
    float x1 = std::ceil((static_cast<float>(_viewport[0] + design.Right())) * _scale) + 1.0f;
    float y1 = std::ceil((static_cast<float>(_viewport[1] + design.Bottom())) * _scale) + 1.0f;
    PixelRect pixels = PixelRect{static_cast<int>(x0), static_cast<int>(y0),
                                 static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)}
                           .Intersect({0, 0, _output.Width, _output.Height});
    return {pixels.X, pixels.Y, pixels.Width, pixels.Height};
}

PixelRect SdlRenderer::CanvasBox() const {
    return {0, 0, static_cast<int>(std::ceil(_designSize.x)),
            static_cast<int>(std::ceil(_designSize.y))};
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
    command.Box = BoxOf(vertices, static_cast<std::size_t>(vertexCount));
    if (command.Clipped) command.Box = command.Box.Intersect(ClipOf(command.Clip));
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

namespace {

// Commands with more triangles than this count as one box when they change.
constexpr std::size_t MaxTrianglesApart = 64;
// Past this share of the canvas one full redraw is cheaper than the pieces.
constexpr double MaxDirtyShare = 0.5;

}  // namespace

std::optional<DirtyRegion> SdlRenderer::ChangedArea() const {
    if (!_shownValid) return std::nullopt;
    const FrameRecord& now = _recording;
    const FrameRecord& was = _shown;
    std::size_t nowCount = now.Commands.size(), wasCount = was.Commands.size();
    std::size_t common = std::min(nowCount, wasCount);
    std::size_t prefix = 0;
    while (prefix < common && now.SameCommand(was, prefix, prefix))
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < common - prefix &&
           now.SameCommand(was, nowCount - 1 - suffix, wasCount - 1 - suffix))
        ++suffix;

    DirtyRegion region(CanvasBox());
    auto triangleBox = [](const FrameRecord& record, const DrawCommand& c, std::size_t t) {
        SDL_Vertex corners[3] = {record.Corner(c, t, 0), record.Corner(c, t, 1),
                                 record.Corner(c, t, 2)};
        PixelRect box = BoxOf(corners, 3);
        return c.Clipped ? box.Intersect(ClipOf(c.Clip)) : box;
    };
    // A changed command marks the triangles it draws, or its box when they are many.
    auto addAll = [&](const FrameRecord& record, const DrawCommand& c) {
        if (c.IsClear || c.Triangles() > MaxTrianglesApart) {
            region.Add(c.Box);
            return;
        }
        for (std::size_t t = 0; t < c.Triangles(); ++t)
            region.Add(triangleBox(record, c, t));
    };
    // Two commands that differ only in where some triangles are mark just those.
    auto addChanged = [&](std::size_t i, std::size_t j) {
        const DrawCommand& a = now.Commands[i];
        const DrawCommand& b = was.Commands[j];
        bool sameShape = !a.IsClear && !b.IsClear && a.Texture == b.Texture &&
                         a.TextureVersion == b.TextureVersion && a.Blend == b.Blend &&
                         a.Clipped == b.Clipped &&
                         (!a.Clipped || std::equal(a.Clip, a.Clip + 4, b.Clip)) &&
                         a.VertexCount == b.VertexCount && a.IndexCount == b.IndexCount &&
                         a.Triangles() <= MaxTrianglesApart;
        if (!sameShape) {
            addAll(now, a);
            addAll(was, b);
            return;
        }
        for (std::size_t t = 0; t < a.Triangles(); ++t) {
            bool same = true;
            for (int k = 0; k < 3 && same; ++k) {
                same = std::memcmp(&now.Corner(a, t, k), &was.Corner(b, t, k),
                                   sizeof(SDL_Vertex)) == 0;
            }
            if (same) continue;
            region.Add(triangleBox(now, a, t));
            region.Add(triangleBox(was, b, t));
        }
    };
    std::size_t nowEnd = nowCount - suffix, wasEnd = wasCount - suffix;
    if (nowEnd - prefix == wasEnd - prefix) {
        for (std::size_t i = prefix; i < nowEnd; ++i) {
            if (!now.SameCommand(was, i, i)) addChanged(i, i);
        }
    } else {
        for (std::size_t i = prefix; i < nowEnd; ++i)
            addAll(now, now.Commands[i]);
        for (std::size_t j = prefix; j < wasEnd; ++j)
            addAll(was, was.Commands[j]);
    }
    // Software triangles interpolate from where the clip starts them, a shade
    // off a whole draw: there a changed frame is drawn whole.
    bool exactInPieces = _name.rfind("opengl", 0) == 0;
    if (!exactInPieces && !region.Empty()) return std::nullopt;
    // The GL rasteriser shades blocks of 4x4 output pixels from where a clip
    // starts them: areas on whole blocks come out as a whole draw would.
    DirtyRegion blocks(region.Bounds());
    for (const PixelRect& area : region.Rects()) {
        std::optional<PixelRect> aligned = OnOutputBlocks(area);
        if (!aligned) return std::nullopt;
        blocks.Add(*aligned);
    }
    PixelRect canvas = blocks.Bounds();
    if (static_cast<double>(blocks.Area()) >
        MaxDirtyShare * static_cast<double>(canvas.Width) * canvas.Height) {
        return std::nullopt;
    }
    return blocks;
}

std::optional<PixelRect> SdlRenderer::OnOutputBlocks(const PixelRect& area) const {
    constexpr int Block = 4;
    const double scale = _scale;
    PixelRect canvas = CanvasBox();
    // How the renderer maps a clip onto output pixels: the start rounded
    // down, the extent up, after the canvas' own offset.
    auto pixelStart = [&](int offset, int design) {
        return static_cast<int>(std::floor(offset * scale)) +
               static_cast<int>(std::floor(design * scale));
    };
    auto pixelExtent = [&](int design) { return static_cast<int>(std::ceil(design * scale)); };
    // The design start at or before `design` whose pixel starts a block; the
    // canvas edge counts as one, since a whole draw starts there too.
    auto alignStart = [&](int offset, int design) -> std::optional<int> {
        int target = pixelStart(offset, design) / Block * Block;
        for (int tries = 0; tries < 4 && design > 0; ++tries, target -= Block) {
            int candidate = static_cast<int>(
                std::ceil((target - std::floor(offset * scale)) / scale - 1e-9));
            candidate = std::clamp(candidate, 0, design);
            if (candidate == 0 || pixelStart(offset, candidate) == target) return candidate;
        }
        return design <= 0 ? std::optional<int>(0) : std::nullopt;
    };
    auto alignEnd = [&](int offset, int start, int end, int limit) -> std::optional<int> {
        if (end >= limit) return limit;
        int first = pixelStart(offset, start);
        int target = (first + pixelExtent(end - start) + Block - 1) / Block * Block;
        for (int tries = 0; tries < 4; ++tries, target += Block) {
            int extent = static_cast<int>(std::floor((target - first) / scale + 1e-9));
            if (start + extent >= limit) return limit;
            if (first + pixelExtent(extent) == target) return start + extent;
        }
        // A mapping a hair over a whole number (2.0000002) rounds every extent up
        // to an odd count: the end then stops one pixel into the next block.
        int extent = static_cast<int>(std::floor((target - Block - first) / scale + 1e-9));
        if (first + pixelExtent(extent) == target - Block + 1) return start + extent;
        return std::nullopt;
    };
    std::optional<int> x0 = alignStart(_viewport[0], area.X);
    std::optional<int> y0 = alignStart(_viewport[1], area.Y);
    if (!x0 || !y0) return std::nullopt;
    std::optional<int> x1 = alignEnd(_viewport[0], *x0, area.Right(), canvas.Width);
    std::optional<int> y1 = alignEnd(_viewport[1], *y0, area.Bottom(), canvas.Height);
    if (!x1 || !y1) return std::nullopt;
    return PixelRect{*x0, *y0, *x1 - *x0, *y1 - *y0};
}

void SdlRenderer::EnsureFrameTextures() {
    if (_frameTexture != nullptr && _frameSize == _output) return;
    if (_frameTexture != nullptr) SDL_DestroyTexture(_frameTexture);
    _frameTexture = SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET,
                                      _output.Width, _output.Height);
    if (_frameTexture != nullptr) {
        SDL_SetTextureScaleMode(_frameTexture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(_frameTexture, SDL_BLENDMODE_NONE);
    }
    _frameSize = _output;
    _shownValid = false;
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

void SdlRenderer::Replay(const FrameRecord& record, std::size_t from, std::size_t to,
                         const PixelRect* area) {
    std::optional<PixelRect> clip;
    bool clipSet = false;
    auto useClip = [&](std::optional<PixelRect> wanted) {
        if (clipSet && wanted == clip) return;
        if (wanted) {
            SDL_Rect rect{wanted->X, wanted->Y, wanted->Width, wanted->Height};
            SDL_RenderSetClipRect(_renderer, &rect);
        } else {
            SDL_RenderSetClipRect(_renderer, nullptr);
        }
        clip = wanted;
        clipSet = true;
    };
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& c = record.Commands[i];
        std::optional<PixelRect> wanted;
        if (c.Clipped) wanted = ClipOf(c.Clip);
        if (area != nullptr) {
            if (c.Box.Intersect(*area).Empty()) continue;
            wanted = wanted ? wanted->Intersect(*area) : *area;
            if (wanted->Empty() && !c.IsClear) continue;
        }
        if (c.IsClear) {
            // The bars around the canvas stay black; the canvas takes the colour.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
            if (area != nullptr) {
                // A clear ignores any clip; inside the area it is a black fill.
                useClip(*area);
                SDL_Rect all{area->X, area->Y, area->Width, area->Height};
                SDL_RenderFillRect(_renderer, &all);
            } else {
                SDL_RenderClear(_renderer);
            }
            if (wanted && wanted->Empty()) continue;
            useClip(wanted);
            SDL_SetRenderDrawColor(_renderer, c.Color[0], c.Color[1], c.Color[2], c.Color[3]);
            SDL_FRect canvas{0.0f, 0.0f, _designSize.x, _designSize.y};
            SDL_RenderFillRectF(_renderer, &canvas);
            continue;
        }
        useClip(wanted);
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
    if (!ComposesOnOutput()) EnsureFrameTextures();
    std::size_t count = _recording.Commands.size();
    if (!Composing()) return false;
    if (_composedCount > 0 || count == 0) {
        // More drawing after a read-back, or a frame that drew nothing.
        if (count > _composedCount) {
            TargetFrameTexture(ComposeTexture());
            Replay(_recording, _composedCount, count);
            SDL_SetRenderTarget(_renderer, nullptr);
            _frameChanged = true;
            _presentArea.reset();
            _composedCount = count;
        }
        return _frameChanged;
    }
    _composedCount = count;
    std::optional<DirtyRegion> changed = ChangedArea();
    if (changed && changed->Empty()) {
        _frameChanged = false;
        return false;
    }
    _presentArea = changed;
    TargetFrameTexture(ComposeTexture());
    if (changed) {
        for (const PixelRect& area : changed->Rects())
            Replay(_recording, 0, count, &area);
    } else {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        Replay(_recording, 0, count);
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    _frameChanged = true;
    return true;
}

bool SdlRenderer::PresentFrame() {
    bool changed = ComposeFrame();
    if (!Composing()) {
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
    _shownValid = true;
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
    if (!ComposesOnOutput()) {
        // A plain copy, pixel for pixel, of the whole output, or of what changed
        // on an output that still shows the last frame.
        UseOutputPixels(true);
        if (_outputKeepsPixels && _presentArea) {
            for (const PixelRect& area : _presentArea->Rects()) {
                SDL_Rect pixels = OutputPixels(area);
                SDL_RenderCopy(_renderer, _frameTexture, &pixels, &pixels);
            }
        } else {
            SDL_RenderCopy(_renderer, _frameTexture, nullptr, nullptr);
        }
        UseOutputPixels(false);
    }
    _presentArea.reset();
    SDL_RenderPresent(_renderer);
    if (_finish != nullptr) _finish();
    ++_shownFrames;
    return true;
}

}  // namespace pw
