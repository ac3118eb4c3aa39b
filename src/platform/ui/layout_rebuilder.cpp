#include "platform/ui/layout_rebuilder.h"

#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/layout_element_source.h"
#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

template <class Interface>
bool IsEnabled(Interface* item) {
    auto* component = dynamic_cast<Component*>(item);
    return component == nullptr || component->Enabled();
}

struct Node {
    GameObject* Object;
    std::vector<LayoutElementSource*> Sources;
    std::vector<LayoutController*> Controllers;  // self controllers first
};

void Gather(GameObject& object, std::vector<Node>& nodes) {
    if (!object.ActiveInHierarchy() || object.GetRectTransform() == nullptr) return;
    Node node{&object, {}, {}};
    for (LayoutElementSource* source : object.GetComponents<LayoutElementSource>()) {
        if (IsEnabled(source)) node.Sources.push_back(source);
    }
    std::vector<LayoutController*> groups;
    for (LayoutController* controller : object.GetComponents<LayoutController>()) {
        if (!IsEnabled(controller)) continue;
        (controller->IsSelfController() ? node.Controllers : groups).push_back(controller);
    }
    node.Controllers.insert(node.Controllers.end(), groups.begin(), groups.end());
    bool any = !node.Controllers.empty() || !node.Sources.empty();
    if (any) nodes.push_back(std::move(node));
    for (GameObject* child : object.Children())
        Gather(*child, nodes);
}

void Run(std::vector<Node>& nodes) {
    // Pre-order list: walking it backwards visits children before parents.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (LayoutElementSource* s : it->Sources)
            s->CalculateLayoutInputHorizontal();
    }
    for (Node& node : nodes) {
        for (LayoutController* c : node.Controllers)
            c->SetLayoutHorizontal();
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (LayoutElementSource* s : it->Sources)
            s->CalculateLayoutInputVertical();
    }
    for (Node& node : nodes) {
        for (LayoutController* c : node.Controllers)
            c->SetLayoutVertical();
    }
}

void GatherCanvases(GameObject& object, std::vector<GameObject*>& roots) {
    if (!object.ActiveInHierarchy()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>();
        canvas != nullptr && canvas->Enabled() && canvas->IsRootCanvas()) {
        roots.push_back(&object);
        return;
    }
    for (GameObject* child : object.Children())
        GatherCanvases(*child, roots);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    std::vector<Node> nodes;
    Gather(root.Owner(), nodes);
    Run(nodes);
}

void LayoutRebuilder::RebuildAll() {
    std::vector<GameObject*> roots;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            if (GameObject* root = scene->GetRoot(i)) GatherCanvases(*root, roots);
        }
    }
    static std::vector<Node> nodes;
    for (GameObject* root : roots) {
        if (Canvas* canvas = root->GetComponent<Canvas>()) canvas->UpdateRootRect();
        nodes.clear();
        Gather(*root, nodes);
        Run(nodes);
    }
    nodes.clear();
}

}  // namespace pw
