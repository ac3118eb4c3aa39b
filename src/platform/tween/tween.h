#pragma once

#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_id.h"

namespace pw {

// A tween: a value moved from its current value (read when the tween starts,
// after its delay) to an end value through a getter and a setter, advanced by the
// frame loop. It plays at once, eases out quadratically by default, and is killed
// when it completes unless SetAutoKill(false).
//
// Shortcuts such as rect.DOAnchorPosX are built on To next to the types they
// animate; they set the target so the tween dies with its object.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;

    static Tween To(std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 endValue, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 endValue, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter,
                    Color endValue, float duration);

    // A decaying vibration around the start value: towards start + punch first,
    // `vibrato` oscillations, swinging back past the start by `elasticity` (0..1)
    // of each swing; it ends on the start value.
    static Tween Punch(std::function<float()> getter, std::function<void(float)> setter,
                       float punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       Vector2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    // A value from `from` to `to` handed to `onValue` every update.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `callback` once after `delay` seconds.
    static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = false);

    // Group operations over the running tweens (not those nested in sequences).
    // Each returns how many tweens it touched.
    static int Complete(const TweenId& id);
    static int Kill(const TweenId& id, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const TweenId& id);
    static int Play(const TweenId& id);
    static int Restart(const TweenId& id);
    // Whether a tween with this id (or on this target) is active and playing.
    static bool IsTweening(const TweenId& id);
    static bool IsTweening(const Object* target);
    static int ActiveCount();

    using TweenHandle<Tween>::Complete;
    using TweenHandle<Tween>::Kill;
    using TweenHandle<Tween>::Pause;
    using TweenHandle<Tween>::Play;
    using TweenHandle<Tween>::Restart;

private:
    friend class Sequence;
    friend struct detail::TweenOps;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenHandle<Tween>(std::move(core)) {}
};

}  // namespace pw
