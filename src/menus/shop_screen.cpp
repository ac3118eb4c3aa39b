/*
 * Runs the shop screen: it joins the catalogue's offers with their stored purchase counts, makes
 * cards for the available ones and keeps those cards and the video button current. Awake fills the
 * products and creates the pools, so it has to run before the first Show, whose render draws cards
 * from them. Cards point into the product list and report purchases through an event that triggers
 * a new render while the shop is the current screen. The purchase counts go back to storage on
 * pause and on quit.
 */
#include "menus/shop_screen.h"

#include <string>

#include "core/effects_settings.h"
#include "core/game_settings.h"
#include "features/ads_controller.h"
#include "features/feature_context.h"
#include "features/media_controller.h"
#include "frame/object_pool.h"
#include "frame/screen_controller.h"
#include "frame/ui_button.h"
#include "menus/coin_iap_item.h"
#include "menus/iap_repository.h"
#include "menus/package_iap_item.h"
#include "persistence/preferences_game_storage.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pw {

namespace {

void PlayTap() {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
}

}  // namespace

ShopScreen::ShopScreen()
    : _repository(std::make_unique<IAPRepository>(std::make_unique<PreferencesGameStorage>())) {}

ShopScreen::~ShopScreen() = default;

void ShopScreen::Awake() {
    _products.clear();
    _products.reserve(Catalogue.size());
    for (const IAPData& offer : Catalogue) {
        _products.push_back(IAPProduct{offer, _repository->GetBoughtTimes(offer.Id)});
    }
    GameObject* list = ListContainer ? &ListContainer->Owner() : &Owner();
    _coinPool = std::make_unique<ObjectPool>(CoinItemTemplate, 0, list, PoolBehaviour::Deactivate);
    _packagePool =
        std::make_unique<ObjectPool>(PackageItemTemplate, 0, list, PoolBehaviour::Deactivate);
}

void ShopScreen::Start() {
    Screen::Start();
    // An empty setting leaves the screen's own animation flag as it is.
    if (std::optional<bool> on = EffectsSettings::Animations()) SetAnimationsOn(*on);
}

void ShopScreen::Initialize() {
    Screen::Initialize();
    if (Text* reward = VideoRewardText.Get()) {
        int amount = FeatureContext::Settings().WatchVideoReward;
        reward->SetText("+" + std::to_string(amount));
    }
}

void ShopScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    UpdateRender();
}

void ShopScreen::UpdateRender() {
    // The cards are made on the first render only; later calls refresh the ones that exist.
    if (!_built) BuildCards();
    RenderCards();
    UpdateWatchVideoButton();
    // _noticeAnimating is cleared by the sequence's completion callback, and while it is set no
    // new notice starts. So a running sequence is completed here, not just hidden.
    if (_noticeAnimating) _noticeAnimation.Complete();
    if (CanvasGroup* notice = VideoNotAvailableText.Get()) notice->Owner().SetActive(false);
}

void ShopScreen::BuildCards() {
    // Availability is checked during this single pass, so an offer skipped now gets no card on
    // later renders.
    _built = true;
    GameObject* list = ListContainer ? &ListContainer->Owner() : &Owner();
    // Taken by reference because the card receives the product's address below; a loop copy would
    // leave it dangling.
    for (IAPProduct& product : _products) {
        if (!product.IsAvailable()) continue;
        IAPItem* item = nullptr;
        if (product.Info.Type == IAPType::Package) {
            if (!PackageItemTemplate) continue;
            auto* card = _packagePool->GetObject<PackageIAPItem>(list);
            if (card != nullptr) _packageItems.emplace_back(card);
            item = card;
        } else {
            if (!CoinItemTemplate) continue;
            auto* card = _coinPool->GetObject<CoinIAPItem>(list);
            if (card != nullptr) _coinItems.emplace_back(card);
            item = card;
        }
        if (item == nullptr) continue;
        // Named after its offer, so each card has its own path.
        item->Owner().SetName(product.Info.Id);
        item->SetProduct(&product, _repository.get());
        // The handler captures this screen, so the token is kept to detach it in OnDestroy.
        EventToken token = item->OnPurchased += [this](IAPItem&) { OnItemPurchased(); };
        _purchaseTokens.emplace_back(WeakRef<IAPItem>(item), token);
    }
}

// The token list doubles as the list of cards in build order; cards destroyed since then are left
// out.
std::vector<IAPItem*> ShopScreen::Cards() const {
    std::vector<IAPItem*> cards;
    for (const auto& [item, token] : _purchaseTokens) {
        if (IAPItem* card = item.Get()) cards.push_back(card);
    }
    return cards;
}

void ShopScreen::RenderCards() {
    for (IAPItem* card : Cards())
        card->UpdateRender();
}

// With AlwaysShowWatchAdButton off, the button shows only while at least one package card is
// active; coin cards do not count. With two package cards, the first inactive and the second
// active, the loop ends with visible true.
void ShopScreen::UpdateWatchVideoButton() {
    UIButton* button = WatchVideoButton.Get();
    if (button == nullptr) return;
    bool visible = AlwaysShowWatchAdButton;
    for (const WeakRef<PackageIAPItem>& card : _packageItems) {
        if (visible) break;
        visible = card && card->Owner().ActiveSelf();
    }
    button->Owner().SetActive(visible);
}

void ShopScreen::OnItemPurchased() {
    ScreenController* screens = ScreenController::TryInstance();
    // A purchase that arrives while another screen is current is not drawn now; the next Show
    // renders everything again.
    if (screens == nullptr || screens->CurrentScreen() != this) {
        return;
    }
    RenderCards();
    UpdateWatchVideoButton();
}

void ShopScreen::OnWatchVideo() {
    PlayTap();
    if (AdsController* ads = AdsController::TryInstance(); ads && ads->CanShowRewardedVideo()) {
        ads->ShowVideoAd();
        return;
    }
    ShowVideoNotAvailable();
}

void ShopScreen::ShowVideoNotAvailable() {
    CanvasGroup* notice = VideoNotAvailableText.Get();
    if (notice == nullptr) return;
    // Without animations the notice appears at full opacity and stays until the next UpdateRender
    // hides it.
    if (!AnimationsOn()) {
        notice->Alpha = 1.0f;
        notice->Owner().SetActive(true);
        return;
    }
    if (_noticeAnimating) return;
    _noticeAnimating = true;
    notice->Alpha = 0.0f;
    notice->Owner().SetActive(true);
    // The finished sequence is kept, since auto-kill is off, and is replayed instead of being
    // built again.
    if (_noticeAnimation.IsActive()) {
        _noticeAnimation.Restart();
        return;
    }
    float fade = VideoNotAvailableTextFadeDuration;
    _noticeAnimation = Sequence::Create();
    // With a fade of 0.3 and a show time of 3.0, the notice fades in from 0 to 0.3 s, starts
    // fading out at 3.3 s and is gone at 3.6 s.
    _noticeAnimation.Insert(0.0f, notice->DOFade(1.0f, fade))
        .Insert(fade + VideoNotAvailableTextShowDuration, notice->DOFade(0.0f, fade));
    _noticeAnimation.SetAutoKill(false).SetTarget(this).OnComplete(
        [this] { _noticeAnimating = false; });
}

void ShopScreen::OnBack() {
    PlayTap();
    if (ScreenController* found = ScreenController::TryInstance()) found->GoBack();
}

void ShopScreen::SaveBoughtTimes() {
    for (const IAPProduct& product : _products)
        _repository->SetBoughtTimes(product.Info.Id, product.BoughtTimes);
    // Committed here: the game controller's flush may already have run.
    _repository->CommitChanges();
}

void ShopScreen::OnApplicationPause(bool paused) {
    if (paused) SaveBoughtTimes();
}

void ShopScreen::OnApplicationQuit() {
    SaveBoughtTimes();
}

void ShopScreen::OnDestroy() {
    // A card may already be destroyed by now, hence the check before detaching.
    for (auto& [item, token] : _purchaseTokens) {
        if (IAPItem* card = item.Get()) card->OnPurchased -= token;
    }
    _purchaseTokens.clear();
}

}  // namespace pw
