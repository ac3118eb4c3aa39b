#pragma once

#include "core/gradient_info.h"

namespace pw {

class UIConstants {
public:
    // The default accent gradient of an album; a new value on every read.
    static GradientInfo BlueGradient() {
        return GradientInfo{Color{0.26f, 0.52f, 0.92f, 1.0f}, Color{0.33f, 0.33f, 0.6f, 1.0f}};
    }
};

}  // namespace pw
