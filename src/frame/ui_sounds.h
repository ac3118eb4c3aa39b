#pragma once

#include "features/sfx.h"

namespace pw {

// The interface's own sounds (popups opening and closing): through the media
// controller, which honours the player's sound switch; in a scene without one
// (the toolkit gallery) straight through the audio toolkit.
class UISounds {
public:
    static void Play(Sfx sfx);
};

}  // namespace pw
