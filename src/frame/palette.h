#pragma once

#include "core/gradient_info.h"
#include "platform/engine/math.h"

namespace pw {

// The game's colours, one name each. The menus write in slate on white cards;
// the play screens (a level and its end) in plum on frosted cards, so their
// text and shadows carry a warmer tint over the photos and backdrops.
struct Palette {
    // Text.
    static constexpr Color Ink = Color::FromBytes(45, 52, 70);
    static constexpr Color SoftInk = Color::FromBytes(96, 104, 124);
    static constexpr Color PlumInk = Color::FromBytes(58, 42, 84);
    static constexpr Color SoftPlumInk = Color::FromBytes(112, 96, 140);

    // Cards and their shadows.
    static constexpr Color Card = Color::White();
    static constexpr Color FrostedCard = Color::FromBytes(255, 255, 255, 245);
    static constexpr Color Shadow{0.0f, 0.0f, 0.0f, 0.28f};
    static constexpr Color PlumShadow{0.16f, 0.08f, 0.22f, 0.28f};
    // The light panel behind switches and links in the dialogs.
    static constexpr Color Mist = Color::FromBytes(236, 239, 250);

    // The menus' backdrop, top to bottom; its top colour is also their accent.
    static constexpr Color Indigo = Color::FromBytes(92, 107, 236);
    static constexpr Color Violet = Color::FromBytes(142, 84, 233);

    // Gradients of the menus' feature cards and buttons.
    static constexpr GradientInfo Daily{Color::FromBytes(255, 183, 77),
                                        Color::FromBytes(244, 99, 62)};
    static constexpr GradientInfo Wheel{Color::FromBytes(77, 208, 225),
                                        Color::FromBytes(30, 136, 229)};
    static constexpr GradientInfo Play{Color::FromBytes(129, 212, 98),
                                       Color::FromBytes(56, 142, 60)};
    static constexpr GradientInfo Unlock{Color::FromBytes(255, 202, 40),
                                         Color::FromBytes(245, 124, 0)};

    // Gradients of the play screens' buttons and pills.
    static constexpr GradientInfo Amber{Color::FromBytes(255, 196, 74),
                                        Color::FromBytes(246, 128, 48)};
    static constexpr GradientInfo Leaf{Color::FromBytes(122, 214, 104),
                                       Color::FromBytes(48, 152, 72)};
    static constexpr GradientInfo Sky{Color::FromBytes(104, 170, 250),
                                      Color::FromBytes(72, 96, 206)};
};

}  // namespace pw
