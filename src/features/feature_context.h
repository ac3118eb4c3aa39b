#pragma once

namespace pw {

class GameController;
class GameSettings;
struct Statistics;

// What the feature controllers read from the game controller, with neutral
// answers while it is absent (early start-up, tests of one feature).
class FeatureContext {
public:
    // The running game controller, or null; never logs.
    static GameController* Game();
    // The game controller's settings, else the documented defaults.
    static const GameSettings& Settings();
    // The game controller's statistics, else a fresh player's.
    static const pw::Statistics& Statistics();
    // Level N is reached when N - 1 album levels are completed.
    static bool HasReachedLevel(int number);
};

}  // namespace pw
