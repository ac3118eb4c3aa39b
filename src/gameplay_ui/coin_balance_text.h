#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class ContentSizeFitter;
class Text;

// The coin counter: shows the balance and follows the coin event, which the
// flying coins and stars step through as they land.
class CoinBalanceText : public Component {
public:
    WeakRef<Text> CoinBalance;
    int MaxDigitsBeforeResize = 6;
    // The frame around the counter: it hugs the text up to the digit limit.
    WeakRef<ContentSizeFitter> ParentFitter;
    float UnconstrainedParentWidth = 173.0f;

    // Shows `coins`, or the saved balance when no value is given.
    void UpdateRender(std::optional<int> coins);
    void OnCoinsChanged(std::optional<int> coins) { UpdateRender(coins); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    EventToken _coinsChanged;
    bool _subscribed = false;
};

}  // namespace pw
