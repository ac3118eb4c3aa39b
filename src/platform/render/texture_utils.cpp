/*
 * Moves images between files, memory and render targets, leaving the work to FileUtils, Image and
 * RenderTexture. Loading turns read and decode exceptions into logged warnings, while saving lets
 * them reach the caller.
 */
#include "platform/render/texture_utils.h"

#include <fmt/format.h>

#include <exception>
#include <vector>

#include "platform/render/render_texture.h"
#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"

namespace pw {

std::optional<Image> TextureUtils::LoadTextureFromFile(const std::string& path) {
    if (!FileUtils::Exists(path)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = FileUtils::ReadAllBytes(path);
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not read image {}: {}", path, e.what()));
        return std::nullopt;
    }
    // Decoding has its own try block because its failure must give a placeholder, where a failed
    // read gives nothing.
    try {
        return Image::DecodeMask(bytes);
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not decode image {}: {}", path, e.what()));
        return Image(2, 2, {255, 255, 255, 255});
    }
}

void TextureUtils::SaveTextureToFile(const Image& texture, const std::string& path) {
    FileUtils::WriteFileAtomically(path, texture.EncodePng());
}

Image TextureUtils::GetTexture2D(const RenderTexture& renderTarget) {
    return renderTarget.ReadPixels();
}

}  // namespace pw
