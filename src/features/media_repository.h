#pragma once

#include <memory>

namespace pw {

class IGameStorage;

// The player's sound, music, vibration and notification switches and the two
// volumes. Nothing is committed here: the game controller's flush on pause, quit
// and level completion makes changes durable.
class MediaRepository {
public:
    static constexpr const char* SoundOnKey = "SoundOnKey";
    static constexpr const char* MusicOnKey = "MusicOnKey";
    static constexpr const char* VibrationOnKey = "VibrationOnKey";
    static constexpr const char* NotificationsOnKey = "NotificationsOnKey";
    static constexpr const char* SoundVolumeKey = "SoundVolumeKey";
    static constexpr const char* MusicVolumeKey = "MusicVolumeKey";

    explicit MediaRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~MediaRepository();

    bool IsSoundOn() const;
    void SetSoundOn(bool value);
    bool IsMusicOn() const;
    void SetMusicOn(bool value);
    bool IsVibrationOn() const;
    void SetVibrationOn(bool value);
    bool AreNotificationsOn() const;
    void SetNotificationsOn(bool value);
    float GetSoundVolume() const;
    void SetSoundVolume(float value);
    float GetMusicVolume() const;
    void SetMusicVolume(float value);

private:
    std::unique_ptr<IGameStorage> _gameStorage;
};

}  // namespace pw
