#pragma once

#include <string>
#include <vector>

#include "core/board_letter_theme.h"
#include "core/gradient_info.h"
#include "core/vfx_names.h"
#include "platform/engine/math.h"

namespace pw {

// The catalogue definition of one album. Sprites are asset-relative image paths; the
// interface loads them.
struct AlbumData {
    std::string Id = "changethis";  // forms level ids, storage keys and (lower-cased) terms
    int LevelCount = 0;
    int Price = 0;  // coins to unlock; 0 is free
    bool Released = true;
    bool IsTutorialAlbum = false;  // its level 1 is the tutorial level
    std::string BackgroundSprite;
    Color BackgroundSpriteColor = Color::White();
    std::string BigCoverSprite;
    std::string SmallCoverSprite;
    // The interface's default blue accent gradient.
    GradientInfo Gradient{{0.26f, 0.52f, 0.92f, 1.0f}, {0.33f, 0.33f, 0.6f, 1.0f}};
    pw::BoardLetterTheme BoardLetterTheme;
    bool HasBadge = false;
    std::string BadgeTerm;
    VFXNames BackgroundVfx = VFXNames::None;
    std::vector<Color> BackgroundVFXColors;
};

}  // namespace pw
