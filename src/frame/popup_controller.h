#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "frame/popup.h"
#include "frame/popup_closed.h"
#include "frame/popup_names.h"
#include "platform/engine/singleton_component.h"
#include "platform/engine/subscriptions.h"
#include "platform/engine/weak_ref.h"

namespace pw {

// Shows the dialogs, one at a time: showing one closes the open one at once
// (no queue, no stack). Passes the opener's data in, calls the opener back
// once per opening when the popup has closed, and closes the open popup on the
// back key where it allows that. Every popup animation runs under one tween id
// so the running one can be finished at once.
class PopupController : public SingletonComponent<PopupController> {
public:
    static constexpr int PopupAnimationId = 101;
    // The popups' root canvas sorts here: over the screens and the banner.
    static constexpr int CanvasSortingOrder = 10;

    // Design data; popups added before the controller wakes are hidden then,
    // later ones at once.
    void AddPopup(Popup& popup);
    std::vector<Popup*> Popups() const;

    bool IsShowingPopups() const { return _isShowingPopups; }
    Popup* CurrentPopup() const { return _current.Get(); }
    // The back key went to the popups in this frame (acted on or swallowed).
    bool HandledBackThisFrame() const;

    void Show(PopupNames id) { Show(id, std::nullopt, nullptr, true); }
    void Show(PopupNames id, bool animate) { Show(id, std::nullopt, nullptr, animate); }
    void Show(PopupNames id, std::optional<PopupData> inData) {
        Show(id, std::move(inData), nullptr, true);
    }
    void Show(PopupNames id, std::optional<PopupData> inData, bool animate) {
        Show(id, std::move(inData), nullptr, animate);
    }
    void Show(PopupNames id, std::optional<PopupData> inData, PopupClosed popupClosed) {
        Show(id, std::move(inData), std::move(popupClosed), true);
    }
    void Show(PopupNames id, std::optional<PopupData> inData, PopupClosed popupClosed,
              bool animate);
    void Show(Popup* popup, std::optional<PopupData> inData, PopupClosed popupClosed, bool animate);

    void Hide(PopupNames id, bool animate = true, bool hideBackground = true,
              std::optional<PopupData> outData = std::nullopt);
    void Hide(Popup* popup, bool animate, bool hideBackground, std::optional<PopupData> outData);
    void HideCurrentPopup(bool animate = true);

    Popup* GetPopupById(PopupNames id) const;
    template <class T>
    T* GetPopup() const {
        for (Popup* popup : Popups()) {
            if (auto* found = dynamic_cast<T*>(popup)) return found;
        }
        return nullptr;
    }

    // Bound to every backdrop's tap.
    void OnBackgroundClicked();

    bool AnimationsOn() const { return _animationsOn; }
    // The copy of the game's animations switch (tests and the start step set it).
    void SetAnimationsOn(bool on) { _animationsOn = on; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Subscriptions _gameEvents;
    void Prepare(Popup& popup);
    void RunCloseSteps(Popup& popup, bool hideBackground, const std::optional<PopupData>& outData);

    std::vector<WeakRef<Popup>> _popups;
    std::set<const GameObject*> _boundBackdrops;
    WeakRef<Popup> _current;
    bool _isShowingPopups = false;
    bool _awake = false;
    bool _animationsOn = true;
    std::int64_t _backHandledFrame = -1;
    std::recursive_mutex _lock;
};

}  // namespace pw
