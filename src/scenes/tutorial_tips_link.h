#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace pw {

// Shows on the game screen the one-time tips the tutorial flow decides: the
// daily puzzle's select-word tip (and ends it), the refill button's tip; and
// closes a hint's tip once that hint has been used through it. Lives in the
// "Main" scene, where the controllers and the screens meet.
class TutorialTipsLink : public Component {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void ShowSelectWordTip();
    static void EndSelectWordTip();
    static void ShowRefillTip();
    static void CloseHintTip();

    EventToken _tipRequested;
    EventToken _tipEnded;
    EventToken _refillDue;
    EventToken _hintUsed;
};

}  // namespace pw
