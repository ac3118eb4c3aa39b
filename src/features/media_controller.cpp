/*
 * Turns game events and interface sounds into audio and haptics, filtered by the switches in the
 * repository. Awake prepares the vibration tables and the interface sound hook; Start applies the
 * volumes, starts the music and subscribes to the game controller. The hook and the subscriptions
 * call back into this object, so OnDestroy removes both. Sounds check their switch at each call,
 * while vibrations must also pass an interval kept per type.
 */
#include "features/media_controller.h"

#include <fmt/format.h>

#include "core/game_controller.h"
#include "core/hint_applied.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/word.h"
#include "features/media_repository.h"
#include "frame/ui_sounds.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/clock.h"
#include "platform/services/audio.h"
#include "platform/services/haptics.h"

namespace pw {

MediaController::MediaController()
    : _repository(std::make_unique<MediaRepository>(std::make_unique<PreferencesGameStorage>())) {}

// Defined here because MediaRepository is only forward-declared in the header and unique_ptr needs
// it complete.
MediaController::~MediaController() = default;

void MediaController::Awake() {
    // The interface's own sounds honour the player's sound switch too.
    UISounds::Player = [this](Sfx sfx) { PlaySound(sfx); };
    // Every type waits one interval after start-up before it may vibrate.
    DateTime now = Clock::Now();
    for (const VibrationData& data : Vibrations) {
        // Keyed by type: if Vibrations lists a type twice, the later entry replaces the earlier
        // one.
        _vibrations[data.VibrationType] = data;
        _lastVibrations[data.VibrationType] = now;
    }
}

void MediaController::Start() {
    _vibrationSupported = Haptics::Instance().IsSupported();
    // Volumes go first, so the music starts at the stored level.
    UpdateSoundVolume();
    UpdateMusicVolume();
    if (IsMusicOn()) StartOrResumeMusic();
    // If no game controller exists at this point, nothing is subscribed here and play stays
    // without these sounds and vibrations.
    if (GameController* game = GameController::TryInstance()) FollowGame(*game);
}

void MediaController::OnDestroy() {
    // The handlers capture this, so they must be gone before the object is; the same holds for the
    // interface sound hook below.
    _gameEvents.Clear();
    UISounds::Player = nullptr;
}

void MediaController::FollowGame(GameController& game) {
    _gameEvents.Add(game.OnLetterPlaced,
                    [this](Level&, Word&, KeyboardLetter&) { PlaySound(Sfx::EnterLetter); });
    _gameEvents.Add(game.OnLetterRemoved,
                    [this](Word&, KeyboardLetter&) { PlaySound(Sfx::RemoveLetter); });
    _gameEvents.Add(game.OnWordSelected, [this](Word&) { PlaySound(Sfx::CommonTap); });
    _gameEvents.Add(game.OnWordSolved,
                    [this](const Level*, Word&, std::optional<HintType> usedHint) {
                        Vibrate(VibrationTypes::WordSolved);
                        // A word revealed by a hint already has the hint's sound from OnHintUsed.
                        // An empty usedHint differs from RevealWord, so a word solved without a
                        // hint does play GoodWord.
                        if (usedHint != HintType::RevealWord) PlaySound(Sfx::GoodWord);
                    });
    _gameEvents.Add(game.OnWrongWord, [this](const Level*, Word&) {
        PlaySound(Sfx::WrongWord);
        Vibrate(VibrationTypes::WrongWord);
    });
    _gameEvents.Add(game.OnHintUsed, [this](HintType type) {
        // Paid for and acted: the hint's own sound, which also stands for a word it solves.
        if (type == HintType::RevealLetter) PlaySound(Sfx::RevealLetterHint);
        if (type == HintType::RemoveLetter) PlaySound(Sfx::RemoveLetterHint);
        if (type == HintType::RevealWord) PlaySound(Sfx::RevealWordHint);
    });
    _gameEvents.Add(game.OnHintApplied, [this](const HintApplied& hint) {
        switch (hint.Type) {
            case HintType::RevealWord:
                Vibrate(VibrationTypes::RevealWordHint);
                break;
            case HintType::RemoveLetter:
                Vibrate(VibrationTypes::RemoveLetterHint);
                break;
            case HintType::RevealLetter:
                // Without a target word there is no vibration. The sound is tied to OnHintUsed and
                // does not depend on the target.
                if (hint.TargetWord != nullptr) Vibrate(VibrationTypes::RevealLetterHint);
                break;
            case HintType::Shuffle:
                break;
        }
    });
    _gameEvents.Add(game.OnLevelFinished, [this] { PlaySound(Sfx::LevelCompleted); });
}

bool MediaController::IsSoundOn() const {
    return _repository->IsSoundOn();
}

bool MediaController::IsMusicOn() const {
    return _repository->IsMusicOn();
}

bool MediaController::IsVibrationOn() const {
    return _repository->IsVibrationOn();
}

bool MediaController::AreNotificationsOn() const {
    return _repository->AreNotificationsOn();
}

void MediaController::PlaySound(Sfx sfx, std::optional<int> sequenceNumber) {
    if (!IsSoundOn()) return;
    std::string_view name = SfxName(sfx);
    // An effect without a name has no item to play, and adding a number would produce a name made
    // of digits alone.
    if (name.empty()) return;
    if (sequenceNumber) {
        // For an item called "Tap" and number 3 this plays "Tap3", with no separator or zero
        // padding.
        Audio::Instance().PlaySound(fmt::format("{}{}", name, *sequenceNumber));
    } else {
        Audio::Instance().PlaySound(std::string(name));
    }
}

bool MediaController::CanVibrate(VibrationTypes vibrationType) const {
    if (!IsVibrationOn()) return false;
    auto data = _vibrations.find(vibrationType);
    auto last = _lastVibrations.find(vibrationType);
    // Both maps are filled together in Awake, so a type missing from Vibrations ends here, as does
    // a call made before Awake.
    if (data == _vibrations.end() || last == _lastVibrations.end()) return false;
    double elapsedMs = (Clock::Now() - last->second).TotalMilliseconds();
    // With an interval of 500 ms, 500 elapsed is still too early and 501 passes. A clock set back
    // makes the elapsed time negative, which also blocks the vibration.
    return elapsedMs > data->second.IntervalMs;
}

void MediaController::Vibrate(VibrationTypes vibrationType) {
    if (!CanVibrate(vibrationType)) return;
    // The index operator would insert a missing type, but CanVibrate has just confirmed that the
    // entry exists.
    Haptics::Instance().Play(_vibrations[vibrationType].HapticType);
    // Only a vibration that was played restarts the interval; refused calls leave it running, so
    // frequent requests cannot postpone the next one forever.
    _lastVibrations[vibrationType] = Clock::Now();
}

bool MediaController::ToggleSound() {
    bool on = !IsSoundOn();
    _repository->SetSoundOn(on);
    return on;
}

bool MediaController::ToggleMusic() {
    bool on = !IsMusicOn();
    _repository->SetMusicOn(on);
    if (on) {
        StartOrResumeMusic();
    } else if (Audio::Instance().IsPlaylistPlaying()) {
        Audio::Instance().PauseMusic();
    }
    return on;
}

bool MediaController::ToggleVibration() {
    bool on = !IsVibrationOn();
    _repository->SetVibrationOn(on);
    return on;
}

bool MediaController::ToggleNotifications() {
    bool on = !AreNotificationsOn();
    _repository->SetNotificationsOn(on);
    return on;
}

float MediaController::GetSoundVolume() const {
    return _repository->GetSoundVolume();
}

float MediaController::GetMusicVolume() const {
    return _repository->GetMusicVolume();
}

void MediaController::SetSoundVolume(float value) {
    // The switch is derived from the volume: 0.3 turns sound on even if the player had it off, and
    // 0 turns it off.
    _repository->SetSoundOn(value > 0.0f);
    _repository->SetSoundVolume(value);
    UpdateSoundVolume();
}

void MediaController::SetMusicVolume(float value) {
    if (value <= 0.0f) {
        // The music keeps playing silently, so raising the slider continues it.
        _repository->SetMusicOn(false);
    } else {
        // Read before the switch is written, since afterwards it would be true in each case.
        // Dragging from 0.4 to 0.6 thus does not start the music again, while going from 0 to 0.4
        // does.
        bool wasOn = IsMusicOn();
        _repository->SetMusicOn(true);
        if (!wasOn) StartOrResumeMusic();
    }
    // Stored before UpdateMusicVolume, which reads the level back from the repository.
    _repository->SetMusicVolume(value);
    UpdateMusicVolume();
}

void MediaController::StartOrResumeMusic() {
    Audio& audio = Audio::Instance();
    // A playlist that is still playing, for instance silently after a volume of 0, is continued;
    // otherwise the configured playlist is started.
    if (audio.IsPlaylistPlaying()) {
        audio.UnpauseMusic();
    } else {
        audio.PlayPlaylist(MusicPlaylistName);
    }
}

void MediaController::UpdateSoundVolume() {
    // Hands the stored level to the whole category, so single sounds need no volume of their own.
    Audio::Instance().SetCategoryVolume(SoundCategoryName, GetSoundVolume());
}

void MediaController::UpdateMusicVolume() {
    Audio::Instance().SetCategoryVolume(MusicCategoryName, GetMusicVolume());
}

}  // namespace pw
