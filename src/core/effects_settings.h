#pragma once

#include <optional>

namespace pw {

// The two interface switches, decided once per run from the device's graphics by
// the effects controller: whether the interface animates and whether the ambient
// effects show. Until a decision is made they read as none, and each part keeps
// its own default.
class EffectsSettings {
public:
    static std::optional<bool> Animations() { return _animations; }
    static std::optional<bool> Vfx() { return _vfx; }
    static void Set(std::optional<bool> animations, std::optional<bool> vfx) {
        _animations = animations;
        _vfx = vfx;
    }
    static void Reset() { Set(std::nullopt, std::nullopt); }

private:
    static inline std::optional<bool> _animations;
    static inline std::optional<bool> _vfx;
};

}  // namespace pw
