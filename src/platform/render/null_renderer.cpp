/*
 * Hands out texture handles numbered from 1 and stores only their sizes; a side of zero or less
 * gets an empty handle, and an unknown handle reports a default size.
 */
#include "platform/render/null_renderer.h"

namespace pw {

NullRenderer::~NullRenderer() = default;

TextureHandle NullRenderer::CreateTexture(const Image& image) {
    return CreateTargetTexture(image.Width(), image.Height());
}

TextureHandle NullRenderer::CreateTargetTexture(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    TextureHandle handle{_nextId++};
    _sizes[handle.Id] = {width, height};
    return handle;
}

TextureSize NullRenderer::GetTextureSize(TextureHandle texture) const {
    auto it = _sizes.find(texture.Id);
    return it == _sizes.end() ? TextureSize{} : it->second;
}

}  // namespace pw
