#pragma once

#include "platform/tween/tween.h"
#include "platform/tween/tween_handle.h"

namespace pw {

// A timeline of tweens, intervals and callbacks. Tweens put in a sequence are
// driven by it (they stop being independent); the sequence plays at once like a
// tween. With SetAutoKill(false) it survives its end and can be restarted.
//
//     auto seq = Sequence::Create();
//     seq.Append(fadeIn).AppendInterval(2.0f).Append(fadeOut).InsertCallback(0.3f, show);
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything so far.
    template <class H>
    Sequence& Append(const TweenHandle<H>& tween) {
        return AddTween(tween.Lock(), Placement::Append, 0.0f);
    }
    // At the start of the last tween appended or inserted.
    template <class H>
    Sequence& Join(const TweenHandle<H>& tween) {
        return AddTween(tween.Lock(), Placement::Join, 0.0f);
    }
    // At `seconds` from the start.
    template <class H>
    Sequence& Insert(float seconds, const TweenHandle<H>& tween) {
        return AddTween(tween.Lock(), Placement::Insert, seconds);
    }
    // At the start, pushing everything else back.
    template <class H>
    Sequence& Prepend(const TweenHandle<H>& tween) {
        return AddTween(tween.Lock(), Placement::Prepend, 0.0f);
    }
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float seconds, TweenCallback callback);
    Sequence& JoinCallback(TweenCallback callback);

private:
    enum class Placement { Append, Join, Insert, Prepend };
    friend struct detail::TweenOps;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core)
        : TweenHandle<Sequence>(std::move(core)) {}
    Sequence& AddTween(std::shared_ptr<detail::TweenCore> tween, Placement placement,
                       float seconds);
};

}  // namespace pw
