/*
 * Builds its textures once in the constructor, then draws them from back to front on every Draw
 * call. A grey picture lies over the photo gradient, and a mask with a stroke and a single stamp
 * decides how it shows. The texture handles belong to the card and are destroyed through the
 * renderer it was given, so that renderer must outlive it. Fonts may be missing, in which case
 * their text is left out.
 */
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/brush.h"
#include "platform/render/brush_stamp.h"
#include "platform/render/font.h"
#include "platform/render/masked_layer.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_images.h"
#include "platform/services/common_logger.h"

namespace pw {

// What the program shows when no scene is chosen or registered: a baked
// gradient, a rounded panel with its shadow, the title, and a scratched mask,
// so a screenshot proves every drawing path.
class TestCard {
public:
    explicit TestCard(Renderer& renderer) : _renderer(renderer) {
        _background = renderer.CreateTexture(ShapeImages::VerticalGradient(
            4, 512, Color::FromBytes(255, 183, 94), Color::FromBytes(237, 85, 101)));
        // The shadow image is 60 larger than the panel on both axes, which leaves a 30 unit margin
        // on each side for the soft edge.
        _shadow = renderer.CreateTexture(
            ShapeImages::SoftShadow(900, 1100, 72, 36, Color(0.25f, 0.05f, 0.1f, 0.45f)));
        _panel = renderer.CreateTexture(ShapeImages::RoundedRect(840, 1040, 60, Color::White()));
        _photo = renderer.CreateTexture(ShapeImages::HorizontalGradient(
            8, 8, Color::FromBytes(64, 196, 255), Color::FromBytes(120, 86, 255)));
        // The scratch layer: grey over the "photo", with one stroke rubbed out.
        _mask.Create(640, 480);
        // The mask must be filled before the stamps are drawn, since a later clear would wipe the
        // stroke.
        _mask.Clear({255, 255, 255, 255});
        Brush brush = Brush::SoftRound(64, 0.4f);
        std::vector<BrushStamp> stroke = StampsAlongSegment({90, 340}, {560, 130}, 4);
        _mask.DrawStamps(stroke, brush, 90, 90);
        _mask.DrawStamp({480, 360}, brush, 120, 120);
        _layer.SetPicture(Image(640, 480, {176, 176, 188, 255}));
        try {
            // The title is loaded first, so if only the second load throws, the title stays usable
            // and the caption stays null.
            _title = Font::Load(Font::DefaultPath(), 150);
            _caption = Font::Load(Font::DefaultPath(), 48);
        } catch (const std::exception& e) {
            CommonLogger::LogWarn(std::string("Could not load the interface font: ") + e.what());
        }
    }

    ~TestCard() {
        for (TextureHandle t : {_background, _shadow, _panel, _photo})
            _renderer.DestroyTexture(t);
    }
    // A copy would hold the same four handles and destroy them a second time.
    TestCard(const TestCard&) = delete;
    TestCard& operator=(const TestCard&) = delete;

    void Draw() {
        Renderer& r = _renderer;
        r.DrawQuad(Quad::FromRect({0, 0, Renderer::ReferenceWidth, Renderer::ReferenceHeight},
                                  Color::White(), _background));
        r.DrawQuad(Quad::FromRect({90, 380, 900, 1100}, Color::White(), _shadow));
        // Horizontally the panel sits centred on its shadow: 120 - 90 = 30. Vertically it starts
        // 20 in rather than 30, so the shadow is shifted by 10.
        r.DrawQuad(Quad::FromRect({120, 400, 840, 1040}, Color::White(), _panel));
        r.DrawQuad(Quad::FromRect({220, 800, 640, 480}, Color::White(), _photo));
        // Sync comes before Texture is read below, so the quad gets the layer made from the
        // current mask.
        _layer.Sync(r, _mask);
        r.DrawQuad(Quad::FromRect({220, 800, 640, 480}, Color::White(), _layer.Texture()));
        DrawCentred(_title.get(), "Peekaword", 520, Color::FromBytes(237, 85, 101));
        DrawCentred(_caption.get(), "scratch, then spell", 690, Color::FromBytes(90, 90, 110));
    }

private:
    void DrawCentred(const Font* font, const char* text, float y, Color color) {
        // A font that failed to load arrives here as null and its text is skipped.
        if (font == nullptr) return;
        TextTexture t = _renderer.GetText(*font, text);
        if (!t.Texture) return;
        // Half of the width left over goes on each side; text wider than the reference width gets
        // a negative x and overhangs both edges equally.
        float x = (Renderer::ReferenceWidth - t.Width) * 0.5f;
        _renderer.DrawQuad(Quad::FromRect(
            {x, y, static_cast<float>(t.Width), static_cast<float>(t.Height)}, color, t.Texture));
    }

    Renderer& _renderer;
    TextureHandle _background, _shadow, _panel, _photo;
    RenderTexture _mask;
    MaskedLayer _layer;
    std::shared_ptr<Font> _title;
    std::shared_ptr<Font> _caption;
};

}  // namespace pw
