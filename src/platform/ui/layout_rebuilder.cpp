#include "platform/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/layout_element_source.h"
#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

struct Entry {
    LayoutController* Controller;
    Component* Owner;
    LayoutElementSource* Source;  // groups are sources too; fitters are not
    int Depth = 0;
    int Rank = 0;
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> registry;
    return registry;
}

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent())
        ++depth;
    return depth;
}

// Parents before children; at one depth, the followers of siblings last and
// fitters before groups (siblings do not read each other otherwise). A key of
// its own for each entry keeps the order strict, which the sort needs.
void Sort(std::vector<Entry>& entries) {
    for (Entry& e : entries) {
        e.Depth = DepthOf(e.Owner->Owner());
        e.Rank = (e.Controller->FollowsSiblings() ? 2 : 0) +
                 (e.Controller->IsSelfController() ? 0 : 1);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.Depth != b.Depth) return a.Depth < b.Depth;
        return a.Rank < b.Rank;
    });
}

void Run(std::vector<Entry>& entries) {
    Sort(entries);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->Source != nullptr) it->Source->CalculateLayoutInputHorizontal();
    }
    for (Entry& e : entries)
        e.Controller->SetLayoutHorizontal();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->Source != nullptr) it->Source->CalculateLayoutInputVertical();
    }
    for (Entry& e : entries)
        e.Controller->SetLayoutVertical();
}

void Gather(GameObject& object, std::vector<Entry>& entries) {
    if (!object.ActiveInHierarchy()) return;
    for (LayoutController* controller : object.GetComponents<LayoutController>()) {
        auto* component = dynamic_cast<Component*>(controller);
        if (component == nullptr || !component->Enabled()) continue;
        entries.push_back({controller, component, dynamic_cast<LayoutElementSource*>(controller)});
    }
    for (GameObject* child : object.Children())
        Gather(*child, entries);
}

}  // namespace

void LayoutRebuilder::Register(LayoutController& controller, Component& component) {
    for (const Entry& e : Registry()) {
        if (e.Controller == &controller) return;
    }
    Registry().push_back(
        {&controller, &component, dynamic_cast<LayoutElementSource*>(&controller)});
}

void LayoutRebuilder::Unregister(LayoutController& controller) {
    std::erase_if(Registry(), [&](const Entry& e) { return e.Controller == &controller; });
}

void LayoutRebuilder::RegisterCanvas(Canvas& canvas) {
    if (std::find(Canvases().begin(), Canvases().end(), &canvas) == Canvases().end()) {
        Canvases().push_back(&canvas);
    }
}

void LayoutRebuilder::UnregisterCanvas(Canvas& canvas) {
    std::erase(Canvases(), &canvas);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Walks the subtree rather than the registry: it also works while a scene is
    // still being built, before the controllers have been enabled.
    std::vector<Entry> entries;
    Gather(root.Owner(), entries);
    Run(entries);
}

void LayoutRebuilder::RebuildAll() {
    std::vector<Canvas*> canvases = Canvases();
    for (Canvas* canvas : canvases) {
        if (canvas->IsActiveAndEnabled()) canvas->UpdateRootRect();
    }
    static std::vector<Entry> entries;
    entries.clear();
    for (const Entry& e : Registry()) {
        if (e.Owner->IsActiveAndEnabled()) entries.push_back(e);
    }
    Run(entries);
    entries.clear();
}

}  // namespace pw
