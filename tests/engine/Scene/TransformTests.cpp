/*
 * Checks that world poses, which transforms cache, stay right after changes to local values or
 * parents anywhere above them. The tests write to one transform of a small tree and read others,
 * comparing positions, the dirty flag and the world version. Reading a pose in between matters: it
 * fills the cache, so the next write has something to make stale. The case tables run on one
 * shared tree, so each case starts from what the earlier ones left.
 */
#include "engine/App/Application.h"
#include "engine/Scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Compares each coordinate on its own, so a failure shows which one is off. The tolerance absorbs
// the rounding of rotations.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

const glm::quat QUARTER_TURN = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

// A root with a child and a grandchild, and a second root beside them.
class TransformTest : public ::testing::Test {
public:
    // Has to come first, since the transforms below are created in its world. The members are
    // public so that the case lambdas can reach them through a TransformTest reference.
    Application App;
    Transform& Root = GameObject::Create("Root").GetTransform();
    Transform& Child = GameObject::Create("Child", &Root).GetTransform();
    Transform& Grandchild = GameObject::Create("Grandchild", &Child).GetTransform();
    Transform& Other = GameObject::Create("Other").GetTransform();
};

TEST_F(TransformTest, TheCachedWorldFollowsEveryChangeAboveIt) {
    Child.LocalPosition = {0, 0, 2};
    Grandchild.SetLocalPosition({0, 0, 1});
    ExpectNear(Grandchild.Position(), {0, 0, 3});

    // A quarter turn of the root swings forward (+z) to the right (+x); then it moves and grows.
    Root.SetLocalRotation(QUARTER_TURN);
    ExpectNear(Grandchild.Position(), {3, 0, 0});
    ExpectNear(Grandchild.Forward(), {1, 0, 0});
    Root.LocalPosition += glm::vec3(10, 0, 0);
    Root.LocalScale *= 2.0f;
    // The grandchild is 3 units from the root, so scale 2 and the shift give 10 + 2 * 3 = 16.
    ExpectNear(Grandchild.Position(), {16, 0, 0});
    ExpectNear(Grandchild.LossyScale(), {2, 2, 2});
    ExpectNear(Grandchild.InverseTransformPoint({16, 0, 0}), {0, 0, 0});
    // The turned forward axis points along +x and is doubled, so one local unit leads from 16 to
    // 18.
    ExpectNear(Grandchild.TransformPoint({0, 0, 1}), {18, 0, 0});

    // Moving under another parent keeps the world pose and caches the new one.
    Other.LocalPosition = {0, 5, 0};
    Grandchild.SetParent(&Other);
    ExpectNear(Grandchild.Position(), {16, 0, 0});
    Other.LocalPosition = {0, 6, 0};
    // Keeping the world pose under a parent at height 5 gives a local height of -5. Raising that
    // parent to 6 lifts the grandchild to 1.
    ExpectNear(Grandchild.Position(), {16, 1, 0});
}

// The four flags of a case say whose version must differ afterwards. Reparenting counts as a
// change for the moved child and its own child, but not for the old or new parent.
TEST_F(TransformTest, AChangeGrowsTheVersionOfItsSubtreeOnly) {
    struct Case {
        std::string Name;
        std::function<void(TransformTest&)> Change;
        bool Root, Child, Grandchild, Other;
    };
    // The order matters: reparenting comes after the cases that move the root, because from then
    // on the child no longer follows it.
    const std::vector<Case> cases{
        {"root moved", [](TransformTest& t) { t.Root.LocalPosition = {1, 2, 3}; }, true, true, true, false},
        {"root turned", [](TransformTest& t) { t.Root.LocalRotation *= QUARTER_TURN; }, true, true, true, false},
        {"child scaled", [](TransformTest& t) { t.Child.SetLocalScale({2, 2, 2}); }, false, true, true, false},
        {"grandchild placed", [](TransformTest& t) { t.Grandchild.SetLocalPositionAndRotation({1, 0, 0}, QUARTER_TURN); },
         false, false, true, false},
        {"world position set", [](TransformTest& t) { t.Other.SetPosition({4, 0, 0}); }, false, false, false, true},
        {"child reparented", [](TransformTest& t) { t.Child.SetParent(&t.Other); }, false, true, true, false},
        {"read only", [](TransformTest& t) { (void)t.Grandchild.LocalToWorld(); }, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so a change made by an earlier case does not count again.
        const std::uint64_t before[] = {Root.WorldVersion(), Child.WorldVersion(), Grandchild.WorldVersion(),
                                        Other.WorldVersion()};
        c.Change(*this);
        EXPECT_EQ(Root.WorldVersion() != before[0], c.Root) << c.Name;
        EXPECT_EQ(Child.WorldVersion() != before[1], c.Child) << c.Name;
        EXPECT_EQ(Grandchild.WorldVersion() != before[2], c.Grandchild) << c.Name;
        EXPECT_EQ(Other.WorldVersion() != before[3], c.Other) << c.Name;
    }
}

// Local values are public and can be written without a setter, even through a plain glm::vec3
// reference, where the engine sees no call at the moment of writing. Such writes must still mark
// the grandchild's world as dirty.
TEST_F(TransformTest, EveryWayOfWritingALocalValueIsSeen) {
    struct Case {
        std::string Name;
        std::function<void(Transform&)> Write;
        glm::vec3 Expected;
    };
    // The expected positions build on each other. The last one is 7 + 2 * 1 = 9 in x, because the
    // root's scale stretches the grandchild's offset but not the root's own position.
    const std::vector<Case> cases{
        {"one coordinate", [](Transform& t) { t.LocalPosition.x = 7; }, {8, 0, 0}},
        {"through a reference", [](Transform& t) { glm::vec3& p = t.LocalPosition; p.z = 2; }, {8, 0, 2}},
        {"added to", [](Transform& t) { t.LocalPosition += glm::vec3(0, 1, 0); }, {8, 1, 2}},
        {"scaled", [](Transform& t) { t.LocalScale.x = 2; }, {9, 1, 2}},
    };
    // The grandchild sits one unit to the right of the root.
    Grandchild.LocalPosition = {1, 0, 0};
    // The position is read first in each round to clear the dirty flag, so the flag seen after the
    // write comes from that write.
    for (const Case& c : cases) {
        (void)Grandchild.Position();
        const std::uint64_t before = Grandchild.WorldVersion();
        c.Write(Root);
        EXPECT_TRUE(Grandchild.IsWorldDirty()) << c.Name;
        ExpectNear(Grandchild.Position(), c.Expected);
        EXPECT_FALSE(Grandchild.IsWorldDirty()) << c.Name;
        EXPECT_GT(Grandchild.WorldVersion(), before) << c.Name;
        // Nothing in this test touches the second root, so its version stays where it began.
        EXPECT_EQ(Other.WorldVersion(), 0u) << c.Name;
    }
}

} // namespace
