/*
 * Opens TrueType faces through SDL_ttf, breaks UTF-8 text into lines and draws the lines into an
 * RGBA image. Load keeps one Font per path and clamped size in a process-wide cache, while the
 * file's bytes are shared between sizes. Measure and Render both take their lines from WrapLines,
 * which splits at newlines and passes each paragraph to WrapParagraph when a width limit is set.
 * The cache and the file map have no lock, so calls to Load and ClearCache must not overlap.
 */
#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "platform/services/paths.h"
#include "platform/services/text.h"

namespace pw {
namespace {

// A function-local static, built on first use. It holds strong references, so a font loaded once
// stays open until ClearCache or program exit, even when no caller keeps it.
std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& Cache() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;
    return cache;
}

// A face file's bytes, read once while any size of it is open.
std::shared_ptr<const std::vector<unsigned char>> FaceFile(const std::string& path) {
    // Weak references, so this map keeps no file in memory: the bytes go with the last Font that
    // holds them, and the stale entry is overwritten by the next read of that path.
    static std::map<std::string, std::weak_ptr<const std::vector<unsigned char>>> files;
    if (auto it = files.find(path); it != files.end()) {
        if (auto bytes = it->second.lock()) return bytes;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error(SDL_GetError());
    Sint64 size = SDL_RWsize(file);
    // SDL_RWsize is negative when the size is unknown; raising it to 0 keeps the cast from asking
    // for a huge buffer, and the check below then throws.
    auto bytes = std::make_shared<std::vector<unsigned char>>(
        static_cast<std::size_t>(std::max<Sint64>(size, 0)));
    std::size_t read = bytes->empty() ? 0 : SDL_RWread(file, bytes->data(), 1, bytes->size());
    SDL_RWclose(file);
    // Tested after the close, so the handle is released on this path too. Nothing has been stored
    // yet, so a later call reads the file again.
    if (size <= 0 || read != bytes->size()) {
        throw std::runtime_error("could not read the font file " + path);
    }
    files[path] = bytes;
    return bytes;
}

void EnsureTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("font engine failed: ") + TTF_GetError());
    }
}

// Where a line may end inside a paragraph, as byte offsets after the first
// character, ascending, ending with the paragraph's end: wherever the Unicode
// line breaking rules allow (after hyphens and dashes too), and after every
// space as the game's texts are written for, so "minuit !" still breaks.
std::vector<std::size_t> BreakOpportunities(std::string_view paragraph) {
    std::vector<std::size_t> breaks;
    // "a b c" gives 2 and 4, the offsets just after each space, so a space belongs to the line
    // before it.
    for (std::size_t i = paragraph.find(' '); i != std::string_view::npos;
         i = paragraph.find(' ', i + 1)) {
        breaks.push_back(i + 1);
    }
    UErrorCode status = U_ZERO_ERROR;
    // One iterator per thread, reused between calls. When there is none, or the text cannot be
    // opened, the spaces and the paragraph's end remain as breaks.
    static thread_local std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    // Over a UTF-8 UText the iterator's positions are byte offsets, so they mix with the ones
    // above without conversion.
    UText* text =
        utext_openUTF8(nullptr, paragraph.data(), static_cast<int64_t>(paragraph.size()), &status);
    if (iterator != nullptr && U_SUCCESS(status)) {
        iterator->setText(text, status);
        for (int32_t at = iterator->next(); U_SUCCESS(status) && at != icu::BreakIterator::DONE;
             at = iterator->next()) {
            breaks.push_back(static_cast<std::size_t>(at));
        }
        // The iterator must not keep a pointer into the text it was given.
        iterator->setText(icu::UnicodeString());
    }
    utext_close(text);
    breaks.push_back(paragraph.size());
    // The iterator reports many of the same offsets, the end among them. Sorting has to come
    // first, as unique removes only neighbouring equals and WrapParagraph searches the list by
    // halving.
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    return breaks;
}

// The last index in [first, last) for which fits(i) holds, or first - 1 when
// none does; fits is true up to some index and false after it.
template <typename Fits>
std::ptrdiff_t LastFitting(std::ptrdiff_t first, std::ptrdiff_t last, Fits fits) {
    // With first 0, last 4 and fits true up to 1: mid 2 fails and sets high to 2, mid 1 fits and
    // sets low to 2, and 1 is returned.
    std::ptrdiff_t low = first, high = last;  // answer in [low - 1, high)
    while (low < high) {
        std::ptrdiff_t mid = low + (high - low) / 2;
        if (fits(mid)) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low - 1;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
    // Clamped before the key is made, so sizes 0 and 1 share one entry and PixelSize() tells the
    // size really opened.
    pixelSize = std::clamp(pixelSize, 1, 2048);
    auto key = std::make_pair(path, pixelSize);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    EnsureTtf();
    FaceBytes bytes = FaceFile(path);
    // The stream does not copy the bytes and SDL_ttf goes on reading glyphs from it, so they must
    // outlive the TTF_Font; the Font holds them for that. The 1 below hands the stream to SDL_ttf
    // to close.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* font = memory != nullptr ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
    if (font == nullptr) throw std::runtime_error(TTF_GetError());
    TTF_SetFontKerning(font, 1);
    // std::make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<Font> shared(new Font(path, pixelSize, font, std::move(bytes)));
    cache.emplace(std::move(key), shared);
    return shared;
}

void Font::ClearCache() {
    // Fonts still held elsewhere stay usable, but the next Load of the same path and size opens a
    // separate one.
    Cache().clear();
}

std::string Font::DefaultPath() {
    std::string bundled = Paths::Combine(Paths::AssetsPath(), "fonts/Quicksand-Bold.ttf");
    std::error_code error;
    // With an error_code a failing lookup counts as "not there" instead of throwing. The system
    // path is returned unchecked; Load throws if it is missing.
    if (std::filesystem::exists(bundled, error)) return bundled;
    return "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
}

Font::Font(std::string path, int pixelSize, TTF_Font* font, FaceBytes bytes)
    : _path(std::move(path)), _pixelSize(pixelSize), _font(font), _bytes(std::move(bytes)) {}

Font::~Font() {
    // The static cache may be destroyed after TTF_Quit, when the library behind the font is gone
    // and it must not be closed. _bytes is released after this body, so the stream's memory still
    // exists during the close.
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
    // SDL_ttf needs a terminating zero, which a string_view need not have. A failed measurement
    // gives 0, which fits any positive width.
    std::string line(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(_font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> Font::WrapLines(std::string_view text, int maxWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // At least one line comes out, so lines.size() - 1 in Measure and Render cannot wrap around.
    // "a\n\nb" gives "a", "" and "b", and a trailing newline adds an empty last line.
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (maxWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            WrapParagraph(paragraph, maxWidth, lines);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Fills each line with as much as fits. Take "aaa bbb ccc" with room for seven equal characters:
// the breaks are 4, 8 and 11, "aaa bbb" is the longest candidate that fits, and the next line
// starts at 8. Each pass moves lineStart forward, which ends the loop.
void Font::WrapParagraph(std::string_view paragraph, int maxWidth,
                         std::vector<std::string>& lines) const {
    if (paragraph.empty()) {
        lines.emplace_back();
        return;
    }
    std::vector<std::size_t> breaks = BreakOpportunities(paragraph);
    // A line that ends at a space inside the paragraph drops that one space.
    auto lineText = [&](std::size_t from, std::size_t to) {
        std::string_view line = paragraph.substr(from, to - from);
        if (to < paragraph.size() && !line.empty() && line.back() == ' ') line.remove_suffix(1);
        return line;
    };
    auto fits = [&](std::string_view line) { return MeasureWidth(line) <= maxWidth; };
    std::size_t lineStart = 0;
    auto next = breaks.begin();
    while (true) {
        // The paragraph's end is the last break and lies past lineStart.
        next = std::upper_bound(next, breaks.end(), lineStart);
        // Widths grow with the text, so the longest line that fits is found by halving.
        auto first = next - breaks.begin();
        std::ptrdiff_t last =
            LastFitting(first, static_cast<std::ptrdiff_t>(breaks.size()),
                        [&](std::ptrdiff_t i) { return fits(lineText(lineStart, breaks[i])); });
        if (last >= first) {
            std::size_t lineEnd = breaks[static_cast<std::size_t>(last)];
            lines.emplace_back(lineText(lineStart, lineEnd));
            if (lineEnd == paragraph.size()) return;
            lineStart = lineEnd;
            continue;
        }
        // A word too long for a line of its own is cut between characters; the
        // line goes on after the cut.
        std::string_view word = lineText(lineStart, *next);
        std::vector<std::size_t> cuts;
        // Relies on DecodeUtf8 moving i past a character. The cuts are offsets into the paragraph,
        // not into the word.
        for (std::size_t i = 0; i < word.size();) {
            DecodeUtf8(word, i);
            cuts.push_back(lineStart + i);
        }
        std::ptrdiff_t cut =
            LastFitting(0, static_cast<std::ptrdiff_t>(cuts.size()), [&](std::ptrdiff_t i) {
                return fits(paragraph.substr(lineStart, cuts[i] - lineStart));
            });
        // If not even one character fits, cut is -1 and is raised to 0, so the line still takes
        // one. cuts is not empty, as an empty word would have fitted above.
        std::size_t cutEnd = cuts[static_cast<std::size_t>(std::max<std::ptrdiff_t>(cut, 0))];
        if (cutEnd >= lineStart + word.size()) {
            // One character wider than the line stands on a line of its own.
            lines.emplace_back(word);
            // Goes on at the break and not at cutEnd, so a space that lineText dropped does not
            // open the next line.
            lineStart = *next;
            if (lineStart >= paragraph.size()) return;
            continue;
        }
        lines.emplace_back(paragraph.substr(lineStart, cutEnd - lineStart));
        lineStart = cutEnd;
    }
}

TextureSize Font::Measure(std::string_view text, int maxWidth) const {
    if (text.empty()) return {};
    std::vector<std::string> lines = WrapLines(text, maxWidth);
    int width = 0;
    for (const auto& line : lines)
        width = std::max(width, MeasureWidth(line));
    // Three lines with a skip of 20 and a height of 24 make 2 * 20 + 24 = 64.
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
        // A line that fails to render stays blank and the others are still drawn.
        if (glyphs == nullptr) continue;
        // RGBA32 lies in memory as R, G, B, A on either byte order, which the reads of p[0] to
        // p[3] depend on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (rgba == nullptr) continue;
        int x = 0;
        if (align == TextAlign::Center) x = (width - widths[i]) / 2;
        if (align == TextAlign::Right) x = width - widths[i];
        int y = static_cast<int>(i) * LineSkip();
        SDL_LockSurface(rgba);
        // Stops at the image's edge, as a surface may be larger than the measured size. Rows are
        // stepped by pitch because SDL may pad them.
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
