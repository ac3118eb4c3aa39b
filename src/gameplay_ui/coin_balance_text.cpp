/*
 * Writes the coin count into a label and sizes the frame around it. Start draws the saved balance,
 * then subscribes; each coin event comes back through UpdateRender, and OnDestroy unsubscribes
 * with the stored token.
 */
#include "gameplay_ui/coin_balance_text.h"

#include <string>

#include "core/economy_events.h"
#include "core/game_controller.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pw {

void CoinBalanceText::Start() {
    UpdateRender(std::nullopt);
    _coinsChanged = EconomyEvents::OnCoinsChanged +=
        [this](std::optional<int> coins) { OnCoinsChanged(coins); };
    _subscribed = true;
}

void CoinBalanceText::OnDestroy() {
    // Destroyed before Start, the component holds no token to remove.
    if (_subscribed) EconomyEvents::OnCoinsChanged -= _coinsChanged;
    _subscribed = false;
}

void CoinBalanceText::UpdateRender(std::optional<int> coins) {
    int value = 0;
    if (coins) {
        value = *coins;
    } else if (GameController* game = GameController::TryInstance()) {
        value = game->GameSave().Coins;
    }
    std::string text = std::to_string(value);
    if (Text* label = CoinBalance.Get()) label->SetText(text);

    ContentSizeFitter* fitter = ParentFitter.Get();
    if (fitter == nullptr) return;
    // Counts characters: 999999 has six and the frame hugs it, while 1000000 has seven and gets
    // the fixed width.
    if (static_cast<int>(text.size()) <= MaxDigitsBeforeResize) {
        fitter->HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        return;
    }
    fitter->HorizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    if (RectTransform* frame = fitter->Owner().GetRectTransform()) {
        frame->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, UnconstrainedParentWidth);
    }
}

}  // namespace pw
