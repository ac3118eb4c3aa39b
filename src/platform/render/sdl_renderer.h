#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/dirty_region.h"
#include "platform/render/pixel_snap.h"
#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Color;

namespace pw {

// The SDL2 backend: SDL_Renderer with SDL_RenderGeometry. The design canvas
// takes the output's shape within its limits, is scaled uniformly onto the
// output and centred; beyond the limits the rest shows as black bars.
//
// What a frame draws on the screen is recorded and composed at present into a
// frame texture (or the output itself, when it keeps its pixels) that keeps
// the frame shown last: a frame that records exactly what the last one did
// (textures unchanged) is neither drawn nor presented, and one that differs is
// redrawn only inside the rectangles its changed draws cover, old places and
// new, every draw there replayed in order, and runs of draws that stayed the
// same drawn from layers composed once. So the static parts of a screen cost
// little while ambient effects move under and over them.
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
    // The next present draws and shows the whole frame (the window was exposed).
    void Invalidate();
    // Shows an unchanged frame again after this many skipped ones (0: never), so a
    // window the system lost track of comes back by itself.
    void SetRepresentInterval(int frames) { _representInterval = frames; }
    // Static runs of the frame held composed in a texture of their own.
    std::size_t ComposedLayers() const;
    // After each present, waits until the device has drawn the frame, so no
    // more than one frame is ever queued (an OpenGL driver without a display
    // otherwise queues frames, and their memory, without limit).
    void SetFinishEachFrame(bool finish);
    // The output keeps its pixels from one present to the next (a surface in
    // memory, an offscreen buffer): frames are composed on it directly, only
    // what changed redrawn, with no frame texture in between.
    void SetOutputKeepsPixels(bool keeps);
    // Shows a frame by copying what changed from the window's back buffer to
    // the screen, with no swap, where the display has that (X11 with a Mesa
    // driver): the back buffer then keeps its pixels and frames are composed
    // straight onto it. Whether it is in use.
    bool CopyChangesToScreen();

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
    bool PresentFrame() override;

private:
    struct TextureEntry {
        SDL_Texture* Texture = nullptr;
        TextureSize Size;
        std::uint64_t Version = 0;  // changes with the content
        // The texels the last few versions changed, oldest first (version, texels).
        std::vector<std::pair<std::uint64_t, PixelRect>> Updates;
        bool PartlyUpdated = false;  // in patches, as a picture being scratched
        bool Opaque = false;         // every texel, as far as is known
        // Its texels as the device holds them, kept once a stretch of it is
        // redone where patches land (software only).
        std::vector<std::uint8_t> Mirror = {};
    };
    // A run of commands that stayed the same over the last frames, composed once
    // into a texture of the output's size and drawn from there while things
    // around it change. A run that starts with the clear is drawn over what is
    // under it; any other holds its colours premultiplied and is blended.
    struct Layer {
        std::size_t First = 0, Last = 0;  // its commands in the frame shown last
        int Frames = 0;                   // frames in a row it stayed the same
        bool Opaque = false;
        SDL_Texture* Texture = nullptr;   // composed, once it has been steady long enough
        // Which cells of the canvas it covers with opaque pixels, row by row.
        std::vector<bool> Covers = {};
        // Which cells it leaves untouched (clear texels only), on the same grid.
        std::vector<bool> Blank = {};
        int CoverWidth = 0, CoverHeight = 0;
        // The covers of the composed layers it was joined from, each from its
        // first command on (counted from First): what changes between them
        // may still be hidden.
        std::vector<std::pair<std::size_t, std::vector<bool>>> InnerCovers = {};
    };
    struct DrawCommand {
        bool IsClear = false;
        std::uint8_t Color[4] = {0, 0, 0, 0};  // of a clear
        bool Clipped = false;
        int Clip[4] = {0, 0, 0, 0};
        std::uint32_t Texture = 0;
        std::uint64_t TextureVersion = 0;
        int Blend = 0;  // SDL_BlendMode
        std::uint32_t FirstVertex = 0, VertexCount = 0, FirstIndex = 0, IndexCount = 0;
        PixelRect Box;  // design pixels it may touch, within its clip
        std::size_t Triangles() const { return (IndexCount > 0 ? IndexCount : VertexCount) / 3; }
    };
    struct FrameRecord {
        std::vector<DrawCommand> Commands;
        std::vector<SDL_Vertex> Vertices;
        std::vector<int> Indices;
        void Clear();
        // Whether command `i` draws exactly what `other`'s command `j` does.
        bool SameCommand(const FrameRecord& other, std::size_t i, std::size_t j) const;
        // Whether they have the same vertices and indices.
        bool SameGeometry(const FrameRecord& other, std::size_t i, std::size_t j) const;
        // The vertex of triangle corner `k` (0, 1, 2) of triangle `t` of `command`.
        const SDL_Vertex& Corner(const DrawCommand& command, std::size_t t, int k) const;
    };

    // Which command of the frame shown each recorded command repeats, or -1.
    std::vector<std::ptrdiff_t> MatchShown() const;
    // Carries the layers over to this frame's record, starts new ones on runs
    // that stay the same, composes those steady long enough.
    void UpdateLayers(const std::vector<std::ptrdiff_t>& match);
    void DropLayers();
    // Makes one of steady layers that the frame's repeated commands join up.
    void MergeSteadyLayers(std::vector<Layer>& kept, const std::vector<std::ptrdiff_t>& match);
    // Whether command `i` draws onto a layer as it would onto the frame.
    bool Layerable(const FrameRecord& record, std::size_t i) const;
    bool ComposeLayer(Layer& layer);
    // Reads back where the composed `layer` is opaque; divides its colours back
    // from premultiplied where the device cannot blend those.
    bool FinishLayer(Layer& layer);
    // The part of `box` not hidden by composed layers drawn after command `below`.
    PixelRect VisibleUnder(PixelRect box, std::size_t below) const;
    // Leaves out of the frame the commands that changed but are wholly hidden
    // under a composed layer after them that repeats: nothing of them shows,
    // and kept in they would split the runs around them. `match` follows.
    void DropHidden(std::vector<std::ptrdiff_t>& match);
    // Draws `layer` over the frame texture, within the clip set.
    void DrawLayer(const Layer& layer);
    // Whether `layer` adds nothing anywhere in `area` (design pixels).
    static bool BlankOver(const Layer& layer, PixelRect area);
    // How SDL's software renderer stretches what command `c` draws, whatever
    // its blend: not at all (or not as a copy), inside the output, or whole at
    // every draw because it reaches past the output's edge.
    enum class Stretch { None, Inside, PastOutput };
    Stretch StretchOf(const FrameRecord& record, const DrawCommand& c) const;
    // Whether command `c` surely paints every pixel of `area` opaque, whatever
    // was under it: then nothing before it need be drawn there.
    bool CoversOpaquely(const FrameRecord& record, const DrawCommand& c, PixelRect area) const;
    // Whether all command `c` draws is surely inside `clip`, which then cuts nothing.
    bool DrawnWithin(const FrameRecord& record, const DrawCommand& c, PixelRect clip) const;
    // Stretches command `c` into the scratch texture as a whole frame would
    // draw it, but not blended; the output pixels it may have touched there.
    std::optional<PixelRect> StretchIntoScratch(const FrameRecord& record, const DrawCommand& c,
                                               SDL_Texture* texture);
    struct Stretched;
    // What tells command `c`'s stretch from others; none for a texture gone.
    std::optional<Stretched> StretchKey(const FrameRecord& record, const DrawCommand& c) const;
    // Command `c`'s stretch kept in a texture of its own, made now if need
    // be; null past the memory they may take.
    const Stretched* StretchedCopy(const FrameRecord& record, const DrawCommand& c,
                                   SDL_Texture* texture);
    // Draws command `c`, a picture stretched and drawn unblended, cut by
    // `clip`, from its whole stretch, as a whole frame would; false, drawing
    // nothing, where SDL itself draws it so or its pixels are not known.
    bool DrawPlainStretchCut(const FrameRecord& record, std::size_t i, SDL_Texture* texture,
                             PixelRect clip);
    // Draws a stretch (its part `from`, or all) texel for pixel on output
    // pixels `on`, tinted `colour` and blended by `blend`.
    void DrawStretchedCopy(SDL_Texture* pixels, PixelRect on, const SDL_Color& colour, int blend,
                           const PixelRect* from = nullptr);
    // How SDL's software renderer copies an upright rectangle of one colour:
    // the texels it takes, the output pixels it puts them on.
    struct RectCopy {
        PixelRect Source;                    // texels
        PixelRect On;                        // output pixels
        const SDL_Vertex* Corner = nullptr;  // one of the four, with the colour
    };
    // The copy the four vertices `v` make of a texture of `size`; none for
    // other shapes, turned pictures and those SDL would cut at the canvas edge.
    std::optional<RectCopy> CopyOf(const SDL_Vertex* v, TextureSize size) const;
    // The output pixels SDL copies an upright picture of extent `e` onto,
    // before the canvas cuts it.
    std::optional<PixelRect> CopiedOnto(const RectangleExtent& e) const;
    // The canvas on the output.
    PixelRect CanvasPixels() const;
    // Draws a picture's part `copy.Source` stretched onto `copy.On` from a
    // stretch of that part to that size kept for it, made now if need be;
    // false, drawing nothing, past the room such stretches may take.
    bool DrawSized(std::uint32_t texture, SDL_Texture* native, const RectCopy& copy, int blend);
    // Draws with `draw` into `target`, texel for pixel, and comes back to where
    // the frame was being drawn, with its clip.
    template <typename Draw>
    void DrawInto(SDL_Texture* target, Draw draw);
    // Copies texels of `texture` as they are, not blended nor tinted.
    bool CopyPlain(SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to);
    // The texels of texture `entry`, read back the first time; null if that fails.
    const std::vector<std::uint8_t>* MirrorOf(TextureEntry& entry);
    // Draws the quads of mesh command `c` one by one, each stretched picture
    // from its kept stretch as SDL would stretch it whole; false, drawing
    // nothing, when the mesh is not all such quads.
    bool DrawQuadsSized(const FrameRecord& record, const DrawCommand& c, SDL_Texture* texture,
                        const std::optional<PixelRect>& wanted);
    // Draws command `c` as it comes out drawn whole, through the scratch: all
    // the scratch took, or only output pixels `only`; false, drawing nothing,
    // when it took no pixels or not all of those.
    bool DrawStretchedWhole(const FrameRecord& record, const DrawCommand& c, SDL_Texture* texture,
                            const PixelRect* only = nullptr);
    // Drops the stretched pictures; with `unusedOnly`, those the last frame did not draw.
    void DropStretched(bool unusedOnly);
    // The texels of `texture` changed between versions `from` and `to`; none when not known.
    std::optional<PixelRect> UpdatedTexels(std::uint32_t texture, std::uint64_t from,
                                           std::uint64_t to) const;
    void Record(TextureHandle texture, int blend, const SDL_Vertex* vertices, int vertexCount,
                const int* indices, int indexCount);
    // Brings the frame texture up to date with what was recorded; whether the
    // frame differs from the one shown last.
    bool ComposeFrame();
    void EnsureFrameTextures();
    void TargetFrameTexture(SDL_Texture* texture);
    // Where frames are composed: the frame texture, or null for the output.
    SDL_Texture* ComposeTexture() const;
    bool ComposesOnOutput() const;
    // The output pixels that design rectangle `design` covers.
    SDL_Rect OutputPixels(const PixelRect& design) const;
    bool Composing() const;
    // The output's own pixels without the canvas mapping (true), or the mapping back.
    void UseOutputPixels(bool plain);
    // Draws commands [from, to); with `area`, only the pixels inside it; with
    // `withLayers`, the composed layers in place of their commands.
    void Replay(const FrameRecord& record, std::size_t from, std::size_t to,
                const PixelRect* area = nullptr, bool withLayers = false);
    // Where this frame's record differs from the frame shown (`match` from
    // MatchShown), as areas each redrawn whole (they may overlap by a few
    // pixels); none when the whole frame must be drawn.
    std::optional<std::vector<PixelRect>> ChangedArea(const std::vector<std::ptrdiff_t>& match) const;
    PixelRect CanvasBox() const;
    // `area` grown to whole 4x4 blocks of output pixels; none when the
    // canvas mapping cannot put a clip there.
    std::optional<PixelRect> OnOutputBlocks(const PixelRect& area) const;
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

    // The screen's mapping, as set up by UpdateCanvas, to draw the frame alike.
    int _viewport[4] = {0, 0, 0, 0};
    std::optional<std::array<int, 4>> _screenClip;
    FrameRecord _recording;  // this frame so far
    FrameRecord _shown;      // the frame in the frame texture
    bool _shownValid = false;
    std::size_t _composedCount = 0;  // commands of this frame already in the frame texture
    bool _frameChanged = false;
    SDL_Texture* _frameTexture = nullptr;
    bool _outputKeepsPixels = false;
    std::optional<std::vector<PixelRect>> _presentArea;  // what the next present copies; none: all
    TextureSize _frameSize;
    bool _mustPresent = true;
    int _representInterval = 0;
    int _skippedInRow = 0;
    std::vector<Layer> _layers;  // by First
    std::vector<SDL_Texture*> _spareLayerTextures;
    // SDL's software renderer stretches a picture that reaches past the output
    // whole, into a scratch surface, at every draw however small the clip: a
    // full-screen backdrop cost milliseconds per changed piece. Such pictures
    // are kept stretched, the way SDL stretches them, and blitted from there.
    struct Stretched {
        std::uint32_t Texture = 0;
        std::uint64_t Version = 0;
        std::array<float, 16> Corners{};  // positions and texture coordinates
        bool Clipped = false;
        std::array<int, 4> Clip{};
        SDL_Texture* Pixels = nullptr;  // none while its picture keeps changing
        PixelRect On;  // the output pixels it covers
        bool Used = false;  // in the frame being composed
        int Unused = 0;     // frames in a row it was not drawn
        // The same picture's part at the same place and clip, of any version.
        bool SameDraw(const Stretched& other) const;
    };
    std::vector<Stretched> _stretched;
    // A picture's part stretched to a size, as SDL stretches it before blending
    // it in, whatever the place: a moving piece keeps its stretch.
    struct SizedStretch {
        std::uint32_t Texture = 0;
        std::uint64_t Version = 0;
        PixelRect Source;
        int Width = 0, Height = 0;
        SDL_Texture* Pixels = nullptr;
        bool Patched = false;  // of a picture being scratched
        bool Used = false;
        int Unused = 0;
    };
    std::vector<SizedStretch> _sized;
    std::vector<std::ptrdiff_t> _match;  // the frame being composed against the one shown
    // Where pictures cut by a changed area are stretched whole first.
    SDL_Texture* _stretchScratch = nullptr;
    std::optional<Stretched> _scratchHolds;  // the stretch the scratch holds, where
    bool _scratchUsed = false;
    bool _software = false;
    int _layerBlend = 0;  // SDL_BlendMode for premultiplied colours; 0: not available
    void (*_finish)() = nullptr;  // glFinish while finishing each frame
    // glXCopySubBufferMESA and what it copies between, when frames are shown by copies.
    void (*_copySubBuffer)(void*, unsigned long, int, int, int, int) = nullptr;
    void* _display = nullptr;
    unsigned long _drawable = 0;
};

}  // namespace pw
