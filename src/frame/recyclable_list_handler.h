/*
 * Keeps a window of live items, from _topIndex to _bottomIndex, over a row of placeholders that
 * stand one for each data entry. Setup subscribes to scrolling, creates the placeholders, lays
 * them out and fills the window from the top. After that each scroll event first takes back items
 * that left the viewport and then fills the window outwards in both directions. A placeholder with
 * no child counts as free, and that is how filling knows where an item is still needed. Callbacks
 * have to be assigned before Setup, because items are wired while they are being bound.
 */
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "frame/object_pool.h"
#include "frame/prefab.h"
#include "frame/recyclable_list_item.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/weak_ref.h"
#include "platform/services/common_logger.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace pw {

// A long scrolling list with only as many live item objects as the viewport
// shows: every data entry gets a cheap empty placeholder of the item's size,
// which the container's layout group arranges; item objects from a pool move
// into the placeholders that scroll into view and back out of those that
// leave it. Vertical lists and grids (visibility is tested vertically).
template <class T>
class RecyclableListHandler {
public:
    // Runs once for a newly made item object, after its index is set and before its Initialize and
    // Setup.
    std::function<void(RecyclableListItem<T>&)> OnListItemCreated;
    // Read when an item is bound: items bound while this is empty get no click wiring from the
    // list, so assign it before Setup.
    std::function<void(const T&)> OnListItemClicked;

    // The data vector is kept by address, not copied, so it must outlive the handler or be
    // replaced through UpdateDataObjects before it goes. Nothing is shown until Setup is called.
    RecyclableListHandler(const std::vector<T>& dataObjects, Prefab itemTemplate,
                          RectTransform& listContainer, ScrollRect& scrollView,
                          bool addLayoutElements)
        : _data(&dataObjects),
          _template(std::move(itemTemplate)),
          _container(&listContainer),
          _scrollView(&scrollView),
          _addLayoutElements(addLayoutElements),
          _poolContainer(&ObjectPool::CreatePoolContainer(listContainer.Owner(), "pool_container")),
          _pool(std::make_unique<ObjectPool>(_template, 0, _poolContainer.Get(),
                                             PoolBehaviour::Deactivate)) {}

    // The scroll callback captures this handler, so it has to be removed before the handler goes.
    // The weak reference covers a scroll view that was destroyed first.
    ~RecyclableListHandler() {
        if (ScrollRect* view = _scrollView.Get(); view != nullptr && _listening) {
            view->OnValueChanged -= _scrolled;
        }
    }

    // A copy would share the scroll subscription and the item callbacks, which hold the address of
    // the first handler.
    RecyclableListHandler(const RecyclableListHandler&) = delete;
    RecyclableListHandler& operator=(const RecyclableListHandler&) = delete;

    Vector2 ListItemSize() const { return _template.Size(); }

    void Setup() {
        // The flag keeps a second call from subscribing twice, which would update the list twice
        // per scroll event.
        if (ScrollRect* view = _scrollView.Get(); view != nullptr && !_listening) {
            _scrolled = view->OnValueChanged += [this](Vector2) { OnListScrolled(); };
            _listening = true;
        }
        SyncPlaceholders();
        if (RectTransform* container = _container.Get()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
        }
        Reset();
    }

    // Switches to another vector, whose length may differ, and starts again at the top. The new
    // vector is also held by address, so a temporary must not be passed.
    void UpdateDataObjects(const std::vector<T>& newDataObjects) {
        _data = &newDataObjects;
        SyncPlaceholders();
        Reset();
    }

    void Reset() {
        RectTransform* container = _container.Get();
        if (container == nullptr) return;
        container->SetAnchoredPosition({0.0f, 0.0f});
        // Goes through all placeholders, not just the current window, so surplus ones that were
        // just deactivated give their items back too.
        for (const WeakRef<RectTransform>& placeholder : _placeholders) {
            if (RectTransform* p = placeholder.Get()) RemoveItem(*p);
        }
        // The visibility test reads placeholder positions, so the layout must be up to date before
        // the window is filled.
        LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
        UpdateList(true);
    }

    // Binds the visible items again after the data changed in place.
    void Refresh() {
        // Only Setup runs again on the bound items. No placeholders are added or hidden here, so a
        // changed entry count needs UpdateDataObjects instead.
        for (int i = _topIndex; i <= _bottomIndex && i < DataCount(); ++i) {
            if (i < 0 || i >= PlaceholderCount()) continue;
            if (RecyclableListItem<T>* item = ItemAt(i)) item->Setup((*_data)[i]);
        }
    }

    // Scrolls so that the placeholder of `index` sits at the top of the view.
    void SnapToIndex(int index, const LayoutPadding& padding = {}) {
        if (_placeholders.empty() || index < 0 || index >= PlaceholderCount()) return;
        try {
            RectTransform* container = _container.Get();
            RectTransform* placeholder = _placeholders[index].Get();
            ScrollRect* view = _scrollView.Get();
            if (container == nullptr || placeholder == nullptr || view == nullptr) return;
            RectTransform* viewRect = view->Owner().GetRectTransform();
            if (viewRect == nullptr) return;
            Vector2 containerPos = viewRect->InverseTransformPoint(container->Position());
            Vector2 placeholderPos = viewRect->InverseTransformPoint(placeholder->Position());
            // Both points are in the view's local space, so d is how far the placeholder's centre
            // lies below the container's origin. Taking off half the height gives its top edge,
            // and taking off the padding leaves a gap above it. With d = 450, height 100 and top
            // padding 20, the container moves to 450 - 50 - 20 = 380.
            float d = containerPos.y - placeholderPos.y;
            container->SetAnchoredPosition(
                {container->AnchoredPosition().x, d - placeholder->Size().y * 0.5f - padding.Top});
        } catch (const std::exception& e) {
            CommonLogger::LogWarn(fmt::format("Could not snap {}: {}", index, e.what()));
        }
    }

    // For callers and tests.
    int TopIndex() const { return _topIndex; }
    int BottomIndex() const { return _bottomIndex; }
    int DataCount() const { return _data != nullptr ? static_cast<int>(_data->size()) : 0; }
    // Can exceed DataCount, because surplus placeholders are kept for later use.
    int PlaceholderCount() const { return static_cast<int>(_placeholders.size()); }
    // The index is not checked and must lie in 0 to PlaceholderCount() - 1. The result is null
    // when the placeholder object no longer exists.
    RectTransform* Placeholder(int index) const { return _placeholders[index].Get(); }
    // Null for a placeholder that holds no item; the index rule of Placeholder applies here as
    // well.
    RecyclableListItem<T>* ItemAt(int index) const {
        RectTransform* placeholder = Placeholder(index);
        if (placeholder == nullptr || placeholder->Owner().ChildCount() != 1) return nullptr;
        return placeholder->Owner().GetChild(0)->template GetComponent<RecyclableListItem<T>>();
    }
    // Item objects bound to data entries right now.
    int LiveItemCount() const {
        int count = 0;
        for (int i = 0; i < PlaceholderCount(); ++i)
            count += ItemAt(i) != nullptr ? 1 : 0;
        return count;
    }
    ObjectPool& ItemPool() { return *_pool; }

    // The placeholder's vertical extent overlaps the viewport (edges that only
    // touch do not count).
    bool IsVisible(int index) const {
        RectTransform* placeholder = Placeholder(index);
        RectTransform* container = _container.Get();
        ScrollRect* view = _scrollView.Get();
        if (placeholder == nullptr || container == nullptr || view == nullptr) return false;
        RectTransform* viewport = view->Viewport();
        if (viewport == nullptr) return false;
        float y = placeholder->AnchoredPosition().y;
        float h = placeholder->Size().y;
        float c = container->AnchoredPosition().y;
        float v = viewport->Size().y;
        // Depths are measured downwards from the container's top, while y is negative going down:
        // the placeholder spans -y - h/2 to -y + h/2 and the viewport spans c to c + v. With rows
        // of 100, v = 300 and c = 100, row 0 ends at 100 and row 4 starts at 400, so both only
        // touch the edge and rows 1 to 3 are visible.
        return c < h / 2.0f - y && -h / 2.0f - y < c + v;
    }

private:
    // Matches the active placeholders to the data count without destroying any. Going from 10
    // entries to 4 deactivates placeholders 4 to 9, and going on to 6 activates 4 and 5 again
    // instead of creating new ones.
    void SyncPlaceholders() {
        RectTransform* container = _container.Get();
        if (container == nullptr) return;
        int n = DataCount();
        int p = PlaceholderCount();
        for (int i = 0; i < std::min(n, p); ++i) {
            if (RectTransform* placeholder = _placeholders[i].Get()) {
                placeholder->Owner().SetActive(true);
            }
        }
        Vector2 size = ListItemSize();
        while (PlaceholderCount() < n) {
            RectTransform& placeholder = RectTransform::Create("list_item", *container);
            // Layout groups that size children by preferred size need the element; the size delta
            // below is set in either case.
            if (_addLayoutElements) {
                placeholder.Owner().AddComponent<LayoutElement>().PreferredSize = size;
            }
            placeholder.SetSizeDelta(size);
            _placeholders.emplace_back(&placeholder);
        }
        for (int i = n; i < PlaceholderCount(); ++i) {
            if (RectTransform* placeholder = _placeholders[i].Get()) {
                placeholder->Owner().SetActive(false);
            }
        }
    }

    // Walks from start in the direction of step, gives each free visible placeholder an item and
    // stops at the first one out of view. Returns the last visible index, or start itself when
    // that is not visible or there is no data, so the result alone does not prove that an item
    // exists there.
    int FillList(int start, int step) {
        int n = DataCount();
        int i = start, last = start;
        while (i >= 0 && i < n && i < PlaceholderCount()) {
            if (!IsVisible(i)) break;
            RectTransform* placeholder = Placeholder(i);
            if (placeholder != nullptr && placeholder->Owner().ChildCount() == 0) AddItem(i);
            last = i;
            i += step;
        }
        return last;
    }

    void AddItem(int i) {
        RectTransform* placeholder = Placeholder(i);
        if (placeholder == nullptr) return;
        bool instantiated = false;
        GameObject& object = _pool->GetObject(&placeholder->Owner(), instantiated);
        auto* item = object.GetComponent<RecyclableListItem<T>>();
        if (item == nullptr) return;
        item->Index = i;
        if (OnListItemClicked) {
            // The entry is copied into the item, and a click reports that copy.
            item->Data = (*_data)[i];
            item->OnListItemClicked = [this](int, const std::any& data) { OnItemClicked(data); };
        }
        // Only an object the pool has just made gets the one-time steps; a reused one goes
        // straight to Setup.
        if (instantiated) {
            if (OnListItemCreated) OnListItemCreated(*item);
            item->Initialize(*this, (*_data)[i]);
        }
        item->Setup((*_data)[i]);
    }

    void OnItemClicked(const std::any& data) {
        if (!OnListItemClicked) return;
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so such
        // a click is ignored.
        if (const T* value = std::any_cast<T>(&data)) OnListItemClicked(*value);
    }

    // Does nothing for an empty placeholder, so callers may pass any of them. Removed runs after
    // the object was handed back to the pool, so an item should not count on still being in its
    // placeholder there.
    void RemoveItem(RectTransform& placeholder) {
        if (placeholder.Owner().ChildCount() != 1) return;
        GameObject* object = placeholder.Owner().GetChild(0);
        ObjectPool::ReturnObjectToPool(*object);
        if (auto* item = object->GetComponent<RecyclableListItem<T>>()) item->Removed();
    }

    bool HoldsItem(int index) const {
        RectTransform* placeholder = Placeholder(index);
        return placeholder != nullptr && placeholder->Owner().ChildCount() > 0;
    }

    // Shrinks the window from both ends until each end is visible. If nothing in it is visible any
    // more, the first loop pushes _topIndex one past _bottomIndex, and that crossing triggers the
    // search below.
    void Recycle() {
        int n = std::min(DataCount(), PlaceholderCount());
        while (_topIndex <= _bottomIndex && _topIndex >= 0 && _topIndex < n) {
            if (IsVisible(_topIndex)) break;
            if (HoldsItem(_topIndex)) RemoveItem(*Placeholder(_topIndex));
            ++_topIndex;
        }
        while (_bottomIndex >= _topIndex && _bottomIndex >= 0 && _bottomIndex < n) {
            if (IsVisible(_bottomIndex)) break;
            if (HoldsItem(_bottomIndex)) RemoveItem(*Placeholder(_bottomIndex));
            --_bottomIndex;
        }
        if (_bottomIndex >= _topIndex) return;
        // Every item went (a long fling): find where the visible run is now.
        int k = _topIndex < n ? _topIndex : _bottomIndex;
        if (k < 0 || k >= n) return;
        RectTransform* container = _container.Get();
        RectTransform* anchor = Placeholder(k);
        if (container == nullptr || anchor == nullptr) return;
        // Scrolled past the anchor's centre means searching towards higher indices, otherwise
        // lower. With rows of 100, a viewport of 300 and an old window of 0 to 2, a jump to 1000
        // starts at row 3, whose centre is at 350, and walks down to row 10, the first one
        // visible.
        int step = container->AnchoredPosition().y > -anchor->AnchoredPosition().y ? 1 : -1;
        for (int i = k; i >= 0 && i < n; i += step) {
            if (IsVisible(i)) {
                // One visible index is enough, since UpdateList then fills from it in both
                // directions. In a grid this also picks up the other cells of the same row.
                _topIndex = _bottomIndex = i;
                return;
            }
        }
    }

    void UpdateList(bool reset) {
        if (reset) {
            _topIndex = 0;
            _bottomIndex = FillList(0, 1);
            return;
        }
        // Taking items back comes first so that the fills below can reuse them instead of making
        // the pool create more.
        Recycle();
        _topIndex = FillList(_topIndex, -1);
        _bottomIndex = FillList(_bottomIndex, 1);
    }

    void OnListScrolled() { UpdateList(false); }

    const std::vector<T>* _data;
    Prefab _template;
    WeakRef<RectTransform> _container;
    WeakRef<ScrollRect> _scrollView;
    bool _addLayoutElements;
    WeakRef<GameObject> _poolContainer;
    // Declared after _template and _poolContainer because its construction uses both, and members
    // are initialised in declaration order.
    std::unique_ptr<ObjectPool> _pool;
    std::vector<WeakRef<RectTransform>> _placeholders;
    // Both ends of the window are inclusive. With no data both are 0 although no item is live.
    int _topIndex = 0;
    int _bottomIndex = 0;
    EventToken _scrolled;
    bool _listening = false;
};

}  // namespace pw
