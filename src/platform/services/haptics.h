#pragma once

#include "platform/services/haptic_pattern.h"

namespace pw {

// The haptics platform. Desktops have none: IsSupported() is false and Play
// does nothing. The game reaches it through Haptics::Instance().
class Haptics {
public:
    virtual ~Haptics() = default;

    // The one set by SetInstance, else the desktop one.
    static Haptics& Instance();
    // Tests install a fake; nullptr goes back to the default.
    static void SetInstance(Haptics* haptics);

    virtual bool IsSupported() const = 0;
    virtual void Play(HapticPattern pattern) = 0;
};

}  // namespace pw
