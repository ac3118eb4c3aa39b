/*
 * Implements the chaining setters, playback controls and queries that tweens and sequences share.
 * Each call first resolves the weak pointer; with a dead or killed core, setters and controls do
 * nothing and queries return a neutral value. Setters only store into the core, while controls
 * that move the tween go through TweenOps. Except for Kill, the controls leave nested tweens
 * alone.
 */
#include "platform/tween/tween_handle.h"

#include <algorithm>

#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_core.h"

namespace pw {

// Returns a bare pointer that keeps nothing alive; the manager or the owning sequence does that.
// Use it only for short reads and writes that run no callbacks.
template <class Self>
detail::TweenCore* TweenHandle<Self>::Core() const {
    detail::TweenCore* core = _core.lock().get();
    return core != nullptr && !core->Killed ? core : nullptr;
}

// Holds the core for the whole call, so it outlives callbacks that kill it or empty the manager's
// list.
template <class Self>
std::shared_ptr<detail::TweenCore> TweenHandle<Self>::Lock() const {
    std::shared_ptr<detail::TweenCore> core = _core.lock();
    return core && !core->Killed ? core : nullptr;
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (auto* core = Core()) core->Delay = std::max(0.0f, seconds);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (auto* core = Core()) {
        // Negative counts become -1 and 0 becomes 1, so the stored count is never 0.
        core->Loops = loops < 0 ? -1 : std::max(1, loops);
        core->Loop = type;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (auto* core = Core()) {
        core->EaseType = ease;
        // EaseAt prefers a custom curve, so it must be cleared for the named ease to take effect.
        // Overshoot and Period keep their earlier values.
        core->CustomEase = nullptr;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshoot, float period) {
    if (auto* core = Core()) {
        core->EaseType = ease;
        core->Overshoot = overshoot;
        core->Period = period;
        core->CustomEase = nullptr;
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(std::function<float(float)> curve) {
    // An empty function brings back the stored EaseType.
    if (auto* core = Core()) core->CustomEase = std::move(curve);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetId(TweenId id) {
    if (auto* core = Core()) core->Id = std::move(id);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const Object* target) {
    if (auto* core = Core()) {
        core->Target = target;
        // The life token, not the pointer, tells whether the target still exists; without a target
        // the tween is never treated as dead.
        core->TargetLife = target != nullptr ? target->LifeToken() : std::weak_ptr<const void>();
    }
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaledTime) {
    if (auto* core = Core()) core->Unscaled = unscaledTime;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (auto* core = Core()) core->AutoKill = autoKill;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    // Handed to Capture when the tween first starts, so changing it after that leaves the captured
    // range alone.
    if (auto* core = Core()) core->Relative = relative;
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::SetTimeScale(float scale) {
    // Negative scales are cut to 0, where the tween stands still yet still counts as playing.
    if (auto* core = Core()) core->Speed = std::max(0.0f, scale);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(TweenCallback callback) {
    if (auto* core = Core()) core->OnStartFn = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(TweenCallback callback) {
    if (auto* core = Core()) core->OnUpdateFn = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(TweenCallback callback) {
    if (auto* core = Core()) core->OnStepCompleteFn = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(TweenCallback callback) {
    if (auto* core = Core()) core->OnCompleteFn = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(TweenCallback callback) {
    if (auto* core = Core()) core->OnKillFn = std::move(callback);
    return Me();
}

// Nested tweens are driven by their sequence; controlling them directly would
// fight it, so the controls below only act on independent tweens.
template <class Self>
void TweenHandle<Self>::Play() {
    // Play alone does not move a completed tween, because the manager skips it; Restart or a Goto
    // back clears Completed.
    if (auto core = Lock(); core && !core->Nested) core->Playing = true;
}

template <class Self>
void TweenHandle<Self>::Pause() {
    if (auto core = Lock(); core && !core->Nested) core->Playing = false;
}

template <class Self>
void TweenHandle<Self>::TogglePause() {
    if (auto core = Lock(); core && !core->Nested) core->Playing = !core->Playing;
}

template <class Self>
void TweenHandle<Self>::Restart() {
    if (auto core = Lock(); core && !core->Nested) detail::TweenOps::Restart(*core);
}

template <class Self>
void TweenHandle<Self>::Rewind() {
    if (auto core = Lock(); core && !core->Nested) {
        detail::TweenOps::Rewind(*core);
        // TweenOps::Rewind leaves Playing alone, so the pause is set here.
        core->Playing = false;
    }
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (auto core = Lock(); core && !core->Nested) detail::TweenOps::Complete(*core, false);
}

template <class Self>
void TweenHandle<Self>::CompleteWithCallbacks() {
    if (auto core = Lock(); core && !core->Nested) detail::TweenOps::Complete(*core, true);
}

template <class Self>
void TweenHandle<Self>::Kill() {
    // Nested tweens can be killed too; their sequence then skips them.
    if (auto core = Lock()) detail::TweenOps::Kill(*core, true);
}

template <class Self>
void TweenHandle<Self>::Goto(float seconds, bool andPlay) {
    if (auto core = Lock(); core && !core->Nested) {
        detail::TweenOps::Goto(*core, seconds, true);
        // Reaching the end may have killed the tween through AutoKill. Without `andPlay`, a paused
        // tween stays paused and a playing one goes on.
        if (andPlay && !core->Killed) core->Playing = true;
    }
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return Core() != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    auto* core = Core();
    return core != nullptr && core->Playing && !core->Completed;
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    auto* core = Core();
    return core != nullptr && core->Completed;
}

template <class Self>
bool TweenHandle<Self>::IsNested() const {
    auto* core = Core();
    return core != nullptr && core->Nested;
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    auto* core = Core();
    if (core == nullptr) return 0.0f;
    if (!includeLoops) return static_cast<float>(core->Duration);
    if (core->Infinite()) return -1.0f;
    return static_cast<float>(core->Duration * core->Loops);
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    auto* core = Core();
    if (core == nullptr) return 0.0f;
    double played = std::max(0.0, core->Position - core->Delay);
    if (includeLoops || core->Duration <= 0.0) return static_cast<float>(played);
    // Delay 0.5, Duration 2 and Position 5.5 give 5 s played; less two completed loops, that is 1
    // s into the third.
    return static_cast<float>(played - core->Duration * core->CompletedLoopCount);
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    auto* core = Core();
    return core != nullptr ? core->CompletedLoopCount : 0;
}

template <class Self>
float TweenHandle<Self>::TimeScale() const {
    auto* core = Core();
    return core != nullptr ? core->Speed : 0.0f;
}

template <class Self>
TweenId TweenHandle<Self>::Id() const {
    auto* core = Core();
    return core != nullptr ? core->Id : TweenId();
}

// The member templates are defined in this file, so each handle type needs an instantiation here
// to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace pw
