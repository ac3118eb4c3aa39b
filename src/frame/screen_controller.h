#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/screen_names.h"
#include "frame/screen.h"
#include "platform/engine/event.h"
#include "platform/engine/singleton_component.h"
#include "platform/engine/subscriptions.h"
#include "platform/engine/weak_ref.h"

namespace pw {

// Owns the full screens and keeps exactly one current: switches with the
// screens' transitions, remembers the screen shown before (one value, not a
// stack), sends the back key to the current screen and, after start-up, runs the
// first-screen rule the scene gives it. Requests made while a transition runs are
// dropped.
class ScreenController : public SingletonComponent<ScreenController> {
public:
    ScreenNames HomeScreenId = ScreenNames::MainMenu;
    // Decides what comes first (terms, lesson, menu) once the screens are ready;
    // without one the home screen shows.
    std::function<void(ScreenController&)> ChooseFirstScreen;

    // Design data, in a fixed order.
    void AddScreen(Screen& screen) { _screens.emplace_back(&screen); }
    std::vector<Screen*> Screens() const;

    bool IsBusy() const { return _isBusy; }
    // Screens set it around their transitions.
    void SetBusy(bool busy) { _isBusy = busy; }
    Screen* CurrentScreen() const { return _current.Get(); }
    std::optional<ScreenNames> CurrentScreenId() const;
    std::optional<ScreenNames> PreviousScreenId() const { return _previous; }
    // Previous screen id (empty on the first change), new screen id.
    Event<std::optional<ScreenNames>, ScreenNames> OnScreenChanged;

    void Show(ScreenNames screenId, bool back = false, bool animateHiding = true,
              bool animateShowing = true);
    void GoBack();
    Screen* GetScreenById(ScreenNames id) const;
    template <class T>
    T* GetScreen() const {
        for (Screen* screen : Screens()) {
            if (auto* found = dynamic_cast<T*>(screen)) return found;
        }
        return nullptr;
    }

    // The current screen lets touches through (a completed level is wrapping up).
    void BlockCurrentScreen();
    void SetBlockOnScreen(Screen* screen, bool block);

protected:
    void Start() override;
    void Update() override;

    void OnDestroy() override;

private:
    Subscriptions _gameEvents;
    std::vector<WeakRef<Screen>> _screens;
    WeakRef<Screen> _current;
    std::optional<ScreenNames> _previous;
    bool _isBusy = false;
};

}  // namespace pw
