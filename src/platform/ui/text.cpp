/*
 * Chooses a font size for a string, measures it and draws it as a single texture. Layout is in
 * canvas units and fonts work in pixels, so sizes are multiplied by the canvas scale on the way in
 * and measurements divided by it on the way out. With BestFit, FitSize searches for the size and
 * leaves the string to display in _fitShown, where ShownText picks it up; the _fit fields remember
 * the last search and are written from const methods.
 */
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/services/common_logger.h"
#include "platform/services/paths.h"
#include "platform/ui/baked_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_system.h"

namespace pw {

namespace {

TextAlign Horizontal(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextAlign::Right;
        default:
            return TextAlign::Left;
    }
}

// 0 top, 1 middle, 2 bottom.
int VerticalRow(TextAnchor anchor) {
    // Relies on TextAnchor listing three values per row, from the upper row down: value 4 gives 4
    // / 3 = 1, the middle.
    return static_cast<int>(anchor) / 3;
}

// The width of the text's widest word on one line, in pixels.
int WidestWord(const Font& font, std::string_view text) {
    int widest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string_view::npos) end = text.size();
        // Separators in a row give empty pieces, which are skipped.
        if (end > start) widest = std::max(widest, font.MeasureWidth(text.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

}  // namespace

std::string Text::DefaultFontPath() {
    // Decided once, at the first call. The error_code overload makes a failed check count as a
    // missing file instead of throwing.
    static const std::string path = [] {
        std::string bundled = Paths::Combine(Paths::AssetsPath(), "fonts/Quicksand-Bold.ttf");
        std::error_code error;
        if (std::filesystem::exists(bundled, error)) return bundled;
        return std::string("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf");
    }();
    return path;
}

std::shared_ptr<Font> Text::FontAt(int pixelSize) const {
    // Shared by all texts: after one failure a path is not tried again at any size, and the
    // warning appears once per path.
    static std::set<std::string> failed;
    std::string path = FontPath.empty() ? DefaultFontPath() : FontPath;
    if (failed.contains(path)) return nullptr;
    try {
        return Font::Load(path, std::max(1, pixelSize));
    } catch (const std::exception& e) {
        failed.insert(path);
        CommonLogger::LogWarn(fmt::format("Could not load font {}: {}", path, e.what()));
        return nullptr;
    }
}

float Text::PixelScale() const {
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

int Text::FitSize(float scale) const {
    if (!BestFit) return FontSize;
    Vector2 size = GetRectTransform().Size();
    int key = (FontSize * 31 + MinFontSize) * 2 + (KeepsLastWord ? 1 : 0);
    if (_fitFor == key && _fitText == _text && _fitRect == size) return _fitSize;
    std::string path = FontPath.empty() ? DefaultFontPath() : FontPath;
    // The same search gives the same size every run: the build works the sizes
    // of the first screens out once (the file name stands for the face).
    std::string bakedKey = fmt::format("#fit:{}:{}:{}:{}:{}:{}x{}:{}:{}",
                                       std::filesystem::path(path).filename().string(),
                                       MinFontSize, MaxFontSize, Wrap, KeepsLastWord, size.x,
                                       size.y, scale, _text);
    std::int32_t found = BakedStore::Number(bakedKey, [&]() -> std::int32_t {
        // A binary search over whole sizes, counting on a larger size never fitting where a
        // smaller one did not. From 10 to 40 it tries 25; if that fits it tries 33, else 17.
        // `best` starts at the smallest size, which is the answer when nothing fits.
        int low = std::max(1, MinFontSize), high = std::max(low, MaxFontSize), best = low;
        // A width of 0 means no wrapping. Rounding down keeps wrapped lines from running past the
        // box by a fraction of a pixel.
        int maxWidth = Wrap ? static_cast<int>(std::floor(size.x * scale)) : 0;
        bool fitted = false;
        while (low <= high) {
            int mid = (low + high) / 2;
            std::shared_ptr<Font> font = FontAt(static_cast<int>(std::lround(mid * scale)));
            if (!font) break;
            TextureSize measured = font->Measure(_text, maxWidth);
            // Wrapping breaks lines between words; a word wider than the box
            // would be cut in two, so it shrinks the text like any other overflow.
            bool fits = measured.Width <= size.x * scale + 0.5f &&
                        measured.Height <= size.y * scale + 0.5f &&
                        (!Wrap || WidestWord(*font, _text) <= size.x * scale + 0.5f);
            if (fits) {
                best = mid;
                fitted = true;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        // Packs the size and the fitted flag into the one number that is stored: 18 and true
        // become 37, read back as 37 / 2 = 18 with remainder 1.
        return best * 2 + (fitted ? 1 : 0);
    });
    int best = found / 2;
    bool fitted = (found % 2) != 0;
    _fitFor = key;
    _fitText = _text;
    _fitRect = size;
    _fitSize = best;
    _fitShown = _text;
    // Shortening is the last resort, for a single line that overflows even at the smallest size.
    if (KeepsLastWord && !fitted && !Wrap) {
        if (std::shared_ptr<Font> font = FontAt(static_cast<int>(std::lround(best * scale)))) {
            _fitShown = Shortened(*font, size.x * scale + 0.5f);
        }
    }
    return best;
}

// Keeps the last word whole and replaces the end of what precedes it with an ellipsis, so "Golden
// Treasure Chest" may become "Golden Trea… Chest". The width is in pixels, like the font's
// measurements.
std::string Text::Shortened(const Font& font, float width) const {
    static constexpr std::string_view Ellipsis = "\u2026";
    std::size_t space = _text.find_last_of(' ');
    // With no space, or only a leading one, there is nothing in front of the last word to cut.
    if (space == std::string::npos || space == 0) return _text;
    std::string_view head(_text.data(), space);
    // The tail begins with the space itself, which separates the ellipsis from the last word.
    std::string_view tail(_text.data() + space, _text.size() - space);
    auto fits = [&](std::size_t keep) {
        std::string candidate = fmt::format("{}{}{}", head.substr(0, keep), Ellipsis, tail);
        return font.Measure(candidate, 0).Width <= width;
    };
    // The longest head that fits, cut between characters and before spaces.
    std::vector<std::size_t> cuts{0};
    for (std::size_t i = 1; i < head.size(); ++i) {
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx; cutting in front of
        // one would split the character.
        bool continuation = (static_cast<unsigned char>(head[i]) & 0xC0) == 0x80;
        // A cut right after a space would leave a gap before the ellipsis. For "Big Red" the cuts
        // are 0, 1, 2, 3, 5 and 6, without 4.
        if (!continuation && head[i] != ' ' && head[i - 1] != ' ') cuts.push_back(i);
        if (!continuation && head[i] == ' ') cuts.push_back(i);
    }
    std::size_t low = 0, high = cuts.size() - 1;
    while (low < high) {
        // Rounded up so that `low = mid` makes progress; rounded down, a range of two would repeat
        // forever.
        std::size_t mid = (low + high + 1) / 2;
        if (fits(cuts[mid])) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return fmt::format("{}{}{}", head.substr(0, cuts[low]), Ellipsis, tail);
}

const std::string& Text::ShownText() const {
    if (!BestFit || !KeepsLastWord) return _text;
    // Called for its side effect: it brings _fitShown up to date before the reference to it is
    // returned.
    FitSize(PixelScale());
    return _fitShown;
}

int Text::ResolvedFontSize() const {
    return FitSize(PixelScale());
}

Vector2 Text::TextSize() const {
    if (_text.empty()) return {};
    float scale = PixelScale();
    std::shared_ptr<Font> font = FontAt(static_cast<int>(std::lround(FitSize(scale) * scale)));
    if (!font) return {};
    int maxWidth = Wrap ? static_cast<int>(std::floor(GetRectTransform().Size().x * scale)) : 0;
    TextureSize measured = font->Measure(ShownText(), maxWidth);
    return {measured.Width / scale, measured.Height / scale};
}

// Measures at FontSize on one line, ignoring BestFit and Wrap, so the result does not depend on
// the current rectangle.
float Text::PreferredWidth() const {
    if (_text.empty()) return 0.0f;
    float scale = PixelScale();
    std::shared_ptr<Font> font = FontAt(static_cast<int>(std::lround(FontSize * scale)));
    if (!font) return 0.0f;
    return font->Measure(_text, 0).Width / scale;
}

float Text::PreferredHeight() const {
    if (_text.empty()) return 0.0f;
    // The height does depend on the rectangle: with Wrap its width sets the number of lines.
    return TextSize().y;
}

void Text::Draw(UIDrawContext& context) {
    Renderer* renderer = UISystem::GetRenderer();
    if (renderer == nullptr || _text.empty() || _color.a <= 0.0f) return;
    float scale = PixelScale();
    // The same size and string as in TextSize, so the drawn text matches what layout measured.
    std::shared_ptr<Font> font = FontAt(static_cast<int>(std::lround(FitSize(scale) * scale)));
    if (!font) return;
    Rect rect = GetRectTransform().GetRect();
    int maxWidth = Wrap ? static_cast<int>(std::floor(rect.width * scale)) : 0;
    TextTexture text = renderer->GetText(*font, ShownText(), maxWidth, Horizontal(Alignment));
    if (!text.Texture) return;
    float width = text.Width / scale, height = text.Height / scale;
    float x = rect.XMin();
    switch (Horizontal(Alignment)) {
        case TextAlign::Center:
            x = rect.Center().x - width * 0.5f;
            break;
        case TextAlign::Right:
            x = rect.XMax() - width;
            break;
        case TextAlign::Left:
            break;
    }
    // Here y grows upwards and the rectangle starts at its lower edge, so text at the top begins
    // one text height below YMax.
    float y = rect.YMax() - height;
    if (VerticalRow(Alignment) == 1) y = rect.Center().y - height * 0.5f;
    if (VerticalRow(Alignment) == 2) y = rect.YMin();
    // Whole canvas pixels keep the glyphs crisp.
    x = std::round(x * scale) / scale;
    // With a scale of 2, 10.3 becomes round(20.6) / 2 = 10.5, which is pixel 21.
    y = std::round(y * scale) / scale;
    context.DrawRect(Rect{x, y, width, height}, _color, text.Texture);
}

}  // namespace pw
