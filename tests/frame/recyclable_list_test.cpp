/*
 * Tests a list that recycles its rows, the object pool such rows come from, and a cleaner that
 * returns finished particle effects to their pool. The list keeps a placeholder for every data
 * entry, so the content has its full height, but holds live rows only where placeholders overlap
 * the viewport. Rows that scroll out go back to the pool and are bound again to other data. The
 * list tests move the content and run a frame to let the list react; the pool and cleaner tests
 * build their own small scenes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/object_pool.h"
#include "frame/particle_system_cleaner.h"
#include "frame/recyclable_list_handler.h"
#include "frame/ui_button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pw {
namespace {

// A row that shows its number; counts its life events.
class NumberRow : public RecyclableListItem<int> {
public:
    // Shared by all rows and kept from one test to the next, so SetUp has to reset it.
    static inline int Made = 0;
    int Shown = -1;
    int Setups = 0;
    int Removals = 0;

    // Counts new row objects only. A recycled row gets another Setup but no Initialize, so Made
    // shows whether rows are really reused.
    void Initialize(RecyclableListHandler<int>&, const int&) override { ++Made; }
    void Setup(const int& value) override {
        Shown = value;
        ++Setups;
    }
    void Removed() override {
        // No test uses -1 as data, so a row that is still listed after its removal would stand out
        // in Shown().
        Shown = -1;
        ++Removals;
    }
};

constexpr float RowHeight = 100.0f;
constexpr float ViewHeight = 600.0f;

// The size is given to the row's rect and to the prefab as well. The two must agree, because the
// tests work out every offset from RowHeight.
Prefab RowPrefab() {
    return Prefab("Row",
                  [](GameObject* parent) -> GameObject& {
                      RectTransform& rect = RectTransform::Create("Row", parent);
                      rect.SetSizeDelta({500, RowHeight});
                      rect.Owner().AddComponent<UIImage>();
                      rect.Owner().AddComponent<UIButton>();
                      rect.Owner().AddComponent<NumberRow>();
                      return rect.Owner();
                  },
                  {500, RowHeight});
}

// A 500x600 viewport at the top of the screen over a vertical list.
class RecyclableListTest : public ::testing::Test {
protected:
    void SetUp() override {
        NumberRow::Made = 0;
        app.CreateScene();
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        RectTransform& viewRect = RectTransform::Create("List", canvas);
        // Anchor and pivot sit at the middle of the top edge, so on the 1080x1920 screen the
        // viewport covers y from 1320 to 1920 and row 0 starts at 1920.
        viewRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        viewRect.SetPivot({0.5f, 1.0f});
        viewRect.SetSizeDelta({500, ViewHeight});
        viewRect.Owner().AddComponent<UIImage>();
        viewRect.Owner().AddComponent<RectMask>();
        view = &viewRect.Owner().AddComponent<ScrollRect>();
        view->Horizontal = false;
        // Without inertia the content stays where a test or a drag leaves it.
        view->Inertia = false;
        container = &RectTransform::Create("Content", viewRect);
        // The content spans the viewport's width and hangs from its top, so its y position equals
        // the distance scrolled down.
        container->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        container->SetPivot({0.5f, 1.0f});
        container->SetSizeDelta({0, 0});
        // The layout group stacks the placeholders and the fitter makes the content as tall as the
        // stack; the height checks depend on both.
        container->Owner().AddComponent<VerticalLayoutGroup>();
        container->Owner().AddComponent<ContentSizeFitter>().VerticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        view->SetContent(container);
    }
    void Build(int count) {
        data.resize(count);
        // Each value equals its index, so the lists of values expected below can be read as row
        // numbers.
        for (int i = 0; i < count; ++i)
            data[i] = i;
        list = std::make_unique<RecyclableListHandler<int>>(data, RowPrefab(), *container, *view,
                                                            true);
        list->Setup();
        app.RunFrame();
    }
    // Puts the list's scroll offset at `offset` and lets it react.
    void ScrollTo(float offset) {
        container->SetAnchoredPosition({0.0f, offset});
        app.RunFrame();
    }
    std::vector<int> Shown() {
        std::vector<int> shown;
        for (int i = 0; i < list->PlaceholderCount(); ++i) {
            // A placeholder outside the viewport has no row, so the cast gives null and it is
            // skipped. What remains is in list order from the top.
            if (auto* row = dynamic_cast<NumberRow*>(list->ItemAt(i))) shown.push_back(row->Shown);
        }
        return shown;
    }

    TestApp app;
    ScrollRect* view = nullptr;
    RectTransform* container = nullptr;
    std::vector<int> data;
    // Declared last and so destroyed first, while the data it reads and the scene objects it was
    // built on still exist.
    std::unique_ptr<RecyclableListHandler<int>> list;
};

TEST_F(RecyclableListTest, OnlyTheRowsInTheViewportAreLiveObjects) {
    Build(1000);
    EXPECT_EQ(list->PlaceholderCount(), 1000);
    EXPECT_NEAR(container->Size().y, 1000 * RowHeight, 1e-2f);
    // Six rows fill 600 px exactly; the seventh only touches the bottom edge.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(NumberRow::Made, 6);
    // The view now covers 150 to 750, from the lower half of row 1 to the upper half of row 7.
    // Seven rows are the most that 600 px can overlap.
    ScrollTo(150.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(list->TopIndex(), 1);
    EXPECT_EQ(list->BottomIndex(), 7);
    // Scrolling on reuses the rows that left instead of making new ones.
    for (float offset = 150.0f; offset <= 5000.0f; offset += 37.0f) {
        // Steps of 37 px are smaller than a row, so rows leave one at a time and the view stops at
        // many different offsets within a row.
        ScrollTo(offset);
        EXPECT_LE(list->LiveItemCount(), 7);
    }
    // Seven rows can be live at once; the limit of 8 leaves room for one more taken before another
    // is returned.
    EXPECT_LE(NumberRow::Made, 8);
}

TEST_F(RecyclableListTest, AFlingPastEveryRowRestartsTheRunWhereTheViewNowIs) {
    Build(1000);
    ScrollTo(50000.0f);  // rows 500..505
    EXPECT_EQ(Shown(), (std::vector<int>{500, 501, 502, 503, 504, 505}));
    EXPECT_EQ(list->TopIndex(), 500);
    // The view covers 1230 to 1830, which is rows 12 to 18. None of them was live before, so there
    // is no overlap to continue from.
    ScrollTo(1230.0f);  // and back up past them all
    EXPECT_EQ(Shown(), (std::vector<int>{12, 13, 14, 15, 16, 17, 18}));
    EXPECT_LE(NumberRow::Made, 8);
    // The content is 100000 px tall and the view 600, so 99400 is the largest offset that still
    // fills the view.
    ScrollTo(99400.0f);  // the very end
    EXPECT_EQ(Shown(), (std::vector<int>{994, 995, 996, 997, 998, 999}));
}

TEST_F(RecyclableListTest, DraggingTheViewRecyclesThroughTheScrollEvents) {
    Build(100);
    app.DragAt({540.0f, 1920.0f - 300.0f}, {0.0f, 450.0f}, 15);
    float offset = container->AnchoredPosition().y;
    EXPECT_GT(offset, 300.0f);
    // The expected row is worked out from the offset actually reached, not from the drag distance.
    // An offset of 430, for example, gives 4, the row cut by the top edge.
    int top = static_cast<int>(offset / RowHeight);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().front(), top);
}

TEST_F(RecyclableListTest, ShrinkingDataHidesSurplusPlaceholdersAndRestartsAtTheTop) {
    Build(10);
    ScrollTo(300.0f);
    std::vector<int> fewer{100, 101, 102, 103};
    list->UpdateDataObjects(fewer);
    app.RunFrame();
    EXPECT_EQ(container->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{100, 101, 102, 103}));
    // Surplus placeholders are kept but switched off, so they no longer add to the height, which
    // falls to 4 * 100 = 400.
    for (int i = 4; i < 10; ++i)
        EXPECT_FALSE(list->Placeholder(i)->Owner().ActiveSelf()) << i;
    // Four rows are in use, so all others the pool ever made must be back in it.
    EXPECT_EQ(list->ItemPool().CountInPool(), list->ItemPool().Count() - 4);
    EXPECT_NEAR(container->Size().y, 4 * RowHeight, 1e-2f);
}

TEST_F(RecyclableListTest, AnEmptyListHasNoItemsAndScrollingChangesNothing) {
    Build(0);
    EXPECT_EQ(list->LiveItemCount(), 0);
    ScrollTo(300.0f);
    EXPECT_EQ(list->LiveItemCount(), 0);
    EXPECT_EQ(NumberRow::Made, 0);
}

TEST_F(RecyclableListTest, RefreshRebindsTheVisibleRowsToChangedData) {
    Build(20);
    for (int& value : data)
        value += 1000;
    // The changed data is not passed in again: the handler reads the fixture's own vector, and
    // Refresh binds the visible rows anew without needing a frame.
    list->Refresh();
    EXPECT_EQ(Shown(), (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005}));
}

TEST_F(RecyclableListTest, SnapToIndexPutsThatRowAtTheTop) {
    Build(50);
    // Row 20 starts at 2000 px, and the top padding of 10 stops the view at 1990.
    list->SnapToIndex(20, LayoutPadding{0, 0, 10, 0});
    app.RunFrame();
    EXPECT_NEAR(container->AnchoredPosition().y, 20 * RowHeight - 10.0f, 1e-2f);
    EXPECT_EQ(Shown().front(), 19);  // the 10 px of padding show the row above
    float before = container->AnchoredPosition().y;
    // Fifty rows have the indices 0 to 49, so 50 is the first one out of range.
    list->SnapToIndex(50);  // out of range: ignored
    EXPECT_EQ(container->AnchoredPosition().y, before);
}

TEST_F(RecyclableListTest, TapsOnARowReportItsData) {
    Build(20);
    std::vector<int> tapped;
    // Build has already bound the rows by now, so setting the callback is not enough and the list
    // has to be reset.
    list->OnListItemClicked = [&](const int& value) { tapped.push_back(value); };
    list->Reset();  // rebinds with the click route
    app.RunFrame();
    // 250 px below the top lies in the span 200 to 300, which belongs to index 2.
    app.TapAt({540.0f, 1920.0f - 250.0f});  // the third row
    EXPECT_EQ(tapped, (std::vector<int>{2}));
}

TEST(ObjectPoolTest, ReturnedObjectsAreHandedOutAgainBeforeNewOnesAreMade) {
    TestApp app;
    app.CreateScene();
    GameObject& holder = GameObject::Create("Holder");
    int made = 0;
    Prefab prefab("Coin", [&](GameObject* parent) -> GameObject& {
        ++made;
        return GameObject::Create("Coin" + std::to_string(made), parent);
    });
    // Nothing is made in advance, so the first three requests must each create an object.
    ObjectPool pool(prefab, 0, &holder);
    GameObject& first = pool.GetObject();
    bool instantiated = false;
    GameObject& second = pool.GetObject(instantiated);
    EXPECT_TRUE(instantiated);
    pool.GetObject();
    // The call names no pool; the object itself leads back to the one it came from.
    ObjectPool::ReturnObjectToPool(second);
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_EQ(second.Parent(), &holder);
    // Only the second object is free at this point, so it must be the one handed out, now active
    // and placed under the first.
    GameObject& again = pool.GetObject(&first, instantiated);
    EXPECT_EQ(&again, &second);
    EXPECT_FALSE(instantiated);
    EXPECT_TRUE(again.ActiveSelf());
    EXPECT_EQ(again.Parent(), &first);
    EXPECT_EQ(made, 3);
    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(pool.CountInPool(), 3);
}

TEST(ObjectPoolTest, TransparentPoolsHideByOpacityAndStrayObjectsAreRefused) {
    TestApp app;
    app.CreateScene();
    LogCapture log;
    ObjectPool pool(Prefab("Star",
                           [](GameObject* parent) -> GameObject& {
                               return RectTransform::Create("Star", parent).Owner();
                           }),
                    2, nullptr, PoolBehaviour::Transparent);
    EXPECT_EQ(pool.Count(), 2);
    GameObject& star = pool.GetObject();
    CanvasGroup* group = star.GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha, 1.0f);
    ObjectPool::ReturnObjectToPool(star);
    // A transparent pool leaves the object active and only sets its opacity to 0. It must also
    // stop blocking raycasts, or the unseen object would still catch touches.
    EXPECT_TRUE(star.ActiveSelf());
    EXPECT_EQ(group->Alpha, 0.0f);
    EXPECT_FALSE(group->BlocksRaycasts);
    GameObject& stray = GameObject::Create("Stray");
    ObjectPool::ReturnObjectToPool(stray);
    EXPECT_TRUE(log.HasWarning("[ObjectPool] ReturnToPool: Stray does not belong to any pool."));
}

TEST(ParticleSystemCleanerTest, FinishedEffectGoesBackToItsPool) {
    TestApp app;
    app.CreateScene();
    GameObject& holder = GameObject::Create("Effects");
    ObjectPool pool(Prefab("Burst",
                           [](GameObject* parent) -> GameObject& {
                               RectTransform& rect = RectTransform::Create("Burst", parent);
                               ParticleSystem& particles =
                                   rect.Owner().AddComponent<ParticleSystem>();
                               // Twelve particles start at time 0 and live exactly 0.5 s, so the
                               // effect is over before the 0.6 s run below ends.
                               particles.Bursts = {{0.0f, 12}};
                               particles.Lifetime = {0.5f, 0.5f};
                               particles.Duration = 0.2f;
                               rect.Owner().AddComponent<ParticleSystemCleaner>();
                               return rect.Owner();
                           }),
                    0, &holder);
    GameObject& burst = pool.GetObject();
    app.RunFrame();
    EXPECT_EQ(burst.GetComponent<ParticleSystem>()->ParticleCount(), 12);
    app.RunFor(0.6);
    EXPECT_FALSE(burst.ActiveSelf());
    EXPECT_EQ(pool.CountInPool(), 1);
    // Taken again, it plays again.
    EXPECT_EQ(&pool.GetObject(), &burst);
    app.RunFrame();
    EXPECT_EQ(burst.GetComponent<ParticleSystem>()->ParticleCount(), 12);
}

}  // namespace
}  // namespace pw
