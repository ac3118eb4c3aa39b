#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace pw {

class GameObject;
class Level;

// Plays the game as a person would: it looks at the scene graph for where
// things are drawn, knows the answers from the content, and acts only through
// pointer and key events queued for the next frame.
class Autoplayer {
public:
    struct Options {
        int Levels = 1;                    // levels to complete before quitting
        std::uint32_t Seed = 1;            // makes every choice
        bool HumanSpeed = false;           // pauses between actions, for watching
        std::optional<std::string> Album;  // play this album only
        bool DailyOnly = false;            // play the daily puzzle only
        int StallFrames = 60 * 90;         // frames without progress before giving up
    };

    explicit Autoplayer(Options options);

    // Starts the player's routine; the main loop keeps running frames. Again
    // after the game relaunched itself (another language), which ends it.
    void Start();

    bool Finished() const { return _finished; }
    // 0 when every level asked for was solved; 1 when it gave up.
    int ExitCode() const { return _failed ? 1 : 0; }
    int LevelsSolved() const { return _solved; }

private:
    Routine Play();
    Routine Step();
    Routine PlayLevel();
    Routine OnLevelCompleted();
    Routine OnMainMenu();
    Routine OnAlbumScreen();
    Routine HandlePopup();
    Routine SpellSelectedWord(Level& level);
    Routine Scratch(int strokes);
    Routine UseSomeHint();
    GameObject* OtherLanguage(GameObject* settings);

    // Input, each taking the frames a hand would.
    Routine TapAt(Vector2 screen);
    Routine Tap(GameObject* object);
    Routine Stroke(Vector2 from, Vector2 to, int steps);
    Routine Pause(double seconds);

    void Fail(const std::string& why);
    bool Chance(double probability);
    int Pick(int count);

    Options _options;
    std::mt19937 _random;
    bool _finished = false;
    bool _failed = false;
    int _solved = 0;
    long long _lastProgress = 0;
    long long _levelStartFrame = 0;
    int _coinsAtStart = 0;
    std::string _levelId;
    std::shared_ptr<Level> _level;
    bool _levelReported = false;
    bool _wheelTried = false;
    bool _shopVisited = false;
    bool _dailyTried = false;
    int _coinsWanted = 0;
    bool _languageSwitched = false;
    bool _switchLanguage = false;  // the settings were opened for it  // the price of the next album, while saving up for it
};

}  // namespace pw
