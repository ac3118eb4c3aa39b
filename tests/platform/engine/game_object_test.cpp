/*
 * Checks the object tree: path lookup, component search, reparenting, sibling order and deferred
 * destruction. The fixture builds one small tree with an active and an inactive branch, and the
 * tests compare what each lookup sees in them. Marker components write their callbacks to a shared
 * list, which shows who was told about a change and in what order. Destruction takes effect when a
 * frame is run, so those tests look at the tree both before and after RunFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/weak_ref.h"
#include "support/log_capture.h"
#include "support/test_scene.h"

namespace pw {
namespace {

class Marker : public Component {
public:
    int Value = 0;
    // Borrowed and not owned: the list must outlive the component, because OnDestroy writes to it.
    // While null, the component stays silent.
    std::vector<std::string>* Events = nullptr;

protected:
    void OnDestroy() override {
        if (Events != nullptr) Events->push_back(Owner().Name() + ".OnDestroy");
    }
    void OnTransformParentChanged() override {
        if (Events != nullptr) Events->push_back(Owner().Name() + ".ParentChanged");
    }
    void OnTransformChildrenChanged() override {
        if (Events != nullptr) Events->push_back(Owner().Name() + ".ChildrenChanged");
    }
};

class Other : public Component {};

// SetUp leaves Row and Letter3 active, and Hidden and Deep inactive. The raw pointers are not
// cleared when an object is destroyed, so a test that destroys one must not follow its pointer
// after the frame has run.
class GameObjectTest : public ::testing::Test {
protected:
    // Board/Row/Letter3 and Board/Hidden/Deep
    void SetUp() override {
        board = &scene.Create("Board");
        row = &scene.Create("Row", board);
        letter = &scene.Create("Letter3", row);
        hidden = &scene.Create("Hidden", board);
        deep = &scene.Create("Deep", hidden);
        // Deep keeps its own active flag, but counts as inactive because its parent is.
        hidden->SetActive(false);
    }
    std::vector<std::string> events;  // outlives the scene, whose teardown still logs
    TestScene scene;
    GameObject* board = nullptr;
    GameObject* row = nullptr;
    GameObject* letter = nullptr;
    GameObject* hidden = nullptr;
    GameObject* deep = nullptr;
};

TEST_F(GameObjectTest, FindFollowsNamePaths) {
    EXPECT_EQ(board->Find("Row/Letter3"), letter);
    EXPECT_EQ(board->Find("Hidden/Deep"), deep);  // relative find sees inactive objects
    EXPECT_EQ(board->Find("Row/Missing"), nullptr);
    EXPECT_EQ(board->Find(""), board);
    EXPECT_EQ(GameObject::FindInScenes("Board/Row/Letter3"), letter);
    // Row is not a root, yet the path matches because the search may begin below one. The leading
    // slash in the next check takes that freedom away.
    EXPECT_EQ(GameObject::FindInScenes("Row/Letter3"), letter);    // first segment at any depth
    EXPECT_EQ(GameObject::FindInScenes("/Row/Letter3"), nullptr);  // anchored at a root
    EXPECT_EQ(GameObject::FindInScenes("Board/Hidden/Deep"), nullptr);  // active objects only
    EXPECT_EQ(letter->Path(), "Board/Row/Letter3");
}

TEST_F(GameObjectTest, ComponentLookupsWalkTheHierarchy) {
    auto& onLetter = letter->AddComponent<Marker>();
    auto& onDeep = deep->AddComponent<Marker>();
    auto& onBoard = board->AddComponent<Other>();
    EXPECT_EQ(board->GetComponentInChildren<Marker>(), &onLetter);
    // The search starts at Hidden, which is itself inactive, so Deep's marker is found just when
    // inactive objects are asked for.
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), &onDeep);
    EXPECT_EQ(board->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The lookup climbs two levels, from Letter3 past Row to Board.
    EXPECT_EQ(letter->GetComponentInParent<Other>(), &onBoard);
    EXPECT_EQ(onLetter.GetComponent<Marker>(), &onLetter);
    EXPECT_EQ(letter->GetComponent<Other>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), &onLetter);
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(GameObjectTest, SetParentMovesAndRefusesCycles) {
    LogCapture log;
    row->AddComponent<Marker>().Events = &events;
    hidden->AddComponent<Marker>().Events = &events;
    board->AddComponent<Marker>().Events = &events;
    // Board is an ancestor of Letter3, so this move would close a loop. It is refused with a
    // warning and raises no callbacks, as the event list below confirms.
    EXPECT_FALSE(board->SetParent(letter));
    EXPECT_TRUE(log.HasWarning("Could not set the parent of Board"));
    // Index 0 puts Row ahead of Deep, which was already a child of Hidden.
    ASSERT_TRUE(row->SetParent(hidden, 0));
    EXPECT_EQ(row->Parent(), hidden);
    EXPECT_EQ(hidden->GetChild(0), row);
    EXPECT_FALSE(letter->ActiveInHierarchy());  // now under an inactive object
    // Hidden's component never woke (its object was never active), so it hears nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"Board.ChildrenChanged", "Row.ParentChanged"}));
}

TEST_F(GameObjectTest, SiblingIndexReorders) {
    GameObject& third = scene.Create("Third", board);
    // Row and Hidden hold indexes 0 and 1, so a new child is appended at 2.
    EXPECT_EQ(third.GetSiblingIndex(), 2);
    third.SetAsFirstSibling();
    std::vector<std::string> names;
    for (GameObject* child : board->Children())
        names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Third", "Row", "Hidden"}));
    // An index past the end is clamped to the last place, which is 2 with three children.
    third.SetSiblingIndex(99);
    EXPECT_EQ(third.GetSiblingIndex(), 2);
}

TEST_F(GameObjectTest, DestroyWaitsForTheEndOfTheFrameAndTakesChildren) {
    auto& top = row->AddComponent<Marker>();
    top.Events = &events;
    letter->AddComponent<Marker>().Events = &events;
    // Weak references can still be asked after the frame, when the raw pointers to Row and Letter3
    // are dangling.
    WeakRef<GameObject> rowRef(row);
    WeakRef<Marker> letterMarker(letter->GetComponent<Marker>());
    GameObject::Destroy(row);
    GameObject::Destroy(row);  // twice is harmless
    EXPECT_TRUE(rowRef.IsAlive());
    EXPECT_TRUE(row->IsDestroyPending());
    scene.RunFrame();
    EXPECT_FALSE(rowRef.IsAlive());
    EXPECT_FALSE(letterMarker.IsAlive());
    EXPECT_EQ(board->Find("Row"), nullptr);
    // The parent's hook comes before the child's, and each appears once despite the double
    // Destroy.
    EXPECT_EQ(events, (std::vector<std::string>{"Row.OnDestroy", "Letter3.OnDestroy"}));
}

TEST_F(GameObjectTest, DestroyingAComponentKeepsItsObject) {
    auto& marker = board->AddComponent<Marker>();
    WeakRef<Marker> ref(marker);
    GameObject::Destroy(&marker);
    // Until the frame ends, a component marked for destruction is still found by lookups.
    EXPECT_EQ(board->GetComponent<Marker>(), &marker);
    scene.RunFrame();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(board->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(board->ComponentCount(), 0);
}

TEST_F(GameObjectTest, OwnerIsKnownInTheConstructor) {
    class SeesOwner : public Component {
    public:
        // Owner is used in the initialiser list, so AddComponent must make the owner known before
        // the constructor runs. Setting it afterwards would be too late for this class.
        SeesOwner() : SeenName(Owner().Name()) {}
        std::string SeenName;
    };
    EXPECT_EQ(letter->AddComponent<SeesOwner>().SeenName, "Letter3");
}

}  // namespace
}  // namespace pw
