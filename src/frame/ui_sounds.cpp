/*
 * Hands a sound to the installed player or, without one, to the audio toolkit by name; a sound
 * with an empty name is skipped.
 */
#include "frame/ui_sounds.h"

#include <string>

#include "platform/services/audio.h"

namespace pw {

void UISounds::Play(Sfx sfx) {
    if (Player) {
        Player(sfx);
        return;
    }
    std::string_view name = SfxName(sfx);
    if (!name.empty()) Audio::Instance().PlaySound(std::string(name));
}

}  // namespace pw
