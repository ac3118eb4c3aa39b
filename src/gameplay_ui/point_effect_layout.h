#pragma once

#include "frame/prefab.h"

namespace pw {

// The particle bursts of the effects controller's pools. Each effect plays
// once when switched on and goes back to its pool when its particles are gone.
class PointEffectLayout {
public:
    static Prefab RevealLetter();
    static Prefab RemoveLetter();
    static Prefab RevealWord();
    static Prefab CoinBlast();
    static Prefab StarPop();
};

}  // namespace pw
