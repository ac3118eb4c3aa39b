#pragma once

#include <optional>
#include <string_view>

namespace pw {

// The values are stored in settings and sent to analytics; keep them stable.
enum class HintType {
    RevealLetter = 0,
    RemoveLetter = 1,
    RevealWord = 2,
    Shuffle = 3,
};

std::string_view HintTypeName(HintType type);
std::optional<HintType> ParseHintType(std::string_view name);

}  // namespace pw
