#pragma once

#include <functional>

#include "core/sfx.h"

namespace pw {

// The interface's own sounds (popups opening and closing): through the player the
// media controller puts here, which honours the player's sound switch; without
// one (the toolkit gallery) straight through the audio toolkit.
class UISounds {
public:
    static void Play(Sfx sfx);

    static inline std::function<void(Sfx)> Player;
};

}  // namespace pw
