#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/engine/math.h"
#include "platform/render/draw_types.h"
#include "platform/render/image.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/texture.h"

namespace pw {

class Font;

// A text block rendered into a texture: white glyphs, tinted when drawn.
struct TextTexture {
    TextureHandle Texture;  // none for empty text
    int Width = 0;          // pixels at the font's size
    int Height = 0;
};

// What the interface toolkit draws with. Coordinates on screen are design
// pixels (DesignSize(), origin top-left, y down), mapped uniformly onto the
// output; inside a render target they are the target's pixels. Textures are
// ARGB8888 and are uploaded from RGBA Images. Main thread only.
class Renderer {
public:
    // The canvas the layouts are made for. The design canvas keeps its height;
    // its width follows the output's shape from 9:21 to 3:4, beyond which the
    // output shows bars.
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;
    static constexpr float NarrowestAspect = 9.0f / 21.0f;
    static constexpr float WidestAspect = 3.0f / 4.0f;
    static Vector2 DesignSizeFor(TextureSize output);

    Renderer();
    virtual ~Renderer();

    // The renderer the program draws with, set by whoever creates it (the app,
    // the test harness); null when nothing draws.
    static Renderer* Current() { return _current; }
    static void SetCurrent(Renderer* renderer) { _current = renderer; }

    // Distinguishes this renderer from any other, including a later one at
    // the same address; objects that outlive renderers keep it with their
    // texture and check IsAlive before touching it.
    std::uint64_t Serial() const { return _serial; }
    static bool IsAlive(const Renderer* renderer, std::uint64_t serial);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // "opengl", "software", "null", ...
    virtual std::string Name() const = 0;
    // False for the null renderer: nothing is drawn and ReadPixels is empty.
    virtual bool DrawsPixels() const { return true; }
    Vector2 DesignSize() const { return _designSize; }
    // Pixel size of the whole output (window drawable or surface).
    virtual TextureSize OutputSize() const = 0;
    // Where the design canvas lands on the output, in output pixels.
    virtual Rect CanvasOnOutput() const = 0;

    // Textures.
    virtual TextureHandle CreateTexture(const Image& image) = 0;
    // A texture that can be drawn into with SetRenderTarget; starts transparent.
    virtual TextureHandle CreateTargetTexture(int width, int height) = 0;
    // Replaces `rect` of the texture with RGBA rows starting at `rgba`.
    virtual void UpdateTexture(TextureHandle texture, PixelRect rect, const std::uint8_t* rgba,
                               std::size_t pitch) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
    // {0, 0} for an unknown handle.
    virtual TextureSize GetTextureSize(TextureHandle texture) const = 0;

    // Drawing.
    virtual void Clear(Color color) = 0;
    virtual void DrawQuad(const Quad& quad) = 0;
    // Indices into `vertices`, three per triangle.
    virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                               TextureHandle texture = {}, BlendMode blend = BlendMode::Alpha) = 0;
    // Draws only inside `clip` (current target's space) until changed; nothing clears it.
    virtual void SetClipRect(std::optional<Rect> clip) = 0;
    // Draws into a target texture from now on; an invalid handle returns to the screen.
    virtual void SetRenderTarget(TextureHandle target) = 0;
    virtual TextureHandle RenderTarget() const = 0;

    // Pixels of the current target (the design canvas on screen) as drawn so
    // far this frame; must come before Present.
    virtual Image ReadPixels() = 0;
    // Shows the frame and ages the text cache; false when the frame was the
    // same as the one on show, which then stays.
    bool Present();
    std::uint64_t FrameCount() const { return _frames; }

    // An image file (PNG, JPEG...) as a texture, loaded once per path; an
    // invalid handle after a warning when it cannot be read.
    TextureHandle LoadTexture(const std::string& path);
    // The texture of a text block, rendered on first use and kept while it is
    // asked for; one that goes unused for a while is destroyed. Asking again
    // with changed text, font, size, width or alignment renders a new one.
    TextTexture GetText(const Font& font, std::string_view text, int maxWidth = 0,
                        TextAlign align = TextAlign::Left);
    // Drops every cached text and file texture (e.g. after a language change).
    void ClearCaches();

    // Frames a text texture survives without being asked for.
    static constexpr std::uint64_t TextKeepFrames = 120;

protected:
    virtual bool PresentFrame() = 0;

    Vector2 _designSize{ReferenceWidth, ReferenceHeight};

private:
    struct TextEntry {
        TextTexture Text;
        std::uint64_t LastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, std::string, int, int>;

    std::map<TextKey, TextEntry, std::less<>> _texts;
    std::map<std::string, TextureHandle, std::less<>> _files;
    std::uint64_t _frames = 0;
    std::uint64_t _serial = 0;
    static inline Renderer* _current = nullptr;
};

}  // namespace pw
