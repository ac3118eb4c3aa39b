/*
 * Plays the game by itself through the same input queue a finger or keyboard feeds: a routine
 * looks at what is on screen, picks one action a person might take and pushes the events for it.
 * Play loops over Step, which reports a solved level, then lets an ad, a popup or a busy screen go
 * first before it hands over to the current screen's handler. Handlers remember little between
 * steps beyond a few member flags and look their objects up afresh, because every wait lets the
 * game change. Play also watches a signature of the game's state and fails the run when it stays
 * the same for too long.
 */
#include "app/autoplay/autoplayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/album.h"
#include "core/game_controller.h"
#include "core/hint_type.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/localization_controller.h"
#include "core/word.h"
#include "features/daily_puzzle_controller.h"
#include "features/fortune_wheel_controller.h"
#include "features/tutorial_controller.h"
#include "frame/popup.h"
#include "frame/popup_controller.h"
#include "frame/screen.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/board_letter_item.h"
#include "gameplay_ui/keyboard_letter_item.h"
#include "menus/album_item.h"
#include "menus/recently_played_album_item.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/next_frame.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/wait_for_seconds_realtime.h"
#include "platform/render/input_events.h"
#include "platform/services/localization.h"
#include "platform/services/text.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_metrics.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace pw {
namespace {

// What a person can see and reach: active, not faded out, on screen and, for
// a control, interactable.
bool Reachable(const GameObject* object) {
    // Null is simply not reachable, so callers can pass the result of a lookup straight in.
    if (object == nullptr || !object->ActiveInHierarchy() || object->IsDestroyPending()) {
        return false;
    }
    if (CanvasGroup::AlphaOf(*object) <= 0.01f) return false;
    if (auto* selectable = object->GetComponent<Selectable>()) {
        if (!selectable->IsInteractable()) return false;
    }
    RectTransform* rect = object->GetRectTransform();
    if (rect == nullptr) return false;
    // Only the centre has to be on screen, because that is the point Tap aims at. An object that
    // hangs half over the edge still counts, one without any area does not.
    Rect world = rect->WorldRect();
    Vector2 centre = world.Center();
    return centre.x >= 0.0f && centre.y >= 0.0f && centre.x <= ScreenMetrics::Width() &&
           centre.y <= ScreenMetrics::Height() && world.width > 0.0f && world.height > 0.0f;
}

// Searches depth first, a parent before its children, and skips inactive branches whole. It stops
// at the first active match; callers then test just that one with Reachable, so a second object of
// the same name under the same root is not tried.
GameObject* FindNamed(GameObject& root, std::string_view name) {
    if (root.Name() == name && root.ActiveInHierarchy()) return &root;
    for (GameObject* child : root.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (GameObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

// The first reachable object called `name` in any loaded scene.
GameObject* FindReachable(std::string_view name) {
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    // Added last, so a match in a loaded scene wins over one in the persistent scene.
    scenes.push_back(&SceneManager::PersistentScene());
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->RootObjects()) {
            if (GameObject* found = FindNamed(*root, name); Reachable(found)) return found;
        }
    }
    return nullptr;
}

GameObject* FindReachableIn(GameObject* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    GameObject* found = FindNamed(*root, name);
    return Reachable(found) ? found : nullptr;
}

// A reachable object at `path` ("Actions/NextLevel/Play") below `root`.
GameObject* FindPath(GameObject* root, std::string_view path) {
    if (root == nullptr) return nullptr;
    // Only the first segment is looked for at any depth; the rest is resolved from there by Find.
    // For "Actions/NextLevel/Play" the first segment is "Actions", 7 characters, and Find gets
    // "NextLevel/Play" from position 8. Without a slash the search yields npos, so the whole path
    // is the first segment and Find is not called.
    std::string_view first = path.substr(0, path.find('/'));
    GameObject* start = FindNamed(*root, first);
    if (start == nullptr) return nullptr;
    GameObject* found =
        first.size() == path.size() ? start : start->Find(path.substr(first.size() + 1));
    return Reachable(found) ? found : nullptr;
}

GameObject* CurrentScreenObject() {
    ScreenController* screens = ScreenController::TryInstance();
    if (screens == nullptr) return nullptr;
    Screen* screen = screens->CurrentScreen();
    return screen != nullptr ? &screen->Owner() : nullptr;
}

std::optional<ScreenNames> CurrentScreen() {
    ScreenController* screens = ScreenController::TryInstance();
    return screens != nullptr ? screens->CurrentScreenId() : std::nullopt;
}

// A popup that is current but not showing counts as none, the same as having no controller at all.
Popup* OpenPopup() {
    PopupController* popups = PopupController::TryInstance();
    if (popups == nullptr) return nullptr;
    Popup* popup = popups->CurrentPopup();
    return popup != nullptr && popup->IsShowing ? popup : nullptr;
}

// Reads as 0 while there is no controller, so the signature in Play can use it at any moment, also
// during loading.
int Coins() {
    GameController* game = GameController::TryInstance();
    return game != nullptr ? game->GameSave().Coins : 0;
}

// The object must have a RectTransform, as the pointer is used unchecked; Tap comes here only
// after Reachable has made sure of that.
Vector2 Centre(const GameObject& object) {
    return object.GetRectTransform()->WorldRect().Center();
}

// Collects the tiles anew on every call, and only those that can be tapped now. All of them have a
// non-null KeyboardLetter, which callers rely on when they read its Value without a check.
std::vector<KeyboardLetterItem*> FreeTiles() {
    std::vector<KeyboardLetterItem*> tiles;
    GameObject* screen = CurrentScreenObject();
    if (screen == nullptr) return tiles;
    for (KeyboardLetterItem* item : screen->GetComponentsInChildren<KeyboardLetterItem>()) {
        if (!item->IsActive || !item->IsFree() || item->KeyboardLetter == nullptr) continue;
        if (!Reachable(&item->Owner())) continue;
        tiles.push_back(item);
    }
    return tiles;
}

// When several free tiles carry the letter, the first one listed is taken. Null means that none
// can be tapped at the moment.
KeyboardLetterItem* TileFor(char32_t letter) {
    for (KeyboardLetterItem* tile : FreeTiles()) {
        if (tile->KeyboardLetter->Value == letter) return tile;
    }
    return nullptr;
}

// Where an album stands in the menu's order.
int AlbumIndex(const GameController& game, const Album& album) {
    for (std::size_t i = 0; i < game.Albums().size(); ++i) {
        if (game.Albums()[i]->Id() == album.Id()) return static_cast<int>(i);
    }
    return -1;
}

// What the board holds, for a report of a level that stopped answering.
std::string LevelState() {
    GameController* game = GameController::TryInstance();
    if (game == nullptr || !game->CurrentLevel()) return "no level";
    Level& level = *game->CurrentLevel();
    std::string state = level.IsCompleted() ? "completed" : "not completed";
    if (TutorialController* tutorial = TutorialController::TryInstance()) {
        state += ", lesson stage " + std::to_string(static_cast<int>(tutorial->CurrentStage()));
    }
    // A word reads like "; word SKI selected at 1, letters S@0 K@-1": the number after @ is the
    // letter's PutIndex, negative while it is not placed, and an h follows it when HintUsed is
    // set.
    for (const Word& word : level.Words) {
        state += "; word " + ToUtf8(word.Value) + (word.IsSolved() ? " solved" : "") +
                 (&word == level.GetSelectedWord() ? " selected" : "") + " at " +
                 std::to_string(word.GetCurrentLetterIndex()) + ", letters";
        for (const KeyboardLetter& letter : word.KeyboardLetters) {
            state += " " + ToUtf8(letter.Value) + "@" + std::to_string(letter.PutIndex) +
                     (letter.HintUsed ? "h" : "");
        }
    }
    state += "; free tiles";
    for (KeyboardLetterItem* tile : FreeTiles()) state += " " + ToUtf8(tile->KeyboardLetter->Value);
    return state;
}

constexpr std::array<HintType, 4> Hints = {HintType::RevealLetter, HintType::RemoveLetter,
                                           HintType::RevealWord, HintType::Shuffle};

}  // namespace

// The seed is read from the member because the parameter has been moved from by then. This needs
// _options to be declared before _random, since members are initialised in declaration order.
Autoplayer::Autoplayer(Options options) : _options(std::move(options)), _random(_options.Seed) {}

// The solved count and the once-a-run flags are left alone here, so a relaunch carries on the same
// run instead of beginning another.
void Autoplayer::Start() {
    // Also after the game relaunched itself: the frame count starts again, and
    // the level held belongs to the world that went (its album is gone).
    _lastProgress = 0;
    _level.reset();
    Engine::StartRoutine(Play());
}

// The draw lies in [0, 1), so 0 never succeeds and 1 does. Each call uses up random numbers, so
// adding or removing one shifts the later choices of a given seed.
bool Autoplayer::Chance(double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < probability;
}

// Gives an index from 0 to count - 1. It also gives 0 for an empty list, so callers have to rule
// that out before they index with it.
int Autoplayer::Pick(int count) {
    return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(_random);
}

// Only sets flags: Play's loop ends when it next tests _finished, so a handler has to return by
// itself after calling this.
void Autoplayer::Fail(const std::string& why) {
    std::printf("autoplay: %s\n", why.c_str());
    std::fflush(stdout);
    _failed = true;
    _finished = true;
}

Routine Autoplayer::Pause(double seconds) {
    // A person needs a moment between actions; headless, a few frames do.
    double wait = _options.HumanSpeed ? seconds : seconds * 0.25;
    // Pause(0.6), for example, waits 0.6 s at human speed and 0.15 s otherwise.
    co_await WaitForSecondsRealtime(wait);
}

// Takes a screen position and converts it to the design units that input events carry. Press and
// release go out in different frames, so the game can handle the press before the release arrives.
// At least two frames have passed when it returns, and object pointers fetched before may be
// stale.
Routine Autoplayer::TapAt(Vector2 screen) {
    Vector2 at = EventSystem::ToDesign(screen);
    InputEvents::Current().Push({PointerPhase::Down, 0, false, at.x, at.y});
    co_await NextFrame();
    InputEvents::Current().Push({PointerPhase::Up, 0, false, at.x, at.y});
    co_await NextFrame();
    if (_options.HumanSpeed) co_await WaitForSecondsRealtime(0.25);
}

// Null or an unreachable object costs one frame and does nothing else, so a lookup can be passed
// in unchecked. The centre is worked out before the tap's first wait, and the object is not
// touched after that.
Routine Autoplayer::Tap(GameObject* object) {
    if (!Reachable(object)) {
        co_await NextFrame();
        co_return;
    }
    co_await TapAt(Centre(*object));
}

// Takes steps + 2 frames: one for the press, one for each move and one for the release. Move i
// lies i / steps of the way along, so the last move already reaches the end and the release
// happens without a jump.
Routine Autoplayer::Stroke(Vector2 from, Vector2 to, int steps) {
    InputEvents& input = InputEvents::Current();
    Vector2 start = EventSystem::ToDesign(from);
    input.Push({PointerPhase::Down, 0, false, start.x, start.y});
    co_await NextFrame();
    for (int i = 1; i <= steps; ++i) {
        Vector2 at = EventSystem::ToDesign(from + (to - from) * (static_cast<float>(i) / steps));
        InputEvents::Current().Push({PointerPhase::Move, 0, false, at.x, at.y});
        co_await NextFrame();
    }
    Vector2 end = EventSystem::ToDesign(to);
    InputEvents::Current().Push({PointerPhase::Up, 0, false, end.x, end.y});
    co_await NextFrame();
}

Routine Autoplayer::Play() {
    long long lastSignature = -1;
    while (!_finished) {
        co_await Step();
        // Some paths through Step return without waiting, for instance Scratch when there is no
        // layer. This frame keeps the loop from spinning without the engine ever advancing.
        co_await NextFrame();
        // Anything a person would notice changing counts as the game answering.
        long long signature = 0;
        // The 1 added here keeps the first screen value apart from no screen at all, and the popup
        // term does the same. Screen value 2 with popup value 3 gives 3 + 40 = 43. Rubbing the
        // layer is no part of the signature, so a stretch of mere scratching has to fit within
        // StallFrames.
        if (auto screen = CurrentScreen()) signature = static_cast<long long>(*screen) + 1;
        if (Popup* popup = OpenPopup()) signature += 10 * (static_cast<long long>(popup->Id()) + 1);
        if (GameController* game = GameController::TryInstance();
            game != nullptr && game->CurrentLevel()) {
            for (const Word& word : game->CurrentLevel()->Words) {
                signature =
                    signature * 31 + word.GetCurrentLetterIndex() + (word.IsSolved() ? 7 : 0);
            }
            signature =
                signature * 131 +
                static_cast<long long>(std::hash<std::string>{}(game->CurrentLevel()->Id) % 100003);
        }
        signature = signature * 17 + _solved;
        signature = signature * 7919 + Coins();
        long long now = Time::FrameCount();
        // The signature is compared only between steps, so a long step can overrun the limit
        // before it is noticed. Any change restarts the count from the current frame.
        if (signature != lastSignature) {
            lastSignature = signature;
            _lastProgress = now;
        } else if (now - _lastProgress > _options.StallFrames) {
            std::string where = CurrentScreen() ? ToString(*CurrentScreen()) : "loading";
            if (Popup* popup = OpenPopup()) where += std::string(" with ") + ToString(popup->Id());
            Fail("the game stopped answering on " + where +
                 (_levelId.empty() ? std::string() : " in level " + _levelId) +
                 (CurrentScreen() == ScreenNames::Game ? " (" + LevelState() + ")"
                                                       : std::string()));
        }
    }
}

Routine Autoplayer::Step() {
    if (CurrentScreen() == std::nullopt) {
        co_await NextFrame();
        co_return;
    }
    // Comes ahead of the ad, popup and screen branches, so _solved is up to date when a handler
    // compares it with the number of levels wanted. The flag is set at once, which keeps a level
    // from being counted again on later steps.
    if (_level && _level->IsCompleted() && !_levelReported) {
        _levelReported = true;
        ++_solved;
        const Level& level = *_level;
        std::string id = level.IsDailyPuzzle ? "daily-" + level.Id : level.Id;
        std::printf("level %s solved in %lld frames, stars %d, coins %d\u2192%d\n", id.c_str(),
                    Time::FrameCount() - _levelStartFrame,
                    level.Progress ? level.Progress->RemainingStars : 0, _coinsAtStart, Coins());
        std::fflush(stdout);
    }
    // An interstitial covers everything until its close button shows.
    GameObject* ads = FindReachable("HouseAds");
    // With no ad layer, ads is null and so is this lookup, and the step simply goes on.
    if (GameObject* ad = FindReachableIn(ads, "Ad")) {
        if (GameObject* close = FindReachableIn(ad, "Close")) {
            co_await Tap(close);
        } else {
            co_await NextFrame();
        }
        co_return;
    }
    if (OpenPopup() != nullptr) {
        co_await HandlePopup();
        co_return;
    }
    // The current screen had a value above and nothing on this path has waited since, so the
    // controller exists and the optional can be dereferenced in the switch.
    if (ScreenController::Instance()->IsBusy()) {
        co_await NextFrame();
        co_return;
    }
    switch (*CurrentScreen()) {
        case ScreenNames::Game:
            co_await PlayLevel();
            break;
        case ScreenNames::LevelCompleted:
            co_await OnLevelCompleted();
            break;
        case ScreenNames::MainMenu:
            co_await OnMainMenu();
            break;
        case ScreenNames::Album:
            co_await OnAlbumScreen();
            break;
        case ScreenNames::Shop:
            co_await Pause(1.0);
            // OnMainMenu sets _coinsWanted to an album's price before it comes here. The value
            // survives a video, so the following steps in the shop ask for another until the purse
            // holds enough or no video is offered; only then is it cleared and the shop left.
            if (_coinsWanted > Coins()) {
                // Short of the next album's price: a rewarded video pays.
                if (GameObject* video = FindReachableIn(CurrentScreenObject(), "WatchVideo")) {
                    co_await Tap(video);
                    co_await Pause(1.0);
                    break;
                }
            }
            _coinsWanted = 0;
            if (GameObject* back = FindReachableIn(CurrentScreenObject(), "Back")) {
                co_await Tap(back);
            } else {
                InputEvents::Current().PushBack();
                co_await NextFrame();
            }
            break;
    }
}

Routine Autoplayer::HandlePopup() {
    Popup* popup = OpenPopup();
    // Let it finish opening, as a person waits for a dialog to settle.
    co_await Pause(0.6);
    // The popup may have gone during the pause, so the pointer is compared first and followed only
    // when it is still the open one. Otherwise the next step starts over with whatever is showing.
    if (popup != OpenPopup() || popup->IsClosing()) co_return;
    GameObject* root = &popup->Owner();
    GameObject* target = nullptr;
    switch (popup->Id()) {
        case PopupNames::AcceptTerms:
            target = FindReachableIn(root, "Accept");
            break;
        case PopupNames::FortuneWheel:
            // A run aimed at one album or the daily puzzle passes on the
            // wheel: its spin is seconds of frames in every process of a sweep.
            if (_options.Album || _options.DailyOnly) break;
            target = FindReachableIn(root, "Spin");
            if (target == nullptr) {
                co_await Pause(0.5);  // the wheel is turning
                co_return;
            }
            break;
        case PopupNames::Rate: {
            std::vector<GameObject*> stars;
            if (GameObject* row = FindNamed(*root, "Stars")) {
                for (GameObject* star : row->Children()) {
                    if (Reachable(star)) stars.push_back(star);
                }
            }
            if (!stars.empty())
                co_await Tap(stars[static_cast<std::size_t>(Pick(static_cast<int>(stars.size())))]);
            // Looked up after the star has been tapped, since that takes frames and the button's
            // state may have changed with it.
            target = FindReachableIn(root, "Submit");
            break;
        }
        case PopupNames::Settings:
            // OnMainMenu raises this flag just before it opens the settings. It is lowered at
            // once, so settings opened at another time, or without another language to offer, are
            // closed by the back event below.
            if (_switchLanguage) {
                _switchLanguage = false;
                target = OtherLanguage(root);
            }
            break;
        default:
            // The names stand in order of preference: a popup that has both Collect and Close gets
            // collected. If none can be reached, the last lookup leaves target null.
            for (std::string_view name :
                 {"Collect", "Play", "Close", "Button", "Later", "Submit"}) {
                if ((target = FindReachableIn(root, name)) != nullptr) break;
            }
            break;
    }
    if (target != nullptr) {
        co_await Tap(target);
    } else {
        InputEvents::Current().PushBack();
        co_await NextFrame();
    }
    co_await Pause(0.4);
}

// The chips are named after their language codes, so leaving out the current code guarantees that
// a tap picks a different language.
GameObject* Autoplayer::OtherLanguage(GameObject* settings) {
    GameObject* grid = FindReachableIn(settings, "Languages");
    if (grid == nullptr) return nullptr;
    const std::string& current = LocalizationController::ActivePackage().CurrentLanguageCode();
    std::vector<GameObject*> others;
    for (GameObject* chip : grid->Children()) {
        if (chip->Name() != current && Reachable(chip)) others.push_back(chip);
    }
    if (others.empty()) return nullptr;
    return others[static_cast<std::size_t>(Pick(static_cast<int>(others.size())))];
}

Routine Autoplayer::PlayLevel() {
    GameController* game = GameController::TryInstance();
    // A shared pointer of its own, so the level outlives the waits below even if the game drops it
    // meanwhile.
    std::shared_ptr<Level> level = game != nullptr ? game->CurrentLevel() : nullptr;
    if (!level || level->IsCompleted()) {
        co_await NextFrame();
        co_return;
    }
    // Compares objects, not ids, so the same level built again counts as a fresh start. As _level
    // keeps the old object alive, a new one cannot turn up at its address and pass for it.
    if (level != _level) {
        _level = level;
        _levelId = level->Id;
        _levelReported = false;
        _levelStartFrame = Time::FrameCount();
        _coinsAtStart = Coins();
        co_await Pause(0.8);  // the tiles come in
        if (!level->IsTutorial()) {
            // Rub a little or a lot, as players do; then perhaps a hint.
            co_await Scratch(2 + Pick(8));
            if (Chance(0.35)) co_await UseSomeHint();
        }
        co_return;
    }
    TutorialController* tutorial = TutorialController::TryInstance();
    if (level->IsTutorial() && tutorial != nullptr) {
        // One stroke or tap per step, so the stage is read again before the next action. The
        // stages not named here fall through to spelling the word.
        TutorialStage stage = tutorial->CurrentStage();
        if (stage == TutorialStage::ScratchToReveal || stage == TutorialStage::ScratchMore) {
            co_await Scratch(1);
            co_return;
        }
        if (stage == TutorialStage::TapToRemove) {
            co_await Tap(FindReachableIn(CurrentScreenObject(), "Letter0"));
            co_return;
        }
    }
    // The reference holds through the waits inside, because this suspended routine still owns its
    // shared pointer.
    co_await SpellSelectedWord(*level);
}

// Does one thing per call, either taking back a wrong letter or placing the next, and leaves the
// rest of the word to later steps. The board is thus read again after every action, including what
// a hint or the game itself changed.
Routine Autoplayer::SpellSelectedWord(Level& level) {
    Word* word = level.GetSelectedWord();
    if (word == nullptr) {
        co_await NextFrame();
        co_return;
    }
    // A letter in the wrong place is taken back first, by Backspace when it
    // is the last one placed, else by tapping it on the board.
    const KeyboardLetter* wrong = nullptr;
    const KeyboardLetter* last = nullptr;
    for (const KeyboardLetter& placed : word->KeyboardLetters) {
        // Letters not on the board and those a hint has dealt with are passed over. With O at 1 in
        // SKI, the wrong letter is also the last one placed and Backspace can remove it; with P at
        // 0 and K at 1 the last one is K, so the P has to be tapped on the board.
        if (placed.PutIndex < 0 || placed.HintUsed) continue;
        if (last == nullptr || placed.PutIndex > last->PutIndex) last = &placed;
        if (placed.Value != word->Value[static_cast<std::size_t>(placed.PutIndex)]) wrong = &placed;
    }
    if (wrong != nullptr) {
        co_await Pause(0.3);
        // Even when Backspace would do, half of the time the cell is tapped instead, so both ways
        // get used.
        if (wrong == last && Chance(0.5)) {
            InputEvents::Current().PushKey(KeyCode::Backspace);
            co_await NextFrame();
        } else if (GameObject* screen = CurrentScreenObject()) {
            for (BoardLetterItem* cell : screen->GetComponentsInChildren<BoardLetterItem>()) {
                // Matched by address, not by character, so of two equal letters in a word the
                // misplaced one is taken back.
                if (cell->PlacedLetter() == wrong) {
                    co_await Tap(&cell->Owner());
                    break;
                }
            }
        }
        co_await Pause(0.3);
        co_return;
    }
    int index = word->GetCurrentLetterIndex();
    // A negative index names no place to fill and must not reach the subscript below.
    if (index < 0) {
        co_await Pause(0.3);
        co_return;
    }
    char32_t letter = word->Value[static_cast<std::size_t>(index)];
    bool tutorial = level.IsTutorial();
    if (!tutorial && Chance(0.08)) {
        // A slip of the finger, noticed and undone.
        std::vector<KeyboardLetterItem*> tiles = FreeTiles();
        std::erase_if(tiles,
                      [&](KeyboardLetterItem* t) { return t->KeyboardLetter->Value == letter; });
        // The test on the index keeps slips away from the last character: in SKI one can happen at
        // 0 or 1, but not at 2, where the wrong letter would fill the word.
        if (!tiles.empty() && word->GetWordLengthWithoutSpecialChars() > 1 &&
            index + 1 < static_cast<int>(word->Value.size())) {
            co_await Tap(
                &tiles[static_cast<std::size_t>(Pick(static_cast<int>(tiles.size())))]->Owner());
            co_await Pause(0.3);
            InputEvents::Current().PushKey(KeyCode::Backspace);
            co_await NextFrame();
            co_await Pause(0.2);
            co_return;
        }
    }
    // Typed as text, the letter needs no tile lookup. A tutorial level skips this and the slip
    // above, so there the letter comes from tapping its tile.
    if (!tutorial && Chance(0.25)) {
        InputEvents::Current().PushText(ToUtf8(letter));
        co_await NextFrame();
        co_await Pause(0.15);
        co_return;
    }
    KeyboardLetterItem* tile = TileFor(letter);
    if (tile == nullptr) {
        co_await Pause(0.2);  // the keyboard is still coming in
        co_return;
    }
    co_await Tap(&tile->Owner());
    co_await Pause(0.15);
}

Routine Autoplayer::Scratch(int strokes) {
    for (int i = 0; i < strokes; ++i) {
        // Looked up again for every stroke, because the one before took many frames in which a
        // popup or another screen may have come up.
        GameObject* layer = FindReachable("ScratchLayer");
        if (layer == nullptr || OpenPopup() != nullptr) co_return;
        if (GameObject* refill = FindReachable("RefillButton")) {
            // The gauge is empty: refill it when the purse allows, else stop.
            if (Coins() < 100 || !Chance(0.7)) co_return;
            // A refill uses up one of the strokes, so the loop still ends if the button stays
            // where it is.
            co_await Tap(refill);
            co_await Pause(0.5);
            continue;
        }
        Rect photo = layer->GetRectTransform()->WorldRect();
        // Neighbouring numbers land far apart: 0 gives 0.5, 1 gives about 0.118 and 2 about 0.736.
        // The result stays below 1, so y lies between a tenth and nine tenths of the photo's
        // height.
        float row = std::fmod(0.5f + 0.618034f * static_cast<float>(i + Pick(5)), 1.0f);
        float y = photo.y + photo.height * (0.1f + 0.8f * row);
        // Pick(5) - 2 runs from -2 to 2, so the far end shifts by at most 4% of the height and
        // remains on the photo.
        float slope = photo.height * 0.02f * static_cast<float>(Pick(5) - 2);
        Vector2 from{photo.x + photo.width * 0.06f, y};
        Vector2 to{photo.x + photo.width * 0.94f, y + slope};
        if (i % 2 == 1) std::swap(from, to);
        co_await Stroke(from, to, 10 + Pick(6));
    }
}

Routine Autoplayer::UseSomeHint() {
    GameObject* row = FindReachable("Hints");
    if (row == nullptr) co_return;
    std::vector<GameObject*> buttons;
    for (HintType type : Hints) {
        // The slot only has to be active, while the button in it must be reachable. Since every
        // button goes by the same name, searching within the slot is what ties it to its hint.
        if (GameObject* slot = FindNamed(*row, HintTypeName(type))) {
            if (GameObject* button = FindReachableIn(slot, "Button")) buttons.push_back(button);
        }
    }
    if (buttons.empty()) co_return;
    co_await Tap(buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))]);
    co_await Pause(0.6);
}

Routine Autoplayer::OnLevelCompleted() {
    GameObject* screen = CurrentScreenObject();
    GameObject* next = FindReachableIn(screen, "Next");
    if (next == nullptr) {
        co_await Pause(0.3);  // the results play out
        co_return;
    }
    // Tested only once Next can be reached, so the results have played out before the run ends.
    if (_solved >= _options.Levels) {
        _finished = true;
        co_return;
    }
    // Together with the inner draw this makes about 24% likes and 6% dislikes.
    if (Chance(0.3)) {
        if (GameObject* like = FindReachableIn(screen, Chance(0.8) ? "Like" : "Dislike")) {
            co_await Tap(like);
            co_await Pause(0.3);
        }
    }
    // Fetched again, as a tap on Like or Dislike lets frames pass and the earlier pointer may be
    // stale.
    co_await Tap(FindReachableIn(CurrentScreenObject(), "Next"));
    co_await Pause(0.5);
}

Routine Autoplayer::OnMainMenu() {
    co_await Pause(0.6);
    GameObject* menu = CurrentScreenObject();
    if (_solved >= _options.Levels) {
        _finished = true;
        co_return;
    }
    DailyPuzzleController* dailyPuzzle = DailyPuzzleController::TryInstance();
    // Without a controller this is empty and compares unequal to Available. A DailyOnly run then
    // fails, and other runs leave the daily puzzle out.
    auto daily =
        dailyPuzzle != nullptr ? std::optional(dailyPuzzle->GetAvailability()) : std::nullopt;
    if (_options.DailyOnly) {
        if (daily != Availability::Available) {
            Fail("the daily puzzle is not open");
            co_return;
        }
        co_await Tap(FindPath(menu, "Features/DailyPuzzle"));
        co_return;
    }
    // This and the errands below set their flag before the tap, so each is tried once a run even
    // if the tap leads nowhere. Each also returns, and a later step back on the menu takes up the
    // next one.
    if (!_options.Album && !_dailyTried && daily == Availability::Available) {
        _dailyTried = true;
        co_await Tap(FindPath(menu, "Features/DailyPuzzle"));
        co_return;
    }
    FortuneWheelController* wheel = FortuneWheelController::TryInstance();
    if (!_wheelTried && wheel != nullptr && wheel->GetAvailability() == Availability::Available) {
        _wheelTried = true;
        co_await Tap(FindPath(menu, "Features/FortuneWheel"));
        co_return;
    }
    if (!_options.Album && !_options.DailyOnly && !_languageSwitched && _solved > 0) {
        // Once a run, another language: the game relaunches itself in it.
        _languageSwitched = true;
        _switchLanguage = true;
        co_await Tap(FindPath(menu, "Panel/Settings"));
        co_return;
    }
    if (!_shopVisited && Chance(0.3)) {
        _shopVisited = true;
        co_await Tap(FindPath(menu, "Panel/Shop"));
        co_return;
    }
    // The album to play: the one asked for, else the first open one not done.
    GameController* game = GameController::TryInstance();
    if (game == nullptr) co_return;
    std::shared_ptr<Album> target;
    for (const auto& album : game->Albums()) {
        if (album->Info.IsTutorialAlbum || album->Completed()) continue;
        // An album asked for is matched by id alone, locked or not. Otherwise a locked one
        // qualifies as soon as the purse covers its price, since OnAlbumScreen does the unlocking.
        if (_options.Album ? album->Id() == *_options.Album
                           : (album->Unlocked() || album->Info.Price <= Coins())) {
            target = album;
            break;
        }
    }
    if (!target && !_options.Album) {
        // The loop above passed over every unfinished album, so the first of them is locked and
        // dearer than the purse.
        std::shared_ptr<Album> next;
        for (const auto& album : game->Albums()) {
            if (!album->Info.IsTutorialAlbum && !album->Completed()) {
                next = album;
                break;
            }
        }
        if (!next) {
            std::printf("every album is completed\n");
            std::fflush(stdout);
            _finished = true;
            co_return;
        }
        // The next album costs more than the purse holds: earn it in the shop.
        _coinsWanted = next->Info.Price;
        co_await Tap(FindPath(menu, "Panel/Shop"));
        co_return;
    }
    // Only a run with an album asked for gets here without a target, which is why the option can
    // be dereferenced.
    if (!target) {
        Fail("album " + *_options.Album + " cannot be played");
        co_return;
    }
    for (RecentlyPlayedAlbumItem* item : menu->GetComponentsInChildren<RecentlyPlayedAlbumItem>()) {
        if (item->Shown() == target && Reachable(&item->Owner())) {
            co_await Tap(&item->Owner());
            co_return;
        }
    }
    // A cell counts as in view when the grid's viewport shows all of it: one
    // half under the header takes no tap.
    int targetIndex = AlbumIndex(*game, *target);
    // The lowest album index among the cells at least partly in view, or -1 with none. It gives
    // the direction when the target has no cell of its own: with 8 shown first, target 3 lies
    // towards the start and target 12 towards the end. With nothing shown the grid moves towards
    // the end.
    int firstShown = -1;
    std::optional<bool> targetAbove;  // where its cell sticks out, when it has one
    // The whole screen stands in for the viewport when a cell has no ScrollRect around it.
    Rect view{0.0f, 0.0f, ScreenMetrics::Width(), ScreenMetrics::Height()};
    for (AlbumItem* cell : menu->GetComponentsInChildren<AlbumItem>()) {
        if (cell->Shown() == nullptr || !cell->Owner().ActiveInHierarchy()) continue;
        if (auto* scroll = cell->Owner().GetComponentInParent<ScrollRect>()) {
            if (RectTransform* viewport = scroll->Viewport()) view = viewport->WorldRect();
        }
        Rect rect = cell->Owner().GetRectTransform()->WorldRect();
        // Half a unit of slack, so a cell flush with the viewport's edge is not ruled out by
        // rounding.
        bool whole = rect.y >= view.y - 0.5f && rect.YMax() <= view.YMax() + 0.5f;
        if (cell->Shown()->Id() == target->Id()) {
            if (whole) {
                co_await TapAt(rect.Center());
                co_return;
            }
            // The y axis points up, so a cell reaching past YMax sticks out at the top. Any other
            // cell that is not whole lies below.
            targetAbove = rect.YMax() > view.YMax();
        }
        int index = AlbumIndex(*game, *cell->Shown());
        bool showing = rect.YMax() > view.y && rect.y < view.YMax();
        if (showing && (firstShown < 0 || index < firstShown)) firstShown = index;
    }
    // Not in view: scroll the grid towards it, the way it lies from what
    // shows, with a finger or, now and then, the mouse wheel.
    bool towardsStart = targetAbove.value_or(firstShown >= 0 && targetIndex < firstShown);
    // The drag runs between 30% and 70% of the viewport's height, so both ends stay well inside it
    // and one stroke covers 40% of what shows.
    Vector2 low{view.Center().x, view.y + view.height * 0.3f};
    Vector2 high{view.Center().x, view.y + view.height * 0.7f};
    if (Chance(0.3)) {
        Vector2 at = EventSystem::ToDesign(view.Center());
        for (int notch = 0; notch < 3; ++notch) {
            InputEvents::Current().PushScroll({at.x, at.y, 0.0f, towardsStart ? 1.0f : -1.0f});
            co_await NextFrame();
        }
    } else if (towardsStart) {
        co_await Stroke(high, low, 16);  // y-up: the finger goes down, the grid with it
    } else {
        co_await Stroke(low, high, 16);
    }
    // Nothing is tapped after scrolling. The next step measures the grid again and scrolls on
    // until the target's cell is whole.
    co_await Pause(0.6);
}

Routine Autoplayer::OnAlbumScreen() {
    co_await Pause(0.5);
    GameObject* screen = CurrentScreenObject();
    GameController* game = GameController::TryInstance();
    // Without an album asked for, whichever one is open will do. With one, opening another by
    // mistake leads back to the menu.
    bool wanted = game != nullptr && game->CurrentAlbum() &&
                  (!_options.Album || game->CurrentAlbum()->Id() == *_options.Album);
    if (wanted) {
        // Unlocking comes before playing and ends the step, so the play button is looked for only
        // after the screen has had time to change.
        if (GameObject* unlock = FindPath(screen, "Unlock/UnlockButton")) {
            co_await Tap(unlock);
            co_return;
        }
        if (GameObject* play = FindPath(screen, "NextLevel/Play")) {
            co_await Tap(play);
            co_return;
        }
    }
    // Reached for the wrong album as well as for one that offers neither button; the main menu
    // then chooses again.
    if (GameObject* back = FindReachableIn(screen, "Back")) {
        co_await Tap(back);
    } else {
        InputEvents::Current().PushBack();
        co_await NextFrame();
    }
}

}  // namespace pw
