/*
 * Builds the parts common to the album cards on a given rectangle and returns references to them.
 * Face, cover, name band and progress pill are created from back to front, with the picture, texts
 * and gradients left blank for the caller to fill through the returned AlbumCard.
 */
#include "menus/album_card.h"

#include "frame/palette.h"
#include "menus/main_menu_screen_style.h"

namespace pw {

using namespace menu_style;

namespace {

// A rounded band on an album gradient with a white label inside.
RectTransform& GradientBand(RectTransform& band, int radius, Vector2 padding) {
    // White leaves the colour of the band to the gradient that BuildAlbumCard adds next.
    Panel(band, Color::White(), radius);
    return Stretched("Text", band, padding.x, padding.y, padding.x, padding.y);
}

}  // namespace

AlbumCard BuildAlbumCard(RectTransform& rect, const AlbumCardLook& look) {
    const float border = look.Border;
    UIImage& face = Card(rect, Palette::Card, look.Radius, true);

    RectTransform& coverRect = look.CoverSide
                                   ? Placed("Cover", rect, {0.5f, 1.0f}, {0.0f, -border},
                                            {*look.CoverSide, *look.CoverSide})
                                   : Stretched("Cover", rect, border, border, border, border);
    UIImage& cover = Picture(coverRect, "");

    RectTransform& nameRect = RectTransform::Create("Name", rect);
    nameRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    nameRect.SetPivot({0.5f, 0.0f});
    // With the default border of 12 and name height of 72, the band runs from 12 to 84 above the
    // card's bottom edge.
    nameRect.SetOffsetMin({border, border});
    nameRect.SetOffsetMax({-border, border + look.NameHeight});
    RectTransform& nameText = GradientBand(nameRect, look.NameRadius, look.NamePadding);
    GradientEffect& nameGradient = Gradient(nameRect.Owner(), GradientInfo{});
    LocalizedText& name =
        Term(nameText, "", look.NameFontSize, Color::White(), TextAnchor::MiddleCenter);

    const float inset = border + look.ProgressMargin;
    RectTransform& progressRect =
        Placed("Progress", rect, {1.0f, 1.0f}, {-inset, -inset}, look.ProgressSize);
    // Half the height as radius gives the pill round ends: 54 high makes 27.
    RectTransform& progressText =
        GradientBand(progressRect, static_cast<int>(look.ProgressSize.y / 2.0f), {6.0f, 2.0f});
    GradientEffect& progressGradient = Gradient(progressRect.Owner(), GradientInfo{});
    Text& progress =
        StyledLabel(progressText, look.ProgressFontSize, Color::White(), TextAnchor::MiddleCenter);

    // The values are matched by position, and two pairs share a type, so swapping the panels or
    // the gradients would still compile.
    return {face, cover, nameRect, name, nameGradient, progressRect, progressGradient, progress};
}

}  // namespace pw
