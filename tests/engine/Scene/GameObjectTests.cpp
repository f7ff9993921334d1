/*
 * Checks the life of game objects: the order of component callbacks, when activation and
 * destruction take effect, and what survives a scene switch or a new parent. Recorder components
 * append their callbacks to one shared list, which the tests compare with the expected sequence.
 * Some effects happen inside the call and others in the next App.Tick, so where a test ticks is
 * part of what it checks. The last part switches a component off in the middle of an update pass.
 */
#include "engine/App/Application.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Writes each callback as "id.Callback" to a list it does not own. The list must outlive the
// component, since OnDisable and OnDestroy write to it too.
struct Recorder : Component {
    std::vector<std::string>* Calls;
    std::string Id;
    Recorder(std::vector<std::string>* calls, std::string id) : Calls(calls), Id(std::move(id)) {}
    void Awake() override { Calls->push_back(Id + ".Awake"); }
    void OnEnable() override { Calls->push_back(Id + ".OnEnable"); }
    void Start() override { Calls->push_back(Id + ".Start"); }
    void Update() override { Calls->push_back(Id + ".Update"); }
    void OnDisable() override { Calls->push_back(Id + ".OnDisable"); }
    void OnDestroy() override { Calls->push_back(Id + ".OnDestroy"); }
};

class GameObjectTest : public ::testing::Test {
protected:
    // Declared first: the application's teardown still calls the recorders.
    std::vector<std::string> Calls;
    Application App;
};

// Awake and OnEnable run inside AddComponent, Start and Update in the first tick. The second tick
// adds nothing because the object is inactive, and switching it on again brings OnEnable but no
// second Awake or Start.
TEST_F(GameObjectTest, LifecycleRunsInOrderAcrossFrames) {
    auto& object = GameObject::Create("A");
    object.AddComponent<Recorder>(&Calls, "a");
    EXPECT_EQ(Calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    App.Tick(0.016f);
    EXPECT_EQ(Calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    Calls.clear();
    object.SetActive(false);
    App.Tick(0.016f);
    object.SetActive(true);
    GameObject::Destroy(object);
    App.Tick(0.016f);
    // An object that is waiting for destruction no longer updates.
    EXPECT_EQ(Calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(GameObjectTest, InactiveParentKeepsChildAsleepUntilActivated) {
    auto& parent = GameObject::Create("Parent");
    // Switched off before the child exists, so the child's component is added under an inactive
    // ancestor and even its Awake is held back.
    parent.SetActive(false);
    auto& child = GameObject::Create("Child", &parent.GetTransform());
    child.AddComponent<Recorder>(&Calls, "c");
    EXPECT_TRUE(Calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(Calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    EXPECT_EQ(parent.GetTransform().Find("Child"), &child.GetTransform());
}

TEST_F(GameObjectTest, ObjectRefEmptiesOnceDestroyedObjectIsFreed) {
    auto& object = GameObject::Create("Gone");
    auto& recorder = object.AddComponent<Recorder>(&Calls, "g");
    ObjectRef<Recorder> reference(recorder);
    GameObject::Destroy(object);
    // Destroy only marks the object; the reference stays usable until the tick frees it.
    EXPECT_TRUE(reference);
    App.Tick(0.016f);
    EXPECT_FALSE(reference);
}

TEST_F(GameObjectTest, TemplateInstancesWakeOnlyAfterBuilding) {
    Template recipe{"Thing", [&](GameObject& root) {
                        root.AddComponent<Recorder>(&Calls, "t");
                        // Marks the end of the building step. On an active object AddComponent
                        // would have called Awake before this line, but here both callbacks come
                        // after it.
                        Calls.push_back("built");
                    }};
    GameObject& made = Instantiate(recipe);
    EXPECT_EQ(made.Name, "Thing");
    EXPECT_EQ(Calls, (std::vector<std::string>{"built", "t.Awake", "t.OnEnable"}));
}

TEST_F(GameObjectTest, PersistentObjectsSurviveSceneSwitch) {
    App.Scenes().Register("Next", [](Scene&) {});
    auto& kept = GameObject::Create("Kept");
    kept.AddComponent<Recorder>(&Calls, "k");
    GameObject::DontDestroyOnLoad(kept);
    auto& dropped = GameObject::Create("Dropped");
    dropped.AddComponent<Recorder>(&Calls, "d");
    ObjectRef<GameObject> keptRef(kept), droppedRef(dropped);
    // The switch is complete when this call returns, so the references are checked without a tick.
    App.Scenes().LoadScene("Next");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(App.Scenes().ActiveScene().Name(), "Next");
}

TEST_F(GameObjectTest, WorldPositionStaysWhenReparented) {
    auto& parent = GameObject::Create("P");
    parent.GetTransform().LocalPosition = {10, 0, 0};
    parent.GetTransform().LocalScale = {2, 2, 2};
    auto& child = GameObject::Create("C");
    child.GetTransform().LocalPosition = {4, 0, 0};
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_NEAR(child.GetTransform().Position().x, 4.0f, 1e-5f);
    // The parent sits at 10 with scale 2, so keeping the child at world 4 needs a local x of (4 -
    // 10) / 2 = -3.
    EXPECT_NEAR(child.GetTransform().LocalPosition.x, -3.0f, 1e-5f);
}

} // namespace

namespace {

TEST_F(GameObjectTest, ActiveInHierarchyFollowsEveryAncestorAndEveryMove) {
    auto& root = GameObject::Create("Root");
    auto& middle = GameObject::Create("Middle", &root.GetTransform());
    auto& leaf = GameObject::Create("Leaf", &middle.GetTransform());
    auto& other = GameObject::Create("Other");
    // Reads the four states afresh on each call, in the order root, middle, leaf, other.
    auto states = [&] {
        return std::vector<bool>{root.ActiveInHierarchy(), middle.ActiveInHierarchy(), leaf.ActiveInHierarchy(),
                                 other.ActiveInHierarchy()};
    };
    root.SetActive(false);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true}));
    // Moving out from under the inactive root wakes the leaf at once, because its own switch was
    // never off.
    leaf.GetTransform().SetParent(&other.GetTransform());
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, true}));
    other.SetActive(false);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, false}));
    // A child switched off itself stays off when its parent comes back.
    middle.SetActive(false);
    // The leaf is still under the inactive other object here, so the root's return does not reach
    // it.
    root.SetActive(true);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false}));
    middle.SetActive(true);
    leaf.GetTransform().SetParent(&middle.GetTransform());
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, false}));
    leaf.SetActive(false);
    // Without a parent nothing above can hold the leaf back, so it stays inactive through its own
    // switch alone.
    leaf.GetTransform().SetParent(nullptr);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false, false}));
}

// A crowd's pass over its updates, with one member switching a later one off in its own update.
struct PassCase {
    const char* Name;
    void (*SwitchOff)(Component& later);
    void (*SwitchOn)(Component& later);  // null: it stays off
};

// Acts on another component from inside its own Update, once per Action.
class Switcher : public Component {
public:
    Component* Later = nullptr;
    void (*Action)(Component&) = nullptr;
    void Update() override {
        if (Action && Later) Action(*Later);
        // Cleared after one use, so a later pass does not repeat the action on a component that
        // may have been freed.
        Action = nullptr;
    }
};

class PassCaseTest : public GameObjectTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassCaseTest, AComponentSwitchedOffDuringThePassIsSkippedThereAndComesBackWhenSwitchedOn) {
    const PassCase& c = GetParam();
    // Enough members that the pass runs well past the ones it reads ahead.
    std::vector<Recorder*> crowd;
    // Added before the crowd, so its update comes ahead of the member it switches off in the same
    // pass.
    auto& first = GameObject::Create("First").AddComponent<Switcher>();
    for (int i = 0; i < 20; ++i) {
        crowd.push_back(&GameObject::Create("Member").AddComponent<Recorder>(&Calls, std::to_string(i)));
    }
    // Gets every Start and first Update over with, so that the list cleared below starts empty for
    // the pass under test.
    App.Tick(0.016f);
    Calls.clear();
    first.Later = crowd[5];
    first.Action = c.SwitchOff;
    App.Tick(0.016f);
    // Compares whole strings, so "5.Update" does not also count "15.Update".
    auto updated = [&](const std::string& id) { return std::count(Calls.begin(), Calls.end(), id + ".Update"); };
    EXPECT_EQ(updated("5"), 0);
    // The neighbours on both sides and the last member show that skipping one leaves the rest of
    // the pass intact, with no member missed or updated twice.
    EXPECT_EQ(updated("4"), 1);
    EXPECT_EQ(updated("6"), 1);
    EXPECT_EQ(updated("19"), 1);
    // In the cases without SwitchOn the member has been destroyed or removed, so crowd[5] must not
    // be used past this point.
    if (!c.SwitchOn) return;
    c.SwitchOn(*crowd[5]);
    Calls.clear();
    App.Tick(0.016f);
    EXPECT_EQ(updated("5"), 1);
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    SwitchesOff, PassCaseTest,
    ::testing::Values(
        PassCase{"Disabled", [](Component& later) { later.SetEnabled(false); },
                 [](Component& later) { later.SetEnabled(true); }},
        PassCase{"ObjectDeactivated", [](Component& later) { later.Owner().SetActive(false); },
                 [](Component& later) { later.Owner().SetActive(true); }},
        PassCase{"ObjectDestroyed", [](Component& later) { GameObject::Destroy(later.Owner()); }, nullptr},
        PassCase{"ComponentRemoved", [](Component& later) { later.Owner().RemoveComponent(later); }, nullptr}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.Name); });

} // namespace
