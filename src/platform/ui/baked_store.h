#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/image.h"

namespace pw {

class BakedPack;

// Where the interface asks for what it works out by code the same way every
// run; each key names all that its answer depends on. The answer comes from
// the pack the build made when that holds it, else from the code.
class BakedStore {
public:
    static Image Picture(const std::string& key, const std::function<Image()>& make);
    static std::int32_t Number(const std::string& key, const std::function<std::int32_t()>& work);

    // Answers come from `pack` (null: all from the code). Until this is called,
    // the pack built with the game is opened at the first question.
    static void Use(std::shared_ptr<const BakedPack> pack);
    // Hear every answer the code worked out (the build's baking step).
    static void OnPicture(std::function<void(const std::string& key, const Image& image)> listener);
    static void OnNumber(std::function<void(const std::string& key, std::int32_t value)> listener);
};

}  // namespace pw
