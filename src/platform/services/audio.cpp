/*
 * Picks the audio toolkit in use, without locking, as calls come from the main thread only.
 */
#include "platform/services/audio.h"

#include <memory>

#include "platform/services/paths.h"
#include "platform/services/sdl_audio.h"

namespace pw {

namespace {

Audio* g_override = nullptr;
std::unique_ptr<SdlAudio> g_default;

}  // namespace

Audio& Audio::Instance() {
    if (g_override != nullptr) return *g_override;
    // Made on the first call without an override, so an override installed early keeps SdlAudio
    // from being constructed at all.
    if (!g_default)
        g_default = std::make_unique<SdlAudio>(Paths::Combine(Paths::AssetsPath(), "audio"));
    return *g_default;
}

void Audio::SetInstance(Audio* audio) {
    g_override = audio;
}

}  // namespace pw
