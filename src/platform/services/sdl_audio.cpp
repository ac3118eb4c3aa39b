#include "platform/services/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/paths.h"

namespace pw {

namespace {

// SDL_mixer has one music stream and a plain C hook for its end.
std::atomic<SdlAudio*> g_active{nullptr};

void OnMusicFinished() {
    SdlAudio* audio = g_active.load();
    if (audio != nullptr) audio->NotifyTrackFinished();
}

int MixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

// ALSA lists its failed lookups on the console when the machine has no sound
// card at all (a server, a container); the sound servers then are the only
// way to a device, so SDL is asked for them alone. A player's own
// SDL_AUDIODRIVER still wins.
void SkipAlsaWithoutSoundCards() {
    if (SDL_getenv("SDL_AUDIODRIVER") != nullptr) return;
    std::error_code error;
    std::string cards;
    if (std::filesystem::exists("/proc/asound/cards", error)) {
        try {
            cards = FileUtils::ReadAllText("/proc/asound/cards");
        } catch (const std::exception&) {
            return;
        }
    }
    if (cards.empty() || cards.find("no soundcards") != std::string::npos) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
    }
}

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

SdlAudio::SdlAudio(std::string audioFolder) : _folder(std::move(audioFolder)) {
    _volumes[SoundCategory] = 1.0f;
    _volumes[MusicCategory] = 1.0f;
    OpenDevice();
}

SdlAudio::~SdlAudio() {
    SdlAudio* self = this;
    g_active.compare_exchange_strong(self, nullptr);
    if (!_open) return;
    Mix_HookMusicFinished(nullptr);
    FreeMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : _chunks) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL keeps some state until SDL_Quit; release it when nothing else uses SDL.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlAudio::OpenDevice() {
    Mix_Init(MIX_INIT_OGG);
    SkipAlsaWithoutSoundCards();
    _open = TryOpen();
    if (!_open) {
        // No sound card (or no sound server): keep running on the silent driver.
        std::string error = SDL_GetError();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        _open = TryOpen();
        if (_open) {
            CommonLogger::LogWarn(
                fmt::format("Could not open a sound device, so sound is off: {}", error));
        } else {
            CommonLogger::LogWarn(fmt::format("Could not open audio: {}", SDL_GetError()));
            Mix_Quit();
            return;
        }
    }
    g_active = this;
    Mix_HookMusicFinished(OnMusicFinished);
    Mix_Volume(-1, MixerVolume(_volumes[SoundCategory]));
    Mix_VolumeMusic(MixerVolume(_volumes[MusicCategory]));
}

Mix_Chunk* SdlAudio::Chunk(const std::string& itemName) {
    auto it = _chunks.find(itemName);
    if (it != _chunks.end()) return it->second;
    std::string path = Paths::Combine(Paths::Combine(_folder, "sfx"), itemName + ".ogg");
    // The file is opened and closed here: SDL_mixer leaks it when it cannot
    // tell the format of a file it was asked to close.
    Mix_Chunk* chunk = nullptr;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file != nullptr) {
        chunk = Mix_LoadWAV_RW(file, 0);
        std::string error = chunk == nullptr ? Mix_GetError() : "";
        SDL_RWclose(file);
        if (chunk == nullptr) SDL_SetError("%s", error.c_str());
    }
    if (chunk == nullptr) {
        CommonLogger::LogWarn(
            fmt::format("Could not load audio item {}: {}", itemName, Mix_GetError()));
    }
    _chunks[itemName] = chunk;
    return chunk;
}

void SdlAudio::PlaySound(const std::string& itemName) {
    if (!_open) return;
    Mix_Chunk* chunk = Chunk(itemName);
    if (chunk == nullptr) return;
    // All channels busy is normal in a burst of effects; the sound is dropped.
    Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::PlayPlaylist(const std::string& playlist) {
    std::filesystem::path folder = std::filesystem::path(_folder) / "music" / playlist;
    std::vector<std::string> tracks;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".ogg") tracks.push_back(it->path().string());
    }
    std::sort(tracks.begin(), tracks.end());
    if (tracks.empty()) {
        CommonLogger::LogWarn(
            fmt::format("Could not play playlist {}: no tracks in {}", playlist, folder.string()));
        return;
    }
    _playlistName = playlist;
    _tracks = std::move(tracks);
    _paused = false;
    StartTrack(0);
}

void SdlAudio::StartTrack(std::size_t index) {
    _trackIndex = index;
    if (!_open) return;
    FreeMusic();
    _trackFinished = false;
    _music = Mix_LoadMUS(_tracks[index].c_str());
    if (_music == nullptr) {
        CommonLogger::LogWarn(
            fmt::format("Could not load music {}: {}", _tracks[index], Mix_GetError()));
        return;
    }
    // A single track loops on its own, without a gap.
    int loops = _tracks.size() == 1 ? -1 : 0;
    if (Mix_PlayMusic(_music, loops) != 0) {
        CommonLogger::LogWarn(
            fmt::format("Could not play music {}: {}", _tracks[index], Mix_GetError()));
    }
    if (_paused) Mix_PauseMusic();
}

void SdlAudio::FreeMusic() {
    if (_music == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
}

void SdlAudio::PauseMusic() {
    if (!IsPlaylistPlaying()) return;
    _paused = true;
    if (_open) Mix_PauseMusic();
}

void SdlAudio::UnpauseMusic() {
    if (!IsPlaylistPlaying()) return;
    _paused = false;
    if (_open) Mix_ResumeMusic();
}

void SdlAudio::StopMusic() {
    _playlistName.clear();
    _tracks.clear();
    _paused = false;
    if (_open) FreeMusic();
    _trackFinished = false;
}

void SdlAudio::SetCategoryVolume(const std::string& category, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    _volumes[category] = volume;
    if (!_open) return;
    if (category == SoundCategory) Mix_Volume(-1, MixerVolume(volume));
    if (category == MusicCategory) Mix_VolumeMusic(MixerVolume(volume));
}

float SdlAudio::CategoryVolume(const std::string& category) const {
    auto it = _volumes.find(category);
    return it == _volumes.end() ? 1.0f : it->second;
}

void SdlAudio::Update() {
    if (!_trackFinished.exchange(false)) return;
    if (!IsPlaylistPlaying() || _paused || _tracks.empty()) return;
    StartTrack((_trackIndex + 1) % _tracks.size());
}

const std::string& SdlAudio::CurrentTrack() const {
    static const std::string none;
    if (!IsPlaylistPlaying() || _tracks.empty()) return none;
    return _tracks[_trackIndex];
}

}  // namespace pw
