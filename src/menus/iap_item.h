#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class GameController;
class GradientEffect;
class IAPRepository;
class LocalizedText;
class Text;
class UIButton;
struct IAPProduct;

// A card of the shop offering one product for coins. The shop hands it the
// product and the repository; its buy button buys.
class IAPItem : public Component {
public:
    WeakRef<Text> PriceText;
    WeakRef<UIButton> BuyButton;
    // Optional: the corner badge, its gradient and its text.
    WeakRef<GameObject> Badge;
    WeakRef<GradientEffect> BadgeGradient;
    WeakRef<LocalizedText> BadgeText;
    // Optional: the offer's name, from its NameTerm.
    WeakRef<LocalizedText> Title;

    // Raised after a purchase has been booked.
    Event<IAPItem&> OnPurchased;

    // Both belong to the shop and outlive its cards.
    void SetProduct(IAPProduct* product, IAPRepository* repository);
    IAPProduct* Product() const { return _product; }

    // Hides a card whose offer is bought out; otherwise shows price and badge.
    virtual void UpdateRender();
    void OnBuy();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RecordPurchase(GameController& game);

    IAPProduct* _product = nullptr;
    IAPRepository* _repository = nullptr;
    EventToken _clicked;
    bool _subscribed = false;
};

}  // namespace pw
