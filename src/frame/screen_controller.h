#pragma once

#include <optional>
#include <vector>

#include "frame/screen.h"
#include "frame/screen_names.h"
#include "platform/engine/event.h"
#include "platform/engine/singleton_component.h"
#include "platform/engine/weak_ref.h"

namespace pw {

// Owns the full screens and keeps exactly one current: switches with the
// screens' transitions, remembers the screen shown before (one value, not a
// stack), sends the back key to the current screen and picks the first screen
// after start-up. Requests made while a transition runs are dropped.
class ScreenController : public SingletonComponent<ScreenController> {
public:
    ScreenNames HomeScreenId = ScreenNames::MainMenu;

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
    void UnblockScreen(Screen* screen) { SetBlockOnScreen(screen, false); }
    void SetBlockOnScreen(Screen* screen, bool block);

protected:
    void Start() override;
    void Update() override;

private:
    void ChooseFirstScreen();

    // What the first-screen rule asks of the tutorial, legal and scratch parts;
    // each answers only once its part exists.
    bool HasCompletedTutorial() const;
    bool HasAcceptedTerms() const;
    bool IsConsentRequired() const;
    void AcceptTermsSilently();
    static void ReevaluateScratching();

    std::vector<WeakRef<Screen>> _screens;
    WeakRef<Screen> _current;
    std::optional<ScreenNames> _previous;
    bool _isBusy = false;
};

}  // namespace pw
