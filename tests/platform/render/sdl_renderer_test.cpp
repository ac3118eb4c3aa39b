/*
 * Draws scenes into headless windows, reads the pixels back and compares them with expected
 * colours, with the same scene drawn whole, or with what SDL's own software renderer makes of it.
 * A drawing test opens a window, makes textures from images, then clears, draws in design
 * coordinates, reads the frame and presents it. The renderer carries state from one frame to the
 * next: a frame may be drawn only where it differs from the last one, until Invalidate asks for a
 * whole one. The scene helpers therefore draw from their arguments alone, so that the same
 * arguments give the same frame again. The last tests cover the design size, the fallback from
 * OpenGL and the path from SDL events to input.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/brush.h"
#include "platform/render/font.h"
#include "platform/render/input_events.h"
#include "platform/render/pixel_snap.h"
#include "platform/render/render_texture.h"
#include "platform/render/sdl_window.h"
#include "support/log_capture.h"

namespace pw {
namespace {

// The bundled font wins when it exists. The system path is returned without a check, so a machine
// with neither file only finds out when the font is loaded.
std::string FontPath() {
    std::string bundled = std::string(PW_TEST_ASSETS_DIR) + "/fonts/Quicksand-Bold.ttf";
    if (std::filesystem::exists(bundled)) return bundled;
    return "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
}

// Compares red, green and blue, each within `tolerance` inclusive; alpha is left out. With the
// default of 3, a red of 13 still matches 10 and 14 does not.
bool Near(Pixel p, int r, int g, int b, int tolerance = 3) {
    return std::abs(p.R - r) <= tolerance && std::abs(p.G - g) <= tolerance &&
           std::abs(p.B - b) <= tolerance;
}

// An opaque picture `size` texels square, red rising across and blue down.
Image OpaqueSwatch(int size, std::uint8_t green) {
    Image picture(size, size);
    // `size` has to lie in 1..256: zero would divide by zero, and anything larger makes the step 0
    // and the picture flat. For 32 texels the step is 8 and the last column gets 31 * 8 = 248,
    // which still fits a byte.
    const int step = 256 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            picture.SetPixel(x, y,
                             {static_cast<std::uint8_t>(x * step), green,
                              static_cast<std::uint8_t>(y * step), 255});
        }
    }
    return picture;
}

// One backend to run the parameterised tests on. `name` ends up in the test's name, so it has to
// be unique and made of letters and digits, as GoogleTest demands.
struct RendererCase {
    const char* name;
    bool forceSoftware;
};

// The window owns its renderer, so a reference from GetRenderer is good only while the returned
// pointer is held.
std::unique_ptr<SdlWindow> OpenHeadless(int width, int height, bool software) {
    WindowOptions options;
    options.Headless = true;
    options.ForceSoftware = software;
    options.Width = width;
    options.Height = height;
    return std::make_unique<SdlWindow>(options);
}

// Runs its tests once per RendererCase; Open hides which backend a test is on. Tests ask GetParam
// only where the backends are expected to differ, mostly in rounding.
class HeadlessRendererTest : public ::testing::TestWithParam<RendererCase> {
protected:
    std::unique_ptr<SdlWindow> Open(int width, int height) {
        return OpenHeadless(width, height, GetParam().forceSoftware);
    }
};

TEST_P(HeadlessRendererTest, DrawsQuadsAndTextAndReadsThemBack) {
    // A 1080x1920 output gives one output pixel per design pixel, so the quads' coordinates can be
    // used directly to pick pixels below.
    auto window = Open(1080, 1920);
    Renderer& renderer = window->GetRenderer();
    EXPECT_EQ(renderer.Name(), GetParam().forceSoftware ? "software" : "opengl");

    renderer.Clear(Color::FromBytes(10, 20, 30));
    renderer.DrawQuad(Quad::FromRect({100, 100, 200, 100}, Color::FromBytes(200, 40, 60)));
    Image white(4, 4, {255, 255, 255, 255});
    TextureHandle texture = renderer.CreateTexture(white);
    renderer.DrawQuad(Quad::FromRect({400, 100, 50, 50}, Color::FromBytes(0, 255, 0), texture));
    auto font = Font::Load(FontPath(), 96);
    TextTexture text = renderer.GetText(*font, "Peekaword");
    // Stops here if no text texture was made, since the size of the text sets the area counted
    // further down.
    ASSERT_TRUE(text.Texture);
    renderer.DrawQuad(
        Quad::FromRect({100, 800, static_cast<float>(text.Width), static_cast<float>(text.Height)},
                       Color::White(), text.Texture));

    // Read before Present, while this is still the frame being drawn.
    Image frame = renderer.ReadPixels();
    renderer.Present();
    ASSERT_EQ(frame.Width(), 1080);
    ASSERT_EQ(frame.Height(), 1920);
    EXPECT_TRUE(Near(frame.GetPixel(5, 5), 10, 20, 30));
    EXPECT_TRUE(Near(frame.GetPixel(200, 150), 200, 40, 60));
    EXPECT_TRUE(Near(frame.GetPixel(425, 125), 0, 255, 0));
    // The glyph shapes depend on the font, so no single pixel can be relied on. The test counts
    // pixels with red above 200 in the text's box, where the background has only 10, and wants
    // more than a twentieth of them: over 2000 in a box of 400x100.
    int lit = 0;
    for (int y = 800; y < 800 + text.Height; ++y) {
        for (int x = 100; x < 100 + text.Width; ++x)
            lit += frame.GetPixel(x, y).R > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, text.Width * text.Height / 20) << "the text left too few bright pixels";
}

TEST_P(HeadlessRendererTest, KeepsTheCanvasAtMostThreeByFourCentredOnAWideOutput) {
    // A square output is wider than 3:4. The canvas takes the full height, 1000 pixels for 1920
    // design units, so its width is 1440 * 1000 / 1920 = 750 and a bar of 125 is left on each
    // side.
    auto window = Open(1000, 1000);
    SdlRenderer& renderer = window->GetRenderer();
    EXPECT_EQ(renderer.DesignSize(), (Vector2{1440.0f, 1920.0f}));
    Rect canvas = renderer.CanvasOnOutput();
    EXPECT_NEAR(canvas.height, 1000.0f, 1.0f);
    EXPECT_NEAR(canvas.width, 750.0f, 1.0f);
    EXPECT_NEAR(canvas.x, (1000 - canvas.width) / 2, 1.5f);

    renderer.Clear(Color::FromBytes(0, 0, 255));
    // The design canvas' top-left corner, drawn in design pixels.
    renderer.DrawQuad(Quad::FromRect({0, 0, 108, 192}, Color::FromBytes(255, 0, 0)));
    // The frame holds the canvas alone, 750 pixels wide without the bars, so its coordinates start
    // at the canvas corner. The red rectangle covers about 56x100 of them, which puts (2, 2) well
    // inside it.
    Image frame = renderer.ReadPixels();
    ASSERT_EQ(frame.Width(), static_cast<int>(canvas.width));
    EXPECT_TRUE(Near(frame.GetPixel(2, 2), 255, 0, 0));
    EXPECT_TRUE(Near(frame.GetPixel(frame.Width() - 3, frame.Height() - 3), 0, 0, 255));
    renderer.Present();

    // Goes the other way, from output to design. Half across the canvas is output x 125 + 375 =
    // 500, or design 720; a quarter of the way down is 250, or design 480.
    Vector2 design = renderer.OutputToDesign({canvas.x + canvas.width / 2, canvas.height / 4});
    EXPECT_NEAR(design.x, 720.0f, 2.0f);
    EXPECT_NEAR(design.y, 480.0f, 2.0f);
}

TEST_P(HeadlessRendererTest, RenderTargetsBakeAndScratchMasksUploadTheirChanges) {
    auto window = Open(540, 960);
    Renderer& renderer = window->GetRenderer();
    TextureHandle baked = renderer.CreateTargetTexture(64, 64);
    // From here until the target is reset, Clear, DrawQuad and ReadPixels all work on the 64x64
    // texture, in its own pixels. The read has to come before the reset, or it would return the
    // canvas.
    renderer.SetRenderTarget(baked);
    renderer.Clear(Color::FromBytes(0, 128, 0));
    renderer.DrawQuad(Quad::FromRect({0, 0, 32, 64}, Color::FromBytes(255, 255, 0)));
    Image target = renderer.ReadPixels();
    renderer.SetRenderTarget({});
    ASSERT_EQ(target.Width(), 64);
    EXPECT_TRUE(Near(target.GetPixel(10, 10), 255, 255, 0));
    EXPECT_TRUE(Near(target.GetPixel(50, 10), 0, 128, 0));

    RenderTexture mask(100, 100);
    mask.Clear({255, 255, 255, 255});
    // Uploads the plain white mask first, so that the stamp can reach the texture only through the
    // second sync.
    mask.SyncTexture(renderer);
    mask.DrawStamp({50, 50}, Brush::SoftRound(20, 1.0f), 20, 20);
    mask.SyncTexture(renderer);
    // A sync must leave the mask marked as uploaded.
    EXPECT_FALSE(mask.IsDirty());

    renderer.Clear(Color::FromBytes(0, 0, 0));
    // The mask's centre, 50, lands on output pixel 50 * 5.4 = 270, in the middle of the stamp.
    // Output pixel 50 is mask pixel 9, far from it and still white.
    renderer.DrawQuad(Quad::FromRect({0, 0, 1080, 1080}, Color::White(), mask.DisplayTexture()));
    Image frame = renderer.ReadPixels();
    renderer.Present();
    // 100 mask pixels over 1080 design pixels over 540 output pixels: 5.4 per mask pixel.
    EXPECT_TRUE(Near(frame.GetPixel(270, 270), 0, 0, 0, 10)) << "the stamp reached the texture";
    EXPECT_TRUE(Near(frame.GetPixel(50, 50), 255, 255, 255, 10));
}

TEST_P(HeadlessRendererTest, ClipsAndDrawsTriangleMeshes) {
    auto window = Open(540, 960);
    Renderer& renderer = window->GetRenderer();
    renderer.Clear(Color::Black());
    // The clip is in design units, and this output is half the design size, so it covers 270x480
    // output pixels: (100, 100) is inside and (400, 200) is not.
    renderer.SetClipRect(Rect{0, 0, 540, 960});
    renderer.DrawQuad(Quad::FromRect({0, 0, 1080, 1920}, Color::FromBytes(255, 0, 0)));
    // An empty clip hides everything, unlike no clip at all. If it were taken for no clip, the
    // blue quad would cover the red one and the check at (100, 100) would fail.
    renderer.SetClipRect(Rect{0, 0, 0, 0});
    renderer.DrawQuad(Quad::FromRect({0, 0, 1080, 1920}, Color::FromBytes(0, 0, 255)));
    renderer.SetClipRect(std::nullopt);
    // A triangle fan over the lower right quarter, one colour for the whole mesh.
    const Vertex mesh[] = {
        {{810, 1440}, {0, 0}, Color::FromBytes(0, 255, 0)},
        {{560, 1000}, {0, 0}, Color::FromBytes(0, 255, 0)},
        {{1060, 1000}, {0, 0}, Color::FromBytes(0, 255, 0)},
        {{1060, 1900}, {0, 0}, Color::FromBytes(0, 255, 0)},
    };
    // Both triangles share vertex 0. Output pixel (500, 700) is design (1000, 1400), inside the
    // second one; (300, 700) is design (600, 1400), below and to the left of the first.
    const int indices[] = {0, 1, 2, 0, 2, 3};
    renderer.DrawTriangles(mesh, indices);
    const int broken[] = {0, 1, 9};
    renderer.DrawTriangles(mesh, broken);  // an index past the mesh draws nothing

    Image frame = renderer.ReadPixels();
    renderer.Present();
    EXPECT_TRUE(Near(frame.GetPixel(100, 100), 255, 0, 0)) << "inside the clip";
    EXPECT_TRUE(Near(frame.GetPixel(400, 200), 0, 0, 0)) << "outside the clip";
    EXPECT_TRUE(Near(frame.GetPixel(500, 700), 0, 255, 0)) << "inside the mesh";
    EXPECT_TRUE(Near(frame.GetPixel(300, 700), 0, 0, 0)) << "outside the mesh";
}

// A screen as the game draws one: static layers under and over pieces that
// move, appear, change colour or have their texture updated.
void DrawMovingScene(Renderer& renderer, int step, TextureHandle picture, TextureHandle updated) {
    // `step` is the one argument that varies between frames of a test, so two calls with the same
    // step and the same texture contents must give the same picture.
    renderer.Clear(Color::FromBytes(20, 30, 40));
    renderer.DrawQuad(Quad::FromRect({0, 0, 1080, 1920}, Color::FromBytes(90, 120, 220), picture));
    // Ambient pieces in one mesh, under everything else; only some of them move.
    std::vector<Vertex> mesh;
    std::vector<int> indices;
    // Pieces 0, 2 and 4 drift by 7.3 design pixels a step, 36.5 at step 5, while 1, 3 and 5 stay.
    // One draw call thus holds both changed and unchanged parts, at positions between pixels.
    for (int i = 0; i < 6; ++i) {
        float drift = i % 2 == 0 ? static_cast<float>(step) * 7.3f : 0.0f;
        float x = 60.0f + static_cast<float>(i) * 160.0f + drift, y = 250.0f + i * 230.0f;
        // Taken before the corners are added, so it is the index of the piece's first vertex.
        // Piece 2 starts at 8 and gets the indices 8, 9, 10, 8, 10, 11.
        int first = static_cast<int>(mesh.size());
        Color tint = Color::FromBytes(255, 240, 200, 140);
        // The corners are offset by a few pixels, so the piece is slightly turned and its edges
        // are not aligned with the pixel grid.
        mesh.push_back({{x, y}, {0, 0}, tint});
        mesh.push_back({{x + 95, y + 10}, {1, 0}, tint});
        mesh.push_back({{x + 85, y + 100}, {1, 1}, tint});
        mesh.push_back({{x - 5, y + 90}, {0, 1}, tint});
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(first + k);
    }
    renderer.DrawTriangles(mesh, indices, picture);
    // A piece that comes and goes, so two frames differ in length.
    if (step == 2) {
        // Step 2 has one draw more than steps 1 and 3, so the draws after it shift by one place
        // when it appears and again when it goes.
        renderer.DrawQuad(Quad::FromRect({300, 1500, 120, 120}, Color::FromBytes(255, 60, 60, 200)));
    }
    // A translucent veil over everything so far: a change below it can only be redrawn correctly
    // by blending the veil over it again.
    renderer.DrawQuad(Quad::FromRect({0, 0, 1080, 1920}, Color::FromBytes(0, 0, 0, 90)));
    renderer.DrawQuad(Quad::FromRect({140, 600, 800, 700}, Color::FromBytes(250, 250, 250, 230)));
    // The clip stays put while the quad moves behind it. At step 0 the quad spans 150 to 400 and
    // its left edge is cut at 200; at step 5 it starts at 205 and that edge shows.
    renderer.SetClipRect(Rect{200, 700, 300, 200});
    renderer.DrawQuad(Quad::FromRect({150 + step * 11.0f, 650, 250, 250},
                                     Color::FromBytes(40, 200, 90), picture));
    // The clip holds until it is replaced, so without this the rest of the scene would be cut to
    // the same small rectangle.
    renderer.SetClipRect(std::nullopt);
    Quad glow = Quad::FromRect({600, 900, 300, 300}, Color::FromBytes(80, 80, 255, 160), picture);
    // Additive light does not cover what is under it, so the glow also needs the pixels below it
    // redrawn first.
    glow.Blend = BlendMode::Additive;
    renderer.DrawQuad(glow);
    // Same place, another colour every frame.
    renderer.DrawQuad(Quad::FromRect({700, 1400, 90, 90},
                                     Color::FromBytes(static_cast<std::uint8_t>(step * 40), 90, 20)));
    // This draw has the same arguments every frame. When the caller patches `updated`, only the
    // texture's contents differ, and the renderer has to notice the change from that.
    renderer.DrawQuad(Quad::FromRect({100, 1700, 200, 100}, Color::White(), updated));
}

// The largest difference of any channel between two pictures of one size.
int LargestDifference(const Image& a, const Image& b) {
    // 256 is more than any channel can differ, so pictures of unequal size fail every "at most"
    // check made with this result.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 256;
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            Pixel p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            largest = std::max({largest, std::abs(p.R - q.R), std::abs(p.G - q.G),
                                std::abs(p.B - q.B)});
        }
    }
    return largest;
}

// Counts the pixels that are not equal, for checks that allow no rounding at all. Pictures of
// unequal size give -1, which can never pass for the expected 0.
int Differences(const Image& a, const Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x)
            count += a.GetPixel(x, y) == b.GetPixel(x, y) ? 0 : 1;
    }
    return count;
}

// The pixels of `canvas` on what `native` draws into, read as they are (no
// scale, no viewport); its mapping is put back after.
Image ReadCanvas(SDL_Renderer* native, Rect canvas) {
    // Scale and viewport are saved first because the read below changes both on a renderer that
    // goes on being used.
    float sx = 1.0f, sy = 1.0f;
    SDL_Rect viewport{};
    SDL_RenderGetScale(native, &sx, &sy);
    SDL_RenderGetViewport(native, &viewport);
    SDL_RenderSetScale(native, 1.0f, 1.0f);
    // A null viewport means the whole target, so `area` is counted from the output's own corner.
    SDL_RenderSetViewport(native, nullptr);
    SDL_Rect area{static_cast<int>(canvas.x), static_cast<int>(canvas.y),
                  static_cast<int>(canvas.width), static_cast<int>(canvas.height)};
    Image image(area.w, area.h);
    // RGBA32 names the bytes in memory order, red first on any machine, so the rows can be written
    // straight into the image's storage.
    SDL_RenderReadPixels(native, &area, SDL_PIXELFORMAT_RGBA32, image.Data(),
                         static_cast<int>(image.Pitch()));
    // The scale goes back before the viewport. SDL expresses a viewport in scaled units, so it has
    // to be set under the same scale it was read under.
    SDL_RenderSetScale(native, sx, sy);
    SDL_RenderSetViewport(native, &viewport);
    return image;
}

// What the output itself shows, read past the frame texture.
Image OutputPixels(SdlRenderer& renderer) {
    // Meant for after Present, when the frame has been put on the output. It covers the same
    // canvas area as ReadPixels, so the two pictures can be compared pixel by pixel.
    return ReadCanvas(renderer.Native(), renderer.CanvasOnOutput());
}

// Draws each step twice: once following the previous step, so that only changes need drawing, and
// once after Invalidate. The first frame, what the output shows of it and the whole frame must
// agree.
TEST_P(HeadlessRendererTest, RedrawsWhatChangedToTheSamePixelsAsAWholeFrame) {
    std::vector<TextureSize> sizes{{540, 960}, {1000, 1000}};
    // 2160x3840 maps a hair over twice the canvas, which rounds every extent up
    // (the software renderer draws changed frames whole).
    if (!GetParam().forceSoftware) sizes.push_back({2160, 3840});
    for (TextureSize size : sizes) {
        // Adds the output size to any failure message from this round of the loop.
        SCOPED_TRACE(testing::Message() << size.Width << "x" << size.Height);
        auto window = Open(size.Width, size.Height);
        SdlRenderer& renderer = window->GetRenderer();
        Image picture(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Alpha falls from 255 at the left to 255 - 126 = 129 at the right, so nearly all
                // of the picture lets through what is below it.
                picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                        128, static_cast<std::uint8_t>(255 - x * 2)});
            }
        }
        TextureHandle texture = renderer.CreateTexture(picture);
        TextureHandle updated = renderer.CreateTexture(picture);
        for (int step = 0; step < 6; ++step) {
            // Patched before drawing, and only at step 3, so both frames of that step and all
            // later ones hold the patch.
            if (step == 3) {
                Image patch(16, 16, {255, 0, 255, 255});
                renderer.UpdateTexture(updated, {8, 8, 16, 16}, patch.Data(), patch.Pitch());
            }
            DrawMovingScene(renderer, step, texture, updated);
            Image changed = renderer.ReadPixels();
            // Every step changes at least the pulsing square's red, by 40, so there is always
            // something to show.
            EXPECT_TRUE(renderer.Present());
            // Has to be read before the whole frame below is presented, which would replace what
            // the changed frame left on the output.
            Image shown = OutputPixels(renderer);
            // Drops what could be reused of the last frame; without it the second drawing would be
            // identical to the first and nothing would be redrawn to compare with.
            renderer.Invalidate();
            DrawMovingScene(renderer, step, texture, updated);
            Image whole = renderer.ReadPixels();
            renderer.Present();
            if (GetParam().forceSoftware) {
                // Its triangles interpolate from where a clip starts them.
                EXPECT_LE(LargestDifference(changed, whole), 2) << "step " << step;
                EXPECT_LE(LargestDifference(shown, whole), 2) << "step " << step;
            } else {
                EXPECT_EQ(Differences(changed, whole), 0) << "step " << step;
                EXPECT_EQ(Differences(shown, whole), 0) << "step " << step;
            }
        }
        // Step 5 was the last frame presented, so this one repeats it exactly.
        DrawMovingScene(renderer, 5, texture, updated);
        EXPECT_FALSE(renderer.Present()) << "an unchanged frame is not shown again";
    }
}

// The backdrop of the scenes below over a clear, and a piece drifting
// `drift` design pixels across it.
void DrawBackdropAndDrift(Renderer& renderer, float drift, TextureHandle picture) {
    // Only the second quad depends on `drift`, so a caller that raises it every frame changes a
    // single draw under whatever it adds on top.
    renderer.Clear(Color::FromBytes(20, 30, 40));
    renderer.DrawQuad(Quad::FromRect({0, 0, 1080, 1920}, Color::FromBytes(60, 90, 160), picture));
    renderer.DrawQuad(
        Quad::FromRect({40 + drift, 120, 180, 180}, Color::FromBytes(255, 230, 200, 150), picture));
}

// The rows of a dialog's card.
void DrawDialogRows(Renderer& renderer, TextureHandle picture) {
    // The rows start at 760, 890, 1020 and 1150 and the last ends at 1250, inside a card that
    // spans 700 to 1300.
    for (int i = 0; i < 4; ++i) {
        renderer.DrawQuad(Quad::FromRect({260, 760.0f + i * 130, 560, 100},
                                         Color::FromBytes(220, 225, 250, 200), picture));
    }
}

// A dialog over a screen over drifting pieces: long static runs around a few
// commands that change, one drifting piece wholly under the dialog's opaque card.
void DrawLayeredScene(Renderer& renderer, int step, int hiddenStep, TextureHandle picture) {
    // Ambient pieces: one out in the open, one that stays under the card.
    DrawBackdropAndDrift(renderer, static_cast<float>(step) * 9.0f, picture);
    // The remainder keeps the piece between x 400 and 481, so with its width of 160 it ends at 641
    // at most. The card spans 200 to 880 across and 700 to 1300 down, so the piece never leaves
    // its cover.
    float hiddenDrift = static_cast<float>(hiddenStep % 10) * 9.0f;
    renderer.DrawQuad(Quad::FromRect({400 + hiddenDrift, 900, 160, 160}, Color::FromBytes(200, 255, 200, 150), picture));
    // The screen: panels, a glow and opaque fills, none of which change.
    for (int i = 0; i < 6; ++i) {
        // The six panels run from 80 to 1800. Each brings a glow and a fill, so one steady run
        // mixes alpha, additive and unblended draws, and a layer made from it has to reproduce all
        // three.
        float y = 80.0f + i * 300.0f;
        renderer.DrawQuad(Quad::FromRect({60, y, 960, 220}, Color::FromBytes(240, 240, 250, 180)));
        Quad glow = Quad::FromRect({100, y + 20, 200, 180}, Color::FromBytes(90, 60, 200, 120), picture);
        glow.Blend = BlendMode::Additive;
        renderer.DrawQuad(glow);
        Quad fill = Quad::FromRect({700, y + 40, 120, 120}, Color::FromBytes(30, 160, 90));
        // No blending: the fill replaces what is under it, the glow and the panel included.
        fill.Blend = BlendMode::None;
        renderer.DrawQuad(fill);
    }
    // Something small that pulses between the screen and the dialog.
    renderer.DrawQuad(Quad::FromRect({900, 1750, 60, 60},
                                     Color::FromBytes(static_cast<std::uint8_t>(step * 30), 200, 90)));
    // The dialog: a dimming veil, an opaque card and its contents.
    renderer.DrawQuad(Quad::FromRect({0, 0, 1080, 1920}, Color::FromBytes(0, 0, 0, 120)));
    renderer.DrawQuad(Quad::FromRect({200, 700, 680, 600}, Color::White()));
    DrawDialogRows(renderer, picture);
}

// The frame `draw` makes, drawn where it changed and then drawn whole.
std::pair<Image, Image> ChangedAndWhole(SdlRenderer& renderer, const std::function<void()>& draw) {
    // `draw` runs twice and must make the same frame both times, so it may not advance any
    // counter. The renderer is left with that frame presented, drawn whole.
    draw();
    Image changed = renderer.ReadPixels();
    renderer.Present();
    renderer.Invalidate();
    draw();
    Image whole = renderer.ReadPixels();
    renderer.Present();
    // Moved, so the pair takes over the two pictures instead of copying them.
    return {std::move(changed), std::move(whole)};
}

// Alternates between letting layers form and checking that a frame made with them still looks like
// one drawn command by command. It ends with a change that nobody can see.
TEST_P(HeadlessRendererTest, ComposesSteadyRunsOnceAndShowsWhatTheyHideNowhere) {
    auto window = Open(540, 960);
    SdlRenderer& renderer = window->GetRenderer();
    TextureHandle texture = renderer.CreateTexture(OpaqueSwatch(32, 128));
    int step = 0;
    for (int round = 0; round < 3; ++round) {
        // `step` runs on across the rounds so that no frame repeats the one before. The pulsing
        // square's red, step * 30, wraps in its byte: at step 9, 270 becomes 14, still different
        // from its neighbours.
        for (int k = 0; k < 5; ++k, ++step) {
            DrawLayeredScene(renderer, step, step, texture);
            renderer.Present();
        }
        // Five frames must be enough for a layer to form, also in the later rounds, which start
        // after the Invalidate in ChangedAndWhole.
        EXPECT_GT(renderer.ComposedLayers(), 0u) << "round " << round;
        auto [changed, whole] =
            ChangedAndWhole(renderer, [&] { DrawLayeredScene(renderer, step, step, texture); });
        // A layer rounds a shade or two apart from drawing each of its commands;
        // software blending rounds coarser, and its layers are divided back from
        // premultiplied colours.
        EXPECT_LE(LargestDifference(changed, whole), GetParam().forceSoftware ? 8 : 2)
            << "round " << round;
        ++step;
    }
    // Only the piece under the opaque card moves: nothing on screen changes.
    bool shown = true;
    // `step` stands still and only `hiddenStep` moves. The first of these frames may still show
    // something, since it differs visibly from the last one checked, so only the final result
    // counts.
    for (int k = 0; k < 6; ++k) {
        DrawLayeredScene(renderer, step, step + k, texture);
        shown = renderer.Present();
    }
    EXPECT_FALSE(shown);
}

// Two screens and a dialog over a drifting piece, with pulses between them:
// three runs, one more than get a texture.
void DrawSplitScene(Renderer& renderer, int step, int pulseStep, TextureHandle picture) {
    // `step` moves the piece at the bottom and `pulseStep` recolours the pulses, so a caller can
    // hold the pulses still while the scene goes on changing.
    DrawBackdropAndDrift(renderer, static_cast<float>(step) * 9.0f, picture);
    auto pulse = [&](float x) {
        renderer.DrawQuad(Quad::FromRect(
            {x, 1750, 60, 60}, Color::FromBytes(static_cast<std::uint8_t>(pulseStep * 30), 200, 90)));
    };
    // Each half is four panels followed by its pulse. In drawing order that makes panels, pulse,
    // panels, pulse, then the veil with the dialog rows; the three steady runs are kept apart only
    // by the pulses.
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 4; ++i) {
            renderer.DrawQuad(Quad::FromRect({60.0f + half * 500, 80.0f + i * 400.0f, 460, 300},
                                             Color::FromBytes(240, 240, 250, 180)));
        }
        pulse(half == 0 ? 100.0f : 900.0f);
    }
    renderer.DrawQuad(Quad::FromRect({0, 0, 1080, 1920}, Color::FromBytes(0, 0, 0, 120)));
    DrawDialogRows(renderer, picture);
}

// Goes through three phases: pulses that change every frame, pulses that hold still, and pulses
// that change again. The layer count has to follow, from two to one and back to two.
TEST_P(HeadlessRendererTest, JoinsTheLayersAroundWhatStopsChanging) {
    auto window = Open(540, 960);
    SdlRenderer& renderer = window->GetRenderer();
    Image picture(8, 8, {200, 180, 160, 255});
    TextureHandle texture = renderer.CreateTexture(picture);
    int step = 0;
    for (; step < 10; ++step) {
        DrawSplitScene(renderer, step, step, texture);
        renderer.Present();
    }
    EXPECT_EQ(renderer.ComposedLayers(), 2u) << "the pulses split the runs, one waits";
    // They settle; the piece under all drifts on.
    constexpr int Settled = 3;
    // Steps 10 to 149, 140 frames with the pulses fixed at a red of 3 * 30 = 90. Joining may take
    // that long; the count is checked only at the end.
    for (; step < 150; ++step) {
        DrawSplitScene(renderer, step, Settled, texture);
        renderer.Present();
    }
    EXPECT_EQ(renderer.ComposedLayers(), 1u) << "the screens and the dialog made one";
    auto [changed, whole] =
        ChangedAndWhole(renderer, [&] { DrawSplitScene(renderer, step, Settled, texture); });
    // The joined layer now contains the pulses too, so this also checks that they were kept in
    // their place between the panels.
    EXPECT_LE(LargestDifference(changed, whole), GetParam().forceSoftware ? 8 : 2);
    // Passing `step` as the pulse step again changes their colour each frame, so they can no
    // longer stay inside a steady layer. Five frames must be enough to split it.
    for (int k = 0; k < 5; ++k, ++step) {
        DrawSplitScene(renderer, step, step, texture);
        renderer.Present();
    }
    EXPECT_EQ(renderer.ComposedLayers(), 2u) << "split again when the pulses come back";
}

// A screen and a dialog over a drifting piece, with a hand that moves between
// them under the dialog's card; `cardAlpha` below 255 lets it show through.
void DrawHiddenHandScene(Renderer& renderer, int step, int handStep, std::uint8_t cardAlpha,
                         TextureHandle picture) {
    // The remainder keeps the drifting piece between x 40 and 391 however many hundred frames a
    // test draws, so it never leaves the canvas.
    DrawBackdropAndDrift(renderer, static_cast<float>(step % 40) * 9.0f, picture);
    for (int i = 0; i < 4; ++i) {
        renderer.DrawQuad(Quad::FromRect({60, 80.0f + i * 450.0f, 960, 300},
                                         Color::FromBytes(240, 240, 250, 180)));
    }
    // The hand takes ten positions, from x 240 to 420. At y 1254 to 1274 it lies under the card
    // but just below the last dialog row, which ends at 1250, so a see-through card shows it
    // without a row on top.
    float hand = static_cast<float>(handStep % 10) * 20.0f;
    // Drawn between the panels and the veil, the hand would separate two steady runs if it counted
    // as a change.
    renderer.DrawQuad(Quad::FromRect({240 + hand, 1254, 40, 20}, Color::FromBytes(250, 60, 60)));
    renderer.DrawQuad(Quad::FromRect({0, 0, 1080, 1920}, Color::FromBytes(0, 0, 0, 120)));
    renderer.DrawQuad(
        Quad::FromRect({200, 700, 680, 600}, Color::FromBytes(255, 255, 255, cardAlpha)));
    DrawDialogRows(renderer, picture);
}

// The hand moves in every frame here, so a single joined layer is possible only if the renderer
// leaves out what the opaque card hides. The end of the test makes the card translucent, when the
// hand has to come back.
TEST_P(HeadlessRendererTest, LeavesOutWhatMovesHiddenUnderALayerAndJoinsTheLayersAroundIt) {
    auto window = Open(540, 960);
    SdlRenderer& renderer = window->GetRenderer();
    Image picture(8, 8, {200, 180, 160, 255});
    TextureHandle texture = renderer.CreateTexture(picture);
    const int tolerance = GetParam().forceSoftware ? 8 : 2;
    int step = 0;
    // The hand and the drifting piece both move, for long enough that the panels and the dialog
    // can join.
    for (; step < 150; ++step) {
        DrawHiddenHandScene(renderer, step, step, 255, texture);
        renderer.Present();
    }
    EXPECT_EQ(renderer.ComposedLayers(), 1u) << "the screen and the dialog made one";
    auto [changed, whole] =
        ChangedAndWhole(renderer, [&] { DrawHiddenHandScene(renderer, step, step, 255, texture); });
    EXPECT_LE(LargestDifference(changed, whole), tolerance);
    ++step;
    // ChangedAndWhole invalidated the renderer, so it gets as many frames again as the first run
    // before the quiet phase below.
    for (int k = 0; k < 150; ++k, ++step) {
        DrawHiddenHandScene(renderer, step, step, 255, texture);
        renderer.Present();
    }
    // Only the hand moves now: nothing on screen changes, nothing is redrawn.
    DrawHiddenHandScene(renderer, step, step, 255, texture);
    // Presents the current step once, so that the frames after it differ from it by the hand
    // alone.
    renderer.Present();
    bool shown = false;
    for (int k = 1; k < 5; ++k) {
        DrawHiddenHandScene(renderer, step, step + k, 255, texture);
        // Present stands on the left of the `||` so that it runs for each frame; the other way
        // round it would be skipped once one frame had been shown.
        shown = renderer.Present() || shown;
    }
    EXPECT_FALSE(shown);
    EXPECT_EQ(renderer.ComposedLayers(), 1u);
    // The card lets the hand through: it is drawn again, where it now is.
    auto [through, redrawn] = ChangedAndWhole(
        renderer, [&] { DrawHiddenHandScene(renderer, step, step + 5, 40, texture); });
    // The hand was last passed at step 305, x 340, and is now at step 306, x 360. A renderer that
    // had kept an old position while it was hidden would differ from the whole frame here.
    EXPECT_LE(LargestDifference(through, redrawn), tolerance);
}

// What SDL's own software renderer draws for `quads`, with the canvas mapping
// of `mapped`, over a clear of `background`; `oneMesh` draws them all in one
// call, as the renderer draws a mesh, else each on its own, as it draws quads.
Image DrawnBySdl(SdlRenderer& mapped, Color background, const Image& picture,
                 const std::vector<Quad>& quads, bool oneMesh = false) {
    // The reference covers the whole output, bars included, because the mapping copied below
    // places the canvas inside it.
    TextureSize size = mapped.OutputSize();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.Width, size.Height, 32, SDL_PIXELFORMAT_ARGB8888);
    // This renderer draws straight into `surface`, so the surface has to outlive it.
    SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(native, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, picture.Width(),
                                             picture.Height());
    // Both formats take four bytes a pixel, so the picture's own pitch serves for the converted
    // rows as well.
    std::vector<std::uint8_t> argb(picture.Pitch() * static_cast<std::size_t>(picture.Height()));
    SDL_ConvertPixels(picture.Width(), picture.Height(), SDL_PIXELFORMAT_RGBA32, picture.Data(),
                      static_cast<int>(picture.Pitch()), SDL_PIXELFORMAT_ARGB8888, argb.data(),
                      static_cast<int>(picture.Pitch()));
    SDL_UpdateTexture(texture, nullptr, argb.data(), static_cast<int>(picture.Pitch()));
    // The picture is stretched with linear filtering; nearest sampling would give different texels
    // at every enlarged edge.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    float sx = 1.0f, sy = 1.0f;
    SDL_Rect viewport{};
    SDL_RenderGetScale(mapped.Native(), &sx, &sy);
    SDL_RenderGetViewport(mapped.Native(), &viewport);
    // The same scale and viewport as the tested renderer, so the quads' design coordinates can be
    // passed on unchanged. The scale is set first because the viewport is given in scaled units.
    SDL_RenderSetScale(native, sx, sy);
    SDL_RenderSetViewport(native, &viewport);
    // Rounds to the nearest byte, so a colour made from bytes comes back as the same bytes.
    // Channels have to lie in 0..1.
    auto byte = [](float c) { return static_cast<Uint8>(std::lround(c * 255.0f)); };
    SDL_SetRenderDrawColor(native, byte(background.r), byte(background.g), byte(background.b), 255);
    SDL_RenderClear(native);
    static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
    std::vector<SDL_Vertex> mesh;
    std::vector<int> meshIndices;
    for (const Quad& quad : quads) {
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            // Corners, texture coordinates and tint are copied as they are; all four corners share
            // the quad's one tint.
            v[i].position = {quad.Corners[i].x, quad.Corners[i].y};
            v[i].color = {byte(quad.Tint.r), byte(quad.Tint.g), byte(quad.Tint.b), byte(quad.Tint.a)};
            v[i].tex_coord = {quad.Uvs[i].x, quad.Uvs[i].y};
        }
        // Tells only additive from the rest, so `quads` should hold alpha and additive pieces.
        // With `oneMesh` the setting left by the last quad applies to the whole mesh, which is why
        // the caller gives them all one blend.
        SDL_SetTextureBlendMode(texture, quad.Blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                           : SDL_BLENDMODE_BLEND);
        // The indices are added before the corners, while mesh.size() is still the number of the
        // first new vertex. The second quad gets 4, 5, 6, 4, 6, 7.
        if (oneMesh) {
            for (int k : Indices)
                meshIndices.push_back(static_cast<int>(mesh.size()) + k);
            mesh.insert(mesh.end(), v, v + 4);
            continue;
        }
        // On whole pixels, as the renderer puts rectangles for this renderer.
        SnapRectangleToPixels(v, 4, sx);
        // Any texture handle in a quad stands for `picture`, the one texture that exists here, so
        // textured quads must all use that picture.
        SDL_RenderGeometry(native, quad.Texture ? texture : nullptr, v, 4, Indices, 6);
    }
    if (oneMesh) {
        SDL_RenderGeometry(native, texture, mesh.data(), static_cast<int>(mesh.size()),
                           meshIndices.data(), static_cast<int>(meshIndices.size()));
    }
    // Reads the same canvas area as the tested renderer's frames, without the bars, so the sizes
    // match.
    Image image = ReadCanvas(native, mapped.CanvasOnOutput());
    // The texture belongs to the renderer and the renderer draws into the surface, hence this
    // order.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(native);
    SDL_FreeSurface(surface);
    return image;
}

// SDL's software renderer stretches a picture that reaches past the output
// whole at every draw, and one cut by a clip only in the part it shows, a
// shade off; the renderer keeps such pictures stretched whole. What shows
// must stay exactly what SDL draws whole, in whole frames and changed areas.
TEST(SoftwareRendererTest, DrawsPicturesReachingPastTheOutputExactlyAsSdlDoes) {
    // The channels stay in a byte without wrapping: x * 4 reaches 212, 255 - x * 3 falls to 96,
    // and alpha runs from 150 to 245. The picture is never opaque, so a shade of difference in
    // anything below shows through.
    Image picture(54, 96);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 2),
                                    static_cast<std::uint8_t>(255 - x * 3),
                                    static_cast<std::uint8_t>(150 + y)});
        }
    }
    Color background = Color::FromBytes(30, 40, 50);
    // 1600x1200 puts bars beside the canvas: the picture reaches past the
    // canvas, not the output.
    for (TextureSize size : {TextureSize{540, 960}, TextureSize{720, 1280}, TextureSize{1600, 1200}}) {
        SCOPED_TRACE(testing::Message() << size.Width << "x" << size.Height);
        auto window = OpenHeadless(size.Width, size.Height, true);
        SdlRenderer& renderer = window->GetRenderer();
        TextureHandle texture = renderer.CreateTexture(picture);
        for (int step = 0; step < 4; ++step) {
            // On a 1080 wide canvas it reaches past every side: it spans -9 to 1091 across and -13
            // to 1937 down.
            Quad backdrop = Quad::FromRect({-9, -13, 1100, 1950}, Color::FromBytes(255, 230, 210, 220),
                                           texture);
            // Takes only a part of the picture and runs past the left and bottom edges, so the
            // stretch of a cut-out is tested along with that of a whole picture.
            Quad glow = Quad::FromRect({-40, 1500, 600, 500}, Color::FromBytes(90, 90, 255, 120),
                                       texture, {0.25f, 0.5f, 0.5f, 0.5f});
            glow.Blend = BlendMode::Additive;
            Quad moving = Quad::FromRect({100.0f + step * 37.0f, 400, 120, 90},
                                         Color::FromBytes(250, 80, 40, 200));
            // Inside the output, cut by the areas the moving piece changes.
            Quad panel = Quad::FromRect({61.3f, 371.7f, 503.1f, 207.9f},
                                        Color::FromBytes(240, 250, 255, 230), texture);
            // The list order is the drawing order for both renderers, with the moving piece last,
            // over the panel.
            std::vector<Quad> quads{backdrop, glow, panel, moving};
            renderer.Clear(background);
            for (const Quad& quad : quads)
                renderer.DrawQuad(quad);
            Image drawn = renderer.ReadPixels();
            renderer.Present();
            // No rounding is allowed: from step 1 on the frame can be put together from changed
            // areas, and it must still equal what SDL draws in one go.
            EXPECT_EQ(Differences(drawn, DrawnBySdl(renderer, background, picture, quads)), 0)
                << "step " << step;
            // Checks the same frame after Present, on the output itself.
            EXPECT_EQ(Differences(OutputPixels(renderer), drawn), 0) << "step " << step;
        }
    }
}

// Drifting pieces in one mesh, stretched pictures each: drawn in changed
// areas or whole, they come out as SDL draws the mesh whole.
TEST(SoftwareRendererTest, DrawsTheStretchedPiecesOfAMeshExactlyAsSdlDoes) {
    Image picture(32, 32);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // The distance is counted along both axes, so alpha falls off as a diamond: 255 in the
            // middle, 255 - 31 * 8 = 7 at distance 31, and held at 0 from 32 on, where the sum
            // would turn negative.
            int d = std::abs(x - 16) + std::abs(y - 16);
            picture.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(200 + x), static_cast<std::uint8_t>(150 + y), 230,
                 static_cast<std::uint8_t>(std::max(0, 255 - d * 8))});
        }
    }
    Color background = Color::FromBytes(30, 40, 50);
    for (TextureSize size :
         {TextureSize{540, 960}, TextureSize{720, 1280}, TextureSize{1600, 1200}}) {
        SCOPED_TRACE(testing::Message() << size.Width << "x" << size.Height);
        auto window = OpenHeadless(size.Width, size.Height, true);
        SdlRenderer& renderer = window->GetRenderer();
        TextureHandle texture = renderer.CreateTexture(picture);
        for (int step = 0; step < 6; ++step) {
            // Pieces of many sizes, a third of them staying, the others drifting
            // by fractions of a pixel.
            std::vector<Quad> pieces;
            for (int i = 0; i < 14; ++i) {
                // The remainders scatter sizes and places without a random source, so every run
                // draws the same pieces. Piece 8 has a side of 40 + 184 % 170 = 54.
                float side = 40.0f + static_cast<float>(i * 23 % 170);
                // i % 3 sets the speed: 0 stays, 1 moves 7.37 right and 5.11 up a step, and 2
                // moves twice as far.
                float x = 20.0f + static_cast<float>(i * 83 % 780) + step * 7.37f * (i % 3);
                float y = 60.0f + static_cast<float>(i * 131 % 1600) - step * 5.11f * (i % 3);
                Quad piece =
                    Quad::FromRect({x, y, side, side * 0.8f},
                                   Color::FromBytes(255, 255 - i * 9, 200, 90 + i * 10), texture);
                if (i % 4 == 1) piece.Blend = BlendMode::Additive;
                pieces.push_back(piece);
            }
            std::vector<Vertex> vertices;
            std::vector<int> indices;
            for (const Quad& piece : pieces) {
                // Uses the vertex count before this piece's corners are added, so piece 2 refers
                // to vertices 8 to 11.
                for (int k : {0, 1, 2, 0, 2, 3})
                    indices.push_back(static_cast<int>(vertices.size()) + k);
                for (int k = 0; k < 4; ++k)
                    vertices.push_back({piece.Corners[k], piece.Uvs[k], piece.Tint});
            }
            // One blend for the mesh, as the particles draw.
            for (Quad& piece : pieces)
                piece.Blend = BlendMode::Alpha;
            renderer.Clear(background);
            renderer.DrawTriangles(vertices, indices, texture, BlendMode::Alpha);
            Image drawn = renderer.ReadPixels();
            renderer.Present();
            // The last argument makes SDL draw the reference as one mesh too, without the pixel
            // snapping that single quads get there.
            EXPECT_EQ(Differences(drawn, DrawnBySdl(renderer, background, picture, pieces, true)),
                      0)
                << "step " << step;
            EXPECT_EQ(Differences(OutputPixels(renderer), drawn), 0) << "step " << step;
        }
    }
}

// Stretched pictures scratched in part frame after frame, then left alone,
// while pieces pass over them: drawn in changed areas, they come out as whole
// frames draw them.
TEST(SoftwareRendererTest, DrawsAPictureBeingScratchedAsWholeFramesDo) {
    // Two windows get the same draws. `pieces` may redraw only what changed, while `whole` is
    // invalidated before every frame and serves as the reference.
    auto pieces = OpenHeadless(720, 1280, true), whole = OpenHeadless(720, 1280, true);
    Image picture(78, 78);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 3),
                                    200, 255});
        }
    }
    // One texture per window, as each window has a renderer of its own; the two are patched alike.
    TextureHandle inPieces = pieces->GetRenderer().CreateTexture(picture);
    TextureHandle inWhole = whole->GetRenderer().CreateTexture(picture);
    Image hole(6, 6, {0, 0, 0, 0});
    for (int step = 0; step < 8; ++step) {
        std::vector<Image> frames;
        // The order of this list fixes that frames[0] comes from `pieces` and frames[1] from
        // `whole`.
        for (SdlWindow* window : {pieces.get(), whole.get()}) {
            SdlRenderer& renderer = window->GetRenderer();
            TextureHandle texture = window == pieces.get() ? inPieces : inWhole;
            // Three holes at (19, 25), (28, 30) and (37, 35). From step 4 on the texture is left
            // alone, so the later frames show whether the holes last when nothing is uploaded.
            if (step >= 1 && step <= 3) {
                PixelRect patch{10 + step * 9, 20 + step * 5, 6, 6};
                renderer.UpdateTexture(texture, patch, hole.Data(), hole.Pitch());
            }
            if (window == whole.get()) renderer.Invalidate();
            renderer.Clear(Color::FromBytes(30, 40, 50));
            // Inside the output, and reaching past it as a card filling the screen does.
            renderer.DrawQuad(Quad::FromRect({101.7f, 203.3f, 780.0f, 780.0f}, Color::White(), texture));
            renderer.DrawQuad(Quad::FromRect({-30.0f, 1100.0f, 1140.0f, 900.0f}, Color::White(), texture));
            // One small piece crosses each stretched picture, 41 design pixels to the left a step,
            // so parts of both have to be drawn again, scratched or not.
            for (float y : {700.0f, 1500.0f}) {
                renderer.DrawQuad(Quad::FromRect({600.0f - step * 41.0f, y, 120, 90},
                                                 Color::FromBytes(250, 80, 40, 200)));
            }
            frames.push_back(renderer.ReadPixels());
            renderer.Present();
        }
        EXPECT_EQ(Differences(frames[0], frames[1]), 0) << "step " << step;
    }
}

// A panel sliced into pieces that meet at fractional design positions, as a
// sliced image draws: on the output they meet with no gap and no overlap.
TEST_P(HeadlessRendererTest, PiecesThatMeetInDesignMeetOnTheOutput) {
    // Uneven widths, so that at scales of 0.625 and 0.667 the inner edges fall at different
    // fractions of a pixel. Edge 137.9 lands on 86.19 at the first scale.
    const float edges[] = {100.3f, 137.9f, 512.6f, 600.1f, 641.7f};
    for (TextureSize size : {TextureSize{1600, 1200}, TextureSize{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << size.Width << "x" << size.Height);
        auto window = Open(size.Width, size.Height);
        SdlRenderer& renderer = window->GetRenderer();
        TextureHandle white = renderer.CreateTexture(Image(8, 8, {255, 255, 255, 255}));
        renderer.Clear(Color::FromBytes(0, 0, 0));
        // Piece k spans from edge k to edge k + 1, so five edges make four pieces and each inner
        // edge belongs to two of them.
        for (std::size_t k = 0; k + 1 < std::size(edges); ++k) {
            // Half white over black: a gap stays black, an overlap comes out lighter.
            Color tint = Color::FromBytes(255, 255, 255, 128);
            renderer.DrawQuad(
                Quad::FromRect({edges[k], 300.7f, edges[k + 1] - edges[k], 211.3f}, tint, white));
            // The same cut without a texture, since plain and textured rectangles both have to
            // meet.
            renderer.DrawQuad(Quad::FromRect({edges[k], 600.2f, edges[k + 1] - edges[k], 90.6f}, tint));
        }
        Image frame = renderer.ReadPixels();
        Rect canvas = renderer.CanvasOnOutput();
        float scale = canvas.height / 1920.0f;
        for (float top : {300.7f, 600.2f}) {
            // 40 design pixels below the top is inside both rows, which are 211.3 and 90.6 high.
            int y = static_cast<int>((top + 40.0f) * scale);
            // The outer ends are left out, because they may be rounded. At a scale of 0.625 the
            // edges 100.3 and 641.7 land on 62.7 and 401.1, so columns 64 to 400 are checked.
            int first = static_cast<int>(std::ceil(edges[0] * scale)) + 1;
            int last = static_cast<int>(edges[std::size(edges) - 1] * scale) - 1;
            // The first column is the reference for the row. One layer of the tint over black
            // gives about 128; a doubled column would be near 192 and a gap 0, both far outside
            // the tolerance of 2.
            Pixel inside = frame.GetPixel(first, y);
            for (int x = first; x <= last; ++x) {
                ASSERT_TRUE(Near(frame.GetPixel(x, y), inside.R, inside.G, inside.B, 2))
                    << "at " << x << "," << y << " of the row at " << top;
            }
        }
    }
}

// A red piece under an opaque backdrop, a panel of the backdrop's picture
// stretched over most of the right half and drawn as it is (no blend), and a
// green piece drifting across the panel's edge.
void DrawCoveredScene(Renderer& renderer, int step, TextureHandle backdrop, std::uint8_t alpha) {
    // The red piece lies wholly under the backdrop, so whether its movement shows depends only on
    // `alpha` and on the backdrop's texels.
    renderer.Clear(Color::FromBytes(20, 30, 40));
    renderer.DrawQuad(
        Quad::FromRect({60 + step * 11.0f, 300, 200, 200}, Color::FromBytes(255, 80, 80)));
    renderer.DrawQuad(
        Quad::FromRect({-8, -8, 1096, 1936}, Color::FromBytes(255, 255, 255, alpha), backdrop));
    Quad panel = Quad::FromRect({540, 40, 500, 1840}, Color::FromBytes(200, 220, 255), backdrop);
    // Without blending the panel replaces the backdrop even when that is see-through, so it has to
    // be treated as a cover of its own.
    panel.Blend = BlendMode::None;
    renderer.DrawQuad(panel);
    renderer.DrawQuad(
        Quad::FromRect({400 + step * 13.0f, 700, 240, 240}, Color::FromBytes(60, 200, 90, 180)));
}

TEST_P(HeadlessRendererTest, DrawsOnlyFromAnOpaqueCoverOnWhereItStaysOpaque) {
    auto window = Open(540, 960);
    SdlRenderer& renderer = window->GetRenderer();
    TextureHandle backdrop = renderer.CreateTexture(OpaqueSwatch(64, 90));
    // Goes through opaque at steps 0 to 2, see-through at 3 to 5, and opaque tint with clear
    // texels from 6. Each switch has to bring what was hidden back, or hide it again, without
    // leaving traces.
    for (int step = 0; step < 9; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        // A see-through backdrop for a while, then clear texels in it where
        // the red piece passes.
        std::uint8_t alpha = step >= 3 && step < 6 ? 160 : 255;
        if (step == 6) {
            // Texels 4 to 16 across and 8 to 20 down stretch to about x 60 to 266 and y 234 to 597
            // in the design. The red piece is at x 126 to 326 and y 300 to 500 in step 6, so it
            // shows through the hole.
            Image hole(12, 12, {0, 0, 0, 0});
            renderer.UpdateTexture(backdrop, {4, 8, 12, 12}, hole.Data(), hole.Pitch());
        }
        auto [changed, whole] =
            ChangedAndWhole(renderer, [&] { DrawCoveredScene(renderer, step, backdrop, alpha); });
        EXPECT_EQ(Differences(changed, whole), 0);
    }
}

// Pieces drifting across one another, diagonally, over a backdrop: what each
// frame changes is many boxes that overlap, at a scale of whole pixels, where
// changed areas are cut apart rather than joined.
TEST_P(HeadlessRendererTest, DrawsOverlappingChangesCutApartAsWholeFramesDo) {
    auto window = Open(1080, 1920);
    SdlRenderer& renderer = window->GetRenderer();
    TextureHandle texture = renderer.CreateTexture(OpaqueSwatch(32, 128));
    auto draw = [&](int step) {
        renderer.Clear(Color::FromBytes(20, 30, 40));
        renderer.DrawQuad(
            Quad::FromRect({100, 200, 880, 1500}, Color::FromBytes(200, 210, 230, 200), texture));
        // Neighbours start 60 apart across and 45 down but measure 150.5 by 110.5, so each
        // overlaps the next. Each is also a pixel a step faster than the one before, which keeps
        // changing the shape of the overlaps.
        for (int i = 0; i < 6; ++i) {
            float x = 200.0f + i * 60.0f + step * (7.0f + i), y = 500.0f + i * 45.0f + step * 5.0f;
            renderer.DrawQuad(Quad::FromRect({x, y, 150.5f, 110.5f},
                                             Color::FromBytes(255, 60 + i * 30, 90, 170), texture));
        }
    };
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        auto [changed, whole] = ChangedAndWhole(renderer, [&] { draw(step); });
        EXPECT_EQ(Differences(changed, whole), 0);
        // Draws the step again the ordinary way, so that the next step does not directly follow
        // the invalidated frame.
        draw(step);
        renderer.Present();
    }
}

// A piece drifting under a steady screen of panels with gaps between them,
// along and across their edges, which fall between pixels.
void DrawPanelsWithGaps(Renderer& renderer, float drift, TextureHandle picture) {
    DrawBackdropAndDrift(renderer, drift, picture);
    // Down the gap between the first two panels, brushing their edges.
    float x = 255.1f + std::fmod(drift, 23.0f), y = 330.7f + std::fmod(drift * 0.6f, 260.0f);
    // The first gap runs from 253.4 to 322.0. The piece starts between 255.1 and 278.1 and is 41.3
    // wide, so it ends below 319.4: it passes close to both panels without lying under either.
    renderer.DrawQuad(
        Quad::FromRect({x, y, 41.3f, 41.3f}, Color::FromBytes(255, 200, 120, 220), picture));
    for (int i = 0; i < 4; ++i) {
        // The left edges come to 70.3, 322.0, 573.7 and 825.4, so at half scale the panels begin
        // and end partway through a pixel.
        float left = 70.3f + i * 251.7f;
        renderer.DrawQuad(
            Quad::FromRect({left, 400.6f, 183.1f, 111.9f}, Color::FromBytes(240, 240, 250, 200)));
        renderer.DrawQuad(Quad::FromRect({left + 20.2f, 1300.4f, 140.3f, 90.5f},
                                         Color::FromBytes(90, 60, 200, 160), picture));
    }
}

// If the renderer skips a layer where it is blank, it must not skip the partly covered pixels
// along a panel's edge. The test sweeps a piece past such edges and compares with whole frames.
TEST_P(HeadlessRendererTest, LeavesALayerOutOnlyWhereItIsBlank) {
    auto window = Open(540, 960);
    SdlRenderer& renderer = window->GetRenderer();
    TextureHandle texture = renderer.CreateTexture(OpaqueSwatch(32, 128));
    // Forty frames in which only the two drifting pieces move, so that the steady panels can
    // become a layer.
    for (int step = 0; step < 40; ++step) {
        DrawPanelsWithGaps(renderer, static_cast<float>(step) * 3.1f, texture);
        renderer.Present();
    }
    // Without a layer the comparisons below would prove nothing, so the test stops here.
    ASSERT_GT(renderer.ComposedLayers(), 0u);
    // Takes 34 starting points, 9 steps or 27.9 design pixels apart, so that the piece is caught
    // at many heights and fractions of a pixel.
    for (int step = 40; step < 340; step += 9) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        float drift = static_cast<float>(step) * 3.1f;
        // A few small moves first, so that the frame compared next follows ordinary drawing.
        for (int k = 0; k < 3; ++k) {
            DrawPanelsWithGaps(renderer, drift + static_cast<float>(k) * 0.37f, texture);
            renderer.Present();
        }
        auto [changed, whole] =
            ChangedAndWhole(renderer, [&] { DrawPanelsWithGaps(renderer, drift + 1.3f, texture); });
        // A layer rounds a shade or two apart from drawing each of its commands.
        EXPECT_LE(LargestDifference(changed, whole), GetParam().forceSoftware ? 8 : 2);
        // As many frames as the warm-up, in smaller moves, because ChangedAndWhole has just
        // invalidated the renderer.
        for (int k = 0; k < 40; ++k) {
            DrawPanelsWithGaps(renderer, drift + 1.3f + static_cast<float>(k) * 0.21f, texture);
            renderer.Present();
        }
    }
}

// Every TEST_P of the fixture runs for both cases, and the last argument turns the case's name
// into the test's suffix. The plain tests open their windows themselves and are not repeated.
INSTANTIATE_TEST_SUITE_P(Backends, HeadlessRendererTest,
                         ::testing::Values(RendererCase{"OpenGl", false},
                                           RendererCase{"Software", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An output size and the design width expected for it. The height is not stored because it is 1920
// for every output.
struct ShapeCase {
    TextureSize Output;
    float DesignWidth;
};

// A target texture patched, drawn into, and patched again: where the last
// patch lands, its stretch is redone from what the texture now holds.
TEST(SoftwareRendererTest, RedoesTheStretchOfATextureDrawnIntoBetweenPatches) {
    // The same pairing as in the scratch test above: the second window is invalidated each frame
    // and gives the reference.
    auto pieces = OpenHeadless(720, 1280, true), whole = OpenHeadless(720, 1280, true);
    Image picture(78, 78);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(x * 3), 90, static_cast<std::uint8_t>(y * 3), 255});
    }
    Image hole(6, 6, {0, 0, 0, 0});
    std::vector<TextureHandle> textures;
    for (SdlWindow* window : {pieces.get(), whole.get()}) {
        // A target texture, because step 3 draws into it; its first contents arrive as one patch
        // covering all of it.
        TextureHandle texture = window->GetRenderer().CreateTargetTexture(78, 78);
        window->GetRenderer().UpdateTexture(texture, {0, 0, 78, 78}, picture.Data(),
                                            picture.Pitch());
        textures.push_back(texture);
    }
    for (int step = 0; step < 6; ++step) {
        std::vector<Image> frames;
        for (std::size_t k = 0; k < 2; ++k) {
            SdlRenderer& renderer = (k == 0 ? pieces : whole)->GetRenderer();
            // Patches fall at (19, 25), (28, 30) and, after the drawing in step 3, (46, 40).
            if (step == 1 || step == 2 || step == 4) {
                PixelRect patch{10 + step * 9, 20 + step * 5, 6, 6};
                renderer.UpdateTexture(textures[k], patch, hole.Data(), hole.Pitch());
            }
            if (step == 3) {
                // The opaque quad covers the picture and both earlier holes. When step 4 patches
                // the texture, the surroundings of the new hole must show this colour and not the
                // picture uploaded at the start.
                renderer.SetRenderTarget(textures[k]);
                renderer.DrawQuad(Quad::FromRect({0, 0, 78, 78}, Color::FromBytes(250, 200, 40)));
                // Goes back to the canvas before the frame is cleared, or the frame would be drawn
                // into the texture.
                renderer.SetRenderTarget({});
            }
            if (k == 1) renderer.Invalidate();
            renderer.Clear(Color::FromBytes(30, 40, 50));
            renderer.DrawQuad(
                Quad::FromRect({101.7f, 203.3f, 780.0f, 780.0f}, Color::White(), textures[k]));
            frames.push_back(renderer.ReadPixels());
            renderer.Present();
        }
        EXPECT_EQ(Differences(frames[0], frames[1]), 0) << "step " << step;
    }
}

TEST(RendererShapeTest, TheCanvasKeepsItsHeightAndFollowsTheWidthFromNineByTwentyOneToThreeByFour) {
    // Between the limits the width is 1920 * width / height: 1000x1600 gives 1200, and 900x2100
    // gives 822.9, rounded to 823. Narrower outputs such as 500x2000 stay at 823, wider ones stop
    // at 1440, and an empty size falls back to 1080 instead of dividing by zero.
    const ShapeCase cases[] = {
        {{1080, 1920}, 1080.0f}, {{540, 960}, 1080.0f},  {{900, 2100}, 823.0f},
        {{500, 2000}, 823.0f},   {{1440, 1920}, 1440.0f}, {{1920, 1080}, 1440.0f},
        {{1000, 1600}, 1200.0f}, {{0, 0}, 1080.0f},
    };
    for (const ShapeCase& c : cases) {
        // Called on the class, so no window is needed.
        Vector2 design = Renderer::DesignSizeFor(c.Output);
        EXPECT_FLOAT_EQ(design.x, c.DesignWidth) << c.Output.Width << "x" << c.Output.Height;
        EXPECT_FLOAT_EQ(design.y, 1920.0f);
    }
}

TEST(SdlWindowTest, FallsBackToTheSoftwareRendererWhenOpenGlCannotStart) {
    // Has to exist before the window opens, as the warning is logged while it does.
    LogCapture log;
    // Points SDL at an EGL library that does not exist, so the OpenGL renderer cannot start. It
    // must be set before the window is made.
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so.1", 1);
    WindowOptions options;
    options.Headless = true;
    options.Width = 108;
    options.Height = 192;
    auto window = std::make_unique<SdlWindow>(options);
    // Taken away at once, since the environment belongs to the whole process and later tests open
    // OpenGL windows.
    unsetenv("SDL_VIDEO_EGL_DRIVER");
    EXPECT_TRUE(window->UsingFallback());
    EXPECT_EQ(window->GetRenderer().Name(), "software");
    EXPECT_TRUE(log.HasWarning("Could not open the OpenGL renderer"));
    // Shows that the fallback really draws. A clear involves no blending, so the colour must match
    // exactly.
    window->GetRenderer().Clear(Color::FromBytes(1, 2, 3));
    EXPECT_EQ(window->GetRenderer().ReadPixels().GetPixel(50, 50), (Pixel{1, 2, 3, 255}));
}

TEST(SdlWindowTest, MouseIsTheFingerAndEscapeIsBack) {
    WindowOptions options;
    options.Headless = true;
    options.Width = 540;
    options.Height = 960;
    SdlWindow window(options);
    InputEvents input;

    // SDL_Event is a union, so it is zeroed again before each reuse; otherwise fields of the
    // previous event would be read as part of the next.
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 270;
    event.button.y = 480;
    window.HandleEvent(event, input);
    event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 280;
    event.motion.y = 490;
    window.HandleEvent(event, input);
    event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    window.HandleEvent(event, input);
    // Makes the queued events those of the current frame; the checks below read that frame.
    input.BeginFrame();

    // The press and the move; Escape shows up only through BackPressed. The window is half the
    // design size, so mouse (270, 480) becomes (540, 960) and x 280 becomes 560.
    ASSERT_EQ(input.Events().size(), 2u);
    EXPECT_TRUE(input.Events()[0].IsMouse);
    EXPECT_NEAR(input.Events()[0].X, 540.0f, 0.01f);
    EXPECT_NEAR(input.Events()[0].Y, 960.0f, 0.01f);
    EXPECT_NEAR(input.Events()[1].X, 560.0f, 0.01f);
    EXPECT_TRUE(input.BackPressed());

    // The button was never released, so a finger is still down when the focus goes, which is what
    // makes the cancel below possible.
    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    window.HandleEvent(event, input);
    EXPECT_EQ(window.TakePauseChange(), std::optional<bool>(true));
    // Taking the change clears it, so the pause is reported only once.
    EXPECT_EQ(window.TakePauseChange(), std::nullopt);
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].Phase, PointerPhase::Cancel) << "focus loss lifts the finger";

    event = {};
    event.type = SDL_QUIT;
    window.HandleEvent(event, input);
    EXPECT_TRUE(window.QuitRequested());
}

TEST(SdlWindowTest, TouchesGetTheLowestFreeFingerIndex) {
    WindowOptions options;
    options.Headless = true;
    SdlWindow window(options);
    InputEvents input;
    // Sends one touch event in the middle of the window; SDL gives touch positions as fractions
    // from 0 to 1, not in pixels.
    auto finger = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = 0.5f;
        event.tfinger.y = 0.5f;
        window.HandleEvent(event, input);
    };
    // 70 gets index 0 and 71 gets 1. Lifting 70 frees 0, so 72 takes 0 although it is the third
    // finger seen.
    finger(SDL_FINGERDOWN, 70);
    finger(SDL_FINGERDOWN, 71);
    finger(SDL_FINGERUP, 70);
    finger(SDL_FINGERDOWN, 72);
    // Index 0 goes down, up and down again before the first frame begins. The events are handed
    // out over three frames, so that no frame sees more than one change of that finger.
    input.BeginFrame();
    ASSERT_EQ(input.Events().size(), 2u) << "the release waits a frame";
    EXPECT_EQ(input.Events()[0].FingerId, 0);
    EXPECT_EQ(input.Events()[1].FingerId, 1);
    EXPECT_NEAR(input.Events()[1].X, 540.0f, 1.0f);
    input.BeginFrame();
    ASSERT_EQ(input.Events().size(), 1u);
    EXPECT_EQ(input.Events()[0].Phase, PointerPhase::Up);
    input.BeginFrame();
    ASSERT_EQ(input.Events().size(), 1u);
    // This is finger 72, held back until the release of 70 had had a frame to itself.
    EXPECT_EQ(input.Events()[0].Phase, PointerPhase::Down);
    EXPECT_EQ(input.Events()[0].FingerId, 0) << "the freed index is reused";
}

}  // namespace
}  // namespace pw
