#pragma once

#include <optional>
#include <string_view>

namespace pw {

// The lower-cased names form the reward-line terms ("rewardjokes/coins").
enum class RewardType {
    Coins = 0,
    RevealLetterHints = 1,
    RemoveLetterHints = 2,
    RevealWordHints = 3,
};

std::string_view RewardTypeName(RewardType type);
std::optional<RewardType> ParseRewardType(std::string_view name);

}  // namespace pw
