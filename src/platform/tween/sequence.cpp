/*
 * Builds a timeline by adding items to the sequence's shared core, at times in seconds from its
 * start. Duration marks the end, where appended items go, and LastPlacedAt remembers the start of
 * the last tween placed, for joins. Calls on a handle whose core is gone change nothing and still
 * return the sequence, so chains keep working.
 */
#include "platform/tween/sequence.h"

#include <algorithm>

#include "platform/tween/tween_core.h"

namespace pw {

Sequence Sequence::Create() {
    return detail::TweenOps::MakeSequence(detail::TweenOps::NewSequence());
}

Sequence& Sequence::AddTween(std::shared_ptr<detail::TweenCore> child, Placement placement,
                             float seconds) {
    std::shared_ptr<detail::TweenCore> core = Lock();
    // A tween can have one parent at most, and a sequence that is itself nested takes no more
    // tweens. Refused calls leave both sides untouched.
    if (!core || !child || child == core || child->Killed || child->Nested || core->Nested) {
        return *this;
    }
    child->Nested = true;
    child->Playing = true;
    if (child->Infinite()) child->Loops = 1;  // a timeline needs an end
    double length = child->FullDuration();
    double at = 0.0;
    switch (placement) {
        case Placement::Append:
            at = core->Duration;
            break;
        case Placement::Join:
            at = core->LastPlacedAt;
            break;
        case Placement::Insert:
            at = std::max(0.0f, seconds);
            break;
        case Placement::Prepend:
            // Prepending 1 second to items at 0 and 2 moves them to 1 and 3, and a Duration of 3
            // becomes 4.
            for (auto& item : core->Items)
                item.At += length;
            core->Duration += length;
            at = 0.0;
            break;
    }
    core->Items.push_back({at, child, {}, false, core->NextOrder++});
    core->LastPlacedAt = at;
    // A joined or inserted tween may end inside the timeline, so the end moves only if passed:
    // with Duration 5, a 2-second tween at 1 leaves 5, at 4 it gives 6.
    core->Duration = std::max(core->Duration, at + length);
    detail::TweenOps::SortItems(*core);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is no item, just a later end for the next append. LastPlacedAt stays, so a following
    // Join still lines up with the last tween.
    if (auto* core = Core(); core != nullptr && !core->Nested) {
        core->Duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (auto* core = Core(); core != nullptr && callback) {
        core->Items.push_back(
            {core->Duration, nullptr, std::move(callback), false, core->NextOrder++});
        detail::TweenOps::SortItems(*core);
    }
    return *this;
}

// Unlike the other callback calls this can lengthen the timeline: a callback at 3 in a 2-second
// sequence makes it last 3.
Sequence& Sequence::InsertCallback(float seconds, TweenCallback callback) {
    if (auto* core = Core(); core != nullptr && callback) {
        double at = std::max(0.0f, seconds);
        core->Items.push_back({at, nullptr, std::move(callback), false, core->NextOrder++});
        core->Duration = std::max(core->Duration, at);
        detail::TweenOps::SortItems(*core);
    }
    return *this;
}

Sequence& Sequence::JoinCallback(TweenCallback callback) {
    if (auto* core = Core(); core != nullptr && callback) {
        core->Items.push_back(
            {core->LastPlacedAt, nullptr, std::move(callback), false, core->NextOrder++});
        detail::TweenOps::SortItems(*core);
    }
    return *this;
}

}  // namespace pw
