/*
 * Collects input as it arrives and presents it one frame at a time. The Push methods fill queues
 * and tell the observer at once; BeginFrame then replaces the previous frame's events, text, keys
 * and scrolls with the queued ones and updates the pointer states, keeping some pointer events
 * back for the next frame. Without multi-touch, Accepts follows a single finger, while mouse
 * events pass regardless.
 */
#include "platform/render/input_events.h"

#include <algorithm>

namespace pw {
namespace {

bool Same(const PointerEvent& e, int fingerId, bool isMouse) {
    return e.FingerId == fingerId && e.IsMouse == isMouse;
}

bool IsRelease(PointerPhase phase) {
    return phase == PointerPhase::Up || phase == PointerPhase::Cancel;
}

}  // namespace

InputEvents& InputEvents::Current() {
    static InputEvents instance;
    return instance;
}

bool InputEvents::Accepts(const PointerEvent& event) {
    if (_multiTouch || event.IsMouse) return true;
    if (event.Phase == PointerPhase::Down) {
        // While finger 1 is down, finger 2 is dropped. If 1 lifts first, 2 stays ignored until it
        // is pressed anew, since its moves match no stored id.
        if (_soleFinger != -1) return false;
        _soleFinger = event.FingerId;
        return true;
    }
    if (event.FingerId != _soleFinger) return false;
    if (IsRelease(event.Phase)) _soleFinger = -1;
    return true;
}

void InputEvents::Push(const PointerEvent& event) {
    // Stationary is a state that BeginFrame assigns, not something that happens to a pointer.
    if (event.Phase == PointerPhase::Stationary) return;
    if (!Accepts(event)) return;
    _queued.push_back(event);
    if (_observer != nullptr) _observer->OnPointer(event);
}

void InputEvents::PushBack() {
    ++_queuedBack;
    if (_observer != nullptr) _observer->OnBack();
}

void InputEvents::PushText(std::string utf8) {
    if (_observer != nullptr) _observer->OnText(utf8);
    _queuedText += utf8;
}

void InputEvents::PushKey(KeyCode key) {
    _queuedKeys.push_back(key);
    if (_observer != nullptr) _observer->OnKey(key);
}

void InputEvents::PushScroll(const ScrollEvent& event) {
    if (_observer != nullptr) _observer->OnScroll(event);
    _queuedScrolls.push_back(event);
}

void InputEvents::Reset() {
    _queuedScrolls.clear();
    _frameScrolls.clear();
    _queued.clear();
    _frameEvents.clear();
    _pointers.clear();
    _queuedBack = 0;
    _backPressed = false;
    _queuedText.clear();
    _frameText.clear();
    _queuedKeys.clear();
    _frameKeys.clear();
    _soleFinger = -1;
}

PointerState* InputEvents::Find(int fingerId, bool isMouse) {
    for (auto& p : _pointers) {
        if (p.FingerId == fingerId && p.IsMouse == isMouse) return &p;
    }
    return nullptr;
}

void InputEvents::BeginFrame() {
    // A released pointer stays listed for the frame that shows its release and goes at the start
    // of the next.
    std::erase_if(_pointers, [](const PointerState& p) { return IsRelease(p.Phase); });
    for (auto& p : _pointers) {
        p.Phase = PointerPhase::Stationary;
        p.DeltaX = p.DeltaY = 0.0f;
    }
    _frameEvents.clear();

    // A pointer that goes down and up within one frame is still seen down for a
    // frame: its release (and anything after it) waits for the next frame.
    std::vector<PointerEvent> deferred;
    auto isDeferred = [&](const PointerEvent& e) {
        return std::any_of(deferred.begin(), deferred.end(),
                           [&](const PointerEvent& d) { return Same(d, e.FingerId, e.IsMouse); });
    };
    for (const auto& event : _queued) {
        if (isDeferred(event)) {
            deferred.push_back(event);
            continue;
        }
        PointerState* state = Find(event.FingerId, event.IsMouse);
        if (event.Phase == PointerPhase::Down) {
            // Released in this same frame: the new press waits, so the release is not overwritten.
            if (state != nullptr && IsRelease(state->Phase)) {
                deferred.push_back(event);
                continue;
            }
            if (state != nullptr) continue;  // already down: a repeated press
            _pointers.push_back(
                {event.FingerId, event.IsMouse, PointerPhase::Down, event.X, event.Y, 0.0f, 0.0f});
        } else {
            if (state == nullptr || IsRelease(state->Phase)) continue;  // not down: stray event
            // Down at x 10, moved to 14 and released in one batch: this frame shows Down with
            // DeltaX 4, and the next one applies the release.
            if (IsRelease(event.Phase) && state->Phase == PointerPhase::Down) {
                deferred.push_back(event);
                continue;
            }
            state->DeltaX += event.X - state->X;
            state->DeltaY += event.Y - state->Y;
            state->X = event.X;
            state->Y = event.Y;
            if (event.Phase == PointerPhase::Move) {
                // A move in the frame of the press updates position and deltas but leaves the
                // phase at Down, so the press is not hidden.
                if (state->Phase != PointerPhase::Down) state->Phase = PointerPhase::Move;
            } else {
                state->Phase = event.Phase;
            }
        }
        _frameEvents.push_back(event);
    }
    // Deferred events keep their order and stand ahead of anything pushed later.
    _queued = std::move(deferred);
    // Several back presses within a frame count as one.
    _backPressed = _queuedBack > 0;
    _queuedBack = 0;
    _frameText = std::move(_queuedText);
    // A moved-from string has unspecified content, so it is emptied explicitly.
    _queuedText.clear();
    _frameKeys = std::move(_queuedKeys);
    _queuedKeys.clear();
    _frameScrolls = std::move(_queuedScrolls);
    _queuedScrolls.clear();
}

}  // namespace pw
