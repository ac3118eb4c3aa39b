/*
 * Turns raw pointer and scroll input into calls on the handlers of interface objects. Process
 * converts the position to screen pixels, finds the topmost graphic under it and passes the event
 * to Down, Move or Release. What a pointer pressed and may drag is kept per pointer from its down
 * event until its release, so moves and releases without a recorded down are ignored. Handlers are
 * looked up from the hit object towards the root, and the nearest object with an enabled one gets
 * the call.
 */
#include "platform/ui/event_system.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "platform/ui/screen_metrics.h"
#include "platform/ui/scroll_handler.h"
#include "platform/ui/ui_draw_order.h"
#include "platform/ui/ui_system.h"

namespace pw {

namespace {

using PointerKey = std::pair<int, bool>;  // finger id, is mouse

// The mouse flag is part of the key, so a mouse and a finger with the same id stay apart.
std::map<PointerKey, PointerEventData>& Pointers() {
    static std::map<PointerKey, PointerEventData> pointers;
    return pointers;
}

template <class Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
    std::vector<Handler*> found;
    for (Handler* handler : object.GetComponents<Handler>()) {
        // Handler interfaces are not components themselves, so the cast crosses over to the
        // component that implements one to ask whether it is enabled.
        auto* component = dynamic_cast<Component*>(handler);
        if (component != nullptr && component->IsActiveAndEnabled()) found.push_back(handler);
    }
    return found;
}

// The first object from `start` upwards that handles `Handler`.
template <class Handler>
GameObject* HandlerObject(GameObject* start) {
    for (GameObject* o = start; o != nullptr; o = o->Parent()) {
        if (!HandlersOn<Handler>(*o).empty()) return o;
    }
    return nullptr;
}

template <class Handler, class Call>
bool Execute(GameObject* target, Call call) {
    if (target == nullptr) return false;
    // The object stays referenced weakly: a handler may destroy it.
    WeakRef<GameObject> guard(target);
    bool any = false;
    for (Handler* handler : HandlersOn<Handler>(*target)) {
        // The list was gathered before the first call, so it must not be used further once a
        // handler has destroyed the object.
        if (!guard) break;
        call(*handler);
        any = true;
    }
    return any;
}

template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call call) {
    GameObject* target = HandlerObject<Handler>(start);
    Execute<Handler>(target, call);
    return target;
}

void Down(PointerEventData& data, GameObject* hit) {
    data.PointerCurrentRaycast = hit;
    data.PressPosition = data.Position;
    data.Delta = {};
    data.EligibleForClick = true;
    data.Dragging = false;
    data.Used = false;
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler on the way up, the nearest click handler counts as pressed, so an
    // object that only handles clicks can still get one in Release.
    if (press == nullptr) press = HandlerObject<IPointerClickHandler>(hit);
    data.PointerPress = press;
    data.RawPointerPress = hit;
    // Looked up apart from the press, so a press on a button inside a draggable area can still
    // turn into a drag of that area.
    GameObject* drag = HandlerObject<IDragHandler>(hit);
    data.PointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void Move(PointerEventData& data) {
    GameObject* drag = data.PointerDrag.Get();
    if (drag == nullptr) return;
    // Measured from where the press began, so small jitter does not add up to a drag.
    if (!data.Dragging &&
        Vector2::Distance(data.Position, data.PressPosition) >= EventSystem::DragThreshold) {
        // Handlers see Dragging still false here; the first OnDrag follows below within the same
        // move.
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.Dragging = true;
        GameObject* press = data.PointerPress.Get();
        // The drag takes over: a different pressed object gets its pointer up now and is
        // forgotten, so Release neither repeats it nor clicks.
        if (press != nullptr && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.PointerPress = nullptr;
        }
        // Needed as well when one object is both pressed and dragged, since its press is kept.
        data.EligibleForClick = false;
    }
    // Fetched again because the handlers above may have destroyed the object.
    drag = data.PointerDrag.Get();
    if (data.Dragging && drag != nullptr) {
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

// The order is pointer up, then click, then end of drag. A cancelled release skips only the click.
void Release(PointerEventData& data, GameObject* hit, bool cancelled) {
    GameObject* press = data.PointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    press = data.PointerPress.Get();
    GameObject* clickHandler = HandlerObject<IPointerClickHandler>(hit);
    // The release must land on something whose nearest click handler is the pressed object, so
    // sliding off a button before letting go does not click it.
    if (!cancelled && press != nullptr && press == clickHandler && data.EligibleForClick) {
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    GameObject* drag = data.PointerDrag.Get();
    if (data.Dragging && drag != nullptr) {
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.Dragging = false;
    data.PointerPress = nullptr;
    data.PointerDrag = nullptr;
}

}  // namespace

namespace {

Vector2 DesignSize() {
    Renderer* renderer = UISystem::GetRenderer();
    if (renderer != nullptr) return renderer->DesignSize();
    return {Renderer::ReferenceWidth, Renderer::ReferenceHeight};
}

}  // namespace

// Design coordinates grow downwards and screen ones upwards, so y is flipped. With a design of
// 1080x1920 on a 540x960 screen, (100, 200) becomes (50, 860); ToDesign turns it back.
Vector2 EventSystem::ToScreen(float designX, float designY) {
    Vector2 design = DesignSize();
    float sx = ScreenMetrics::Width() / design.x;
    float sy = ScreenMetrics::Height() / design.y;
    return {designX * sx, (design.y - designY) * sy};
}

Vector2 EventSystem::ToDesign(Vector2 screen) {
    Vector2 design = DesignSize();
    float sx = design.x / ScreenMetrics::Width();
    float sy = design.y / ScreenMetrics::Height();
    return {screen.x * sx, design.y - screen.y * sy};
}

Graphic* EventSystem::RaycastGraphic(Vector2 screen) {
    static std::vector<UIDrawItem> items;
    UIDrawOrder::Collect(items);
    Graphic* found = nullptr;
    // Searched from the back, because what is drawn last lies on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const UIDrawItem& item = *it;
        if (!item.RaycastAllowed || !item.Target->RaycastTarget) continue;
        // Points exactly on the edge of the clip rectangle still count as inside.
        if (item.Clip && !(screen.x >= item.Clip->XMin() && screen.x <= item.Clip->XMax() &&
                           screen.y >= item.Clip->YMin() && screen.y <= item.Clip->YMax())) {
            continue;
        }
        if (item.Target->Raycast(screen)) {
            found = item.Target;
            break;
        }
    }
    items.clear();
    return found;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
    Graphic* graphic = RaycastGraphic(screen);
    return graphic != nullptr ? &graphic->Owner() : nullptr;
}

void EventSystem::Process(const PointerEvent& event) {
    auto& pointers = Pointers();
    PointerKey key{event.FingerId, event.IsMouse};
    Vector2 position = ToScreen(event.X, event.Y);
    if (event.Phase == PointerPhase::Down) {
        if (!Enabled) return;
        PointerEventData& data = pointers[key];
        // A second down without a release starts from a clean state.
        data = PointerEventData{};
        data.PointerId = event.FingerId;
        data.IsMouse = event.IsMouse;
        data.Position = position;
        Down(data, Raycast(position));
        return;
    }
    auto it = pointers.find(key);
    if (it == pointers.end()) return;
    PointerEventData& data = it->second;
    // The difference has to be taken before the stored position is overwritten. Both are updated
    // even while Enabled is false, so there is no jump in Delta afterwards.
    data.Delta = position - data.Position;
    data.Position = position;
    if (event.Phase == PointerPhase::Move || event.Phase == PointerPhase::Stationary) {
        if (Enabled) Move(data);
        return;
    }
    GameObject* hit = Enabled ? Raycast(position) : nullptr;
    data.PointerCurrentRaycast = hit;
    // Copied and removed first, so a handler that calls Reset or Process during the release cannot
    // pull the data away from under it.
    PointerEventData released = data;
    pointers.erase(it);
    // While disabled, a release counts as cancelled: pressed and dragged objects still get their
    // closing calls, but no click.
    Release(released, hit, event.Phase == PointerPhase::Cancel || !Enabled);
}

void EventSystem::ProcessFrame(const InputEvents& input) {
    for (const PointerEvent& event : input.Events())
        Process(event);
    for (const ScrollEvent& event : input.ScrollEvents())
        Scroll(event);
}

void EventSystem::Scroll(const ScrollEvent& event) {
    if (!Enabled) return;
    // A scroll uses data of its own, so it leaves a press or drag in progress alone.
    PointerEventData data;
    data.IsMouse = true;
    data.Position = ToScreen(event.X, event.Y);
    GameObject* hit = Raycast(data.Position);
    data.PointerCurrentRaycast = hit;
    ExecuteHierarchy<IScrollHandler>(
        hit, [&](IScrollHandler& h) { h.OnScroll(data, {event.DeltaX, event.DeltaY}); });
}

// Forgets all presses and drags without sending pointer up or end of drag; later moves and
// releases of those pointers are ignored.
void EventSystem::Reset() {
    Pointers().clear();
}

}  // namespace pw
