#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/date_time.h"
#include "platform/engine/event.h"

namespace pw {

// The main menu's countdown to the next daily puzzle. Every frame it turns the
// time left into "hh:mm:ss"; once the moment has passed it asks the menu to
// refresh its daily puzzle panel instead.
class DailyPuzzleCountdown : public Component {
public:
    DateTime NextPuzzleAvailableAt;
    // Raised each frame the moment has passed, when the menu panel is refreshed.
    Event<> OnCountdownEnded;

    void SetNextPuzzleDate(DateTime value) { NextPuzzleAvailableAt = value; }
    // The text last written; the menu's label shows it.
    const std::string& DisplayedText() const { return _text; }

protected:
    void Update() override;

private:
    std::string _text;
};

}  // namespace pw
