#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/component.h"
#include "platform/tween/sequence.h"

namespace pw {

// Plays short tween clips by trigger name ("Bump", "Pressed", "Scratching").
// The layout defines the clips; a trigger finishes the clip that is playing
// (so values settle) and starts its own. Unknown triggers do nothing.
class Animator : public Component {
public:
    // Builds the timeline for one play; the animator binds it to itself.
    using Clip = std::function<Sequence(GameObject&)>;

    void AddClip(std::string trigger, Clip clip);
    void SetTrigger(const std::string& trigger);

    bool IsPlaying() const { return _playing.IsPlaying(); }
    const std::string& CurrentClip() const { return _current; }
    // How many times a trigger has been set (tests and tutorials read it).
    int TriggerCount(const std::string& trigger) const;

protected:
    void OnDisable() override;

private:
    std::map<std::string, Clip, std::less<>> _clips;
    std::map<std::string, int, std::less<>> _counts;
    Sequence _playing;
    std::string _current;
};

}  // namespace pw
