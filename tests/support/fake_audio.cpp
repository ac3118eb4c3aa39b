/*
 * Installs itself as the audio service and keeps just enough music state, a playlist name and a
 * paused flag, to answer the game's queries while logging its calls.
 */
#include "support/fake_audio.h"

#include <algorithm>

namespace pw {

FakeAudio::FakeAudio() {
    Audio::SetInstance(this);
}

FakeAudio::~FakeAudio() {
    Audio::SetInstance(nullptr);
}

void FakeAudio::PlayPlaylist(const std::string& playlist) {
    PlayedPlaylists.push_back(playlist);
    Playlist = playlist;
    Paused = false;
}

void FakeAudio::PauseMusic() {
    ++PauseCalls;
    // With no playlist the call is counted but nothing becomes paused.
    if (IsPlaylistPlaying()) Paused = true;
}

void FakeAudio::UnpauseMusic() {
    ++UnpauseCalls;
    Paused = false;
}

void FakeAudio::StopMusic() {
    Playlist.clear();
    Paused = false;
}

void FakeAudio::SetCategoryVolume(const std::string& category, float volume) {
    // Stored within 0 to 1, so 1.5 reads back as 1.
    Volumes[category] = std::clamp(volume, 0.0f, 1.0f);
}

float FakeAudio::CategoryVolume(const std::string& category) const {
    auto it = Volumes.find(category);
    return it == Volumes.end() ? 1.0f : it->second;
}

}  // namespace pw
