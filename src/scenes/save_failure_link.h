#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace pw {

// Tells the player, with a message popup, that progress cannot be saved right
// now when the game controller reports the first failed save of a session. The
// game goes on; the log keeps the reason.
class SaveFailureLink : public Component {
public:
    static constexpr const char* MessageTerm = "common/cannotsave";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    EventToken _token;
    bool _subscribed = false;
};

}  // namespace pw
