#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "frame/prefab.h"
#include "frame/screen.h"
#include "menus/iap_data.h"
#include "menus/iap_product.h"
#include "platform/engine/event.h"
#include "platform/tween/sequence.h"

namespace pw {

class CanvasGroup;
class CoinIAPItem;
class IAPItem;
class IAPRepository;
class ObjectPool;
class PackageIAPItem;
class ScrollRect;
class Text;
class UIButton;

// Where a player short of coins is sent: a rewarded video that pays coins and
// the catalogue's offers bought with coins for coins and hints. Back returns
// to the screen it was opened from.
class ShopScreen : public Screen {
public:
    ShopScreen();
    ~ShopScreen() override;

    // The offers in catalogue order, set by the layout before the screen wakes.
    std::vector<IAPData> Catalogue;

    Prefab CoinItemTemplate;
    Prefab PackageItemTemplate;
    WeakRef<RectTransform> ListContainer;
    WeakRef<ScrollRect> ScrollView;

    WeakRef<UIButton> WatchVideoButton;
    WeakRef<Text> VideoRewardText;
    WeakRef<CanvasGroup> VideoNotAvailableText;
    float VideoNotAvailableTextShowDuration = 3.0f;
    float VideoNotAvailableTextFadeDuration = 0.3f;
    bool AlwaysShowWatchAdButton = true;

    ScreenNames Id() const override { return ScreenNames::Shop; }
    void Initialize() override;
    void Show(bool back, bool immediate) override;
    void GoBack() override { OnBack(); }

    void UpdateRender();
    void OnWatchVideo();
    void OnBack();

    // The run's offers (built when the screen wakes) and the cards made so far.
    const std::vector<IAPProduct>& Products() const { return _products; }
    std::vector<IAPItem*> Cards() const;
    bool IsNoticeAnimating() const { return _noticeAnimating; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void BuildCards();
    void RenderCards();
    void UpdateWatchVideoButton();
    void OnItemPurchased();
    void ShowVideoNotAvailable();
    void SaveBoughtTimes();

    std::unique_ptr<IAPRepository> _repository;
    // Built once; cards point into it, so it never grows afterwards.
    std::vector<IAPProduct> _products;
    std::unique_ptr<ObjectPool> _coinPool;
    std::unique_ptr<ObjectPool> _packagePool;
    std::vector<WeakRef<CoinIAPItem>> _coinItems;
    std::vector<WeakRef<PackageIAPItem>> _packageItems;
    std::vector<std::pair<WeakRef<IAPItem>, EventToken>> _purchaseTokens;
    bool _built = false;
    bool _noticeAnimating = false;
    Sequence _noticeAnimation;
};

// Builds the shop under the screens' root (a full-canvas object); the scene
// registers it with the screen controller.
ShopScreen& BuildShopScreen(GameObject& screensRoot);

}  // namespace pw
