#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sfx.h"
#include "features/vibration_data.h"
#include "features/vibration_types.h"
#include "platform/engine/date_time.h"
#include "platform/engine/singleton_component.h"
#include "platform/engine/subscriptions.h"

namespace pw {

class GameController;
class MediaRepository;

// The one way the game plays sound effects, runs the music and vibrates, under
// the player's switches and volumes.
class MediaController : public SingletonComponent<MediaController> {
public:
    MediaController();
    ~MediaController() override;

    std::string MusicPlaylistName = "Default";
    std::string MusicCategoryName = "Music";
    std::string SoundCategoryName = "Sound";
    // One entry per vibration type that is triggered. Read when the component
    // awakes: set it before the object is first active.
    std::vector<VibrationData> Vibrations;

    // The stored switches, read at every call.
    bool IsSoundOn() const;
    bool IsMusicOn() const;
    bool IsVibrationOn() const;
    bool AreNotificationsOn() const;
    // Whether the device has haptics; known once the component has started.
    bool AreVibrationSupported() const { return _vibrationSupported; }

    // Plays the item named like the effect, or the name directly followed by the
    // sequence number; nothing while sound is off.
    void PlaySound(Sfx sfx, std::optional<int> sequenceNumber = std::nullopt);
    void Vibrate(VibrationTypes vibrationType);
    // Vibration on, and strictly more than the type's interval since its last
    // vibration. A type without an entry never vibrates.
    bool CanVibrate(VibrationTypes vibrationType) const;

    // Each inverts its stored switch and returns the new value.
    bool ToggleSound();
    bool ToggleMusic();
    bool ToggleVibration();
    bool ToggleNotifications();

    float GetSoundVolume() const;
    float GetMusicVolume() const;
    // The sound switch follows the volume (on above 0).
    void SetSoundVolume(float value);
    // 0 turns the music switch off without pausing it; a positive value turns it
    // on and starts the music when it was off.
    void SetMusicVolume(float value);
    void StartOrResumeMusic();
    void UpdateSoundVolume();
    void UpdateMusicVolume();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The sounds and vibrations of play.
    void FollowGame(GameController& game);

    Subscriptions _gameEvents;
    std::unique_ptr<MediaRepository> _repository;
    std::map<VibrationTypes, VibrationData> _vibrations;
    std::map<VibrationTypes, DateTime> _lastVibrations;
    bool _vibrationSupported = false;
};

}  // namespace pw
