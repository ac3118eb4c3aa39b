#pragma once

namespace pw {

class ScreenController;

// What the player meets first after start-up: the menu once the lesson is done;
// else the lesson, under the terms prompt when the terms still need accepting.
class FirstScreenRule {
public:
    static void Apply(ScreenController& screens);
};

}  // namespace pw
