/*
 * Paints the scratch-off foil and builds the objects that show it under a given parent. Create
 * adds the manager, card, meter and image, then fills the manager's fields; the manager's Awake is
 * what passes picture, brush and surface on to the card. Grain and sparkles come from a hash of
 * whole numbers rather than a random generator, so a size gives the same noise each time and the
 * picture can be asked for by a key made of its size.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "gameplay_ui/erase_progress.h"
#include "gameplay_ui/scratch_card.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "platform/engine/construction_scope.h"
#include "platform/render/brush.h"
#include "platform/render/font.h"
#include "platform/render/image.h"
#include "platform/services/common_logger.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/baked_store.h"

namespace pw {
namespace {

constexpr float DefaultSide = 780.0f;
// The brush is about a fingertip on the photo, a tenth of its width, and takes
// most of the layer off in one pass: one stroke straight across the photo
// costs about 15 % of an album level's gauge.
constexpr int BrushDiameter = 80;
constexpr float BrushHardness = 0.5f;
constexpr float BrushStrength = 0.7f;
constexpr float BrushScale = 0.95f;

// Unsigned arithmetic wraps on overflow, so each pair of coordinates has a defined value that
// repeats from run to run.
std::uint32_t Hash(int x, int y) {
    auto h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Sums beyond the byte range saturate instead of wrapping: 263 becomes 255 and -4 becomes 0.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Brightness from 0 to 1 at an offset from the centre; `radius` must be above zero. On an axis
// only the fade towards the tip counts, so half way out gives 0.5. A tenth of the radius out on
// both axes, the ray term is 0.4 and the result 0.36.
float Sparkle(float dx, float dy, float radius) {
    float ax = std::fabs(dx) / radius, ay = std::fabs(dy) / radius;
    if (ax >= 1.0f || ay >= 1.0f) return 0.0f;
    // Four thin rays that fade towards their tips.
    float rays = std::max(0.0f, 1.0f - std::sqrt(ax * ay) * 6.0f);
    return rays * (1.0f - std::max(ax, ay));
}

// Blends white glyphs into the picture with `color` at `strength`.
void Emboss(Image& picture, const Image& glyph, int left, int top, const float color[3],
            float strength) {
    for (int y = 0; y < glyph.Height(); ++y) {
        for (int x = 0; x < glyph.Width(); ++x) {
            int px = left + x, py = top + y;
            if (px < 0 || py < 0 || px >= picture.Width() || py >= picture.Height()) continue;
            // The glyph's alpha serves as its coverage. Full coverage at strength 0.5 moves a red
            // of 200 half way to 118, giving 159.
            float a = static_cast<float>(glyph.GetPixel(x, y).A) / 255.0f * strength;
            if (a <= 0.0f) continue;
            Pixel p = picture.GetPixel(px, py);
            picture.SetPixel(
                px, py,
                {ToByte(p.R + (color[0] - p.R) * a), ToByte(p.G + (color[1] - p.G) * a),
                 ToByte(p.B + (color[2] - p.B) * a), 255});
        }
    }
}

// Brushed silver foil: a cool gradient, broad diagonal sheen, fine grain, thin
// diagonal ribs and a few sparkles, with a big pressed-in question mark: the
// picture under it is the riddle.
Image MakeScratchOffPicture(int width, int height) {
    Image picture(width, height);
    const float pi = 3.14159265f;
    for (int y = 0; y < height; ++y) {
        float t = static_cast<float>(y) / static_cast<float>(std::max(1, height - 1));
        for (int x = 0; x < width; ++x) {
            float diagonal = static_cast<float>(x + y) / static_cast<float>(width + height);
            // One and a half waves run from corner to corner, swinging by 22 either way. Grain
            // adds -6 to 6, and 3 of every 34 diagonals gain 9. Together they can lift the blue of
            // the first row from 226 to 263, which ToByte cuts to 255.
            float sheen = 22.0f * std::sin(diagonal * 2.0f * pi * 1.5f + 0.6f);
            float grain = static_cast<float>(Hash(x, y) % 13) - 6.0f;
            float rib = ((x + y) % 34) < 3 ? 9.0f : 0.0f;
            float light = sheen + grain + rib;
            picture.SetPixel(
                x, y,
                {ToByte(212.0f - 46.0f * t + light), ToByte(215.0f - 44.0f * t + light),
                 ToByte(226.0f - 38.0f * t + light), 255});
        }
    }

    const int sparkles = 16;
    for (int i = 0; i < sparkles; ++i) {
        // The fixed second arguments give one index separate values for column, row and radius,
        // the last from 10 to 27.
        float cx = static_cast<float>(Hash(i, 7) % static_cast<std::uint32_t>(std::max(1, width)));
        float cy =
            static_cast<float>(Hash(i, 19) % static_cast<std::uint32_t>(std::max(1, height)));
        float radius = 10.0f + static_cast<float>(Hash(i, 31) % 18);
        int x0 = static_cast<int>(cx - radius), x1 = static_cast<int>(cx + radius);
        int y0 = static_cast<int>(cy - radius), y1 = static_cast<int>(cy + radius);
        for (int y = std::max(0, y0); y <= std::min(height - 1, y1); ++y) {
            for (int x = std::max(0, x0); x <= std::min(width - 1, x1); ++x) {
                float s = Sparkle(static_cast<float>(x) - cx, static_cast<float>(y) - cy, radius);
                if (s <= 0.0f) continue;
                Pixel p = picture.GetPixel(x, y);
                float add = 70.0f * s;
                picture.SetPixel(x, y,
                                 {ToByte(p.R + add), ToByte(p.G + add), ToByte(p.B + add), 255});
            }
        }
    }

    try {
        // Multiplying before dividing keeps the fraction in whole numbers: a 780 square gives a
        // font size of 429.
        auto font = Font::Load(Font::DefaultPath(), std::max(8, std::min(width, height) * 11 / 20));
        Image mark = font->Render("?");
        int left = (width - mark.Width()) / 2, top = (height - mark.Height()) / 2;
        const float highlight[3] = {246.0f, 248.0f, 255.0f};
        const float pressed[3] = {118.0f, 124.0f, 150.0f};
        // The order matters: the dark mark goes on second and covers most of the shifted light
        // one, leaving a bright edge that makes it look pressed in.
        Emboss(picture, mark, left + 4, top + 5, highlight, 0.55f);
        Emboss(picture, mark, left, top, pressed, 0.5f);
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not draw the scratch card mark: {}", e.what()));
    }
    return picture;
}

}  // namespace

ScratchCardManager& ScratchCardManager::Create(RectTransform& parent) {
    // Opened before any component is added: the manager's Awake reads RenderType, ImageCard and
    // the picture, which are assigned only near the end, so it has to run after them.
    ConstructionScope scope;
    RectTransform& root = RectTransform::Create("ScratchCardManager", parent);
    root.Stretch();
    auto& manager = root.Owner().AddComponent<ScratchCardManager>();

    RectTransform& cardRect = RectTransform::Create("ScratchCard", root);
    cardRect.Stretch();
    auto& card = cardRect.Owner().AddComponent<ScratchCard>();
    auto& progress = cardRect.Owner().AddComponent<EraseProgress>();
    progress.Card = &card;
    card.RenderTextureQuality = ScratchCard::Quality::High;

    // The surface catches the drags that, with scratching off, bump the refill button.
    RectTransform& imageRect = RectTransform::Create("ImageCard", cardRect);
    imageRect.Stretch();
    imageRect.Owner().AddComponent<RawImage>().RaycastTarget = true;

    Vector2 size = parent.Size();
    int width = static_cast<int>(size.x > 0.0f ? size.x : DefaultSide);
    int height = static_cast<int>(size.y > 0.0f ? size.y : DefaultSide);
    manager.RenderType = ScratchCardRenderType::InterfaceImage;
    // The size is enough of a key because the painting takes no other argument; anything new that
    // changes the picture from call to call has to go into the key too.
    manager.ScratchSurfaceSprite = std::make_shared<Image>(
        BakedStore::Picture(fmt::format("#scratch-off:{}x{}", width, height),
                            [width, height] { return MakeScratchOffPicture(width, height); }));
    manager.EraseTexture =
        std::make_shared<Brush>(Brush::SoftRound(BrushDiameter, BrushHardness, BrushStrength));
    manager.EraseTextureScale = {BrushScale, BrushScale};
    manager.Card = &card;
    manager.Progress = &progress;
    manager.ImageCard = &imageRect.Owner();
    return manager;
}

}  // namespace pw
