/*
 * Shows a product bundle's icon and reward amounts, hiding the rows of rewards it lacks.
 */
#include "menus/package_iap_item.h"

#include <string>

#include "menus/iap_product.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

void ShowAmount(const PackageIAPItem::ContentLine& line, int amount) {
    if (GameObject* row = line.Row.Get()) row->SetActive(amount > 0);
    // With nothing to show, the texts keep their old values behind the hidden row. Otherwise a
    // line may have a localized text, a bare number or both.
    if (amount <= 0) return;
    if (LocalizedText* text = line.Text.Get()) text->SetParameter("VALUE", std::to_string(amount));
    if (Text* bare = line.Amount.Get()) bare->SetText(std::to_string(amount));
}

}  // namespace

void PackageIAPItem::UpdateRender() {
    IAPItem::UpdateRender();
    IAPProduct* product = Product();
    // Without an available product, the icon and reward lines stay as they were.
    if (product == nullptr || !product->IsAvailable()) return;
    const IAPData& info = product->Info;
    if (UIImage* icon = Icon.Get()) icon->SetSprite(info.Icon);
    ShowAmount(RevealLetterHints, info.Reward.RevealLetterHints);
    ShowAmount(RemoveLetterHints, info.Reward.RemoveLetterHints);
    ShowAmount(Coins, info.Reward.Coins);
}

}  // namespace pw
