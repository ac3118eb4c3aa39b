/*
 * Stores the wheel item's reward and shows its amount and icon; a missing widget is skipped, but
 * the reward is still stored.
 */
#include "menus/fortune_wheel_item.h"

#include <string>

#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

void FortuneWheelItem::UpdateRender(const pw::Reward& reward,
                                    std::shared_ptr<const Sprite> iconSprite) {
    Reward = reward;
    if (Text* amount = AmountText.Get()) amount->SetText(std::to_string(reward.Amount));
    if (UIImage* icon = Icon.Get()) icon->SetSprite(std::move(iconSprite));
}

}  // namespace pw
