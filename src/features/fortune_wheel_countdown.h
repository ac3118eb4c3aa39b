#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/date_time.h"
#include "platform/engine/event.h"

namespace pw {

// The main menu's countdown to the next spin of the wheel: "hh:mm:ss" while an
// hour or more remains, "mm:ss" below; once the moment has passed it asks the
// menu to refresh its wheel panel instead.
class FortuneWheelCountdown : public Component {
public:
    DateTime NextSpinAvailableAt;
    // Raised each frame the moment has passed, when the menu panel is refreshed.
    Event<> OnCountdownEnded;

    void SetNextSpinDate(DateTime value) { NextSpinAvailableAt = value; }
    // The text last written; the menu's label shows it.
    const std::string& DisplayedText() const { return _text; }

protected:
    void Update() override;

private:
    std::string _text;
};

}  // namespace pw
