/*
 * Holds the top-level tweens and moves them in the engine's tween phase. Callbacks may add, kill
 * or clear tweens while the list is walked, so killed and nested entries stay in place until
 * Compact finds no walk running.
 */
#include "platform/tween/tween_manager.h"

#include <exception>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/services/common_logger.h"

namespace pw::detail {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    Engine::AddFrameHook(FramePhase::Tweens, [this] { Update(); });
    Engine::AddResetHook([this] { Clear(); });
}

void TweenManager::Add(std::shared_ptr<TweenCore> core) {
    _tweens.push_back(std::move(core));
}

void TweenManager::Update() {
    ++_iterating;
    // Tweens added by a callback lie past this count and first move in the next update.
    std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: callbacks may kill this tween or clear the whole list.
        std::shared_ptr<TweenCore> core = _tweens[i];
        if (core->Killed || core->Nested) continue;
        if (core->TargetDead()) {
            TweenOps::Kill(*core, false);
            continue;
        }
        if (!core->Playing || core->Completed) continue;
        double delta = core->Unscaled ? Time::PreciseUnscaledDeltaTime() : Time::PreciseDeltaTime();
        // A std::exception from a callback or value costs only this tween, which is killed without
        // OnKill; the others still advance.
        try {
            TweenOps::Advance(*core, delta * core->Speed);
        } catch (const std::exception& e) {
            CommonLogger::LogWarn(std::string("Could not update a tween: ") + e.what());
            TweenOps::Kill(*core, false);
        }
        if (i >= _tweens.size()) break;  // cleared by a callback
    }
    --_iterating;
    Compact();
}

void TweenManager::Compact() {
    // Erasing here would shift the indices of an outer walk, as when a callback calls ForEach
    // during Update.
    if (_iterating > 0) return;
    std::erase_if(_tweens,
                  [](const std::shared_ptr<TweenCore>& c) { return c->Killed || c->Nested; });
}

void TweenManager::Clear() {
    auto tweens = std::move(_tweens);
    _tweens.clear();
    // Marked directly rather than through Kill, so no OnKill runs.
    for (auto& core : tweens)
        core->Killed = true;
}

int TweenManager::ForEach(const std::function<bool(TweenCore&)>& visit) {
    ++_iterating;
    int touched = 0;
    std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count && i < _tweens.size(); ++i) {
        std::shared_ptr<TweenCore> core = _tweens[i];
        if (core->Killed || core->Nested) continue;
        if (visit(*core)) ++touched;
    }
    --_iterating;
    Compact();
    return touched;
}

}  // namespace pw::detail
