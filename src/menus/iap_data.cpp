/*
 * Turns the shop catalogue's JSON into a list of offers. LoadDefaultCatalogue finds the file under
 * the assets path, LoadCatalogue reads it through the settings reader, and CatalogueFromJson
 * builds the offers one by one with ReadOffer.
 */
#include "menus/iap_data.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "core/settings_reader.h"
#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"

namespace pw {

namespace {

IAPData ReadOffer(const Json& json) {
    using R = SettingsReader;
    IAPData offer;
    R::Read(json, "Id", offer.Id);
    R::ReadEnum(json, "Type", offer.Type, &ParseIAPType);
    R::Read(json, "PriceInCoins", offer.PriceInCoins);
    // The prize amounts sit in a nested object, unlike the other fields.
    Json reward = json["Reward"];
    R::Read(reward, "Coins", offer.Reward.Coins);
    R::Read(reward, "RevealLetterHints", offer.Reward.RevealLetterHints);
    R::Read(reward, "RemoveLetterHints", offer.Reward.RemoveLetterHints);
    R::Read(json, "AllowedPurchases", offer.AllowedPurchases);
    R::Read(json, "Icon", offer.Icon);
    R::Read(json, "HasBadge", offer.HasBadge);
    R::Read(json, "BadgeTerm", offer.BadgeTerm);
    R::ReadMember(json, "BadgeGradient", offer.BadgeGradient);
    R::Read(json, "NameTerm", offer.NameTerm);
    return offer;
}

}  // namespace

std::vector<IAPData> IAPData::LoadCatalogue(const std::string& path) {
    return SettingsReader::LoadFile<std::vector<IAPData>>(path, "shop catalogue",
                                                          &CatalogueFromJson);
}

std::vector<IAPData> IAPData::LoadDefaultCatalogue() {
    return LoadCatalogue(Paths::Combine(Paths::AssetsPath(), CatalogueFilePath));
}

std::vector<IAPData> IAPData::CatalogueFromJson(const Json& json) {
    std::vector<IAPData> offers;
    for (const Json& item : json["Products"].Items()) {
        // An entry that is not an object is passed over without a warning.
        if (!item.IsObject()) continue;
        IAPData offer = ReadOffer(item);
        // An offer without an Id is logged and dropped while the rest still load. Of three
        // entries, a bare number, an object with no Id and a complete offer, just the last is
        // returned.
        if (offer.Id.empty()) {
            CommonLogger::LogWarn("Could not read shop offer: it has no Id");
            continue;
        }
        // Offers keep the file's order, and repeated Ids are not filtered out.
        offers.push_back(std::move(offer));
    }
    return offers;
}

}  // namespace pw
