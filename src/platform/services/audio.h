#pragma once

#include <string>

namespace pw {

// The audio toolkit: named audio items, one music playlist at a time, and
// volumes per category. The game reaches it through Audio::Instance().
// Main thread only.
class Audio {
public:
    static constexpr const char* SoundCategory = "Sound";
    static constexpr const char* MusicCategory = "Music";

    virtual ~Audio() = default;

    // The toolkit in use: the one set by SetInstance, else the SDL_mixer one
    // (made on first use).
    static Audio& Instance();
    // Replaces the toolkit (tests install a fake); nullptr goes back to the
    // default. The caller keeps ownership.
    static void SetInstance(Audio* audio);

    // Plays <assets>/audio/sfx/<name>.ogg once in the "Sound" category. An item
    // that is missing or unreadable is reported once and plays nothing.
    virtual void PlaySound(const std::string& itemName) = 0;

    // Starts <assets>/audio/music/<playlist>/*.ogg from its first track (file
    // name order), looping through the list.
    virtual void PlayPlaylist(const std::string& playlist) = 0;
    // True from PlayPlaylist on, paused or not, until StopMusic: a paused
    // playlist is still the one playing and resumes where it was.
    virtual bool IsPlaylistPlaying() const = 0;
    virtual bool IsMusicPaused() const = 0;
    virtual void PauseMusic() = 0;
    virtual void UnpauseMusic() = 0;
    virtual void StopMusic() = 0;

    // 0 to 1 (clamped). "Sound" scales effects, "Music" the playlist; other
    // names are kept but affect nothing.
    virtual void SetCategoryVolume(const std::string& category, float volume) = 0;
    virtual float CategoryVolume(const std::string& category) const = 0;

    // Moves the playlist on when a track has ended; called once per frame.
    virtual void Update() = 0;
};

}  // namespace pw
