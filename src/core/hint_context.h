#pragma once

namespace pw {

class GameSave;
class GameSettings;
class Level;
struct Statistics;

// What a hint reads and pays with: the game controller's settings, economy, counters and
// current level, handed in with each use.
struct HintContext {
    const GameSettings& Settings;
    GameSave& Save;
    Statistics& Stats;
    Level* CurrentLevel = nullptr;
};

}  // namespace pw
