/*
 * Builds the flat drawing list by walking the object trees depth first. Walker passes opacity,
 * clip and pointer permission down by value, so a branch can't affect its siblings, and files
 * graphics into the layer of the nearest sorting canvas on or above their object. Collect then
 * sorts the layers and joins them into the output.
 */
#include "platform/ui/ui_draw_order.h"

#include <algorithm>

#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"

namespace pw {

namespace {

struct WalkState {
    float Alpha = 1.0f;
    std::optional<Rect> Clip;
    bool RaycastAllowed = true;
    // An index, not a pointer, because adding a layer can move the others in memory.
    int Layer = -1;  // no canvas above yet
};

struct Layer {
    int Order = 0;
    int Sequence = 0;
    std::vector<UIDrawItem> Items;
};

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->XMin(), b.XMin()), y0 = std::max(a->YMin(), b.YMin());
    float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
    // Disjoint clips become an empty rectangle, not an absent one, because absent means unclipped:
    // 0 to 10 with 20 to 30 gives 20 to 20.
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return Rect::MinMax(x0, y0, x1, y1);
}

class Walker {
public:
    explicit Walker(std::vector<Layer>& layers) : _layers(layers) {}

    void Visit(GameObject& object, WalkState state) {
        if (!object.ActiveInHierarchy()) return;
        if (Canvas* canvas = object.GetComponent<Canvas>();
            canvas != nullptr && canvas->Enabled() && canvas->IsSortingRoot()) {
            state.Layer = static_cast<int>(_layers.size());
            _layers.push_back({canvas->EffectiveSortingOrder(), state.Layer, {}});
        }
        for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // Ignoring the parents replaces what was inherited. Otherwise opacities multiply, so
            // 0.5 inside 0.5 gives 0.25, and a refusal of raycasts carries on down the branch.
            if (group->IgnoreParentGroups) {
                state.Alpha = group->Alpha;
                state.RaycastAllowed = group->BlocksRaycasts;
            } else {
                state.Alpha *= group->Alpha;
                state.RaycastAllowed = state.RaycastAllowed && group->BlocksRaycasts;
            }
        }
        if (state.Layer >= 0) {
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                if (!graphic->Enabled()) continue;
                _layers[state.Layer].Items.push_back(
                    {graphic, state.Alpha, state.Clip, state.RaycastAllowed});
            }
        }
        // Comes after the object's own graphics are listed, so a mask clips its children but not
        // itself.
        if (RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
            state.Clip = Intersect(state.Clip, mask->ClipRect());
        }
        for (GameObject* child : object.Children())
            Visit(*child, state);
    }

private:
    std::vector<Layer>& _layers;
};

}  // namespace

void UIDrawOrder::Collect(std::vector<UIDrawItem>& out) {
    out.clear();
    static std::vector<Layer> layers;
    layers.clear();
    Walker walker(layers);
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            if (GameObject* root = scene->GetRoot(i)) walker.Visit(*root, WalkState{});
        }
    }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.Order < b.Order; });
    for (Layer& layer : layers) {
        out.insert(out.end(), layer.Items.begin(), layer.Items.end());
    }
    // Drops the raw graphic pointers so that the static buffer holds none between calls.
    layers.clear();
}

}  // namespace pw
