/*
 * Keeps a hint button's look in step with the game: whether it shows at all, and whether it offers
 * a price or a remaining stock. Awake copies the hint's settings, Start fills in the price and
 * subscribes to hint use, and each use of this hint type runs UpdateRender again until OnDestroy
 * unsubscribes.
 */
#include "gameplay_ui/hint_button.h"

#include <string>

#include "core/effects_settings.h"
#include "core/game_controller.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

void SetActive(const WeakRef<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// Switches the component's whole object, not just the component. A WeakRef<GameObject> picks the
// plain overload above; empty references are skipped in both.
template <class T>
void SetActive(const WeakRef<T>& component, bool active) {
    if (T* c = component.Get()) c->Owner().SetActive(active);
}

}  // namespace

void HintButton::Awake() {
    ShowcasedControl::Awake();
    if (GameController* game = GameController::TryInstance()) {
        if (const HintData* data = game->GameSettings().GetHintData(HintType)) _hintData = *data;
    }
}

void HintButton::Start() {
    if (std::optional<bool> on = EffectsSettings::Animations()) _animationsOn = *on;
    // Shuffle has no price to show and doesn't subscribe, so hint use never refreshes it.
    if (HintType == pw::HintType::Shuffle) return;
    if (Text* price = PriceText.Get()) {
        price->SetText(_hintData ? std::to_string(_hintData->Price) : std::string());
    }
    if (GameController* game = GameController::TryInstance()) {
        _hintUsed = game->OnHintUsed += [this](pw::HintType type) { OnHintUsed(type); };
        _subscribed = true;
    }
}

void HintButton::OnDestroy() {
    // The game may already be gone at teardown, and the token is only meaningful if Start
    // subscribed.
    if (GameController* game = GameController::TryInstance(); _subscribed && game)
        game->OnHintUsed -= _hintUsed;
    _subscribed = false;
}

void HintButton::UpdateRender() {
    GameController* game = GameController::TryInstance();
    if (!_hintData || game == nullptr) return;
    // With ShowFromLevel at 5, the button is early while 0 to 3 levels are completed and appears
    // at 4. Having collected such a hint shows it sooner.
    bool early = game->Statistics().CommonLevelsCompleted < _hintData->ShowFromLevel - 1;
    bool hidden = early && game->Statistics().GetHintsCollected(HintType) == 0;
    if (GameObject* parent = Owner().Parent()) {
        parent->SetActive(!hidden);
    } else {
        Owner().SetActive(!hidden);
    }

    CanvasGroup* group = Group.Get();
    if (HintType == pw::HintType::Shuffle) {
        if (group != nullptr) group->Alpha = 1.0f;
        return;
    }
    int stock = game->GameSave().GetHintAmount(HintType);
    // A stock of 0 shows the price and small icon; a stock of 3 shows the circle with "3" and the
    // big icon.
    SetActive(PricePanel, stock <= 0);
    SetActive(SmallIconImage, stock <= 0);
    SetActive(RemainingHintsCircle, stock > 0);
    SetActive(BigIconImage, stock > 0);
    if (stock > 0) {
        if (Text* count = RemainingHintsText.Get()) count->SetText(std::to_string(stock));
    }
    if (group != nullptr) group->Alpha = game->CanUseHint(HintType) ? 1.0f : 0.5f;
}

void HintButton::AnimateReward() {
    if (!_animationsOn) return;
    if (pw::Animator* animator = Animator.Get()) animator->SetTrigger("Bump");
}

void HintButton::OnHintUsed(pw::HintType usedHintType) {
    if (usedHintType == HintType) UpdateRender();
}

}  // namespace pw
