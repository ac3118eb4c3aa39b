#pragma once

#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace pw {

// A label: UTF-8 text in a TrueType font, tinted by the colour, aligned in its
// rectangle and wrapped at its width. With BestFit the size shrinks (down to
// MinFontSize) until the text fits the rectangle.
class Text : public Graphic {
public:
    std::string FontPath;  // empty: the interface font
    int FontSize = 40;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    bool BestFit = false;
    int MinFontSize = 10;
    int MaxFontSize = 40;
    // With BestFit: a line still too wide at MinFontSize is shortened before
    // its last word with an ellipsis, so that word (a level number) shows whole.
    bool KeepsLastWord = false;

    Text() { RaycastTarget = false; }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // assets/fonts/Quicksand-Bold.ttf, else the system copy of the same font.
    static std::string DefaultFontPath();

    void Draw(UIDrawContext& context) override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // The size the text is drawn at (after best fit), in canvas units.
    int ResolvedFontSize() const;
    // Size of the laid-out block in canvas units.
    Vector2 TextSize() const;
    // What is drawn: the text, or its shortened form (KeepsLastWord).
    const std::string& ShownText() const;

private:
    std::shared_ptr<Font> FontAt(int pixelSize) const;
    float PixelScale() const;
    int FitSize(float scale) const;
    std::string Shortened(const Font& font, float width) const;

    std::string _text;
    // Best fit result for the text and rectangle it was computed for.
    mutable std::string _fitText;
    mutable Vector2 _fitRect;
    mutable int _fitFor = -1;
    mutable int _fitSize = 0;
    mutable std::string _fitShown;
};

}  // namespace pw
