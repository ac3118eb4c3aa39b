#pragma once

namespace pw {

class Graphic;

class UIImageExtensions {
public:
    // Keeps the colour's red, green and blue; sets its alpha.
    static void SetAlpha(Graphic& graphic, float value);
};

}  // namespace pw
