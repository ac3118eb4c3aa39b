#pragma once

#include <optional>

#include "core/hint_data.h"
#include "core/hint_type.h"
#include "gameplay_ui/showcased_control.h"
#include "platform/engine/event.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class Animator;
class CanvasGroup;
class Text;
class UIImage;

// A hint button of the game screen: the number of free hints held, or the
// price when none are, dimmed while the hint cannot be used now. The tutorial
// can lift it above its overlay.
class HintButton : public ShowcasedControl {
public:
    pw::HintType HintType = pw::HintType::RevealLetter;
    WeakRef<GameObject> RemainingHintsCircle;
    WeakRef<Text> RemainingHintsText;
    WeakRef<GameObject> PricePanel;
    WeakRef<Text> PriceText;
    WeakRef<UIImage> SmallIconImage;
    WeakRef<UIImage> BigIconImage;
    WeakRef<CanvasGroup> Group;
    WeakRef<pw::Animator> Animator;  // with a "Bump" clip

    void UpdateRender();
    // The reward bump (free hints were collected).
    void AnimateReward();
    void OnHintUsed(pw::HintType usedHintType);
    const std::optional<HintData>& Data() const { return _hintData; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::optional<HintData> _hintData;
    EventToken _hintUsed;
    bool _subscribed = false;
    bool _animationsOn = true;
};

}  // namespace pw
