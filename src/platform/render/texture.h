#pragma once

#include <cstdint>

namespace pw {

// A texture living in a Renderer. A plain id: copying it does not copy the
// texture, and a handle whose texture was destroyed (or that belongs to no
// texture) is ignored by every renderer call.
struct TextureHandle {
    std::uint32_t Id = 0;

    bool Valid() const { return Id != 0; }
    explicit operator bool() const { return Valid(); }
    friend bool operator==(const TextureHandle&, const TextureHandle&) = default;
};

struct TextureSize {
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TextureSize&, const TextureSize&) = default;
};

}  // namespace pw
