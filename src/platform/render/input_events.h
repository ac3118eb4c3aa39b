#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace pw {

// What a pointer did. Events carry Down/Move/Up/Cancel; the per-frame pointer
// list also reports Stationary for a pointer held still through a frame.
enum class PointerPhase { Down, Move, Stationary, Up, Cancel };

// A finger or the mouse's left button, in design-space pixels: the 1080x1920
// canvas, origin at its top-left corner, y growing downwards (the renderer's
// space). Points outside the canvas (letterbox bars) are kept, not clamped.
struct PointerEvent {
    PointerPhase Phase = PointerPhase::Down;
    // Touches: 0, 1, 2... the lowest index free when the finger went down, held
    // for the whole touch. The mouse is always 0 with IsMouse set.
    int FingerId = 0;
    bool IsMouse = false;
    float X = 0.0f;
    float Y = 0.0f;

    Vector2 Position() const { return {X, Y}; }
};

// A mouse wheel turn or a two-finger trackpad swipe over the point (design
// pixels, as for pointers). Deltas are in wheel notches, positive when the
// wheel turns away from the player (up) or to the right.
struct ScrollEvent {
    float X = 0.0f;
    float Y = 0.0f;
    float DeltaX = 0.0f;
    float DeltaY = 0.0f;
};

// Editing keys a desktop player may press; letters arrive as text instead.
enum class KeyCode { Backspace, Tab };

// A pointer as it stands in the current frame.
struct PointerState {
    int FingerId = 0;
    bool IsMouse = false;
    // Down on the frame it went down, Move or Stationary while held, Up or
    // Cancel on the frame it was released (it is gone the frame after).
    PointerPhase Phase = PointerPhase::Down;
    float X = 0.0f;
    float Y = 0.0f;
    float DeltaX = 0.0f;  // movement since the previous frame
    float DeltaY = 0.0f;

    Vector2 Position() const { return {X, Y}; }
    Vector2 Delta() const { return {DeltaX, DeltaY}; }
};

// Sees every event the queue accepts, in arrival order (a session recorder).
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void OnPointer(const PointerEvent& event) = 0;
    virtual void OnBack() = 0;
    virtual void OnText(const std::string& utf8) = 0;
    virtual void OnKey(KeyCode key) = 0;
    virtual void OnScroll(const ScrollEvent& /*event*/) {}
};

// The input of one frame, engine-independent. The window backend (or a test)
// queues raw events at any time on the main thread; the frame loop's input
// phase calls BeginFrame, after which Events(), Pointers() and BackPressed()
// describe this frame until the next BeginFrame.
class InputEvents {
public:
    // The process-wide queue that the window backend fills.
    static InputEvents& Current();

    void Push(const PointerEvent& event);
    void PushBack();
    // Typed text as the window's text input delivers it (UTF-8).
    void PushText(std::string utf8);
    void PushKey(KeyCode key);
    void PushScroll(const ScrollEvent& event);
    // Null to stop observing; the observer must outlive its registration.
    void SetObserver(InputObserver* observer) { _observer = observer; }

    // Drops queued and current input (scene changes, tests).
    void Reset();

    void BeginFrame();

    // This frame's pointer events in arrival order (for the event system).
    const std::vector<PointerEvent>& Events() const { return _frameEvents; }
    // Every pointer that is down this frame or was released this frame.
    const std::vector<PointerState>& Pointers() const { return _pointers; }
    // The back key (Escape, Android back) was pressed this frame.
    bool BackPressed() const { return _backPressed && !_keysCaptured; }
    // Text typed this frame (UTF-8) and editing keys pressed, in arrival order.
    const std::string& TextInput() const { return _keysCaptured ? NoText : _frameText; }
    const std::vector<KeyCode>& KeysPressed() const { return _keysCaptured ? NoKeys : _frameKeys; }
    const std::vector<ScrollEvent>& ScrollEvents() const { return _frameScrolls; }

    // A full-screen layer (an ad) owns the back key and the keyboard while it
    // shows: the readers above see nothing, whatever order they run in, and
    // only the owner reads the back key, through CapturedBackPressed().
    void SetKeysCaptured(bool captured) { _keysCaptured = captured; }
    bool KeysCaptured() const { return _keysCaptured; }
    bool CapturedBackPressed() const { return _backPressed && _keysCaptured; }

    // With multi-touch off only the first finger down is reported until it is
    // lifted; the mouse is unaffected.
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
    bool MultiTouchEnabled() const { return _multiTouch; }
    // Whether the device has a touch screen (set by the backend).
    void SetTouchSupported(bool supported) { _touchSupported = supported; }
    bool TouchSupported() const { return _touchSupported; }
    // Whether a mouse is present (true on desktop, set by the backend).
    void SetMousePresent(bool present) { _mousePresent = present; }
    bool MousePresent() const { return _mousePresent; }

private:
    bool Accepts(const PointerEvent& event);
    PointerState* Find(int fingerId, bool isMouse);

    std::vector<PointerEvent> _queued;
    std::vector<PointerEvent> _frameEvents;
    std::vector<PointerState> _pointers;
    int _queuedBack = 0;
    std::string _queuedText;
    std::string _frameText;
    std::vector<KeyCode> _queuedKeys;
    std::vector<KeyCode> _frameKeys;
    std::vector<ScrollEvent> _queuedScrolls;
    std::vector<ScrollEvent> _frameScrolls;
    bool _backPressed = false;
    bool _keysCaptured = false;
    static inline const std::string NoText;
    static inline const std::vector<KeyCode> NoKeys;
    bool _multiTouch = true;
    bool _touchSupported = false;
    bool _mousePresent = true;
    // The finger that owns the screen while multi-touch is off; -1 when none.
    int _soleFinger = -1;
    InputObserver* _observer = nullptr;
};

}  // namespace pw
