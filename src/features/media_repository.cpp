/*
 * Passes each media setting straight through to the key-value storage this object owns. No copy is
 * kept in memory, so a getter asks the storage on every call and a setter only hands the new value
 * on. A key with no stored value reads as switched on, or as volume 1.0.
 */
#include "features/media_repository.h"

#include <utility>

#include "persistence/i_game_storage.h"

namespace pw {

MediaRepository::MediaRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(std::move(gameStorage)) {}

// Defined here, where IGameStorage is a complete type; the header only forward declares it, and
// unique_ptr needs the full type to delete it.
MediaRepository::~MediaRepository() = default;

bool MediaRepository::IsSoundOn() const {
    return _gameStorage->GetBool(SoundOnKey, true, false);
}

void MediaRepository::SetSoundOn(bool value) {
    _gameStorage->SetBool(SoundOnKey, value, false);
}

bool MediaRepository::IsMusicOn() const {
    return _gameStorage->GetBool(MusicOnKey, true, false);
}

void MediaRepository::SetMusicOn(bool value) {
    _gameStorage->SetBool(MusicOnKey, value, false);
}

bool MediaRepository::IsVibrationOn() const {
    return _gameStorage->GetBool(VibrationOnKey, true, false);
}

void MediaRepository::SetVibrationOn(bool value) {
    _gameStorage->SetBool(VibrationOnKey, value, false);
}

bool MediaRepository::AreNotificationsOn() const {
    return _gameStorage->GetBool(NotificationsOnKey, true, false);
}

void MediaRepository::SetNotificationsOn(bool value) {
    _gameStorage->SetBool(NotificationsOnKey, value, false);
}

float MediaRepository::GetSoundVolume() const {
    return _gameStorage->GetFloat(SoundVolumeKey, 1.0f, false);
}

// The value is passed on as given, with no clamping, so callers choose the range.
void MediaRepository::SetSoundVolume(float value) {
    _gameStorage->SetFloat(SoundVolumeKey, value, false);
}

float MediaRepository::GetMusicVolume() const {
    return _gameStorage->GetFloat(MusicVolumeKey, 1.0f, false);
}

void MediaRepository::SetMusicVolume(float value) {
    _gameStorage->SetFloat(MusicVolumeKey, value, false);
}

}  // namespace pw
