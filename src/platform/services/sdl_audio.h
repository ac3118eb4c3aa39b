#pragma once

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/services/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace pw {

// The audio toolkit over SDL_mixer. Opens the audio device when made; when no
// device opens it falls back to SDL's "dummy" driver, so the game runs the
// same without a sound card.
class SdlAudio : public Audio {
public:
    // audioFolder holds sfx/ and music/ (by default <assets>/audio).
    explicit SdlAudio(std::string audioFolder);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlaySound(const std::string& itemName) override;
    void PlayPlaylist(const std::string& playlist) override;
    bool IsPlaylistPlaying() const override { return !_playlistName.empty(); }
    bool IsMusicPaused() const override { return IsPlaylistPlaying() && _paused; }
    void PauseMusic() override;
    void UnpauseMusic() override;
    void StopMusic() override;
    void SetCategoryVolume(const std::string& category, float volume) override;
    float CategoryVolume(const std::string& category) const override;
    void Update() override;

    bool IsOpen() const { return _open; }
    const std::string& CurrentTrack() const;  // path of the playing track, or ""
    // What SDL_mixer's end-of-music hook reports; public so tests can end a
    // track without waiting for it.
    void NotifyTrackFinished() { _trackFinished = true; }

private:
    void OpenDevice();
    Mix_Chunk* Chunk(const std::string& itemName);
    void StartTrack(std::size_t index);
    void FreeMusic();

    std::string _folder;
    bool _open = false;
    bool _ownsSdlAudio = false;
    std::map<std::string, Mix_Chunk*> _chunks;  // null: missing, reported once
    std::map<std::string, float> _volumes;
    std::string _playlistName;
    std::vector<std::string> _tracks;
    std::size_t _trackIndex = 0;
    Mix_Music* _music = nullptr;
    bool _paused = false;
    std::atomic<bool> _trackFinished{false};
};

}  // namespace pw
