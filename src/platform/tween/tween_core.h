#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_id.h"

namespace pw {
class Tween;
class Sequence;
}  // namespace pw

namespace pw::detail {

// How a value tween reads, computes and writes its value. Internal.
class TweenValue {
public:
    virtual ~TweenValue() = default;
    // Reads the start value (and makes the end absolute when relative).
    virtual void Capture(bool relative) = 0;
    // Applies the value at eased progress `t` of loop `loop` (incremental loops add
    // one whole change per loop).
    virtual void Apply(float t, int loop, bool incremental) = 0;
    // Turns the tween around so it runs from the given value to the current one,
    // applying the start at once.
    virtual void MakeFrom(bool relative) = 0;
};

struct SequenceItem {
    double At = 0.0;
    std::shared_ptr<struct TweenCore> Tween;  // or a callback
    TweenCallback Callback;
    bool Fired = false;
    int Order = 0;
};

// The state of one tween or sequence; owned by the tween manager (top level) or by
// its sequence (nested). Handles hold it weakly.
struct TweenCore {
    bool IsSequence = false;

    // Settings.
    double Delay = 0.0;
    double Duration = 0.0;  // one loop
    int Loops = 1;          // -1: infinite
    LoopType Loop = LoopType::Restart;
    Ease EaseType = Easing::DefaultTweenEase;
    float Overshoot = Easing::DefaultOvershoot;
    float Period = 0.0f;
    std::function<float(float)> CustomEase;
    TweenId Id;
    const Object* Target = nullptr;
    std::weak_ptr<const void> TargetLife;
    bool Unscaled = false;
    bool AutoKill = true;
    bool Relative = false;
    float Speed = 1.0f;
    TweenCallback OnStartFn, OnUpdateFn, OnStepCompleteFn, OnCompleteFn, OnKillFn;

    // State.
    bool Playing = true;
    bool Captured = false;  // start values read
    bool StartFired = false;
    bool Completed = false;
    bool Killed = false;
    bool Nested = false;
    double Position = 0.0;  // seconds from the very start, delay included
    int CompletedLoopCount = 0;
    int LastLoop = 0;
    double LastLocal = 0.0;  // sequences: last timeline position rendered
    bool Rendered = false;   // sequences: something was rendered this loop

    std::unique_ptr<TweenValue> Value;
    std::vector<SequenceItem> Items;
    int NextOrder = 0;
    double LastPlacedAt = 0.0;

    bool TargetDead() const { return Target != nullptr && TargetLife.expired(); }
    double FullDuration() const;  // delay + all loops; infinite loops count once
    bool Infinite() const { return Loops < 0; }
    float EaseAt(float t) const;
};

struct TweenOps {
    static std::shared_ptr<TweenCore> NewValueTween(std::unique_ptr<TweenValue> value,
                                                    double duration);
    static std::shared_ptr<TweenCore> NewSequence();
    static Tween MakeTween(const std::shared_ptr<TweenCore>& core);
    static Sequence MakeSequence(const std::shared_ptr<TweenCore>& core);

    // Moves to `position` and runs the callbacks on the way.
    static void Goto(TweenCore& core, double position, bool sequenceCallbacks);
    static void Advance(TweenCore& core, double delta);
    static void Rewind(TweenCore& core);
    static void Restart(TweenCore& core);
    static void Complete(TweenCore& core, bool sequenceCallbacks);
    // With callbacks: OnKill runs.
    static void Kill(TweenCore& core, bool callbacks);

    static void SortItems(TweenCore& core);
    static void Fire(const TweenCallback& callback);
};

}  // namespace pw::detail
