/*
 * Works out where a tween or sequence stands at a given time, writes its values and fires its
 * callbacks. Advance, Goto and Complete all go through GotoImpl, which clamps the position, reads
 * the start values once, steps over finished loops and then renders. A value tween renders through
 * its TweenValue; a sequence turns eased progress into timeline seconds and sends its nested
 * tweens back into GotoImpl. Callbacks may kill the core, so Killed is tested again before work
 * goes on.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace pw::detail {

namespace {

// Frame deltas do not sum exactly; an end within a microsecond counts as reached.
constexpr double kEpsilon = 1e-6;

struct LoopPoint {
    int Loop = 0;
    double Fraction = 0.0;  // 0..1 within the loop
    bool Finished = false;
};

// With Duration 2 and 3 loops, t = 5 gives loop 2 at fraction 0.5, while t = 6 gives loop 2 at
// fraction 1 and Finished, not a loop 3.
LoopPoint Locate(const TweenCore& core, double t) {
    LoopPoint p;
    // A zero duration would divide by zero below. It counts as the end of the last loop at once,
    // except that infinite loops stay on loop 0 and never finish.
    if (core.Duration <= 0.0) {
        p.Loop = core.Infinite() ? 0 : std::max(0, core.Loops - 1);
        p.Fraction = 1.0;
        p.Finished = !core.Infinite();
        return p;
    }
    int loops = std::max(1, core.Loops);
    if (!core.Infinite() && t + kEpsilon >= core.Duration * loops) {
        p.Loop = loops - 1;
        p.Fraction = 1.0;
        p.Finished = true;
        return p;
    }
    double whole = std::floor((t + kEpsilon) / core.Duration);
    p.Loop = static_cast<int>(whole);
    p.Fraction = std::clamp((t - whole * core.Duration) / core.Duration, 0.0, 1.0);
    return p;
}

bool RunsForward(const TweenCore& core, int loop) {
    return core.Loop != LoopType::Yoyo || loop % 2 == 0;
}

void GotoImpl(TweenCore& core, double position, bool own, bool inner);

// Renders the sequence timeline at `local` seconds, from where it was last.
void RenderTimeline(TweenCore& core, double local, bool inner) {
    double previous = core.LastLocal;
    core.LastLocal = local;
    core.Rendered = true;
    if (local + kEpsilon >= previous) {
        for (std::size_t i = 0; i < core.Items.size() && !core.Killed; ++i) {
            SequenceItem& item = core.Items[i];
            // Needs the order made by SortItems: the first item still ahead ends the pass.
            if (local + kEpsilon < item.At) break;
            if (!item.Tween) {
                if (item.Fired) continue;
                // Marked even when `inner` is false, so a callback skipped by a silent jump is not
                // run late by the next frame.
                item.Fired = true;
                if (inner) TweenOps::Fire(item.Callback);
                continue;
            }
            std::shared_ptr<TweenCore> child = item.Tween;
            if (child->Killed || child->TargetDead()) continue;
            double childLocal = local - item.At;
            if (child->Completed && childLocal + kEpsilon >= child->FullDuration()) continue;
            // `inner` serves as both flags, so a silent jump also silences the nested tween's own
            // OnStart, OnUpdate and OnComplete.
            GotoImpl(*child, childLocal, inner, inner);
        }
        return;
    }
    // Going back, items run last to first, so where two tweens write the same value the earlier
    // one writes last and wins. Moving from 2 s to 0.5 s sends a child placed at 1 s to its
    // position 0.
    for (std::size_t i = core.Items.size(); i-- > 0 && !core.Killed;) {
        SequenceItem& item = core.Items[i];
        if (!item.Tween) continue;
        std::shared_ptr<TweenCore> child = item.Tween;
        if (child->Killed || child->TargetDead()) continue;
        if (item.At > previous + kEpsilon) continue;
        GotoImpl(*child, std::max(0.0, local - item.At), inner, inner);
    }
}

void ResetCallbacks(TweenCore& core) {
    for (auto& item : core.Items)
        item.Fired = false;
}

void RewindTimeline(TweenCore& core) {
    // Skipped when nothing was shown yet, because rendering at 0 would make children placed there
    // read their start values too early.
    if (core.Rendered) RenderTimeline(core, 0.0, false);
    // Must follow the render: a pass at 0 marks callbacks placed there as fired.
    ResetCallbacks(core);
    core.LastLocal = 0.0;
    core.Rendered = false;
}

void Render(TweenCore& core, const LoopPoint& p, bool inner) {
    bool forward = RunsForward(core, p.Loop);
    // Mirrored before easing, so a backward Yoyo loop retraces the same curve: fraction 0.25 is
    // eased at 0.75.
    float progress = static_cast<float>(forward ? p.Fraction : 1.0 - p.Fraction);
    float eased = core.EaseAt(progress);
    if (!core.IsSequence) {
        if (core.Value) core.Value->Apply(eased, p.Loop, core.Loop == LoopType::Incremental);
        return;
    }
    RenderTimeline(core, static_cast<double>(eased) * core.Duration, inner);
}

// `own` lets this core run its callbacks; `inner` does the same for the items of a sequence. The
// caller must keep the core alive, because callbacks run in here.
void GotoImpl(TweenCore& core, double position, bool own, bool inner) {
    if (core.Killed) return;
    if (core.TargetDead()) {
        if (!core.Nested) TweenOps::Kill(core, false);
        return;
    }
    position = std::max(0.0, position);
    if (!core.Infinite()) position = std::min(position, core.FullDuration());
    core.Position = position;
    double t = position - core.Delay;
    if (t < -kEpsilon) {
        // Before the delay ends: a started tween shows its start again.
        core.Completed = false;
        core.CompletedLoopCount = 0;
        core.LastLoop = 0;
        if (core.IsSequence) {
            RewindTimeline(core);
        } else if (core.Captured && core.Value) {
            core.Value->Apply(core.EaseAt(0.0f), 0, false);
        }
        return;
    }
    t = std::max(0.0, t);
    if (!core.Captured) {
        core.Captured = true;
        if (core.Value) core.Value->Capture(core.Relative);
    }
    if (!core.StartFired) {
        // Set even when `own` is false, and Rewind leaves it set, so a replay does not run OnStart
        // again.
        core.StartFired = true;
        if (own) TweenOps::Fire(core.OnStartFn);
        if (core.Killed) return;
    }
    LoopPoint p = Locate(core, t);
    if (p.Loop < core.LastLoop) {
        // Moved back across loops (a Goto): re-render from that loop's start.
        core.CompletedLoopCount = p.Loop;
        core.LastLoop = p.Loop;
        if (core.IsSequence) RewindTimeline(core);
    }
    // A jump can cross several loops: from loop 0 to loop 3, OnStepComplete runs three times here.
    // The last loop of a finite tween is counted further down, once it is Finished.
    while (core.LastLoop < p.Loop) {
        // Finish the loop being left, then begin the next.
        if (core.IsSequence) {
            LoopPoint end{core.LastLoop, 1.0, false};
            Render(core, end, inner);
            if (core.Killed) return;
        }
        ++core.LastLoop;
        ++core.CompletedLoopCount;
        if (own) TweenOps::Fire(core.OnStepCompleteFn);
        if (core.Killed) return;
        if (core.IsSequence) {
            if (core.Loop == LoopType::Yoyo) {
                // A Yoyo timeline turns round where it stands, so only the callback flags are
                // cleared; the other loop types go back to 0 first.
                ResetCallbacks(core);
            } else {
                RewindTimeline(core);
            }
        }
    }
    Render(core, p, inner);
    if (core.Killed) return;
    if (own) TweenOps::Fire(core.OnUpdateFn);
    if (core.Killed) return;
    if (!p.Finished) {
        core.Completed = false;
        return;
    }
    if (core.Completed) return;
    core.Completed = true;
    core.CompletedLoopCount = std::max(1, core.Loops);
    if (own) TweenOps::Fire(core.OnStepCompleteFn);
    if (core.Killed) return;
    if (own) TweenOps::Fire(core.OnCompleteFn);
    // A nested tween is kept, as its sequence may play it again in the next loop.
    if (!core.Nested && core.AutoKill) TweenOps::Kill(core, own);
}

}  // namespace

double TweenCore::FullDuration() const {
    return Delay + Duration * std::max(1, Loops);
}

float TweenCore::EaseAt(float t) const {
    if (CustomEase) return CustomEase(std::clamp(t, 0.0f, 1.0f));
    return Easing::Evaluate(EaseType, t, Overshoot, Period);
}

std::shared_ptr<TweenCore> TweenOps::NewValueTween(std::unique_ptr<TweenValue> value,
                                                   double duration) {
    auto core = std::make_shared<TweenCore>();
    core->Value = std::move(value);
    core->Duration = std::max(0.0, duration);
    TweenManager::Get().Add(core);
    return core;
}

std::shared_ptr<TweenCore> TweenOps::NewSequence() {
    auto core = std::make_shared<TweenCore>();
    core->IsSequence = true;
    core->EaseType = Ease::Linear;
    TweenManager::Get().Add(core);
    return core;
}

Tween TweenOps::MakeTween(const std::shared_ptr<TweenCore>& core) {
    return Tween(core);
}

Sequence TweenOps::MakeSequence(const std::shared_ptr<TweenCore>& core) {
    return Sequence(core);
}

void TweenOps::Goto(TweenCore& core, double position, bool sequenceCallbacks) {
    GotoImpl(core, position, true, sequenceCallbacks);
}

void TweenOps::Advance(TweenCore& core, double delta) {
    GotoImpl(core, core.Position + delta, true, true);
}

// Captured stays set, so a replay starts from the values read the first time. No callbacks run,
// and Playing is left as it is.
void TweenOps::Rewind(TweenCore& core) {
    if (core.Killed) return;
    core.Position = 0.0;
    core.Completed = false;
    core.CompletedLoopCount = 0;
    core.LastLoop = 0;
    if (core.IsSequence) {
        RewindTimeline(core);
    } else if (core.Captured && core.Value) {
        core.Value->Apply(core.EaseAt(0.0f), 0, false);
    }
}

void TweenOps::Restart(TweenCore& core) {
    if (core.Killed) return;
    Rewind(core);
    core.Playing = true;
}

void TweenOps::Complete(TweenCore& core, bool sequenceCallbacks) {
    if (core.Killed || core.Infinite() || core.Completed) return;
    GotoImpl(core, core.FullDuration(), true, sequenceCallbacks);
}

void TweenOps::Kill(TweenCore& core, bool callbacks) {
    if (core.Killed) return;
    // Set before OnKill runs, so a Kill from inside that callback returns at once. The core stays
    // in memory until its owners drop it.
    core.Killed = true;
    core.Playing = false;
    for (auto& item : core.Items) {
        if (item.Tween) item.Tween->Killed = true;
    }
    if (callbacks) Fire(core.OnKillFn);
}

void TweenOps::SortItems(TweenCore& core) {
    std::stable_sort(core.Items.begin(), core.Items.end(),
                     [](const SequenceItem& a, const SequenceItem& b) {
                         if (a.At != b.At) return a.At < b.At;
                         return a.Order < b.Order;
                     });
}

void TweenOps::Fire(const TweenCallback& callback) {
    if (!callback) return;
    TweenCallback copy = callback;  // the callback may replace itself
    copy();
}

}  // namespace pw::detail
