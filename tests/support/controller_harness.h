#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/screen_names.h"
#include "platform/engine/date_time.h"
#include "platform/services/localization.h"
#include "support/fake_ads_sdk.h"
#include "support/fake_analytics_sdk.h"
#include "support/fake_audio.h"
#include "support/fake_haptics.h"
#include "support/fake_web.h"
#include "support/test_scene.h"

namespace pw {

class GameController;
class GameObject;
class KeyboardLetter;
class Level;
class Word;

// Boots the game's controllers headless, the way the "Loading" scene does, from an
// assets folder and a data folder, on a fake clock, with no screens at all. Two
// harnesses made one after the other over the same data folder are two launches of
// the game. The outside world is faked: analytics go to a recording SDK (as a
// release build sends them), ads to a scripted network, sounds to a recorder, and
// the consent check is answered "not in the EEA" at once.
//
//     ControllerHarness game(data.Path());
//     game.Boot();
//     game.Game().PlayTutorial();
//     game.TypeSelectedWord();
class ControllerHarness {
public:
    static std::string RealAssets() { return PW_TEST_ASSETS_DIR; }
    static std::string FixtureAssets() {
        return std::string(PW_TEST_FIXTURES_DIR) + "/controller/assets";
    }

    explicit ControllerHarness(std::string dataDir, std::string assetsDir = RealAssets(),
                               DateTime start = DateTime(2026, 12, 23, 10, 0, 0),
                               std::string language = "en");
    ~ControllerHarness();
    ControllerHarness(const ControllerHarness&) = delete;
    ControllerHarness& operator=(const ControllerHarness&) = delete;

    // The controllers of the "Loading" scene, set up as the game sets them, into
    // the scene being built: under "Controllers", which survives the scene's
    // unloading. Without the loader, so a test may run them in its own world.
    static GameObject& BuildControllers(const std::string& assetsDir, pw::Localization& package);

    // With it, "Main" holds the screen and popup controllers over five empty
    // screens with instant transitions, so tests see which screen the game asks
    // for; the first-screen rule then runs at start. Set before Boot.
    bool WithScreens = false;

    // Builds "Loading" and runs frames until the game controller has loaded, "Main"
    // is in (a screen reports as rendered) and the loading view is gone.
    void Boot();
    // Only up to the game controller's Initialized.
    void BootControllers();
    // BootControllers in two steps: building "Loading" and running its first frame
    // (the photo bundle is then opening on a worker), and the rest.
    void StartBoot();
    void FinishBoot();

    GameController& Game() const;
    TestScene& Scene() { return *_scene; }
    FakeClock& Clock() { return _scene->Clock(); }
    FakeAnalyticsSdk& Analytics() { return _analytics; }
    FakeAdsSdk& Ads() { return _ads; }
    FakeAudio& Audio() { return _audio; }
    // The player went through the terms prompt; the ads start.
    void AcceptTerms();
    // The screen shown now; nothing without screens.
    std::optional<ScreenNames> CurrentScreen() const;
    // Sounds played so far by item name.
    int SoundsPlayed(const std::string& itemName) const;
    pw::Localization& Package() { return _package; }

    void RunFrames(int count) { _scene->RunFrames(count); }
    void RunFor(double seconds) { _scene->RunFor(seconds); }
    // The app goes to the background (and back), as the engine reports it.
    void Pause();
    void Resume();

    // The selected word of the current level, or null.
    Word* SelectedWord() const;
    // A free tile of the selected word showing `letter`, or null.
    KeyboardLetter* FreeTile(char32_t letter) const;
    // Taps the right tiles, left to right, until the selected word is full.
    void TypeSelectedWord();
    // Taps tiles until the selected word is full and spells something else; false
    // when its tiles cannot spell a wrong word.
    bool TypeWrongSelectedWord();
    // Types every word of the current level in turn.
    void SolveCurrentLevelByTaps();
    // Taps one board cell of the word (its tile, or null for an empty cell).
    void TapBoard(Word& word, int position);

private:
    std::string _dataDir;
    std::string _assetsDir;
    std::string _language;
    pw::Localization _package;
    FakeAnalyticsSdk _analytics;
    FakeAdsSdk _ads;
    FakeAudio _audio;
    FakeHaptics _haptics;
    FakeWeb _web;
    bool _previousAnalyticsDebug = true;
    std::unique_ptr<TestScene> _scene;
};

}  // namespace pw
