/*
 * Starts the clip registered for a trigger and counts each trigger set, known or not.
 */
#include "platform/ui/animator.h"

namespace pw {

void Animator::AddClip(std::string trigger, Clip clip) {
    _clips[std::move(trigger)] = std::move(clip);
}

void Animator::SetTrigger(const std::string& trigger) {
    ++_counts[trigger];
    auto it = _clips.find(trigger);
    if (it == _clips.end() || !it->second) return;
    // Completed before the new clip is built, so a finite clip first leaves its end values behind;
    // OnDisable does the same.
    if (_playing.IsActive()) _playing.Complete();
    _playing = it->second(Owner());
    _playing.SetTarget(this);
    _current = trigger;
}

int Animator::TriggerCount(const std::string& trigger) const {
    auto it = _counts.find(trigger);
    return it != _counts.end() ? it->second : 0;
}

void Animator::OnDisable() {
    if (_playing.IsActive()) _playing.Complete();
}

}  // namespace pw
