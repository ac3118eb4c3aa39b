/*
 * Makes the prefabs for the coin and star rewards through one shared helper, whose builder lambda
 * keeps its own copies of the name, sprite path and size and so does not depend on the caller's
 * arguments.
 */
#include "gameplay_ui/flying_reward_layout.h"

#include <string>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

Prefab Icon(const std::string& name, const std::string& sprite, float size) {
    return Prefab(name,
                  [name, sprite, size](GameObject* parent) -> GameObject& {
                      RectTransform& rect = RectTransform::Create(name, parent);
                      rect.SetSizeDelta({size, size});
                      UIImage& image = rect.Owner().AddComponent<UIImage>();
                      image.SetSprite(sprite);
                      image.PreserveAspect = true;
                      // The picture must not catch taps meant for the controls it passes over.
                      image.RaycastTarget = false;
                      return rect.Owner();
                  },
                  {size, size});
}

}  // namespace

Prefab FlyingRewardLayout::Coin() {
    return Icon("FlyingCoin", "images/icons/coin.png", CoinSize);
}

Prefab FlyingRewardLayout::Star() {
    return Icon("FlyingStar", "images/icons/star.png", StarSize);
}

}  // namespace pw
