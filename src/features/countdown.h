#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/date_time.h"
#include "platform/engine/event.h"

namespace pw {

// A main menu countdown (to the next daily puzzle, to the next spin of the
// wheel). Every frame it turns the time left into text; once the moment has
// passed it asks the menu to refresh its panel instead.
class Countdown : public Component {
public:
    enum class TextFormat {
        // "hh:mm:ss".
        HoursMinutesSeconds,
        // "hh:mm:ss" while an hour or more remains, "mm:ss" below.
        HoursOrMinutes,
    };

    TextFormat Format = TextFormat::HoursMinutesSeconds;
    DateTime EndsAt;
    // Raised each frame the moment has passed, when the menu panel is refreshed.
    Event<> OnCountdownEnded;

    void SetEnd(DateTime value) { EndsAt = value; }
    // The text last written; the menu's label shows it.
    const std::string& DisplayedText() const { return _text; }

protected:
    void Update() override;

private:
    std::string _text;
};

}  // namespace pw
