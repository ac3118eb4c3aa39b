/*
 * Creates tweens and runs group operations on them. A factory wraps the getter and setter in a
 * TweenValue, hands it to a new core and returns a handle that refers to the core weakly. The
 * value reads its start in Capture, then writes through the setter in Apply as progress advances.
 * Group calls pass a predicate to the manager's ForEach, which acts on a matching core and returns
 * true to have it counted.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <utility>

#include "platform/tween/tween_core.h"
#include "platform/tween/tween_manager.h"

namespace pw {

namespace {

// Interpolates between two values of T, which needs +, - and multiplication by a float. Either
// function may be empty: a missing getter reads as T{}, a missing setter drops the writes.
template <class T>
class LerpValue : public detail::TweenValue {
public:
    LerpValue(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _get(std::move(getter)), _set(std::move(setter)), _endInput(end) {}

    // The end is worked out afresh from _endInput, which is never overwritten, so capturing again
    // does not add a relative offset twice.
    void Capture(bool relative) override {
        _start = _get ? _get() : T{};
        _end = relative ? _start + _endInput : _endInput;
    }

    // Progress is not clamped, so overshooting curves pass the end. An incremental loop shifts the
    // base by the whole change per loop: from 0 to 10, loop 2 at t = 0.5 writes 20 + 5 = 25.
    void Apply(float t, int loop, bool incremental) override {
        T change = _end - _start;
        T base = incremental ? _start + change * static_cast<float>(loop) : _start;
        if (_set) _set(base + change * t);
    }

    // Swaps the direction: the current value becomes the end, and the start is written at once so
    // the target does not show its old value first. With 5 current and a relative input of 2 it
    // runs from 7 to 5. Capture sets the same two fields, so calling it afterwards would undo
    // this.
    void MakeFrom(bool relative) override {
        T current = _get ? _get() : T{};
        _start = relative ? current + _endInput : _endInput;
        _end = current;
        if (_set) _set(_start);
    }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _endInput{};
    T _start{};
    T _end{};
};

// Amplitude of a punch at progress t: decays linearly to zero, with the swings
// back past the start scaled by the elasticity.
float PunchCurve(float t, int vibrato, float elasticity) {
    // Exactly zero at both ends, so a punch finishes on the captured start value without rounding
    // error.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    constexpr float kTwoPi = 6.28318530717958647692f;
    // Runs vibrato full sine periods, at least one. With vibrato 1 and elasticity 0.5, t = 0.25
    // gives 1 * 0.75 = 0.75 and t = 0.75 gives -0.5 * 0.25 = -0.125.
    float swing = std::sin(kTwoPi * static_cast<float>(std::max(1, vibrato)) * t);
    if (swing < 0.0f) swing *= std::clamp(elasticity, 0.0f, 1.0f);
    return swing * (1.0f - t);
}

// Adds a fading offset to the captured start. Loop number and the relative and incremental flags
// have no effect, as the motion returns to where it began.
template <class T>
class PunchValue : public detail::TweenValue {
public:
    PunchValue(std::function<T()> getter, std::function<void(T)> setter, T punch, int vibrato,
               float elasticity)
        : _get(std::move(getter)),
          _set(std::move(setter)),
          _punch(punch),
          _vibrato(vibrato),
          _elasticity(elasticity) {}

    void Capture(bool) override { _start = _get ? _get() : T{}; }
    void Apply(float t, int, bool) override {
        if (_set) _set(_start + _punch * PunchCurve(t, _vibrato, _elasticity));
    }
    // A punch has no separate end to swap with, so this just reads the start and writes nothing.
    void MakeFrom(bool relative) override { Capture(relative); }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _punch{};
    T _start{};
    int _vibrato;
    float _elasticity;
};

// The core takes ownership of the value, and with it of the getter and setter, so whatever they
// capture must outlive the tween.
template <class T>
Tween MakeLerp(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto value = std::make_unique<LerpValue<T>>(std::move(getter), std::move(setter), end);
    return detail::TweenOps::MakeTween(detail::TweenOps::NewValueTween(std::move(value), duration));
}

template <class T>
Tween MakePunch(std::function<T()> getter, std::function<void(T)> setter, T punch, float duration,
                int vibrato, float elasticity) {
    auto value = std::make_unique<PunchValue<T>>(std::move(getter), std::move(setter), punch,
                                                 vibrato, elasticity);
    Tween tween =
        detail::TweenOps::MakeTween(detail::TweenOps::NewValueTween(std::move(value), duration));
    return tween;
}

}  // namespace

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
    return MakeLerp<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                Vector2 endValue, float duration) {
    return MakeLerp<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                Vector3 endValue, float duration) {
    return MakeLerp<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                float duration) {
    return MakeLerp<Color>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Punch(std::function<float()> getter, std::function<void(float)> setter, float punch,
                   float duration, int vibrato, float elasticity) {
    return MakePunch<float>(std::move(getter), std::move(setter), punch, duration, vibrato,
                            elasticity);
}

Tween Tween::Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                   Vector2 punch, float duration, int vibrato, float elasticity) {
    return MakePunch<Vector2>(std::move(getter), std::move(setter), punch, duration, vibrato,
                              elasticity);
}

Tween Tween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                   Vector3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch<Vector3>(std::move(getter), std::move(setter), punch, duration, vibrato,
                              elasticity);
}

// The constant getter makes every capture start at from, and the ease is set to linear in place of
// the default.
Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeLerp<float>([from] { return from; }, std::move(onValue), to, duration)
        .SetEase(Ease::Linear);
}

// A tween with no value to move: the delay is its duration and the callback its completion
// handler.
Tween Tween::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    auto core = detail::TweenOps::NewValueTween(nullptr, delay);
    core->EaseType = Ease::Linear;
    core->OnCompleteFn = std::move(callback);
    core->Unscaled = ignoreTimeScale;
    return detail::TweenOps::MakeTween(core);
}

int Tween::Complete(const TweenId& id) {
    return detail::TweenManager::Get().ForEach([&id](detail::TweenCore& core) {
        // An endless tween has no end to jump to, and one already completed is left out of the
        // count.
        if (!(core.Id == id) || core.Infinite() || core.Completed) return false;
        detail::TweenOps::Complete(core, false);
        return true;
    });
}

int Tween::Kill(const TweenId& id, bool complete) {
    return detail::TweenManager::Get().ForEach([&](detail::TweenCore& core) {
        if (!(core.Id == id)) return false;
        // Completing has to come before killing, while the tween is still alive.
        if (complete) detail::TweenOps::Complete(core, false);
        detail::TweenOps::Kill(core, true);
        return true;
    });
}

int Tween::KillTarget(const Object* target, bool complete) {
    // Without this, null would match tweens whose Target is null.
    if (target == nullptr) return 0;
    return detail::TweenManager::Get().ForEach([&](detail::TweenCore& core) {
        if (core.Target != target) return false;
        // A dead target's tween is killed without being completed, so no final value is asked for
        // on a destroyed object. The pointer passed in is compared, never dereferenced.
        if (complete && !core.TargetDead()) detail::TweenOps::Complete(core, false);
        detail::TweenOps::Kill(core, !core.TargetDead());
        return true;
    });
}

int Tween::KillAll(bool complete) {
    return detail::TweenManager::Get().ForEach([&](detail::TweenCore& core) {
        if (complete) detail::TweenOps::Complete(core, false);
        detail::TweenOps::Kill(core, true);
        return true;
    });
}

int Tween::Pause(const TweenId& id) {
    return detail::TweenManager::Get().ForEach([&](detail::TweenCore& core) {
        // Tweens already paused are skipped, so the result counts real changes; Play mirrors this.
        if (!(core.Id == id) || !core.Playing) return false;
        core.Playing = false;
        return true;
    });
}

int Tween::Play(const TweenId& id) {
    return detail::TweenManager::Get().ForEach([&](detail::TweenCore& core) {
        if (!(core.Id == id) || core.Playing) return false;
        core.Playing = true;
        return true;
    });
}

int Tween::Restart(const TweenId& id) {
    return detail::TweenManager::Get().ForEach([&](detail::TweenCore& core) {
        if (!(core.Id == id)) return false;
        detail::TweenOps::Restart(core);
        return true;
    });
}

// A pure query: the predicate changes nothing, and paused or completed tweens do not match.
bool Tween::IsTweening(const TweenId& id) {
    return detail::TweenManager::Get().ForEach([&](detail::TweenCore& core) {
        return core.Id == id && core.Playing && !core.Completed;
    }) > 0;
}

bool Tween::IsTweening(const Object* target) {
    if (target == nullptr) return false;
    return detail::TweenManager::Get().ForEach([&](detail::TweenCore& core) {
        return core.Target == target && !core.TargetDead() && core.Playing && !core.Completed;
    }) > 0;
}

// Counts whatever ForEach visits, with no test for paused or completed tweens, so it can be above
// zero when nothing moves.
int Tween::ActiveCount() {
    return detail::TweenManager::Get().ForEach([](detail::TweenCore&) { return true; });
}

}  // namespace pw
