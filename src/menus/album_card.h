#pragma once

#include <optional>

#include "platform/engine/math.h"

namespace pw {

class GradientEffect;
class LocalizedText;
class RectTransform;
class Text;
class UIImage;

// What both album cards of the menu (a grid cell and a recently played card)
// are made of: the cover on a white card inside a border, the album's name on
// its gradient along the bottom and the share completed in a pill at the top
// right. The cards differ in their sizes only.
struct AlbumCardLook {
    float Border = 12.0f;
    int Radius = 28;
    // A square cover of this side at the top of the card; without one the
    // cover fills the card inside the border.
    std::optional<float> CoverSide;
    float NameHeight = 72.0f;
    int NameRadius = 20;
    Vector2 NamePadding{12.0f, 4.0f};  // of the name within its band, each side
    int NameFontSize = 36;
    Vector2 ProgressSize{108.0f, 54.0f};
    float ProgressMargin = 8.0f;  // between the border and the pill
    int ProgressFontSize = 30;
};

struct AlbumCard {
    UIImage& Face;
    UIImage& Cover;
    RectTransform& NamePanel;
    LocalizedText& Name;
    GradientEffect& NameGradient;
    RectTransform& ProgressPanel;
    GradientEffect& ProgressGradient;
    Text& ProgressText;
};

// Builds the card on `rect`; whatever is added to it afterwards draws on top.
AlbumCard BuildAlbumCard(RectTransform& rect, const AlbumCardLook& look);

}  // namespace pw
