#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween_core.h"

namespace pw::detail {

// Owns the top-level tweens and advances them in the frame loop's tween step.
// Internal to the tween layer.
class TweenManager {
public:
    static TweenManager& Get();

    void Add(std::shared_ptr<TweenCore> core);
    void Update();
    void Clear();

    // Visits the live top-level tweens in creation order; returns how many the
    // visitor reported as touched.
    int ForEach(const std::function<bool(TweenCore&)>& visit);

private:
    TweenManager();
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    int _iterating = 0;
};

}  // namespace pw::detail
