#pragma once

#include <string>

#include "menus/iap_data.h"

namespace pw {

// An offer at run time: its catalogue entry and how often the player bought it.
struct IAPProduct {
    IAPData Info;
    int BoughtTimes = 0;

    bool IsAvailable() const {
        return Info.AllowedPurchases == IAPData::UnlimitedPurchases ||
               BoughtTimes < Info.AllowedPurchases;
    }
    std::string Price() const { return std::to_string(Info.PriceInCoins); }
};

}  // namespace pw
