#pragma once

#include <optional>
#include <string>

#include "platform/render/image.h"

namespace pw {

class RenderTexture;

// Image file helpers of the level save.
class TextureUtils {
public:
    // Nothing when the file does not exist (or cannot be read, after a warning);
    // otherwise the image decoded from all its bytes. A file that does not decode
    // still yields an image: the 2x2 opaque white placeholder, after a warning,
    // so a damaged scratch image restores as fully covered, never as revealed.
    static std::optional<Image> LoadTextureFromFile(const std::string& path);
    // Writes the image encoded as PNG, replacing the file; throws
    // std::runtime_error on an encoding or write failure.
    static void SaveTextureToFile(const Image& texture, const std::string& path);
    // A copy of the target's pixels, same width and height, RGBA.
    static Image GetTexture2D(const RenderTexture& renderTarget);
};

}  // namespace pw
