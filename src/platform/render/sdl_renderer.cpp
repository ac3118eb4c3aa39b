#include "platform/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/render/linear_stretch.h"
#include "platform/render/pixel_snap.h"
#include "platform/render/sequence_alignment.h"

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
    _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    UpdateCanvas();
    // Premultiplied colours over the frame; the software renderer has no such mode.
    SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (SDL_Texture* probe =
            SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
        if (SDL_SetTextureBlendMode(probe, premultiplied) == 0) _layerBlend = premultiplied;
        SDL_DestroyTexture(probe);
    }
}

SdlRenderer::~SdlRenderer() {
    ClearCaches();
    DropLayers();
    DropStretched(false);
    for (SDL_Texture* texture : _spareLayerTextures)
        SDL_DestroyTexture(texture);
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
    DropLayers();
    DropStretched(false);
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
    _textures[handle.Id] = {texture, {width, height}, 0, {}};
    return handle;
}

TextureHandle SdlRenderer::CreateTexture(const Image& image) {
    if (image.Empty()) return {};
    SDL_Texture* texture = SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_STATIC,
                                             image.Width(), image.Height());
    if (texture == nullptr) return {};
    TextureHandle handle = Register(texture, image.Width(), image.Height());
    _textures[handle.Id].Opaque = true;  // until a texel says otherwise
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
    TextureEntry& updated = it->second;
    for (int y = 0; updated.Opaque && y < rect.Height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < rect.Width; ++x) {
            if (row[x * 4 + 3] != 255) {
                updated.Opaque = false;
                break;
            }
        }
    }
    updated.PartlyUpdated =
        updated.PartlyUpdated || rect != PixelRect{0, 0, updated.Size.Width, updated.Size.Height};
    if (!updated.Mirror.empty()) {
        std::size_t mirrorPitch = static_cast<std::size_t>(updated.Size.Width) * 4;
        for (int y = 0; y < rect.Height; ++y) {
            std::copy_n(_convert.data() + y * dstPitch, dstPitch,
                        updated.Mirror.data() + (rect.Y + y) * mirrorPitch + rect.X * 4);
        }
    }
    // Frames upload small patches; the room a whole picture took is given back.
    constexpr std::size_t KeptConvertBytes = 256 * 1024;
    if (_convert.capacity() > KeptConvertBytes) {
        _convert.clear();
        _convert.shrink_to_fit();
    }
    TextureEntry& entry = it->second;
    ++entry.Version;
    // A few updates back is enough: frames are compared with the one before.
    constexpr std::size_t KeptUpdates = 8;
    if (entry.Updates.size() == KeptUpdates) entry.Updates.erase(entry.Updates.begin());
    entry.Updates.emplace_back(entry.Version, rect);
}

std::optional<PixelRect> SdlRenderer::UpdatedTexels(std::uint32_t texture, std::uint64_t from,
                                                    std::uint64_t to) const {
    auto it = _textures.find(texture);
    if (it == _textures.end() || to <= from) return std::nullopt;
    PixelRect texels;
    std::uint64_t seen = 0;
    for (const auto& [version, rect] : it->second.Updates) {
        if (version <= from || version > to) continue;
        texels = texels.Union(rect);
        ++seen;
    }
    // Every version in between must be a known update.
    if (seen != to - from) return std::nullopt;
    return texels;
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
        TextureEntry& drawn = _textures[target.Id];
        ++drawn.Version;
        drawn.Mirror.clear();  // no longer what it holds
    }
    if (_target) {
        TextureEntry& drawn = _textures[_target.Id];
        ++drawn.Version;
        drawn.Mirror.clear();
    }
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
    // An output that keeps its pixels (a surface, an offscreen buffer, a back
    // buffer copied from and never swapped) holds the frame itself.
    return _outputKeepsPixels;
}

bool SdlRenderer::CopyChangesToScreen() {
    if (_name.rfind("opengl", 0) != 0) return false;
    // GLX entry points, found through the GL loader so nothing links to X11.
    auto proc = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    auto currentDisplay = reinterpret_cast<void* (*)()>(proc("glXGetCurrentDisplay"));
    auto currentDrawable = reinterpret_cast<unsigned long (*)()>(proc("glXGetCurrentDrawable"));
    auto currentContext = reinterpret_cast<void* (*)()>(proc("glXGetCurrentContext"));
    auto queryContext = reinterpret_cast<int (*)(void*, void*, int, int*)>(proc("glXQueryContext"));
    auto extensions = reinterpret_cast<const char* (*)(void*, int)>(proc("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(
        proc("glXCopySubBufferMESA"));
    if (!currentDisplay || !currentDrawable || !currentContext || !queryContext || !extensions ||
        !copy) {
        return false;
    }
    void* display = currentDisplay();
    void* context = currentContext();
    unsigned long drawable = currentDrawable();
    if (display == nullptr || context == nullptr || drawable == 0) return false;
    constexpr int GlxScreen = 0x800C;
    int screen = 0;
    if (queryContext(display, context, GlxScreen, &screen) != 0) return false;
    const char* names = extensions(display, screen);
    // A whole word of the list.
    std::string list = names != nullptr ? " " + std::string(names) + " " : "";
    if (list.find(" GLX_MESA_copy_sub_buffer ") == std::string::npos) return false;
    _copySubBuffer = copy;
    _display = display;
    _drawable = drawable;
    SetOutputKeepsPixels(true);
    return true;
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
    return SameGeometry(other, i, j);
}

bool SdlRenderer::FrameRecord::SameGeometry(const FrameRecord& other, std::size_t i,
                                            std::size_t j) const {
    const DrawCommand& a = Commands[i];
    const DrawCommand& b = other.Commands[j];
    if (a.VertexCount != b.VertexCount || a.IndexCount != b.IndexCount) return false;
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

// A quad's corners, in order around it, as two triangles.
constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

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
    command.FirstVertex = static_cast<std::uint32_t>(_recording.Vertices.size());
    command.VertexCount = static_cast<std::uint32_t>(vertexCount);
    _recording.Vertices.insert(_recording.Vertices.end(), vertices, vertices + vertexCount);
    // SDL's software renderer cuts a rectangle's start and extent to whole
    // pixels each on its own: the pieces of a sliced panel left hairline gaps.
    if (_software) {
        SnapRectangleToPixels(&_recording.Vertices[command.FirstVertex], vertexCount, _scale);
    }
    command.Box = BoxOf(&_recording.Vertices[command.FirstVertex],
                        static_cast<std::size_t>(vertexCount));
    if (command.Clipped) command.Box = command.Box.Intersect(ClipOf(command.Clip));
    command.FirstIndex = static_cast<std::uint32_t>(_recording.Indices.size());
    if (indices != nullptr) {
        command.IndexCount = static_cast<std::uint32_t>(indexCount);
        _recording.Indices.insert(_recording.Indices.end(), indices, indices + indexCount);
    }
    _recording.Commands.push_back(command);
}

namespace {

// Commands with more triangles than this count as one box when they change.
// Drifting particles, a few dozen in one mesh spread over the screen, are
// marked one by one: as one box they made most frames of play whole.
constexpr std::size_t MaxTrianglesApart = 256;
// Past this share of the canvas one full redraw is cheaper than the pieces.
constexpr double MaxDirtyShare = 0.5;
// Changed areas redrawn apart, each a pass over the commands it meets.
constexpr std::size_t MaxDirtyRects = 16;
// Past this many commands come and gone, what lies between the same start and
// end is taken as changed whole.
constexpr std::size_t MaxRealignedCommands = 128;

}  // namespace

std::vector<std::ptrdiff_t> SdlRenderer::MatchShown() const {
    const FrameRecord& now = _recording;
    const FrameRecord& was = _shown;
    std::size_t nowCount = now.Commands.size(), wasCount = was.Commands.size();
    std::vector<std::ptrdiff_t> match(nowCount, -1);
    if (!_shownValid) return match;
    if (nowCount == wasCount) {
        for (std::size_t i = 0; i < nowCount; ++i) {
            if (now.SameCommand(was, i, i)) match[i] = static_cast<std::ptrdiff_t>(i);
        }
        return match;
    }
    // Something came or went: the same start and the same end still line up,
    // and in between the commands are lined up again past each difference.
    std::size_t common = std::min(nowCount, wasCount);
    std::size_t prefix = 0;
    while (prefix < common && now.SameCommand(was, prefix, prefix)) {
        match[prefix] = static_cast<std::ptrdiff_t>(prefix);
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < common - prefix &&
           now.SameCommand(was, nowCount - 1 - suffix, wasCount - 1 - suffix)) {
        match[nowCount - 1 - suffix] = static_cast<std::ptrdiff_t>(wasCount - 1 - suffix);
        ++suffix;
    }
    std::optional<std::vector<std::ptrdiff_t>> middle = AlignSequences(
        nowCount - prefix - suffix, wasCount - prefix - suffix,
        [&](std::size_t i, std::size_t j) { return now.SameCommand(was, prefix + i, prefix + j); },
        MaxRealignedCommands);
    if (middle) {
        for (std::size_t i = 0; i < middle->size(); ++i) {
            if ((*middle)[i] >= 0)
                match[prefix + i] = (*middle)[i] + static_cast<std::ptrdiff_t>(prefix);
        }
    }
    return match;
}

std::optional<std::vector<PixelRect>> SdlRenderer::ChangedArea(
    const std::vector<std::ptrdiff_t>& match) const {
    if (!_shownValid) return std::nullopt;
    const FrameRecord& now = _recording;
    const FrameRecord& was = _shown;
    std::size_t nowCount = now.Commands.size(), wasCount = was.Commands.size();

    // Apart, so what lies between changes that overlap is not redrawn: with
    // OpenGL, where each pixel of each pass costs more than a pass does. Only
    // where a design pixel is whole output pixels (the scale is a hair over a
    // whole number): between others areas side by side would cut output
    // pixels in two, which then come out of neither as a whole draw has them.
    const bool wholePixels = _scale > 0.99f && std::fabs(_scale - std::round(_scale)) < 1e-4f;
    const DirtyRegion::Overlaps overlaps = wholePixels && !_software
                                               ? DirtyRegion::Overlaps::Split
                                               : DirtyRegion::Overlaps::Join;
    DirtyRegion region(CanvasBox(), MaxDirtyRects, overlaps);
    // What changes under a composed layer shows only where that layer lets it.
    auto add = [&](PixelRect box, std::size_t below) { region.Add(VisibleUnder(box, below)); };
    auto triangleBox = [](const FrameRecord& record, const DrawCommand& c, std::size_t t) {
        SDL_Vertex corners[3] = {record.Corner(c, t, 0), record.Corner(c, t, 1),
                                 record.Corner(c, t, 2)};
        PixelRect box = BoxOf(corners, 3);
        return c.Clipped ? box.Intersect(ClipOf(c.Clip)) : box;
    };
    // A changed command marks the triangles it draws, or its box when they are many.
    auto addAll = [&](const FrameRecord& record, const DrawCommand& c, std::size_t below) {
        if (c.IsClear || c.Triangles() > MaxTrianglesApart) {
            add(c.Box, below);
            return;
        }
        for (std::size_t t = 0; t < c.Triangles(); ++t)
            add(triangleBox(record, c, t), below);
    };
    // The same triangles over a texture that changed in part: where those texels land.
    auto addTexels = [&](const DrawCommand& c, std::size_t below, PixelRect texels) {
        TextureSize size = GetTextureSize(TextureHandle{c.Texture});
        if (size.Width <= 0 || size.Height <= 0) return false;
        // One texel more each way for the smooth sampling.
        float u0 = static_cast<float>(texels.X - 1) / size.Width;
        float u1 = static_cast<float>(texels.Right() + 1) / size.Width;
        float v0 = static_cast<float>(texels.Y - 1) / size.Height;
        float v1 = static_cast<float>(texels.Bottom() + 1) / size.Height;
        for (std::size_t t = 0; t < c.Triangles(); ++t) {
            const SDL_Vertex& a = now.Corner(c, t, 0);
            const SDL_Vertex& b = now.Corner(c, t, 1);
            const SDL_Vertex& d = now.Corner(c, t, 2);
            // The affine map from texture to design coordinates across the triangle.
            float tu1 = b.tex_coord.x - a.tex_coord.x, tv1 = b.tex_coord.y - a.tex_coord.y;
            float tu2 = d.tex_coord.x - a.tex_coord.x, tv2 = d.tex_coord.y - a.tex_coord.y;
            float det = tu1 * tv2 - tu2 * tv1;
            if (std::fabs(det) < 1e-12f) {
                add(triangleBox(now, c, t), below);
                continue;
            }
            float px1 = b.position.x - a.position.x, py1 = b.position.y - a.position.y;
            float px2 = d.position.x - a.position.x, py2 = d.position.y - a.position.y;
            SDL_Vertex mapped[4];
            const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
            for (int k = 0; k < 4; ++k) {
                float du = us[k] - a.tex_coord.x, dv = vs[k] - a.tex_coord.y;
                float s1 = (du * tv2 - tu2 * dv) / det, s2 = (tu1 * dv - du * tv1) / det;
                mapped[k].position = {a.position.x + s1 * px1 + s2 * px2,
                                      a.position.y + s1 * py1 + s2 * py2};
            }
            add(BoxOf(mapped, 4).Intersect(triangleBox(now, c, t)), below);
        }
        return true;
    };
    // Two commands that differ only in where some triangles are mark just those.
    auto addChanged = [&](std::size_t i, std::size_t j) {
        const DrawCommand& a = now.Commands[i];
        const DrawCommand& b = was.Commands[j];
        bool sameShape = !a.IsClear && !b.IsClear && a.Texture == b.Texture &&
                         a.Blend == b.Blend && a.Clipped == b.Clipped &&
                         (!a.Clipped || std::equal(a.Clip, a.Clip + 4, b.Clip)) &&
                         a.VertexCount == b.VertexCount && a.IndexCount == b.IndexCount &&
                         a.Triangles() <= MaxTrianglesApart;
        if (sameShape && a.TextureVersion != b.TextureVersion) {
            std::optional<PixelRect> texels =
                UpdatedTexels(a.Texture, b.TextureVersion, a.TextureVersion);
            if (texels && now.SameGeometry(was, i, j) && addTexels(a, i, *texels)) return;
            sameShape = false;
        }
        if (!sameShape) {
            addAll(now, a, i);
            addAll(was, b, i);
            return;
        }
        for (std::size_t t = 0; t < a.Triangles(); ++t) {
            bool same = true;
            for (int k = 0; k < 3 && same; ++k) {
                same = std::memcmp(&now.Corner(a, t, k), &was.Corner(b, t, k),
                                   sizeof(SDL_Vertex)) == 0;
            }
            if (same) continue;
            add(triangleBox(now, a, t), i);
            add(triangleBox(was, b, t), i);
        }
    };
    // Between commands that line up, old and new: as many on each side are
    // taken as changed in place, others as gone and come.
    std::size_t i = 0, j = 0;
    while (i < nowCount || j < wasCount) {
        if (i < nowCount && match[i] == static_cast<std::ptrdiff_t>(j)) {
            ++i;
            ++j;
            continue;
        }
        std::size_t nowEnd = i;
        while (nowEnd < nowCount && match[nowEnd] < 0)
            ++nowEnd;
        std::size_t wasEnd = nowEnd < nowCount ? static_cast<std::size_t>(match[nowEnd]) : wasCount;
        if (nowEnd - i == wasEnd - j) {
            for (std::size_t k = 0; k < nowEnd - i; ++k)
                addChanged(i + k, j + k);
        } else {
            for (std::size_t k = i; k < nowEnd; ++k)
                addAll(now, now.Commands[k], k);
            for (std::size_t k = j; k < wasEnd; ++k)
                addAll(was, was.Commands[k], nowEnd);
        }
        i = nowEnd;
        j = wasEnd;
    }
    // The GL rasteriser shades blocks of 4x4 output pixels from where a clip
    // starts them: areas on whole blocks come out as a whole draw would.
    // (Software triangles interpolate from where the clip starts them and may
    // land a shade or two off a whole draw at an area's edge; nothing shows.)
    // Cut apart, each area goes on blocks on its own: one may start where
    // another ends, which on the output need not start a block; it then starts
    // on the block before, and draws a few pixels of the other again.
    const bool apart = overlaps == DirtyRegion::Overlaps::Split;
    DirtyRegion blocks(region.Bounds());
    std::vector<PixelRect> areas;
    for (const PixelRect& area : region.Rects()) {
        std::optional<PixelRect> aligned = OnOutputBlocks(area);
        if (!aligned) return std::nullopt;
        if (apart) {
            areas.push_back(*aligned);
        } else {
            blocks.Add(*aligned);
        }
    }
    if (!apart) areas = blocks.Rects();
    long long drawn = 0;
    for (const PixelRect& area : areas)
        drawn += static_cast<long long>(area.Width) * area.Height;
    PixelRect canvas = region.Bounds();
    if (static_cast<double>(drawn) >
        MaxDirtyShare * static_cast<double>(canvas.Width) * canvas.Height) {
        return std::nullopt;
    }
    return areas;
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
        // The extent, near (pixels / scale), whose pixels end exactly at `pixels` past the start.
        auto extentTo = [&](int pixels) -> std::optional<int> {
            int guess = static_cast<int>(std::floor(pixels / scale));
            for (int extent : {guess, guess + 1, guess - 1}) {
                if (extent > 0 && pixelExtent(extent) == pixels) return extent;
            }
            return std::nullopt;
        };
        int target = (first + pixelExtent(end - start) + Block - 1) / Block * Block;
        for (int tries = 0; tries < 4; ++tries, target += Block) {
            std::optional<int> extent = extentTo(target - first);
            if (!extent) continue;
            if (start + *extent >= limit) return limit;
            if (start + *extent >= end) return start + *extent;
        }
        // A mapping a hair over a whole number (2.0000002) rounds every extent up
        // to an odd count: the end then stops one pixel into the next block.
        target = (first + pixelExtent(end - start) + Block - 2) / Block * Block + 1;
        for (int tries = 0; tries < 4; ++tries, target += Block) {
            std::optional<int> extent = extentTo(target - first);
            if (!extent) continue;
            if (start + *extent >= limit) return limit;
            if (start + *extent >= end) return start + *extent;
        }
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

namespace {

// Runs shorter than this are drawn as they are.
constexpr std::size_t MinLayerCommands = 4;
// Frames in a row a run must stay the same before it is composed.
constexpr int SteadyLayerFrames = 3;
// Frames in a row layers must stay the same before the ones that now meet are
// made one: a screen settling in splits its runs wherever something still moved.
// Composing reads the layer back, which on OpenGL waits for the rasteriser on
// the main thread: there only a screen that stays is worth it, and only to take
// in a run that waits for a texture. In software every draw is the CPU's own,
// and joining soon pays even while screens still change now and then.
constexpr int MergeLayerFrames = 120;
constexpr int SoftwareMergeLayerFrames = 30;
// Composed layers at a time, each a texture the output's size.
constexpr std::size_t MaxComposedLayers = 2;
// Design pixels on a side of the cells a layer's cover is known in.
constexpr int CoverCell = 16;

}  // namespace

std::size_t SdlRenderer::ComposedLayers() const {
    return static_cast<std::size_t>(std::count_if(
        _layers.begin(), _layers.end(), [](const Layer& l) { return l.Texture != nullptr; }));
}

void SdlRenderer::DropLayers() {
    for (Layer& layer : _layers) {
        if (layer.Texture != nullptr) _spareLayerTextures.push_back(layer.Texture);
    }
    _layers.clear();
}

bool SdlRenderer::Layerable(const FrameRecord& record, std::size_t i) const {
    // Blending and adding onto a clear texture and laying that over comes out as
    // drawing each over the frame would; a clear or a multiply does not. Added
    // light can outshine what plain colours hold, so without a premultiplied
    // blend it stays out.
    const DrawCommand& c = record.Commands[i];
    if (c.IsClear) return false;
    if (c.Blend == SDL_BLENDMODE_BLEND) return true;
    if (c.Blend == SDL_BLENDMODE_ADD) return _layerBlend != 0;
    // An opaque fill written as it is blends the same.
    if (c.Blend != SDL_BLENDMODE_NONE || c.Texture != 0) return false;
    for (std::uint32_t k = 0; k < c.VertexCount; ++k) {
        if (record.Vertices[c.FirstVertex + k].color.a != 255) return false;
    }
    return true;
}

void SdlRenderer::UpdateLayers(const std::vector<std::ptrdiff_t>& match) {
    const std::size_t count = _recording.Commands.size();
    if (!_shownValid) {
        DropLayers();
        return;
    }
    std::vector<Layer> kept;
    // A layer lives on while all its commands repeat, in order.
    for (Layer& layer : _layers) {
        auto at = std::find(match.begin(), match.end(), static_cast<std::ptrdiff_t>(layer.First));
        std::size_t first = static_cast<std::size_t>(at - match.begin());
        std::size_t length = layer.Last - layer.First;
        bool repeats = at != match.end() && first + length <= count;
        for (std::size_t k = 0; repeats && k < length; ++k)
            repeats = match[first + k] == static_cast<std::ptrdiff_t>(layer.First + k);
        if (!repeats) {
            if (layer.Texture != nullptr) _spareLayerTextures.push_back(layer.Texture);
            continue;
        }
        layer.First = first;
        layer.Last = first + length;
        ++layer.Frames;
        kept.push_back(std::move(layer));
    }
    MergeSteadyLayers(kept, match);
    // New runs of repeated commands, split where a command cannot be layered.
    auto covered = [&](std::size_t i) {
        return std::any_of(kept.begin(), kept.end(),
                           [i](const Layer& l) { return l.First <= i && i < l.Last; });
    };
    std::size_t i = 0;
    while (i < count) {
        if (match[i] < 0 || covered(i)) {
            ++i;
            continue;
        }
        const DrawCommand& first = _recording.Commands[i];
        bool opaque = i == 0 && first.IsClear && !first.Clipped;
        if (!opaque && !Layerable(_recording, i)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < count && !covered(end) && match[end] == match[end - 1] + 1 &&
               (opaque || Layerable(_recording, end)))
            ++end;
        if (end - i >= MinLayerCommands)
            kept.push_back({.First = i, .Last = end, .Frames = 1, .Opaque = opaque});
        i = end;
    }
    std::sort(kept.begin(), kept.end(),
              [](const Layer& a, const Layer& b) { return a.First < b.First; });
    _layers = std::move(kept);

    // Compose the steady ones, the longest first, within the budget.
    std::vector<Layer*> waiting;
    std::size_t composed = 0;
    for (Layer& layer : _layers) {
        if (layer.Texture != nullptr) {
            ++composed;
        } else if (layer.Frames >= SteadyLayerFrames) {
            waiting.push_back(&layer);
        }
    }
    std::sort(waiting.begin(), waiting.end(), [](const Layer* a, const Layer* b) {
        return a->Last - a->First > b->Last - b->First;
    });
    for (Layer* layer : waiting) {
        if (composed >= MaxComposedLayers) break;
        if (!ComposeLayer(*layer)) break;
        ++composed;
    }
}

void SdlRenderer::MergeSteadyLayers(std::vector<Layer>& kept,
                                    const std::vector<std::ptrdiff_t>& match) {
    std::sort(kept.begin(), kept.end(),
              [](const Layer& a, const Layer& b) { return a.First < b.First; });
    const std::size_t count = _recording.Commands.size();
    // Whether command `i` goes on from the one before it, as it did when shown.
    auto follows = [&](std::size_t i) {
        return i < count && match[i] >= 0 && match[i] == match[i - 1] + 1;
    };
    const int steady = _software ? SoftwareMergeLayerFrames : MergeLayerFrames;
    std::vector<Layer> merged;
    for (std::size_t a = 0; a < kept.size();) {
        std::size_t b = a + 1;
        // Whether two of them meet with nothing between, as where what changed
        // between them is hidden: joined, they cost one pass where two did.
        bool meet = false;
        if (kept[a].Frames >= steady) {
            // The steady layers reached from this one over single commands that
            // repeat and can be layered.
            for (std::size_t next = b; next < kept.size() && kept[next].Frames >= steady; ++next) {
                std::size_t i = kept[next - 1].Last;
                while (i < kept[next].First && follows(i) &&
                       (kept[a].Opaque || Layerable(_recording, i)))
                    ++i;
                if (i != kept[next].First || !follows(i)) break;
                meet = meet || kept[next - 1].Last == kept[next].First;
                b = next + 1;
            }
        }
        if (!_software && !meet &&
            std::none_of(kept.begin() + static_cast<std::ptrdiff_t>(a),
                         kept.begin() + static_cast<std::ptrdiff_t>(b),
                         [](const Layer& l) { return l.Texture == nullptr; }))
            b = a + 1;
        if (b == a + 1) {
            merged.push_back(std::move(kept[a]));
            ++a;
            continue;
        }
        Layer one{.First = kept[a].First,
                  .Last = kept[b - 1].Last,
                  .Frames = kept[a].Frames,
                  .Opaque = kept[a].Opaque};
        for (std::size_t k = a; k < b; ++k) {
            Layer& part = kept[k];
            one.Frames = std::min(one.Frames, part.Frames);
            std::size_t offset = part.First - one.First;
            if (k > a && part.Texture != nullptr && !part.Covers.empty())
                one.InnerCovers.emplace_back(offset, std::move(part.Covers));
            for (auto& [inner, covers] : part.InnerCovers)
                one.InnerCovers.emplace_back(offset + inner, std::move(covers));
            if (part.Texture != nullptr) _spareLayerTextures.push_back(part.Texture);
        }
        merged.push_back(std::move(one));
        a = b;
    }
    kept = std::move(merged);
}

bool SdlRenderer::ComposeLayer(Layer& layer) {
    SDL_Texture* texture = nullptr;
    while (texture == nullptr && !_spareLayerTextures.empty()) {
        texture = _spareLayerTextures.back();
        _spareLayerTextures.pop_back();
        // One from before the output was resized is of no use.
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w != _output.Width || h != _output.Height) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (texture == nullptr) {
        texture = SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET,
                                    _output.Width, _output.Height);
        if (texture == nullptr) return false;
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    TargetFrameTexture(texture);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    Replay(_recording, layer.First, layer.Last);
    SDL_SetRenderTarget(_renderer, nullptr);
    layer.Texture = texture;
    if (!layer.Opaque && !FinishLayer(layer)) {
        // Not known what it holds: drawn from its commands instead.
        _spareLayerTextures.push_back(texture);
        layer.Texture = nullptr;
        return false;
    }
    return true;
}

namespace {

// The part of `box` that shows through the cover `covers` (cells of a grid
// `wide` across), as one rectangle: the cells it touches that are not covered.
// The cells reach past the canvas, where nothing is seen anyway.
PixelRect SeenThrough(PixelRect box, const std::vector<bool>& covers, int wide, int high) {
    int cx0 = std::max(0, box.X / CoverCell), cy0 = std::max(0, box.Y / CoverCell);
    int cx1 = std::min(wide, (box.Right() + CoverCell - 1) / CoverCell);
    int cy1 = std::min(high, (box.Bottom() + CoverCell - 1) / CoverCell);
    PixelRect seen;
    for (int cy = cy0; cy < cy1; ++cy) {
        for (int cx = cx0; cx < cx1; ++cx) {
            if (!covers[static_cast<std::size_t>(cy) * wide + cx])
                seen = seen.Union({cx * CoverCell, cy * CoverCell, CoverCell, CoverCell});
        }
    }
    return box.Intersect(seen);
}

}  // namespace

PixelRect SdlRenderer::VisibleUnder(PixelRect box, std::size_t below) const {
    for (const Layer& layer : _layers) {
        if (box.Empty()) break;
        if (layer.Texture == nullptr || layer.Covers.empty() || layer.Last <= below) continue;
        if (layer.First > below) {
            box = SeenThrough(box, layer.Covers, layer.CoverWidth, layer.CoverHeight);
            continue;
        }
        for (const auto& [offset, covers] : layer.InnerCovers) {
            if (layer.First + offset > below)
                box = SeenThrough(box, covers, layer.CoverWidth, layer.CoverHeight);
        }
    }
    return box;
}

void SdlRenderer::DropHidden(std::vector<std::ptrdiff_t>& match) {
    // Most frames change nothing, or have no composed layer to hide under.
    if (std::find(match.begin(), match.end(), -1) == match.end() ||
        std::none_of(_layers.begin(), _layers.end(),
                     [](const Layer& l) { return l.Texture != nullptr && !l.Covers.empty(); }))
        return;
    const std::size_t count = _recording.Commands.size();
    // Where each command shown is drawn now, if it repeats.
    std::vector<std::ptrdiff_t> now(_shown.Commands.size(), -1);
    for (std::size_t i = 0; i < count; ++i) {
        if (match[i] >= 0) now[static_cast<std::size_t>(match[i])] = static_cast<std::ptrdiff_t>(i);
    }
    // The covers of composed layers whose commands all repeat, in order, each
    // with where its commands start now. What else is drawn between them then
    // cannot bring back what they cover: no blend adds the pixel under again.
    struct Hider {
        std::size_t From;
        const std::vector<bool>* Covers;
        int Wide, High;
    };
    std::vector<Hider> hiders;
    for (const Layer& layer : _layers) {
        if (layer.Texture == nullptr || layer.Covers.empty()) continue;
        bool repeats = now[layer.First] >= 0;
        for (std::size_t j = layer.First + 1; repeats && j < layer.Last; ++j)
            repeats = now[j] > now[j - 1];
        if (!repeats) continue;
        auto from = [&](std::size_t offset) {
            return static_cast<std::size_t>(now[layer.First + offset]);
        };
        hiders.push_back({from(0), &layer.Covers, layer.CoverWidth, layer.CoverHeight});
        for (const auto& [offset, covers] : layer.InnerCovers)
            hiders.push_back({from(offset), &covers, layer.CoverWidth, layer.CoverHeight});
    }
    if (hiders.empty()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const DrawCommand& c = _recording.Commands[i];
        bool hidden =
            match[i] < 0 && !c.IsClear &&
            std::any_of(hiders.begin(), hiders.end(), [&](const Hider& h) {
                return h.From > i && SeenThrough(c.Box, *h.Covers, h.Wide, h.High).Empty();
            });
        if (hidden) continue;
        _recording.Commands[kept] = c;
        match[kept] = match[i];
        ++kept;
    }
    _recording.Commands.resize(kept);
    match.resize(kept);
}

bool SdlRenderer::FinishLayer(Layer& layer) {
    PixelRect canvas = CanvasBox();
    const int wide = (canvas.Width + CoverCell - 1) / CoverCell;
    const int high = (canvas.Height + CoverCell - 1) / CoverCell;
    layer.CoverWidth = wide;
    layer.CoverHeight = high;
    layer.Covers.clear();
    const double scale = _scale;
    // Where the canvas starts on the output.
    const double offsetX = _canvas.x, offsetY = _canvas.y;
    // The cells an output pixel touches, even in part, clamped to the grid.
    auto cellsOf = [&](int pixel, double offset, int limit) {
        int first = static_cast<int>(std::floor((pixel - offset) / scale)) / CoverCell;
        int last = static_cast<int>(std::floor((pixel + 1 - offset) / scale)) / CoverCell;
        return std::pair{std::clamp(first, 0, limit - 1), std::clamp(last, 0, limit - 1)};
    };
    std::vector<std::pair<int, int>> columns(static_cast<std::size_t>(_output.Width));
    for (int px = 0; px < _output.Width; ++px)
        columns[static_cast<std::size_t>(px)] = cellsOf(px, offsetX, wide);
    std::vector<bool> seeThrough(static_cast<std::size_t>(wide) * high, false);
    std::vector<bool> drawn(seeThrough.size(), false);
    // Without a blend for premultiplied colours the layer is divided back into
    // plain ones, to be blended as any texture is.
    const bool divide = _layerBlend == 0;
    // Read back in bands, so no second copy of the whole layer is held. The
    // texture's own format: alpha is the fourth byte, colours the first three.
    constexpr int BandRows = 64;
    Image band(_output.Width, BandRows);
    SDL_SetRenderTarget(_renderer, layer.Texture);
    UseOutputPixels(true);
    bool failed = false;
    for (int top = 0; top < _output.Height && !failed; top += BandRows) {
        SDL_Rect rows{0, top, _output.Width, std::min(BandRows, _output.Height - top)};
        failed = SDL_RenderReadPixels(_renderer, &rows, TextureFormat, band.Data(),
                                      static_cast<int>(band.Pitch())) != 0;
        for (int y = 0; y < rows.h && !failed; ++y) {
            auto [cy0, cy1] = cellsOf(top + y, offsetY, high);
            std::uint8_t* row = band.Data() + static_cast<std::size_t>(y) * band.Pitch();
            // Neighbouring pixels mostly touch the same cells: each set marked once.
            std::pair<int, int> drawnAt{-1, -1}, seenAt{-1, -1};
            for (int px = 0; px < _output.Width; ++px) {
                std::uint8_t* p = row + px * 4;
                if (divide && p[3] != 0 && p[3] != 255) {
                    for (int k = 0; k < 3; ++k)
                        p[k] = static_cast<std::uint8_t>(std::min(255, (p[k] * 255 + p[3] / 2) / p[3]));
                }
                const std::pair<int, int>& cells = columns[static_cast<std::size_t>(px)];
                auto mark = [&](std::vector<bool>& grid, std::pair<int, int>& markedAt) {
                    if (markedAt == cells) return;
                    markedAt = cells;
                    for (int cy = cy0; cy <= cy1; ++cy) {
                        for (int cx = cells.first; cx <= cells.second; ++cx)
                            grid[static_cast<std::size_t>(cy) * wide + cx] = true;
                    }
                };
                if ((p[0] | p[1] | p[2] | p[3]) != 0) mark(drawn, drawnAt);
                if (p[3] != 255) mark(seeThrough, seenAt);
            }
        }
        if (divide && !failed) {
            failed = SDL_UpdateTexture(layer.Texture, &rows, band.Data(),
                                       static_cast<int>(band.Pitch())) != 0;
        }
    }
    UseOutputPixels(false);
    SDL_SetRenderTarget(_renderer, nullptr);
    if (failed) return false;
    // Covered, or blank: the cell and its neighbours (slack for the mapping's
    // rounding) are opaque, or untouched.
    auto spread = [&](const std::vector<bool>& marked, std::vector<bool>& cells) {
        cells.assign(marked.size(), true);
        for (int cy = 0; cy < high; ++cy) {
            for (int cx = 0; cx < wide; ++cx) {
                if (!marked[static_cast<std::size_t>(cy) * wide + cx]) continue;
                for (int ny = std::max(0, cy - 1); ny <= std::min(high - 1, cy + 1); ++ny) {
                    for (int nx = std::max(0, cx - 1); nx <= std::min(wide - 1, cx + 1); ++nx)
                        cells[static_cast<std::size_t>(ny) * wide + nx] = false;
                }
            }
        }
    };
    spread(seeThrough, layer.Covers);
    spread(drawn, layer.Blank);
    return true;
}

bool SdlRenderer::BlankOver(const Layer& layer, PixelRect area) {
    const int wide = layer.CoverWidth, high = layer.CoverHeight;
    if (layer.Blank.empty() || area.Empty()) return false;
    int cx0 = std::max(0, area.X / CoverCell), cy0 = std::max(0, area.Y / CoverCell);
    int cx1 = std::min(wide, (area.Right() + CoverCell - 1) / CoverCell);
    int cy1 = std::min(high, (area.Bottom() + CoverCell - 1) / CoverCell);
    if (cx0 >= cx1 || cy0 >= cy1) return false;
    for (int cy = cy0; cy < cy1; ++cy) {
        for (int cx = cx0; cx < cx1; ++cx) {
            if (!layer.Blank[static_cast<std::size_t>(cy) * wide + cx]) return false;
        }
    }
    return true;
}

void SdlRenderer::DrawLayer(const Layer& layer) {
    // The whole output in design units, texel for pixel: a plain copy, which
    // the software renderer blits far faster than it draws triangles.
    float left = -_canvas.x / _scale, top = -_canvas.y / _scale;
    SDL_FRect whole{left, top, static_cast<float>(_output.Width) / _scale,
                    static_cast<float>(_output.Height) / _scale};
    SDL_BlendMode blend = _layerBlend != 0 ? static_cast<SDL_BlendMode>(_layerBlend)
                                           : SDL_BLENDMODE_BLEND;  // colours divided back
    SDL_SetTextureBlendMode(layer.Texture, layer.Opaque ? SDL_BLENDMODE_NONE : blend);
    SDL_RenderCopyF(_renderer, layer.Texture, nullptr, &whole);
}

bool SdlRenderer::CoversOpaquely(const FrameRecord& record, const DrawCommand& c,
                                 PixelRect area) const {
    if (c.IsClear || c.VertexCount != 4 || c.IndexCount != 6) return false;
    // SDL's software blend takes a shade from what is under even an opaque
    // pixel; OpenGL's leaves none.
    const bool blendCovers = c.Blend == SDL_BLENDMODE_BLEND && !_software;
    if (c.Blend != SDL_BLENDMODE_NONE && !blendCovers) return false;
    if (c.Texture != 0) {
        auto entry = _textures.find(c.Texture);
        if (entry == _textures.end() || !entry->second.Opaque) return false;
    }
    // Nothing is drawn past the canvas in an area.
    area = area.Intersect(CanvasBox());
    if (area.Empty()) return false;
    if (c.Clipped && ClipOf(c.Clip).Intersect(area) != area) return false;
    const SDL_Vertex* v = &record.Vertices[c.FirstVertex];
    for (int k = 0; k < 4; ++k) {
        if (v[k].color.a != 255) return false;
    }
    // Two triangles that meet on the diagonal fill the rectangle.
    if (!std::equal(QuadIndices, QuadIndices + 6, &record.Indices[c.FirstIndex])) return false;
    if (v[0].position.x == v[2].position.x || v[0].position.y == v[2].position.y) return false;
    std::optional<RectangleExtent> e = UprightRectangle(v, 4);
    if (!e) return false;
    // A pixel of margin on each side for the rounding of the rasterisers.
    SDL_Rect pixels = OutputPixels(area);
    return _canvas.x + e->X0 * _scale <= static_cast<float>(pixels.x - 1) &&
           _canvas.y + e->Y0 * _scale <= static_cast<float>(pixels.y - 1) &&
           _canvas.x + e->X1 * _scale >= static_cast<float>(pixels.x + pixels.w + 1) &&
           _canvas.y + e->Y1 * _scale >= static_cast<float>(pixels.y + pixels.h + 1);
}

bool SdlRenderer::DrawnWithin(const FrameRecord& record, const DrawCommand& c,
                              PixelRect clip) const {
    std::optional<RectangleExtent> e =
        UprightRectangle(&record.Vertices[c.FirstVertex], static_cast<int>(c.VertexCount));
    if (!e) return false;
    // In output pixels, the clip's taken a pixel narrower than SDL may take it.
    float s = _scale;
    return std::floor(e->X0 * s) >= std::ceil(static_cast<float>(clip.X) * s) + 1.0f &&
           std::ceil(e->X1 * s) <= std::floor(static_cast<float>(clip.Right()) * s) - 1.0f &&
           std::floor(e->Y0 * s) >= std::ceil(static_cast<float>(clip.Y) * s) + 1.0f &&
           std::ceil(e->Y1 * s) <= std::floor(static_cast<float>(clip.Bottom()) * s) - 1.0f;
}

SdlRenderer::Stretch SdlRenderer::StretchOf(const FrameRecord& record,
                                            const DrawCommand& c) const {
    if (!_software || c.Texture == 0 || c.VertexCount != 4 || c.IndexCount != 6)
        return Stretch::None;
    auto entry = _textures.find(c.Texture);
    if (entry == _textures.end()) return Stretch::None;
    const SDL_Vertex* v = &record.Vertices[c.FirstVertex];
    // An upright rectangle of one colour, which SDL draws as a stretched copy.
    std::optional<RectangleExtent> e = UprightRectangle(v, 4);
    if (!e) return Stretch::None;
    float u0 = v[0].tex_coord.x, u1 = u0, t0 = v[0].tex_coord.y, t1 = t0;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& a = v[i];
        u0 = std::min(u0, a.tex_coord.x);
        u1 = std::max(u1, a.tex_coord.x);
        t0 = std::min(t0, a.tex_coord.y);
        t1 = std::max(t1, a.tex_coord.y);
        if (a.color.r != v[0].color.r || a.color.g != v[0].color.g ||
            a.color.b != v[0].color.b || a.color.a != v[0].color.a)
            return Stretch::None;
        for (int j = 0; j < 4; ++j) {
            const SDL_Vertex& b = v[j];
            if (a.position.x == b.position.x && a.tex_coord.x != b.tex_coord.x)
                return Stretch::None;
            if (a.position.y == b.position.y && a.tex_coord.y != b.tex_coord.y)
                return Stretch::None;
        }
    }
    float left = _canvas.x + e->X0 * _scale, right = _canvas.x + e->X1 * _scale;
    float top = _canvas.y + e->Y0 * _scale, bottom = _canvas.y + e->Y1 * _scale;
    // Texel for pixel SDL copies, and clips exactly.
    float texelsWide = (u1 - u0) * static_cast<float>(entry->second.Size.Width);
    float texelsHigh = (t1 - t0) * static_cast<float>(entry->second.Size.Height);
    if (std::abs(texelsWide - (right - left)) < 0.5f && std::abs(texelsHigh - (bottom - top)) < 0.5f)
        return Stretch::None;
    // A pixel of margin keeps the borderline cases inside.
    float width = static_cast<float>(_output.Width), height = static_cast<float>(_output.Height);
    bool inside = left > -1.0f && top > -1.0f && right < width + 1.0f && bottom < height + 1.0f;
    return inside ? Stretch::Inside : Stretch::PastOutput;
}

std::optional<SdlRenderer::Stretched> SdlRenderer::StretchKey(const FrameRecord& record,
                                                             const DrawCommand& c) const {
    auto entry = _textures.find(c.Texture);
    if (entry == _textures.end()) return std::nullopt;
    Stretched key;
    key.Texture = c.Texture;
    key.Version = entry->second.Version;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& v = record.Vertices[c.FirstVertex + i];
        key.Corners[4 * i] = v.position.x;
        key.Corners[4 * i + 1] = v.position.y;
        key.Corners[4 * i + 2] = v.tex_coord.x;
        key.Corners[4 * i + 3] = v.tex_coord.y;
    }
    if (c.Clipped) std::copy(c.Clip, c.Clip + 4, key.Clip.begin());
    key.Clipped = c.Clipped;
    return key;
}

bool SdlRenderer::Stretched::SameDraw(const Stretched& other) const {
    return Texture == other.Texture && Corners == other.Corners && Clipped == other.Clipped &&
           Clip == other.Clip;
}

std::optional<PixelRect> SdlRenderer::StretchIntoScratch(const FrameRecord& record,
                                                        const DrawCommand& c,
                                                        SDL_Texture* texture) {
    std::optional<Stretched> key = StretchKey(record, c);
    // A picture drawn in several areas of a frame is stretched for the first.
    if (key && _scratchHolds && _scratchHolds->SameDraw(*key) &&
        _scratchHolds->Version == key->Version) {
        _scratchUsed = true;
        return _scratchHolds->On;
    }
    _scratchHolds.reset();
    if (_stretchScratch == nullptr) {
        _stretchScratch = SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET,
                                            _output.Width, _output.Height);
        if (_stretchScratch == nullptr) return std::nullopt;
        SDL_SetTextureScaleMode(_stretchScratch, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(_stretchScratch, SDL_BLENDMODE_NONE);
    }
    _scratchUsed = true;
    const SDL_Vertex* v = &record.Vertices[c.FirstVertex];
    PixelRect box = BoxOf(v, 4);
    // Cleared some output pixels wider than the pixels taken (which have a
    // pixel of slack of their own), so nothing drawn there before shows.
    int margin = static_cast<int>(std::ceil(2.0f / _scale));
    int clearMargin = 4 * margin;
    SDL_Rect cleared{box.X - clearMargin, box.Y - clearMargin, box.Width + 2 * clearMargin,
                     box.Height + 2 * clearMargin};
    SDL_Rect taken = OutputPixels({box.X - margin, box.Y - margin, box.Width + 2 * margin,
                                   box.Height + 2 * margin});
    SDL_Rect output{0, 0, _output.Width, _output.Height};
    if (!SDL_IntersectRect(&taken, &output, &taken)) return std::nullopt;
    TargetFrameTexture(_stretchScratch);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &cleared);
    // With the command's own clip only, as a whole frame draws it; the stretch
    // alone, as SDL makes it before blending it in with the colour.
    if (c.Clipped) {
        SDL_Rect clip{c.Clip[0], c.Clip[1], c.Clip[2], c.Clip[3]};
        SDL_RenderSetClipRect(_renderer, &clip);
    }
    SDL_Vertex plain[4];
    for (int i = 0; i < 4; ++i) {
        plain[i] = v[i];
        plain[i].color = SDL_Color{255, 255, 255, 255};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(_renderer, texture, plain, 4, &record.Indices[c.FirstIndex], 6);
    SDL_RenderSetClipRect(_renderer, nullptr);
    PixelRect pixels{taken.x, taken.y, taken.w, taken.h};
    if (key) {
        _scratchHolds = *key;
        _scratchHolds->On = pixels;
    }
    return pixels;
}

const SdlRenderer::Stretched* SdlRenderer::StretchedCopy(const FrameRecord& record,
                                                        const DrawCommand& c,
                                                        SDL_Texture* texture) {
    std::optional<Stretched> key = StretchKey(record, c);
    if (!key) return nullptr;
    long long held = 0;
    std::optional<std::size_t> same;  // this draw's entry, of any version of the picture
    for (std::size_t k = 0; k < _stretched.size(); ++k) {
        Stretched& s = _stretched[k];
        held += static_cast<long long>(s.On.Width) * s.On.Height;
        if (!s.SameDraw(*key)) continue;
        same = k;
        s.Used = true;
        if (s.Version == key->Version && s.Pixels != nullptr) return &s;
        if (s.Version != key->Version) {
            // A picture that changes (a layer being scratched) is stretched anew
            // at each draw until it stays: a copy would last one frame.
            if (s.Pixels != nullptr) SDL_DestroyTexture(s.Pixels);
            s.Pixels = nullptr;
            s.On = {};
            s.Version = key->Version;
            return nullptr;
        }
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    std::optional<PixelRect> taken = StretchIntoScratch(record, c, texture);
    SDL_Texture* pixels = nullptr;
    // Pictures of the output's size in all (a backdrop, or the panels cut by
    // what moves over them); the longest unused go first to make room, and
    // past that they are stretched at each draw.
    long long budget = static_cast<long long>(_output.Width) * _output.Height;
    long long wanted = taken ? static_cast<long long>(taken->Width) * taken->Height : 0;
    while (taken && held + wanted > budget) {
        auto oldest = std::max_element(
            _stretched.begin(), _stretched.end(),
            [](const Stretched& a, const Stretched& b) { return a.Unused < b.Unused; });
        if (oldest == _stretched.end() || oldest->Used) break;
        held -= static_cast<long long>(oldest->On.Width) * oldest->On.Height;
        if (oldest->Pixels != nullptr) SDL_DestroyTexture(oldest->Pixels);
        auto at = static_cast<std::size_t>(oldest - _stretched.begin());
        if (same && *same > at) --*same;
        _stretched.erase(oldest);
    }
    if (taken && held + wanted <= budget) {
        pixels = SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET,
                                   taken->Width, taken->Height);
    }
    if (pixels != nullptr) {
        SDL_SetTextureScaleMode(pixels, SDL_ScaleModeNearest);
        SDL_SetRenderTarget(_renderer, pixels);
        UseOutputPixels(true);
        SDL_Rect from{taken->X, taken->Y, taken->Width, taken->Height};
        SDL_Rect whole{0, 0, taken->Width, taken->Height};
        SDL_RenderCopy(_renderer, _stretchScratch, &from, &whole);
    }
    TargetFrameTexture(previous);
    if (pixels == nullptr) return nullptr;
    if (same) {
        // It stayed since it last changed: kept from now on.
        _stretched[*same].Pixels = pixels;
        _stretched[*same].On = *taken;
        return &_stretched[*same];
    }
    key->Pixels = pixels;
    key->On = *taken;
    key->Used = true;
    _stretched.push_back(*key);
    return &_stretched.back();
}

// Aimed so that SDL's truncation puts `pixels` texel for pixel on output pixels `on`.
void SdlRenderer::DrawStretchedCopy(SDL_Texture* pixels, PixelRect on, const SDL_Color& colour,
                                    int blend, const PixelRect* from) {
    SDL_SetTextureBlendMode(pixels, static_cast<SDL_BlendMode>(blend));
    SDL_SetTextureColorMod(pixels, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(pixels, colour.a);
    SDL_FRect at{PixelAim(static_cast<float>(on.X) - _canvas.x) / _scale,
                 PixelAim(static_cast<float>(on.Y) - _canvas.y) / _scale,
                 (static_cast<float>(on.Width) + 0.5f) / _scale,
                 (static_cast<float>(on.Height) + 0.5f) / _scale};
    SDL_Rect source{};
    if (from != nullptr) source = {from->X, from->Y, from->Width, from->Height};
    SDL_RenderCopyF(_renderer, pixels, from != nullptr ? &source : nullptr, &at);
}

bool SdlRenderer::DrawStretchedWhole(const FrameRecord& record, const DrawCommand& c,
                                     SDL_Texture* texture, const PixelRect* only) {
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    std::optional<PixelRect> taken = StretchIntoScratch(record, c, texture);
    TargetFrameTexture(previous);
    if (!taken || (only != nullptr && taken->Intersect(*only) != *only)) return false;
    // The scratch is output-sized: what is taken there is where it lands.
    PixelRect part = only != nullptr ? *only : *taken;
    DrawStretchedCopy(_stretchScratch, part, record.Vertices[c.FirstVertex].color, c.Blend, &part);
    SDL_SetTextureBlendMode(_stretchScratch, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(_stretchScratch, 255, 255, 255);
    SDL_SetTextureAlphaMod(_stretchScratch, 255);
    return true;
}

bool SdlRenderer::DrawPlainStretchCut(const FrameRecord& record, std::size_t i,
                                      SDL_Texture* texture, PixelRect clip) {
    const DrawCommand& c = record.Commands[i];
    if (!_software || texture == nullptr || c.Blend != SDL_BLENDMODE_NONE || c.Clipped)
        return false;
    // Its kept stretch holds a margin of clear pixels that this one would
    // write: only the picture's own pixels are drawn, where SDL puts them.
    Stretch stretch = StretchOf(record, c);
    if (stretch == Stretch::None || DrawnWithin(record, c, clip)) return false;
    const SDL_Vertex* v = &record.Vertices[c.FirstVertex];
    std::optional<PixelRect> own;
    if (stretch == Stretch::Inside) {
        std::optional<RectCopy> copy = CopyOf(v, GetTextureSize(TextureHandle{c.Texture}));
        if (copy) own = copy->On;
    } else if (std::optional<RectangleExtent> e = UprightRectangle(v, 4)) {
        // Past the output SDL stretches the part the canvas cuts, onto that part.
        if (std::optional<PixelRect> onto = CopiedOnto(*e)) own = onto->Intersect(CanvasPixels());
    }
    if (!own || own->Empty()) return false;
    // One past the output is stretched whole at every draw, so its stretch is kept.
    bool steady = stretch == Stretch::PastOutput ||
                  (&record == &_recording && i < _match.size() && _match[i] >= 0);
    if (const Stretched* kept = steady ? StretchedCopy(record, c, texture) : nullptr) {
        if (kept->On.Intersect(*own) != *own) return false;
        PixelRect from{own->X - kept->On.X, own->Y - kept->On.Y, own->Width, own->Height};
        DrawStretchedCopy(kept->Pixels, *own, v->color, c.Blend, &from);
        return true;
    }
    bool drawn = DrawStretchedWhole(record, c, texture, &*own);
    // Back on the frame with the clip it had, drawn or not.
    SDL_Rect cut{clip.X, clip.Y, clip.Width, clip.Height};
    SDL_RenderSetClipRect(_renderer, &cut);
    return drawn;
}

namespace {

// `a * b` truncated toward zero as SDL truncates it, whether it works that
// product out in single or double precision; none where the two differ.
std::optional<int> Truncated(float a, float b) {
    float single = a * b;
    double twice = static_cast<double>(a) * static_cast<double>(b);
    if (!(std::fabs(single) <= 1e7f)) return std::nullopt;
    int whole = static_cast<int>(single);
    if (whole != static_cast<int>(twice)) return std::nullopt;
    return whole;
}

// Stretches kept for pieces drawn at one size wherever they are: each at most
// this share of the output, all of them at most half of it.
constexpr long long SizedShare = 32;

}  // namespace

std::optional<SdlRenderer::RectCopy> SdlRenderer::CopyOf(const SDL_Vertex* v,
                                                         TextureSize size) const {
    std::optional<RectangleExtent> e = UprightRectangle(v, 4);
    if (!e || size.Width <= 0 || size.Height <= 0) return std::nullopt;
    // The texture coordinates at each side; they must rise with the position,
    // as SDL turns a picture otherwise.
    float u0 = 0.0f, u1 = 0.0f, t0 = 0.0f, t1 = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& a = v[i];
        if (std::memcmp(&a.color, &v[0].color, sizeof(SDL_Color)) != 0) return std::nullopt;
        (a.position.x == e->X0 ? u0 : u1) = a.tex_coord.x;
        (a.position.y == e->Y0 ? t0 : t1) = a.tex_coord.y;
    }
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& a = v[i];
        if (a.tex_coord.x != (a.position.x == e->X0 ? u0 : u1) ||
            a.tex_coord.y != (a.position.y == e->Y0 ? t0 : t1))
            return std::nullopt;
    }
    if (!(u1 > u0 && t1 > t0)) return std::nullopt;
    // A start before the texture's or the canvas' own is cut, even one that
    // truncates to 0.
    if (!(u0 >= 0.0f && t0 >= 0.0f && e->X0 >= 0.0f && e->Y0 >= 0.0f)) return std::nullopt;
    // Texels and pixels as SDL truncates them; none where it might tip.
    const auto wide = static_cast<float>(size.Width), high = static_cast<float>(size.Height);
    std::optional<int> sx = Truncated(u0, wide), sy = Truncated(t0, high);
    std::optional<int> sr = Truncated(u1, wide), sb = Truncated(t1, high);
    std::optional<PixelRect> on = CopiedOnto(*e);
    if (!sx || !sy || !sr || !sb || !on) return std::nullopt;
    RectCopy copy;
    // The far edge less the start, both whole: the extent truncates to their difference.
    copy.Source = {*sx, *sy, *sr - *sx, *sb - *sy};
    copy.On = *on;
    copy.Corner = v;
    // SDL cuts what reaches past the canvas, and the cut is stretched on its own.
    if (copy.Source.Width <= 0 || copy.Source.Height <= 0 || copy.On.Empty() ||
        copy.Source.Right() > size.Width || copy.Source.Bottom() > size.Height ||
        copy.On.Intersect(CanvasPixels()) != copy.On)
        return std::nullopt;
    return copy;
}

std::optional<PixelRect> SdlRenderer::CopiedOnto(const RectangleExtent& e) const {
    // Truncated as SDL truncates them; none where it might tip.
    std::optional<int> x = Truncated(e.X0, _scale), y = Truncated(e.Y0, _scale);
    std::optional<int> w = Truncated(e.X1 - e.X0, _scale), h = Truncated(e.Y1 - e.Y0, _scale);
    if (!x || !y || !w || !h) return std::nullopt;
    return PixelRect{static_cast<int>(_canvas.x) + *x, static_cast<int>(_canvas.y) + *y, *w, *h};
}

PixelRect SdlRenderer::CanvasPixels() const {
    return {static_cast<int>(_canvas.x), static_cast<int>(_canvas.y),
            static_cast<int>(_canvas.width), static_cast<int>(_canvas.height)};
}

bool SdlRenderer::CopyPlain(SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to) {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    bool copied = SDL_RenderCopy(_renderer, texture, from, to) == 0;
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    return copied;
}

template <typename Draw>
void SdlRenderer::DrawInto(SDL_Texture* target, Draw draw) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, target);
    UseOutputPixels(true);
    draw();
    TargetFrameTexture(previous);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
}

const std::vector<std::uint8_t>* SdlRenderer::MirrorOf(TextureEntry& entry) {
    if (!entry.Mirror.empty()) return &entry.Mirror;
    const int w = entry.Size.Width, h = entry.Size.Height;
    SDL_Texture* copy = SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (copy == nullptr) return nullptr;
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(w) * h * 4);
    bool read = false;
    DrawInto(copy, [&] {
        read = CopyPlain(entry.Texture, nullptr, nullptr) &&
               SDL_RenderReadPixels(_renderer, nullptr, TextureFormat, texels.data(), w * 4) == 0;
    });
    SDL_DestroyTexture(copy);
    if (!read) return nullptr;
    entry.Mirror = std::move(texels);
    return &entry.Mirror;
}

bool SdlRenderer::DrawSized(std::uint32_t texture, SDL_Texture* native, const RectCopy& copy,
                            int blend) {
    auto entry = _textures.find(texture);
    if (entry == _textures.end()) return false;
    const std::uint64_t version = entry->second.Version;
    const int w = copy.On.Width, h = copy.On.Height;
    const long long area = static_cast<long long>(w) * h;
    const long long output = static_cast<long long>(_output.Width) * _output.Height;
    auto found = std::find_if(_sized.begin(), _sized.end(), [&](const SizedStretch& s) {
        return s.Texture == texture && s.Source == copy.Source && s.Width == w && s.Height == h;
    });
    bool fresh = found == _sized.end();
    if (fresh) {
        // A picture being scratched keeps its stretch whatever its size, in
        // room of its own: it is stretched again only where it changes.
        const bool patched = entry->second.PartlyUpdated;
        if (area > (patched ? output : output / SizedShare)) return false;
        const long long room = patched ? output : output / 2;
        long long held = 0;
        for (const SizedStretch& s : _sized) {
            if (s.Patched == patched) held += static_cast<long long>(s.Width) * s.Height;
        }
        // Room made from the longest unused; those this frame drew stay.
        while (held + area > room) {
            auto oldest = _sized.end();
            for (auto s = _sized.begin(); s != _sized.end(); ++s) {
                if (s->Patched == patched && (oldest == _sized.end() || s->Unused > oldest->Unused))
                    oldest = s;
            }
            if (oldest == _sized.end() || oldest->Used) return false;
            held -= static_cast<long long>(oldest->Width) * oldest->Height;
            SDL_DestroyTexture(oldest->Pixels);
            _sized.erase(oldest);
        }
        SDL_Texture* pixels =
            SDL_CreateTexture(_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        if (pixels == nullptr) return false;
        SDL_SetTextureScaleMode(pixels, SDL_ScaleModeNearest);
        SizedStretch made;
        made.Texture = texture;
        made.Source = copy.Source;
        made.Width = w;
        made.Height = h;
        made.Pixels = pixels;
        made.Patched = patched;
        _sized.push_back(made);
        found = _sized.end() - 1;
    }
    if (fresh || found->Version != version) {
        const PixelRect& source = copy.Source;
        std::optional<PixelRect> texels;
        if (!fresh) texels = UpdatedTexels(texture, found->Version, version);
        const std::vector<std::uint8_t>* mirror = nullptr;
        if (texels && source.Width >= 2 && source.Height >= 2 && StretchMatchesSdl())
            mirror = MirrorOf(entry->second);
        if (mirror != nullptr) {
            // Only where the patches land, worked out as SDL would.
            PixelRect inPart = texels->Intersect(source);
            PixelRect reached = StretchedFrom(
                source.Width, source.Height, w, h,
                {inPart.X - source.X, inPart.Y - source.Y, inPart.Width, inPart.Height});
            if (!reached.Empty()) {
                std::size_t pitch = static_cast<std::size_t>(entry->second.Size.Width) * 4;
                std::size_t rowBytes = static_cast<std::size_t>(reached.Width) * 4;
                _convert.resize(rowBytes * reached.Height);
                StretchLinearPart(mirror->data() + source.Y * pitch + source.X * 4, pitch,
                                  source.Width, source.Height, w, h, reached, _convert.data(),
                                  rowBytes);
                SDL_Rect at{reached.X, reached.Y, reached.Width, reached.Height};
                SDL_UpdateTexture(found->Pixels, &at, _convert.data(), static_cast<int>(rowBytes));
            }
        } else {
            // The part stretched alone, not blended, as SDL stretches it whole
            // before blending it in with the colour.
            SDL_Rect from{source.X, source.Y, source.Width, source.Height};
            SDL_Rect whole{0, 0, w, h};
            DrawInto(found->Pixels, [&] { CopyPlain(native, &from, &whole); });
        }
        found->Version = version;
    }
    found->Used = true;
    DrawStretchedCopy(found->Pixels, copy.On, copy.Corner->color, blend);
    return true;
}

bool SdlRenderer::DrawQuadsSized(const FrameRecord& record, const DrawCommand& c,
                                 SDL_Texture* texture, const std::optional<PixelRect>& wanted) {
    if (!_software || texture == nullptr || c.Clipped || c.VertexCount < 8 ||
        c.VertexCount % 4 != 0 || c.IndexCount != c.VertexCount / 4 * 6)
        return false;
    // Outside the picture a stretch is clear, which blending and adding leave as it is.
    if (c.Blend != SDL_BLENDMODE_BLEND && c.Blend != SDL_BLENDMODE_ADD) return false;
    TextureSize size = GetTextureSize(TextureHandle{c.Texture});
    const SDL_Vertex* v = &record.Vertices[c.FirstVertex];
    const int* indices = &record.Indices[c.FirstIndex];
    const std::uint32_t quads = c.VertexCount / 4;
    // Quads SDL draws as copies, one after the other, as they would be alone.
    for (std::uint32_t q = 0; q < quads; ++q) {
        for (int k = 0; k < 6; ++k) {
            if (indices[q * 6 + k] != static_cast<int>(q * 4) + QuadIndices[k]) return false;
        }
        if (!UprightRectangle(v + q * 4, 4)) return false;
    }
    auto blend = static_cast<SDL_BlendMode>(c.Blend);
    for (std::uint32_t q = 0; q < quads; ++q) {
        const SDL_Vertex* corners = v + q * 4;
        if (wanted && BoxOf(corners, 4).Intersect(*wanted).Empty()) continue;
        std::optional<RectCopy> copy = CopyOf(corners, size);
        bool stretched = copy && (copy->Source.Width != copy->On.Width ||
                                  copy->Source.Height != copy->On.Height);
        if (stretched && DrawSized(c.Texture, texture, *copy, c.Blend)) continue;
        SDL_SetTextureBlendMode(texture, blend);
        SDL_RenderGeometry(_renderer, texture, corners, 4, QuadIndices, 6);
    }
    return true;
}

void SdlRenderer::DropStretched(bool unusedOnly) {
    // A panel is cut only while something passes by it: kept a while unused.
    constexpr int KeptUnusedFrames = 120;
    std::erase_if(_stretched, [unusedOnly](Stretched& s) {
        s.Unused = s.Used ? 0 : s.Unused + 1;
        s.Used = false;
        if (unusedOnly && s.Unused <= KeptUnusedFrames) return false;
        if (s.Pixels != nullptr) SDL_DestroyTexture(s.Pixels);
        return true;
    });
    std::erase_if(_sized, [unusedOnly](SizedStretch& s) {
        s.Unused = s.Used ? 0 : s.Unused + 1;
        s.Used = false;
        if (unusedOnly && s.Unused <= KeptUnusedFrames) return false;
        SDL_DestroyTexture(s.Pixels);
        return true;
    });
    if (_stretchScratch != nullptr && (!unusedOnly || !_scratchUsed)) {
        SDL_DestroyTexture(_stretchScratch);
        _stretchScratch = nullptr;
        _scratchHolds.reset();
    }
    _scratchUsed = false;
}

void SdlRenderer::EnsureFrameTextures() {
    if (_frameTexture != nullptr && _frameSize == _output) return;
    if (_frameTexture != nullptr) SDL_DestroyTexture(_frameTexture);
    DropLayers();
    for (SDL_Texture* texture : _spareLayerTextures)
        SDL_DestroyTexture(texture);
    _spareLayerTextures.clear();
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
                         const PixelRect* area, bool withLayers) {
    auto layer = _layers.begin();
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
    // Software blends a layer's opaque pixels a shade by what is under them:
    // what is under a composed one stays drawn.
    auto inBlendedLayer = [&](std::size_t i) {
        return _software && withLayers &&
               std::any_of(_layers.begin(), _layers.end(), [i](const Layer& l) {
                   return l.Texture != nullptr && !l.Opaque && l.First <= i && i < l.Last;
               });
    };
    // A clear covers all that came before it, unless a layer holds it; so
    // does an opaque picture over all of the area, which, drawn first, needs
    // no blend with what is left undrawn.
    std::optional<std::size_t> plainCover;
    for (std::size_t k = to; k > from; --k) {
        const DrawCommand& c = record.Commands[k - 1];
        bool covers = area != nullptr && CoversOpaquely(record, c, *area) && !inBlendedLayer(k - 1);
        if (c.IsClear || covers) {
            from = k - 1;
            if (covers) plainCover = from;
            break;
        }
    }
    for (const Layer& held : _layers) {
        if (withLayers && held.Texture != nullptr && held.First <= from && from < held.Last)
            from = held.First;
    }
    for (std::size_t i = from; i < to; ++i) {
        if (withLayers) {
            while (layer != _layers.end() && (layer->First < i || layer->Texture == nullptr))
                ++layer;
            if (layer != _layers.end() && layer->First == i && layer->Last <= to) {
                if (area == nullptr || !BlankOver(*layer, *area)) {
                    useClip(area != nullptr ? std::optional<PixelRect>(*area) : std::nullopt);
                    DrawLayer(*layer);
                }
                i = layer->Last - 1;
                continue;
            }
        }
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
                // A clear ignores any clip; inside the area it is a black fill,
                // all covered by the colour when nothing clips that.
                if (!c.Clipped) {
                    useClip(*area);
                    SDL_SetRenderDrawColor(_renderer, c.Color[0], c.Color[1], c.Color[2],
                                           c.Color[3]);
                    SDL_FRect canvas{0.0f, 0.0f, _designSize.x, _designSize.y};
                    SDL_RenderFillRectF(_renderer, &canvas);
                    continue;
                }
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
        if (wanted && DrawPlainStretchCut(record, i, texture, *wanted)) {
            clipSet = false;  // drawn elsewhere first
            useClip(wanted);
            continue;
        }
        // Outside the picture a kept stretch is clear, which blending and adding
        // leave as it is.
        const bool blendsOutside = c.Blend == SDL_BLENDMODE_BLEND || c.Blend == SDL_BLENDMODE_ADD;
        Stretch stretch = blendsOutside ? StretchOf(record, c) : Stretch::None;
        if (stretch != Stretch::None && !c.Clipped) {
            std::optional<RectCopy> copy =
                CopyOf(&record.Vertices[c.FirstVertex], GetTextureSize(TextureHandle{c.Texture}));
            if (copy && DrawSized(c.Texture, texture, *copy, c.Blend)) continue;
        }
        if (stretch == Stretch::None && DrawQuadsSized(record, c, texture, wanted)) continue;
        // SDL stretches a picture reaching past the output whole at every draw;
        // clipped, one inside it only in the part it shows, a shade off the
        // whole picture's texels, which would seam where an area ends.
        bool cut = stretch == Stretch::Inside && wanted && !DrawnWithin(record, c, *wanted);
        if (stretch == Stretch::PastOutput || cut) {
            // Kept stretched only if it stays: what moves is stretched anew anyway.
            bool steady = stretch == Stretch::PastOutput ||
                          (&record == &_recording && i < _match.size() && _match[i] >= 0);
            if (const Stretched* stretched = steady ? StretchedCopy(record, c, texture) : nullptr) {
                DrawStretchedCopy(stretched->Pixels, stretched->On,
                                  record.Vertices[c.FirstVertex].color, c.Blend);
            } else {
                DrawStretchedWhole(record, c, texture);
            }
            clipSet = false;  // drawn elsewhere first
            useClip(wanted);
            continue;
        }
        auto blend = static_cast<SDL_BlendMode>(c.Blend);
        if (plainCover == i) blend = SDL_BLENDMODE_NONE;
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
    std::vector<std::ptrdiff_t> match = MatchShown();
    if (_shownValid) DropHidden(match);
    count = _recording.Commands.size();
    _composedCount = count;
    UpdateLayers(match);
    std::optional<std::vector<PixelRect>> changed = ChangedArea(match);
    _match = std::move(match);
    if (changed && changed->empty()) {
        _frameChanged = false;
        return false;
    }
    _presentArea = changed;
    TargetFrameTexture(ComposeTexture());
    if (changed) {
        for (const PixelRect& area : *changed)
            Replay(_recording, 0, count, &area, true);
    } else {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        Replay(_recording, 0, count, nullptr, true);
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    DropStretched(true);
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
        return true;
    }
    std::swap(_recording, _shown);
    _recording.Clear();
    _shownValid = true;
    _composedCount = 0;
    _frameChanged = false;
    bool represent = _representInterval > 0 && _skippedInRow >= _representInterval;
    if (!changed && !_mustPresent && !represent) {
        ++_skippedInRow;
        return false;
    }
    _mustPresent = false;
    _skippedInRow = 0;
    if (_copySubBuffer != nullptr) {
        // The back buffer holds the frame: copy what changed, or all of it.
        SDL_RenderFlush(_renderer);
        auto copy = [&](const SDL_Rect& r) {
            _copySubBuffer(_display, _drawable, r.x, _output.Height - r.y - r.h, r.w, r.h);
        };
        if (_presentArea) {
            for (const PixelRect& area : *_presentArea)
                copy(OutputPixels(area));
        } else {
            copy({0, 0, _output.Width, _output.Height});
        }
        _presentArea.reset();
        if (_finish != nullptr) _finish();
        return true;
    }
    if (!ComposesOnOutput()) {
        // A swapped back buffer holds nothing known: a plain copy of the whole
        // frame, pixel for pixel.
        UseOutputPixels(true);
        SDL_RenderCopy(_renderer, _frameTexture, nullptr, nullptr);
        UseOutputPixels(false);
    }
    _presentArea.reset();
    SDL_RenderPresent(_renderer);
    if (_finish != nullptr) _finish();
    return true;
}

}  // namespace pw
