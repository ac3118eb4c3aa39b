#pragma once

#include <functional>

#include "platform/engine/routine.h"

namespace pw {

// How an awaitable hands its routine to the scheduler until it may go on.
namespace detail {
enum class WaitKind { Frame, GameTime, UnscaledTime, Realtime, EndOfFrame, Until, Operation };
void Suspend(Routine::Handle handle, WaitKind kind, double until,
             std::function<bool()> predicate = {});
}  // namespace detail

}  // namespace pw
