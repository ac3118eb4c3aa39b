#pragma once

#include <vector>

#include "platform/services/haptics.h"

namespace pw {

// A device with (or without) haptics that records the patterns played.
// Installs itself as Haptics::Instance() while alive.
class FakeHaptics : public Haptics {
public:
    explicit FakeHaptics(bool supported = true);
    ~FakeHaptics() override;
    FakeHaptics(const FakeHaptics&) = delete;
    FakeHaptics& operator=(const FakeHaptics&) = delete;

    bool IsSupported() const override { return Supported; }
    void Play(HapticPattern pattern) override { Played.push_back(pattern); }

    bool Supported;
    std::vector<HapticPattern> Played;
};

}  // namespace pw
