/*
 * Runs one popup at a time: Show closes the current popup, then activates and animates the new
 * one; Hide animates it away and ends in RunCloseSteps, which resets the state and calls the
 * opener back. Opening and closing animations share one tween id, so completing that id finishes
 * whichever is running before the next begins. The lock is recursive because Show calls Hide, Hide
 * calls RunCloseSteps, and the hooks and callbacks run while it is held.
 */
#include "frame/popup_controller.h"

#include <fmt/format.h>

#include "core/effects_settings.h"
#include "core/game_controller.h"
#include "frame/ui_sounds.h"
#include "platform/engine/time.h"
#include "platform/render/input_events.h"
#include "platform/services/common_logger.h"
#include "platform/tween/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace pw {

void PopupController::AddPopup(Popup& popup) {
    _popups.emplace_back(&popup);
    // Popups added before Awake are prepared there, later ones right here.
    if (_awake) Prepare(popup);
}

// Returns a fresh list without destroyed popups, so a loop over it is not disturbed if AddPopup
// runs meanwhile.
std::vector<Popup*> PopupController::Popups() const {
    std::vector<Popup*> popups;
    for (const WeakRef<Popup>& popup : _popups) {
        if (Popup* p = popup.Get()) popups.push_back(p);
    }
    return popups;
}

void PopupController::Prepare(Popup& popup) {
    popup.Owner().SetActive(false);
    UIImage* backdrop = popup.Background.Get();
    if (backdrop == nullptr) return;
    backdrop->Owner().SetActive(false);
    // Shared backdrops get one tap route, not one per popup.
    if (!_boundBackdrops.insert(&backdrop->Owner()).second) return;
    Button* button = backdrop->Owner().GetComponent<Button>();
    if (button == nullptr) {
        button = &backdrop->Owner().AddComponent<Button>();
        button->Transition = Selectable::TransitionType::None;
    }
    // The controller is looked up at tap time rather than captured, so a backdrop that outlives it
    // holds no dangling pointer.
    button->OnClick += [] {
        if (PopupController* found = PopupController::TryInstance()) found->OnBackgroundClicked();
    };
}

void PopupController::Awake() {
    _awake = true;
    for (Popup* popup : Popups())
        Prepare(*popup);
}

void PopupController::Start() {
    // Until the effects controller decided (the gallery, tests) the switch keeps its value.
    if (std::optional<bool> on = EffectsSettings::Animations()) _animationsOn = *on;
    if (GameController* game = GameController::TryInstance()) {
        _gameEvents.Add(game->OnRewardCollected, [this](const Reward& reward) {
            Show(PopupNames::CollectReward, PopupData{reward});
        });
    }
}

Popup* PopupController::GetPopupById(PopupNames id) const {
    for (Popup* popup : Popups()) {
        if (popup->Id() == id) return popup;
    }
    return nullptr;
}

void PopupController::Show(PopupNames id, std::optional<PopupData> inData, PopupClosed popupClosed,
                           bool animate) {
    Popup* popup = GetPopupById(id);
    if (popup == nullptr) {
        CommonLogger::LogWarn(fmt::format("Popup with id {} is not defined!", ToString(id)));
        return;
    }
    Show(popup, std::move(inData), std::move(popupClosed), animate);
}

void PopupController::Show(Popup* popup, std::optional<PopupData> inData, PopupClosed popupClosed,
                           bool animate) {
    std::lock_guard<std::recursive_mutex> hold(_lock);
    // IsShowing stays true during the close animation, so a request to show a popup that is still
    // closing is ignored too, and its callback is not stored.
    if (popup == nullptr || popup->IsShowing) return;
    UISounds::Play(Sfx::PopupOpen);
    // An open popup closes at once, with its backdrop left on so that one shared with the new
    // popup does not blink. Its OnClosed and callback run before the new popup is set up.
    if (Popup* current = CurrentPopup()) Hide(current, false, true, std::nullopt);
    // Set after the hide above, because RunCloseSteps clears this flag.
    _isShowingPopups = true;
    Tween::Complete(PopupAnimationId);
    _current.Reset(popup);
    popup->Callback = std::move(popupClosed);
    popup->IsShowing = true;
    popup->_closing = false;
    popup->Owner().SetActive(true);
    UIImage* backdrop = popup->Background.Get();
    if (backdrop != nullptr) backdrop->Owner().SetActive(true);
    RectTransform* container = popup->UIContainer.Get();
    if (animate && _animationsOn) {
        Sequence group = Sequence::Create();
        if (backdrop != nullptr) {
            Color colour = backdrop->GetColor();
            backdrop->SetColor(colour.WithAlpha(0.0f));
            group.Join(backdrop->DOColor(colour.WithAlpha(popup->BackgroundAlpha),
                                         popup->AnimationDuration));
        }
        if (container != nullptr) {
            // The panel grows from nothing to exactly 1, the value OnBackgroundClicked waits for
            // before it accepts taps.
            container->SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
            group.Join(container->DOScaleX(1.0f, popup->AnimationDuration));
            group.Join(container->DOScaleY(1.0f, popup->AnimationDuration));
        }
        if (popup->AnimationCurve) {
            group.SetEase(popup->AnimationCurve);
        } else {
            group.SetEase(Ease::Linear);
        }
        group.SetId(PopupAnimationId).SetTarget(popup);
    } else if (container != nullptr) {
        // An animated close leaves the scale at zero, so without this the panel would stay
        // invisible.
        container->SetLocalScale(1.0f);
    }
    // Runs with the popup already active, but possibly before its opening animation has played.
    popup->OnShowing(inData);
}

void PopupController::Hide(PopupNames id, bool animate, bool hideBackground,
                           std::optional<PopupData> outData) {
    // An unknown id gives null, which the overload below ignores without a warning, unlike Show.
    Hide(GetPopupById(id), animate, hideBackground, std::move(outData));
}

void PopupController::HideCurrentPopup(bool animate) {
    Hide(CurrentPopup(), animate, true, std::nullopt);
}

void PopupController::Hide(Popup* popup, bool animate, bool hideBackground,
                           std::optional<PopupData> outData) {
    std::lock_guard<std::recursive_mutex> hold(_lock);
    if (popup == nullptr || !popup->IsShowing) return;
    if (popup->_closing) {
        // Already on its way out: finishing that animation closes it, once.
        Tween::Complete(PopupAnimationId);
        // Normally the completed animation has already run the close steps, with the values given
        // to the first Hide. This covers the case where it did not.
        if (popup->IsShowing) RunCloseSteps(*popup, hideBackground, outData);
        return;
    }
    popup->OnHiding();
    Tween::Complete(PopupAnimationId);
    // OnHiding or the completion of a running tween may have closed the popup already; going on
    // would close it twice.
    if (!popup->IsShowing) return;
    UIImage* backdrop = popup->Background.Get();
    RectTransform* container = popup->UIContainer.Get();
    // Backdrop and panel are set to their fully open look, so the closing animation has a known
    // starting point.
    if (backdrop != nullptr)
        backdrop->SetColor(backdrop->GetColor().WithAlpha(popup->BackgroundAlpha));
    if (container != nullptr) container->SetLocalScale(1.0f);
    if (!(animate && _animationsOn)) {
        RunCloseSteps(*popup, hideBackground, outData);
        return;
    }
    // Marked before the animation starts, so a second Hide takes the branch above instead of
    // starting another one.
    popup->_closing = true;
    Sequence group = Sequence::Create();
    if (backdrop != nullptr) group.Join(backdrop->DOFade(0.0f, popup->AnimationDuration));
    if (container != nullptr) {
        group.Join(container->DOScaleX(0.0f, popup->AnimationDuration));
        group.Join(container->DOScaleY(0.0f, popup->AnimationDuration));
    }
    if (popup->AnimationCurve) {
        group.SetEase(popup->AnimationCurve);
    } else {
        group.SetEase(Ease::Linear);
    }
    // Held weakly, because the popup may be destroyed before the animation ends. The IsShowing
    // test in the handler keeps the close steps from running twice.
    WeakRef<Popup> closing(popup);
    group.SetId(PopupAnimationId)
        .SetTarget(popup)
        .OnComplete([this, closing, hideBackground, outData] {
            if (Popup* p = closing.Get(); p != nullptr && p->IsShowing) {
                RunCloseSteps(*p, hideBackground, outData);
            }
        });
}

void PopupController::RunCloseSteps(Popup& popup, bool hideBackground,
                                    const std::optional<PopupData>& outData) {
    std::lock_guard<std::recursive_mutex> hold(_lock);
    if (hideBackground) {
        if (UIImage* backdrop = popup.Background.Get()) backdrop->Owner().SetActive(false);
    }
    popup.Owner().SetActive(false);
    popup.IsShowing = false;
    popup._closing = false;
    // Another popup may be current by now, and that one must not be forgotten.
    if (_current.Get() == &popup) _current.Reset();
    _isShowingPopups = false;
    popup.OnClosed();
    // Taken out first: each opening calls its opener back once.
    PopupClosed callback = std::move(popup.Callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // before the call lets the callback reopen this popup with a new callback that is not wiped
    // afterwards.
    popup.Callback = nullptr;
    if (callback) callback(false, outData);
}

void PopupController::OnBackgroundClicked() {
    Popup* current = CurrentPopup();
    if (current == nullptr) return;
    RectTransform* container = current->UIContainer.Get();
    // Taps while it is still opening are ignored.
    if (container != nullptr && container->LocalScale().x != 1.0f) return;
    current->OnBackgroundClicked();
}

// Lets other readers of the back key see that this frame's press is taken; the answer turns false
// once the frame counter moves on.
bool PopupController::HandledBackThisFrame() const {
    return _backHandledFrame == Time::FrameCount();
}

void PopupController::Update() {
    if (!InputEvents::Current().BackPressed() || !_isShowingPopups) return;
    // Recorded even if the current popup cannot be closed this way, so a press counts as handled
    // while a popup is showing.
    _backHandledFrame = Time::FrameCount();
    Popup* current = CurrentPopup();
    if (current != nullptr && current->CanBeHiddenByBackButton) current->Hide();
}

}  // namespace pw
