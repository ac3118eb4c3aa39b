#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/gradient_info.h"
#include "core/iap_reward.h"
#include "frame/ui_constants.h"
#include "menus/iap_type.h"

namespace pw {

class Json;

// One offer of the shop catalogue, as the designers wrote it.
struct IAPData {
    static constexpr std::string_view CatalogueFilePath = "data/shop_catalogue.json";
    static constexpr int UnlimitedPurchases = -1;

    std::string Id;  // also the key of its purchase count
    IAPType Type = IAPType::Coins;
    int PriceInCoins = 0;
    IAPReward Reward;
    int AllowedPurchases = UnlimitedPurchases;
    std::string Icon;  // asset-relative picture of the card
    bool HasBadge = false;
    std::string BadgeTerm;
    GradientInfo BadgeGradient = UIConstants::BlueGradient();
    std::string NameTerm;  // the card's title; empty shows none

    // The offers in catalogue order. A file that cannot be read logs "Could not
    // load shop catalogue: ..." and gives no offers; an offer without an Id is
    // skipped (its count would have no key).
    static std::vector<IAPData> LoadCatalogue(const std::string& path);
    static std::vector<IAPData> LoadDefaultCatalogue();
    static std::vector<IAPData> CatalogueFromJson(const Json& json);
};

}  // namespace pw
