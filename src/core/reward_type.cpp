/*
 * Converts reward types to names and back through one shared table, so a new type needs its entry
 * there to work in both directions.
 */
#include "core/reward_type.h"

#include <array>
#include <utility>

namespace pw {

namespace {

constexpr std::array<std::pair<RewardType, std::string_view>, 4> kNames{{
    {RewardType::Coins, "Coins"},
    {RewardType::RevealLetterHints, "RevealLetterHints"},
    {RewardType::RemoveLetterHints, "RemoveLetterHints"},
    {RewardType::RevealWordHints, "RevealWordHints"},
}};

}  // namespace

std::string_view RewardTypeName(RewardType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) return name;
    }
    return "Unknown";
}

// The match is exact and case-sensitive: "Coins" parses, while "coins" and "Unknown" give nothing.
std::optional<RewardType> ParseRewardType(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace pw
