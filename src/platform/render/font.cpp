#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/services/paths.h"

namespace pw {
namespace {

std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& Cache() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;
    return cache;
}

void EnsureTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("font engine failed: ") + TTF_GetError());
    }
}

// Length of the UTF-8 sequence starting with `lead` (1 for a stray byte, so
// bad text still advances).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xf0 && lead < 0xf8) return 4;
    if (lead >= 0xe0) return lead < 0xf0 ? 3 : 1;
    if (lead >= 0xc0) return 2;
    return 1;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 2048);
    auto key = std::make_pair(path, pixelSize);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    EnsureTtf();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) throw std::runtime_error(TTF_GetError());
    TTF_SetFontKerning(font, 1);
    std::shared_ptr<Font> shared(new Font(path, pixelSize, font));
    cache.emplace(std::move(key), shared);
    return shared;
}

void Font::ClearCache() {
    Cache().clear();
}

std::string Font::DefaultPath() {
    std::string bundled = Paths::Combine(Paths::AssetsPath(), "fonts/Quicksand-Bold.ttf");
    std::error_code error;
    if (std::filesystem::exists(bundled, error)) return bundled;
    return "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
}

Font::Font(std::string path, int pixelSize, TTF_Font* font)
    : _path(std::move(path)), _pixelSize(pixelSize), _font(font) {}

Font::~Font() {
    if (_font != nullptr && TTF_WasInit() != 0) TTF_CloseFont(_font);
}

int Font::LineSkip() const {
    return TTF_FontLineSkip(_font);
}

int Font::Height() const {
    return TTF_FontHeight(_font);
}

int Font::MeasureWidth(std::string_view text) const {
    if (text.empty()) return 0;
    std::string line(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(_font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> Font::WrapLines(std::string_view text, int maxWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (maxWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            std::size_t i = 0;
            while (i <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', i);
                if (space == std::string_view::npos) space = paragraph.size();
                std::string_view word = paragraph.substr(i, space - i);
                std::string candidate =
                    line.empty() ? std::string(word) : line + " " + std::string(word);
                if (MeasureWidth(candidate) <= maxWidth) {
                    line = std::move(candidate);
                } else {
                    if (!line.empty()) lines.push_back(std::move(line));
                    line.clear();
                    // A word too long for a line of its own is cut between characters.
                    std::size_t c = 0;
                    while (c < word.size()) {
                        std::size_t len = std::min(
                            SequenceLength(static_cast<unsigned char>(word[c])), word.size() - c);
                        std::string next = line + std::string(word.substr(c, len));
                        if (!line.empty() && MeasureWidth(next) > maxWidth) {
                            lines.push_back(std::move(line));
                            line = std::string(word.substr(c, len));
                        } else {
                            line = std::move(next);
                        }
                        c += len;
                    }
                }
                i = space + 1;
            }
            lines.push_back(std::move(line));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

TextureSize Font::Measure(std::string_view text, int maxWidth) const {
    if (text.empty()) return {};
    std::vector<std::string> lines = WrapLines(text, maxWidth);
    int width = 0;
    for (const auto& line : lines)
        width = std::max(width, MeasureWidth(line));
    int height = static_cast<int>(lines.size() - 1) * LineSkip() + Height();
    return {width, height};
}

Image Font::Render(std::string_view text, int maxWidth, TextAlign align) const {
    if (text.empty()) return {};
    std::vector<std::string> lines = WrapLines(text, maxWidth);
    std::vector<int> widths;
    int width = 0;
    for (const auto& line : lines) {
        widths.push_back(MeasureWidth(line));
        width = std::max(width, widths.back());
    }
    int height = static_cast<int>(lines.size() - 1) * LineSkip() + Height();
    if (width <= 0 || height <= 0) return {};
    Image image(width, height);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(_font, lines[i].c_str(), white);
        if (glyphs == nullptr) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (rgba == nullptr) continue;
        int x = 0;
        if (align == TextAlign::Center) x = (width - widths[i]) / 2;
        if (align == TextAlign::Right) x = width - widths[i];
        int y = static_cast<int>(i) * LineSkip();
        SDL_LockSurface(rgba);
        for (int row = 0; row < rgba->h && y + row < height; ++row) {
            const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * row;
            for (int col = 0; col < rgba->w && x + col < width; ++col) {
                const std::uint8_t* p = src + col * 4;
                image.SetPixel(x + col, y + row, {p[0], p[1], p[2], p[3]});
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return image;
}

}  // namespace pw
