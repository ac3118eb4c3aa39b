/*
 * Installs itself as the haptics service on construction and clears it on destruction.
 */
#include "support/fake_haptics.h"

namespace pw {

FakeHaptics::FakeHaptics(bool supported) : Supported(supported) {
    Haptics::SetInstance(this);
}

FakeHaptics::~FakeHaptics() {
    Haptics::SetInstance(nullptr);
}

}  // namespace pw
