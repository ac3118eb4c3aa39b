#pragma once

#include <memory>

#include "core/reward.h"
#include "platform/engine/component.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class Text;
class UIImage;
struct Sprite;

// The face of one sector of the fortune wheel: the prize's icon and amount.
class FortuneWheelItem : public Component {
public:
    WeakRef<UIImage> Icon;
    WeakRef<Text> AmountText;
    pw::Reward Reward;

    void UpdateRender(const pw::Reward& reward, std::shared_ptr<const Sprite> iconSprite);
};

}  // namespace pw
