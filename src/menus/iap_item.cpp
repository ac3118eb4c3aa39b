/*
 * Draws one shop card from its product and turns a click on the buy button into a coin purchase.
 * The click reaches OnBuy, which has GameController take the coins and give the reward, books the
 * purchase, and only then shows thanks, reports and raises OnPurchased. SetProduct has to come
 * before UpdateRender or OnBuy, as neither does its work without a product. The product's
 * BoughtTimes links the two: a purchase raises it, and the next UpdateRender hides the card once
 * the limit is reached.
 */
#include "menus/iap_item.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "core/analytics.h"
#include "core/game_controller.h"
#include "core/purchase_rules.h"
#include "features/media_controller.h"
#include "frame/popup_controller.h"
#include "frame/ui_button.h"
#include "menus/iap_product.h"
#include "menus/iap_repository.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/common_logger.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"

namespace pw {

namespace {

void PlaySound(Sfx sfx) {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(sfx);
}

void ShowMessage(const char* term) {
    PopupController* popups = PopupController::TryInstance();
    if (popups == nullptr) return;
    popups->Show(PopupNames::Message, PopupData{std::string(term)});
}

// A coin-source resource event of item type "purchase". The analytics facade
// has no purchase event of its own, so this follows its rules: debug builds log.
void ReportPurchase(const IAPData& offer) {
    // A bundle without coins sends no event. For the rest a failure ends here as a warning: OnBuy
    // raises OnPurchased after this call, and an escaping exception would keep its listeners from
    // hearing of a purchase already booked.
    if (offer.Reward.Coins <= 0) return;
    try {
        auto amount = static_cast<float>(offer.Reward.Coins);
        if (Analytics::DebugBuild()) {
            CommonLogger::Log(fmt::format(
                "New resource event Source, item type: purchase, item id: {}, currency: coins, "
                "amount: {}",
                offer.Id, amount));
            return;
        }
        AnalyticsSdk::Instance().ResourceEvent(ResourceFlow::Source, "coins", amount, "purchase",
                                               offer.Id);
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not track the purchase: {}", e.what()));
    }
}

}  // namespace

void IAPItem::Awake() {
    // BuyButton must be set before Awake runs: there is no later attempt, so a card without it
    // would ignore clicks.
    if (UIButton* button = BuyButton.Get()) {
        _clicked = button->OnClick += [this] { OnBuy(); };
        _subscribed = true;
    }
}

void IAPItem::OnDestroy() {
    if (!_subscribed) return;
    if (UIButton* button = BuyButton.Get()) button->OnClick -= _clicked;
    _subscribed = false;
}

void IAPItem::SetProduct(IAPProduct* product, IAPRepository* repository) {
    _product = product;
    _repository = repository;
}

void IAPItem::UpdateRender() {
    if (_product == nullptr) return;
    if (!_product->IsAvailable()) {
        Owner().SetActive(false);
        return;
    }
    Owner().SetActive(true);
    const IAPData& info = _product->Info;
    if (Text* price = PriceText.Get()) price->SetText(_product->Price());
    if (LocalizedText* title = Title.Get()) {
        title->Owner().SetActive(!info.NameTerm.empty());
        if (!info.NameTerm.empty()) title->SetTerm(info.NameTerm);
    }
    GameObject* badge = Badge.Get();
    // The badge comes last because a card without one leaves the method here.
    if (badge == nullptr) return;
    if (!info.HasBadge) {
        badge->SetActive(false);
        return;
    }
    if (GradientEffect* gradient = BadgeGradient.Get()) {
        gradient->Start = info.BadgeGradient.StartColor;
        gradient->End = info.BadgeGradient.EndColor;
    }
    if (LocalizedText* text = BadgeText.Get()) text->SetTerm(info.BadgeTerm);
    badge->SetActive(true);
}

void IAPItem::OnBuy() {
    PlaySound(Sfx::CommonTap);
    GameController* game = GameController::TryInstance();
    if (game == nullptr || _product == nullptr || !_product->IsAvailable()) return;
    if (!game->BuyWithCoins(_product->Info.PriceInCoins, _product->Info.Reward)) {
        ShowMessage("shop/notenoughcoins");
        return;
    }
    RecordPurchase(*game);
    ShowMessage("shop/thanksforpurchase");
    PlaySound(Sfx::ItemPurchased);
    ReportPurchase(_product->Info);
    OnPurchased(*this);
}

void IAPItem::RecordPurchase(GameController& game) {
    // Raised before the save, so the stored number includes this purchase: with a limit of 1,
    // BoughtTimes goes from 0 to 1, 1 is written, and IsAvailable turns false. Without a
    // repository the new count lives only in the product.
    ++_product->BoughtTimes;
    if (_repository == nullptr) return;
    _repository->SetGameSave(game.GameSave());
    // With the coins it cost: a limited offer must not come back after a crash.
    _repository->SetBoughtTimes(_product->Info.Id, _product->BoughtTimes);
    _repository->CommitChanges();
}

}  // namespace pw
