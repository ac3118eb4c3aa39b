#pragma once

#include "platform/engine/date_time.h"
#include "platform/ui/button.h"

namespace pw {

// The game's standard button: optional protection against taps that come too
// soon after the last accepted one, no taps during screen transitions, an
// optional delay before the action, and a half-transparent target graphic
// while disabled.
class UIButton : public Button {
public:
    bool SpamClickingProtection = false;
    float SpamClickingThreshold = 0.3f;  // seconds of wall-clock time
    float InvokeDelay = 0.0f;            // seconds of game time
    float DisabledAlpha = 0.5f;

    void OnPointerClick(PointerEventData& data) override;

    DateTime LastAcceptedTap() const { return _lastTap; }

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    DateTime _lastTap = DateTime::MinValue();
};

}  // namespace pw
