#pragma once

#include <string>

#include "platform/render/image.h"

namespace pw {

// Reads an image file of any format SDL_image knows into RGBA pixels; throws
// std::runtime_error with SDL's description when it cannot.
class SdlImageLoader {
public:
    static Image Load(const std::string& path);
};

}  // namespace pw
