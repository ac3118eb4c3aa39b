#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw_types.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace pw {

// A TrueType font opened at one pixel size (SDL_ttf, kerning on). Text is
// UTF-8. Measuring and rendering need no renderer, so layout works in tests
// that draw nothing.
class Font {
public:
    // The shared font for a file and size; throws std::runtime_error with the
    // library's description when the file cannot be opened.
    static std::shared_ptr<Font> Load(const std::string& path, int pixelSize);
    // Forgets the shared fonts (they close once nobody holds them).
    static void ClearCache();
    // The interface font: the bundled Quicksand Bold, else the system's copy.
    static std::string DefaultPath();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return _path; }
    int PixelSize() const { return _pixelSize; }
    // Distance between the baselines of two lines.
    int LineSkip() const;
    // Height of one line of glyphs.
    int Height() const;

    // Width of one line of text, no wrapping.
    int MeasureWidth(std::string_view text) const;
    // Lines after breaking at '\n' and, when maxWidth > 0, where the Unicode
    // line breaking rules allow (after spaces, hyphens...) so that no line is
    // wider than maxWidth; a word wider than that is cut between characters.
    std::vector<std::string> WrapLines(std::string_view text, int maxWidth) const;
    // Size of the wrapped block (widest line by the lines' height).
    TextureSize Measure(std::string_view text, int maxWidth = 0) const;
    // White glyphs on transparency, lines aligned within the widest line; tint
    // it when drawing. Empty text gives an empty image.
    Image Render(std::string_view text, int maxWidth = 0, TextAlign align = TextAlign::Left) const;

private:
    using FaceBytes = std::shared_ptr<const std::vector<unsigned char>>;
    Font(std::string path, int pixelSize, TTF_Font* font, FaceBytes bytes);
    void WrapParagraph(std::string_view paragraph, int maxWidth,
                       std::vector<std::string>& lines) const;

    std::string _path;
    int _pixelSize = 0;
    TTF_Font* _font = nullptr;
    FaceBytes _bytes;  // the file, read once and shared by every size of it
};

}  // namespace pw
