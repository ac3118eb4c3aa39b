/*
 * Converts hint types to names and back through one table, so both directions agree.
 */
#include "core/hint_type.h"

#include <array>
#include <utility>

namespace pw {

namespace {

// An enum value without a row here would be named "Unknown" and could not be parsed back.
constexpr std::array<std::pair<HintType, std::string_view>, 4> kNames{{
    {HintType::RevealLetter, "RevealLetter"},
    {HintType::RemoveLetter, "RemoveLetter"},
    {HintType::RevealWord, "RevealWord"},
    {HintType::Shuffle, "Shuffle"},
}};

}  // namespace

std::string_view HintTypeName(HintType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) return name;
    }
    return "Unknown";
}

std::optional<HintType> ParseHintType(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) return value;
    }
    // Matching is exact, so "shuffle" in lower case ends here.
    return std::nullopt;
}

}  // namespace pw
