#pragma once

#include <optional>
#include <string_view>

namespace pw {

// What kind of card shows an offer of the shop.
enum class IAPType {
    Coins = 0,    // an offer of coins: a coin card
    Package = 1,  // a bundle: a package card
};

inline std::optional<IAPType> ParseIAPType(std::string_view text) {
    if (text == "Coins") return IAPType::Coins;
    if (text == "Package") return IAPType::Package;
    return std::nullopt;
}

}  // namespace pw
