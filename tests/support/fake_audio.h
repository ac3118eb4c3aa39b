#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/audio.h"

namespace pw {

// Records what the game asks of the audio toolkit. Installs itself as
// Audio::Instance() while alive.
class FakeAudio : public Audio {
public:
    FakeAudio();
    ~FakeAudio() override;
    FakeAudio(const FakeAudio&) = delete;
    FakeAudio& operator=(const FakeAudio&) = delete;

    void PlaySound(const std::string& itemName) override { PlayedSounds.push_back(itemName); }
    void PlayPlaylist(const std::string& playlist) override;
    bool IsPlaylistPlaying() const override { return !Playlist.empty(); }
    bool IsMusicPaused() const override { return Paused; }
    void PauseMusic() override;
    void UnpauseMusic() override;
    void StopMusic() override;
    void SetCategoryVolume(const std::string& category, float volume) override;
    float CategoryVolume(const std::string& category) const override;
    void Update() override {}

    std::vector<std::string> PlayedSounds;
    std::vector<std::string> PlayedPlaylists;  // every PlayPlaylist call
    std::string Playlist;                      // the current one, "" when stopped
    bool Paused = false;
    int PauseCalls = 0;
    int UnpauseCalls = 0;
    std::map<std::string, float> Volumes;  // absent category: 1
};

}  // namespace pw
