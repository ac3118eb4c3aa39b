#pragma once

#include <functional>
#include <memory>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_id.h"

namespace pw {

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop continues from where the last one ended
};

using TweenCallback = std::function<void()>;

namespace detail {
struct TweenCore;
struct TweenOps;
}  // namespace detail

// Weak handle shared by tweens and sequences. Every call on a handle whose tween
// was killed (or never existed) does nothing and every query reads as "not
// active". Setters return the handle so they chain:
//
//     Tween::To(get, set, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
template <class Self>
class TweenHandle {
public:
    Self& SetDelay(float seconds);
    // loops: -1 repeats for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshoot, float period = 0.0f);
    // A custom curve over normalised time (an authored animation curve).
    Self& SetEase(std::function<float(float)> curve);
    Self& SetId(TweenId id);
    // Binds the tween to an object: it dies (without callbacks) when the object does.
    Self& SetTarget(const Object* target);
    Self& SetTarget(const Object& target) { return SetTarget(&target); }
    // Advance with unscaled frame time, unaffected by Time::SetTimeScale.
    Self& SetUpdate(bool unscaledTime);
    // Off: the tween stays (complete) after its end, so it can be restarted.
    Self& SetAutoKill(bool autoKill);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // Own speed multiplier (itself tweenable).
    Self& SetTimeScale(float scale);
    Self& OnStart(TweenCallback callback);
    Self& OnUpdate(TweenCallback callback);
    Self& OnStepComplete(TweenCallback callback);
    Self& OnComplete(TweenCallback callback);
    Self& OnKill(TweenCallback callback);

    void Play();
    void Pause();
    void TogglePause();
    // Back to the start (values rewound) and playing, delay included.
    void Restart();
    // Back to the start and paused.
    void Rewind();
    // Jumps to the end and completes (OnComplete runs). Ignored for infinite
    // loops. Sequence callbacks on the way are skipped; see CompleteWithCallbacks.
    void Complete();
    void CompleteWithCallbacks();
    // Stops for good (OnKill runs); the handle becomes inert.
    void Kill();
    // Moves to `seconds` (delay and loops included).
    void Goto(float seconds, bool andPlay = false);

    bool IsActive() const;
    // Active, not paused, and not yet complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsNested() const;
    // Seconds of one loop (or all loops; -1 for infinite loops); delay excluded.
    float Duration(bool includeLoops = true) const;
    // Seconds played, delay excluded.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    float TimeScale() const;
    TweenId Id() const;

    bool operator==(const TweenHandle& other) const { return Core() == other.Core(); }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    detail::TweenCore* Core() const;
    std::shared_ptr<detail::TweenCore> Lock() const;

private:
    template <class Other>
    friend class TweenHandle;
    friend class Sequence;
    friend class Tween;
    friend struct detail::TweenOps;

    Self& Me() { return static_cast<Self&>(*this); }

    std::weak_ptr<detail::TweenCore> _core;
};

}  // namespace pw
