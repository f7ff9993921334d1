// A pattern under an anchor: which points take props, how props are drawn, turned and scaled,
// and how the pattern's meshes merge.
#include "DecorationFixtures.h"

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Random.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace DecorationFixtures;
using GamePlay::Map::Environment::Environment;

namespace {

// Each test gets its own fixture object, and so its own App, materials and scene objects. App is
// declared first, so it is built before the materials and destroyed after the fixture has let go
// of them.
class EnvironmentTest : public ::testing::Test {
protected:
    // Makes a fresh root object and hands back its transform, which is what Environment takes as
    // an anchor. The default rotation is the identity, since glm's quaternion constructor takes w
    // first. Every anchor bears the same name, so tests tell them apart by address.
    Engine::Transform& Anchor(const glm::vec3& position = glm::vec3(0.0f),
                              const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                              const glm::vec3& scale = glm::vec3(1.0f)) {
        Engine::GameObject& anchor = Engine::GameObject::Create("Anchor");
        anchor.GetTransform().LocalPosition = position;
        anchor.GetTransform().LocalRotation = rotation;
        anchor.GetTransform().LocalScale = scale;
        return anchor.GetTransform();
    }

    // Dereferences the component unchecked, so the instance must carry an EnvironmentControl.
    // Patterns built by hand in the tests below add one to their root for this reason.
    static const EnvironmentControl& ControlOf(Engine::GameObject& instance) {
        return *instance.GetComponent<EnvironmentControl>();
    }

    // The name of the prop on a point, or "" when it holds none.
    static std::string PropOn(const Engine::Transform& point) {
        // Looks at the first child only, so it fits points that hold at most one prop. Whatever is
        // the first child counts as the prop.
        return point.ChildCount() == 0 ? std::string() : point.GetChild(0)->Owner().Name;
    }

    // Runs one fixed step. Tests call it to let destruction that was requested earlier take
    // effect.
    void Frame() { App.Tick(Engine::Time::FIXED_DELTA_TIME); }

    Engine::Application App;
    std::shared_ptr<Engine::Material> Terrain = Coloured("Terrain", {0.2f, 0.6f, 0.2f});
    std::shared_ptr<Engine::Material> Stone = Coloured("Stone", {0.5f, 0.5f, 0.5f});
};

// ---- Which points a side fills ----

struct SideCase {
    const char* Name;
    // Decides both which anchor is expected as the parent and which creation call the test makes.
    Environment::Side Side;
    // Whether the points of each type, None to FloorDecor, get a prop.
    std::vector<bool> Placed;
};

class SideFilter : public EnvironmentTest, public testing::WithParamInterface<SideCase> {};

// Builds one pattern that has a point of every type, instantiates it through the call for the side
// under test, then compares each point with the row of expectations.
TEST_P(SideFilter, ASideFillsOnlyThePointGroupsItAllows) {
    const SideCase& c = GetParam();
    std::vector<PointGroup> groups;
    // One group per type, each with a single point, so a group's index is also its type's number
    // and its index into Placed. Adding a type means extending this bound and all three rows
    // together.
    for (int type = 0; type <= 7; ++type) groups.push_back({static_cast<PropType>(type), {{}}});
    std::vector<EnvironmentObjects> lists = EveryKindOfProp(Stone);
    // Gives None points something to draw too, since every row expects them to be filled. The
    // names follow the same type-then-Prop pattern that the prefix check below relies on.
    lists.push_back(Props(PropType::None, {Prop("NonePropA", Stone), Prop("NonePropB", Stone)}));
    Engine::Transform& left = Anchor();
    Engine::Transform& right = Anchor();
    Engine::Transform& edge = Anchor();
    // All three anchors are supplied, so the parent check can catch an instance placed under the
    // wrong one. The fourth argument turns merging off and the fifth turns random rotation off.
    Environment environment(&left, &right, &edge, false, false);

    Engine::GameObject* instance = nullptr;
    // The last argument of CreateSide picks the anchor: true for left, false for right. The edge
    // has a call of its own without that flag.
    switch (c.Side) {
    case Environment::Side::Left: instance = environment.CreateSide(Pattern("Side", groups), lists, Terrain, true); break;
    case Environment::Side::Right: instance = environment.CreateSide(Pattern("Side", groups), lists, Terrain, false); break;
    case Environment::Side::Edge: instance = environment.CreateEdge(Pattern("Side", groups), lists, Terrain); break;
    }
    ASSERT_NE(instance, nullptr);
    Engine::Transform& anchor = c.Side == Environment::Side::Left ? left : c.Side == Environment::Side::Right ? right : edge;
    EXPECT_EQ(instance->GetTransform().Parent(), &anchor);
    const auto& points = ControlOf(*instance).EnvironmentPoints;
    // Must stop the test on a mismatch, because the loop below indexes Placed with the positions
    // of the points.
    ASSERT_EQ(points.size(), c.Placed.size());
    for (std::size_t type = 0; type < points.size(); ++type) {
        const std::string prop = PropOn(*points[type].Points[0]);
        EXPECT_EQ(!prop.empty(), c.Placed[type]) << TypeName(points[type].PropType);
        if (!prop.empty()) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // "starts with" test. It proves that the prop came from the list of the point's own
            // type: NonePropA passes on a None point but would fail on any other.
            EXPECT_EQ(prop.rfind(TypeName(points[type].PropType) + "Prop", 0), 0u) << prop;
        }
    }
}

// The rows differ only in the last three columns. The left side refuses right-wall points, the
// right side refuses left-wall points and floor decor, and the edge takes everything.
INSTANTIATE_TEST_SUITE_P(
    EverySide, SideFilter,
    testing::Values(
        //                                     None  Single Group Start End   Left  Right FloorDecor
        SideCase{"Left", Environment::Side::Left, {true, true, true, true, true, true, false, true}},
        SideCase{"Right", Environment::Side::Right, {true, true, true, true, true, false, true, false}},
        SideCase{"Edge", Environment::Side::Edge, {true, true, true, true, true, true, true, true}}),
    [](const testing::TestParamInfo<SideCase>& info) { return std::string(info.param.Name); });

// ---- Random turn and scale ----

struct RandomnessCase {
    PropType Type;
    bool RandomlyRotate;
    // The expected outcome, kept apart from the request: it is true only where RandomlyRotate is
    // set and the type is Single or Group.
    bool Turned;
};

class Randomness : public EnvironmentTest, public testing::WithParamInterface<RandomnessCase> {};

TEST_P(Randomness, OnlySingleAndGroupPointsAreTurnedAboutTheVerticalAndScaledAndOnlyWhenAsked) {
    const RandomnessCase& c = GetParam();
    // Authored tilted and stretched: a pure turn and a uniform scale can only come from the draw.
    const glm::quat tilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
    const glm::vec3 stretch{1.0f, 1.5f, 2.0f};
    // Six points over five seeds give thirty draws, enough for the check on differing turns at the
    // end.
    std::vector<PointPlacement> points(6, PointPlacement{{0, 0, 0}, tilt, stretch});
    std::vector<EnvironmentObjects> lists = EveryKindOfProp(Stone);
    // The anchor is itself turned, so a point's local and world rotations differ. Its 30 degrees
    // are a whole number about the vertical, so a whole-degree turn below it still reads as whole
    // degrees in the world.
    Engine::Transform& edge = Anchor({4, 0, 2}, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    Environment environment(nullptr, nullptr, &edge, false, c.RandomlyRotate);
    std::vector<int> degreesSeen;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        // Seeding before each creation makes the draws repeatable, so a failure comes back on the
        // next run.
        Engine::Random::Seed(seed);
        // Instances of earlier seeds stay under the anchor. The checks go through the returned
        // instance, so they do not mix with them.
        Engine::GameObject* instance = environment.CreateEdge(Pattern("Edge", {{c.Type, points}}), lists, Terrain);
        ASSERT_NE(instance, nullptr);
        for (Engine::Transform* point : ControlOf(*instance).EnvironmentPoints[0].Points) {
            ASSERT_EQ(point->ChildCount(), 1) << "every point holds its prop";
            if (!c.Turned) {
                // Exact comparison on purpose: a point that is not turned must keep its authored
                // values untouched, not merely come close to them.
                EXPECT_EQ(point->LocalRotation, tilt);
                EXPECT_EQ(point->LocalScale, stretch);
                continue;
            }
            const glm::quat world = point->Rotation();
            // Only a rotation about the vertical leaves the up vector where it is. Were the
            // authored 10 degree tilt still there, up would move by 2 * sin(5 degrees), about
            // 0.17, far beyond the tolerance.
            const glm::vec3 up = world * glm::vec3(0, 1, 0);
            EXPECT_NEAR(glm::distance(up, glm::vec3(0, 1, 0)), 0.0f, 1e-4f) << "a turn about the vertical only";
            const glm::vec3 forward = world * glm::vec3(0, 0, 1);
            // A turn by a about the vertical sends +z to (sin a, 0, cos a), so atan2 of x and z
            // gives back a. The result lies between -180 and 180, and negative headings are moved
            // up by a full turn: -30 becomes 330.
            float degrees = glm::degrees(std::atan2(forward.x, forward.z));
            if (degrees < 0) degrees += 360.0f;
            EXPECT_NEAR(degrees, std::round(degrees), 1e-2f) << "whole degrees";
            // A heading just below a full turn, such as 359.999, rounds to 360. The remainder
            // folds it onto 0 so that one direction is not counted as two.
            degreesSeen.push_back(static_cast<int>(std::round(degrees)) % 360);
            const glm::vec3 scale = point->LocalScale;
            // The authored scale was 1, 1.5, 2, so equal axes show that it was replaced by a
            // uniform one and not just multiplied.
            EXPECT_FLOAT_EQ(scale.x, scale.y);
            EXPECT_FLOAT_EQ(scale.z, scale.y);
            // The uniform scale is bound to the authored y: with y at 1.5 it must lie between 1.3
            // and 1.5, so props may shrink by up to 0.2 but never grow. The small margin absorbs
            // float rounding.
            EXPECT_GE(scale.y, stretch.y - 0.2f - 1e-5f);
            EXPECT_LE(scale.y, stretch.y + 1e-5f);
        }
    }
    if (c.Turned) {
        // std::unique drops only neighbouring duplicates, so the list has to be sorted before
        // distinct turns are counted.
        std::sort(degreesSeen.begin(), degreesSeen.end());
        EXPECT_GT(std::unique(degreesSeen.begin(), degreesSeen.end()) - degreesSeen.begin(), 10) << "the turns differ";
    }
}

// Combines both inputs, giving names such as SingleRandomOn. The type alone would not do, as
// Single, Group, Start and FloorDecor each appear twice and test names must be unique.
std::string RandomnessName(const testing::TestParamInfo<RandomnessCase>& info) {
    return TypeName(info.param.Type) + (info.param.RandomlyRotate ? "RandomOn" : "RandomOff");
}

// With the request off, nothing is turned whatever the type. With it on, only Single and Group
// change, and the other types listed must keep their authored placement.
INSTANTIATE_TEST_SUITE_P(
    EveryType, Randomness,
    testing::Values(RandomnessCase{PropType::Single, false, false}, RandomnessCase{PropType::Group, false, false},
                    RandomnessCase{PropType::Start, false, false}, RandomnessCase{PropType::FloorDecor, false, false},
                    RandomnessCase{PropType::Single, true, true}, RandomnessCase{PropType::Group, true, true},
                    RandomnessCase{PropType::Start, true, false}, RandomnessCase{PropType::End, true, false},
                    RandomnessCase{PropType::LeftWall, true, false}, RandomnessCase{PropType::RightWall, true, false},
                    RandomnessCase{PropType::FloorDecor, true, false}),
    RandomnessName);

// ---- Drawing props ----

TEST_F(EnvironmentTest, FourPointsOverTwoTemplatesAlternateThemAndKeepTheTemplatesOwnPlacement) {
    // Repeats the same four-point pattern over twenty seeds: the first template may vary, but the
    // strict alternation after it may not.
    Engine::Transform& edge = Anchor();
    Environment environment(nullptr, nullptr, &edge, false, false);
    const std::vector<EnvironmentObjects> lists{Props(PropType::Single, {Prop("Bush", Stone), Prop("Rock", Stone)})};
    int startsWithBush = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Engine::Random::Seed(seed);
        Engine::GameObject* instance =
            environment.CreateEdge(Pattern("Edge", {{PropType::Single, {{{0, 0, 0}}, {{2, 0, 0}}, {{4, 0, 0}}, {{6, 0, 0}}}}}), lists, Terrain);
        const auto& points = ControlOf(*instance).EnvironmentPoints[0].Points;
        std::vector<std::string> drawn;
        for (Engine::Transform* point : points) drawn.push_back(PropOn(*point));
        // Derives the whole expected row from the first draw: Bush first means Bush, Rock, Bush,
        // Rock. Four empty points would fail as well, because an empty first name makes Bush the
        // expected second.
        const std::string other = drawn[0] == "Bush" ? "Rock" : "Bush";
        EXPECT_EQ(drawn, (std::vector<std::string>{drawn[0], other, drawn[0], other})) << "seed " << seed;
        startsWithBush += drawn[0] == "Bush" ? 1 : 0;
        // The position is relative to the point, so the half unit of height belongs to the
        // template and must survive the move under its new parent.
        EXPECT_EQ(points[1]->GetChild(0)->LocalPosition, glm::vec3(0, 0.5f, 0)) << "the prop keeps its own placement";
    }
    // Counts between 1 and 19 mean that both orders turned up. The seeds are fixed, so this does
    // not vary from run to run.
    EXPECT_GT(startsWithBush, 0);
    EXPECT_LT(startsWithBush, 20) << "either template may come first";
}

TEST_F(EnvironmentTest, PatternGroundTakesTheTerrainMaterialAndClearingDestroysEveryChildAtTheFramesEnd) {
    Engine::Transform& left = Anchor();
    Environment environment(&left, nullptr, nullptr, false, false);
    // Two patterns go under one anchor, so that clearing has to remove more than one child. The
    // prop lists are empty, which must still give an instance.
    Engine::GameObject* first = environment.CreateSide(SidePattern("A", 10), {}, Terrain, true);
    Engine::GameObject* second = environment.CreateSide(SidePattern("B", 10), {}, Terrain, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Compares pointers: the floor must use the very material passed in, not a copy that looks the
    // same.
    EXPECT_EQ(ControlOf(*first).FloorRenderers[0]->SharedMaterial(), Terrain);
    // With a null anchor the call returns null, and callers have to be ready for that.
    EXPECT_EQ(environment.CreateSide(SidePattern("C", 10), {}, Terrain, false), nullptr) << "no right anchor";

    // The destroy requests are read before the frame is run, while both instances still exist.
    // After it, first and second dangle, and only the anchor may be examined.
    environment.ClearSide(true);
    EXPECT_EQ(left.ChildCount(), 2) << "destruction waits for the frame's end";
    EXPECT_TRUE(first->IsDestroyRequested());
    EXPECT_TRUE(second->IsDestroyRequested());
    Frame();
    EXPECT_EQ(left.ChildCount(), 0);
}

// ---- Merging ----

struct MergeCase {
    const char* Name;
    // The props' material; null: the terrain's, so that the ground and the props share one.
    bool PropsOwnMaterial;
    // Extra boxes nested inside each prop, used to show that merging reaches below a prop's root.
    int Nested;
    // Names of the merged objects in the order expected, not just as a set.
    std::vector<std::string> Combined;
    // Total over all merged meshes. Each box has 12 triangles, and the ground counts as one box.
    int Triangles;
};

class Merge : public EnvironmentTest, public testing::WithParamInterface<MergeCase> {};

// Merging is turned on in the constructor, so CreateEdge returns an instance that is already
// merged. The test first counts what was produced, then makes sure that none of the sources would
// be drawn as well.
TEST_P(Merge, PropsOfOneMaterialBecomeOneCombinedMeshWithEverySourceSwitchedOff) {
    const MergeCase& c = GetParam();
    const auto propMaterial = c.PropsOwnMaterial ? Stone : Terrain;
    Engine::Transform& edge = Anchor({1, 2, 3});
    Environment environment(nullptr, nullptr, &edge, true, false);
    const std::vector<EnvironmentObjects> lists{
        Props(PropType::Single, {Prop("Bush", propMaterial, c.Nested), Prop("Rock", propMaterial, c.Nested)})};
    Engine::GameObject* instance =
        environment.CreateEdge(Pattern("Edge", {{PropType::Single, {{{-2, 0, 0}}, {{2, 0, 0}}}}}), lists, Terrain);
    ASSERT_NE(instance, nullptr);

    std::vector<std::string> names;
    int triangles = 0;
    for (Engine::GameObject* combined : CombinedChildren(*instance)) {
        names.push_back(combined->Name);
        EXPECT_TRUE(combined->ActiveInHierarchy());
        auto* renderer = combined->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->GetMesh(), nullptr);
        triangles += renderer->GetMesh()->TriangleCount();
    }
    EXPECT_EQ(names, c.Combined);
    EXPECT_EQ(triangles, c.Triangles);
    // Every source, the nested parts too, is off: only the merged meshes draw.
    int sources = 0;
    // Passing true includes switched-off objects. Without it the sources would not be found at
    // all, and the checks in this loop would never run.
    for (Engine::MeshRenderer* renderer : instance->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // Merged meshes hang below this child and are meant to stay on, so they are left out of
        // the count of sources.
        if (renderer->Owner().GetTransform().IsChildOf(*instance->GetTransform().Find(Environment::TERRAIN_MESH))) continue;
        ++sources;
        EXPECT_FALSE(renderer->Owner().ActiveSelf()) << renderer->Owner().Name;
        EXPECT_FALSE(renderer->Owner().ActiveInHierarchy()) << renderer->Owner().Name;
    }
    // One ground plus two props, each with its nested parts: with Nested at 2 that is 1 + 2 * 3 =
    // 7. The count also proves that the loop above did visit every source.
    EXPECT_EQ(sources, 1 + 2 * (1 + c.Nested));
}

// Three boxes make 36 triangles whether they end up in one mesh or two. With two nested boxes in
// each prop there are seven boxes, so 84 triangles.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Merge,
    testing::Values(MergeCase{"OneMaterial", false, 0, {"Terrain_Combined"}, 3 * 12},
                    MergeCase{"GroundAndProps", true, 0, {"Terrain_Combined", "Stone_Combined"}, 3 * 12},
                    MergeCase{"NestedProps", false, 2, {"Terrain_Combined"}, (1 + 2 * 3) * 12}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.Name); });

// Every triangle corner of what a renderer draws, in the world.
std::vector<glm::vec3> WorldCorners(const Engine::MeshRenderer& renderer) {
    std::vector<glm::vec3> corners;
    const glm::mat4& world = renderer.Owner().GetTransform().LocalToWorld();
    // Goes through the indices rather than the vertices, so a vertex shared by several triangles
    // appears once for each use. Two meshes that share vertices differently still give lists of
    // equal length.
    for (std::uint32_t index : renderer.GetMesh()->Indices) {
        corners.push_back(glm::vec3(world * glm::vec4(renderer.GetMesh()->Vertices[index].Position, 1.0f)));
    }
    return corners;
}

// Puts two corner lists into a common order, so they can be compared pair by pair although merging
// may emit triangles in another order.
void SortCorners(std::vector<glm::vec3>& corners) {
    // Sorting on thousandths keeps float noise from deciding the order: x values of 0.99999 and
    // 1.00001 both give 1000, and y then decides. Raw comparison could pair up corners that do not
    // belong together.
    auto key = [](const glm::vec3& v) { return std::make_tuple(std::round(v.x * 1e3f), std::round(v.y * 1e3f), std::round(v.z * 1e3f)); };
    std::sort(corners.begin(), corners.end(), [&](const glm::vec3& a, const glm::vec3& b) { return key(a) < key(b); });
}

TEST_F(EnvironmentTest, ATurnedScaledAnchorGivesTheSameWorldCornersMergedAsUnmerged) {
    // A right-side anchor turned to face the corridor, tilted a little and scaled, its props
    // turned at random.
    const glm::quat turn = glm::angleAxis(glm::pi<float>() * 0.8f, glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(5.0f), glm::vec3(1, 0, 0));
    // Uneven scale together with a tilt and randomly turned children is the hard case: the corners
    // only match if the merge carries full matrices, not just position, rotation and scale taken
    // separately.
    Engine::Transform& right = Anchor({40, 0.5f, -10}, turn, glm::vec3(1.5f, 1.2f, 0.8f));
    // Merging is left off here so that the same instance can be measured before and after the
    // explicit call below. Two separate instances could draw different props and turns.
    Environment environment(nullptr, &right, nullptr, false, true);
    Engine::Random::Seed(7);
    const std::vector<EnvironmentObjects> lists{Props(PropType::Single, {Prop("Bush", Stone, 1), Prop("Rock", Stone)}),
                                                Props(PropType::Group, {Prop("Trees", Terrain, 2), Prop("Stones", Stone)})};
    Engine::GameObject* instance = environment.CreateSide(SidePattern("Side", 20), lists, Terrain, false);
    ASSERT_NE(instance, nullptr);

    std::vector<glm::vec3> unmerged;
    // Without the argument only active objects are returned, so before the merge this collects the
    // sources.
    for (Engine::MeshRenderer* renderer : instance->GetComponentsInChildren<Engine::MeshRenderer>()) {
        for (const glm::vec3& corner : WorldCorners(*renderer)) unmerged.push_back(corner);
    }
    // Works on the instance in place: it adds the combined meshes and switches the sources off, so
    // the unmerged corners have to be collected first.
    Environment::CreateSharedMeshObject(*instance);
    std::vector<glm::vec3> merged;
    // The same query now finds only the combined meshes. If a source had stayed on, the two lists
    // would differ in length.
    for (Engine::MeshRenderer* renderer : instance->GetComponentsInChildren<Engine::MeshRenderer>()) {
        for (const glm::vec3& corner : WorldCorners(*renderer)) merged.push_back(corner);
    }
    ASSERT_EQ(CombinedChildren(*instance).size(), 2u);
    ASSERT_EQ(merged.size(), unmerged.size());
    // Guards against an empty success, where two empty lists would agree and the loop would check
    // nothing.
    ASSERT_GT(merged.size(), 0u);
    SortCorners(unmerged);
    SortCorners(merged);
    for (std::size_t i = 0; i < merged.size(); ++i) {
        ASSERT_NEAR(glm::distance(merged[i], unmerged[i]), 0.0f, 1e-3f) << i;
    }
}

// Points in the pattern's order at depths 2, 0, 1 from the corridor (an anchor faces it with its
// -z): merged, each material's props go nearest the corridor first, so that the strip of a side
// the camera sees makes one short run of the mesh.
TEST_F(EnvironmentTest, AMergedSideLaysEachMaterialsPropsOutNearestTheCorridorFirst) {
    Engine::Transform& left = Anchor();
    Environment environment(&left, nullptr, nullptr, true, false);
    const std::vector<EnvironmentObjects> lists{Props(PropType::Single, {Prop("Bush", Stone), Prop("Rock", Stone)})};
    Engine::GameObject* instance = environment.CreateSide(
        Pattern("Side", {{PropType::Single, {{{-5, 0, 2}}, {{0, 0, 0}}, {{5, 0, 1}}}}}, {20, 0.2f, 2.0f}), lists, Terrain, true);
    ASSERT_NE(instance, nullptr);
    const std::vector<Engine::GameObject*> combined = CombinedChildren(*instance);
    ASSERT_EQ(combined.size(), 2u);
    // The ground comes first with the terrain material, so the second combined mesh is the one
    // holding the stone props.
    const Engine::Mesh& props = *combined[1]->GetComponent<Engine::MeshRenderer>()->GetMesh();
    std::vector<glm::vec2> centres;
    // Each prop is expected as one cluster, in the order its triangles lie in the mesh. The middle
    // of a cluster's box, rounded to whole units, tells which point it came from.
    for (const Engine::Mesh::Cluster& cluster : props.Clusters) {
        const glm::vec3 centre = (cluster.Box.Min + cluster.Box.Max) * 0.5f;
        centres.push_back(glm::round(glm::vec2(centre.x, centre.z)));
    }
    // The depth is the second number: authored as 2, 0, 1, it must come out as 0, 1, 2. The anchor
    // has no offset, turn or scale, so the pattern's coordinates can be compared directly.
    EXPECT_EQ(centres, (std::vector<glm::vec2>{{0, 0}, {5, 1}, {-5, 2}}));
}

TEST_F(EnvironmentTest, ARoomHandedOutUnderAnAnchorSwitchedOffByDistanceStillMergesItsPattern) {
    Engine::Transform& edge = Anchor();
    // Everything created below is now inactive in the hierarchy while its own flag is still on. A
    // merge that asked for active in hierarchy would find nothing to combine.
    edge.Owner().SetActive(false);
    Environment environment(nullptr, nullptr, &edge, true, false);
    const std::vector<EnvironmentObjects> lists{Props(PropType::Single, {Prop("Bush", Stone), Prop("Rock", Stone)})};
    Engine::GameObject* instance = environment.CreateEdge(SidePattern("Edge", 10), lists, Terrain);
    ASSERT_NE(instance, nullptr);
    std::vector<std::string> names;
    for (Engine::GameObject* combined : CombinedChildren(*instance)) names.push_back(combined->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Terrain_Combined", "Stone_Combined"}));
    // The object's own flag is the one to test: active in hierarchy would be false here even if
    // the merge had left the ground alone.
    EXPECT_FALSE(instance->GetTransform().Find("Ground")->Owner().ActiveSelf());

    // A part switched off by its own flag stays out of the merge, and stays off.
    Engine::Template withHidden{"WithHidden", [&](Engine::GameObject& root) {
                                     root.AddComponent<EnvironmentControl>();
                                     Engine::GameObject& shown = Engine::GameObject::Create("Shown", &root.GetTransform());
                                     AddBox(shown, Stone);
                                     Engine::GameObject& hidden = Engine::GameObject::Create("Hidden", &root.GetTransform());
                                     AddBox(hidden, Stone);
                                     hidden.SetActive(false);
                                 }};
    Engine::GameObject* hiddenInstance = environment.CreateEdge(withHidden, {}, Terrain);
    const auto combined = CombinedChildren(*hiddenInstance);
    ASSERT_EQ(combined.size(), 1u);
    // One box gives 12 triangles; 24 would mean that the hidden one had been included.
    EXPECT_EQ(combined[0]->GetComponent<Engine::MeshRenderer>()->GetMesh()->TriangleCount(), 12);
    EXPECT_FALSE(hiddenInstance->GetTransform().Find("Hidden")->Owner().ActiveSelf());
}

// ---- Warnings ----

struct WarningCase {
    const char* Name;
    // Fills the pattern's root. It must create a direct child named Faulty, because the test looks
    // that name up and dereferences the result.
    std::function<void(Engine::GameObject& root, const std::shared_ptr<Engine::Material>& material)> Build;
    std::string Warning;
    // Triangles merged anyway, and whether the faulty part is switched off.
    int Triangles;
    // False for a part that gave nothing to the merge and is left on, true for one whose usable
    // portion was merged, as leaving it on would draw that portion twice.
    bool FaultySwitchedOff;
};

class MergeWarning : public EnvironmentTest, public testing::WithParamInterface<WarningCase> {};

TEST_P(MergeWarning, AFaultyPartIsWarnedAboutInTheseWordsAndSkipped) {
    const WarningCase& c = GetParam();
    Engine::Transform& edge = Anchor();
    Environment environment(nullptr, nullptr, &edge, true, false);
    const auto material = Stone;
    Engine::Template pattern{"Pattern", [&](Engine::GameObject& root) {
                                 root.AddComponent<EnvironmentControl>();
                                 c.Build(root, material);
                             }};
    // Has to be in place before CreateEdge, since the merge and its warnings happen inside that
    // call.
    Engine::ScopedLogCapture log;
    Engine::GameObject* instance = environment.CreateEdge(pattern, {}, Terrain);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, c.Warning), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, ""), 1) << "nothing else";
    int triangles = 0;
    for (Engine::GameObject* combined : CombinedChildren(*instance)) {
        triangles += combined->GetComponent<Engine::MeshRenderer>()->GetMesh()->TriangleCount();
    }
    EXPECT_EQ(triangles, c.Triangles);
    EXPECT_EQ(!instance->GetTransform().Find("Faulty")->Owner().ActiveSelf(), c.FaultySwitchedOff);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MergeWarning,
    testing::Values(
        WarningCase{"NoMesh",
                    [](Engine::GameObject& root, const std::shared_ptr<Engine::Material>& material) {
                        Engine::GameObject& faulty = Engine::GameObject::Create("Faulty", &root.GetTransform());
                        // The renderer has a material but no mesh. The second box beside it shows
                        // that one bad part does not stop the rest from merging: its 12 triangles
                        // are still expected.
                        faulty.AddComponent<Engine::MeshRenderer>().SetMaterial(material);
                        AddBox(Engine::GameObject::Create("Sound", &root.GetTransform()), material);
                    },
                    "MeshFilter on Faulty has no mesh assigned.", 12, false},
        WarningCase{"SurplusSubMesh",
                    [](Engine::GameObject& root, const std::shared_ptr<Engine::Material>& material) {
                        // Two parts, one material: the second part has nothing to be drawn with.
                        auto mesh = std::make_shared<Engine::Mesh>(*UnitBox());
                        // Each pair is a first index and a count. The box's 36 indices are split
                        // in half, and the half that has a material gives 18 / 3 = 6 triangles.
                        mesh->SubMeshes = {{0, 18}, {18, 18}};
                        Engine::GameObject& faulty = Engine::GameObject::Create("Faulty", &root.GetTransform());
                        auto& renderer = faulty.AddComponent<Engine::MeshRenderer>();
                        renderer.SetMesh(mesh);
                        renderer.SetMaterial(material);
                    },
                    "SubMesh index 1 exceeds available materials count on Faulty.", 6, true}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.Name); });

TEST_F(EnvironmentTest, EachSubMeshIsFiledUnderItsOwnMaterialAndTheRendererRepeatIsKept) {
    Engine::Transform& edge = Anchor();
    Environment environment(nullptr, nullptr, &edge, true, false);
    Engine::Template pattern{"Pattern", [&](Engine::GameObject& root) {
                                 root.AddComponent<EnvironmentControl>();
                                 auto mesh = std::make_shared<Engine::Mesh>(*UnitBox());
                                 // Uneven ranges, so that a swap of materials would show: 12
                                 // indices are 4 triangles for the first part, 24 are 8 for the
                                 // second.
                                 mesh->SubMeshes = {{0, 12}, {12, 24}};
                                 Engine::GameObject& part = Engine::GameObject::Create("TwoParts", &root.GetTransform());
                                 auto& renderer = part.AddComponent<Engine::MeshRenderer>();
                                 renderer.SetMesh(mesh);
                                 // Materials are matched to parts by position, so the first part
                                 // is Stone and the second Terrain. The combined meshes are
                                 // expected in that same order.
                                 renderer.SetMaterials({Stone, Terrain});
                                 // These settings belong to the renderer, not to the mesh or the
                                 // material. Once parts share a merged mesh, they can only survive
                                 // by being worked into its texture coordinates.
                                 renderer.MainTextureScale = {2.0f, 3.0f};
                                 renderer.MainTextureOffset = {0.5f, 0.0f};
                             }};
    Engine::GameObject* instance = environment.CreateEdge(pattern, {}, Terrain);
    const auto combined = CombinedChildren(*instance);
    ASSERT_EQ(combined.size(), 2u);
    EXPECT_EQ(combined[0]->Name, "Stone_Combined");
    EXPECT_EQ(combined[1]->Name, "Terrain_Combined");
    const Engine::Mesh& stone = *combined[0]->GetComponent<Engine::MeshRenderer>()->GetMesh();
    const Engine::Mesh& terrain = *combined[1]->GetComponent<Engine::MeshRenderer>()->GetMesh();
    EXPECT_EQ(stone.TriangleCount(), 4);
    EXPECT_EQ(terrain.TriangleCount(), 8);
    EXPECT_EQ(combined[0]->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), Stone);
    // The box's first corner carries texture coordinate (0, 0) or (1, 1) at most: repeated twice
    // across and three times along, shifted half a repeat.
    glm::vec2 largest{0.0f};
    // Takes the maximum of each component separately. From a coordinate of 1 that is 1 * 2 + 0.5 =
    // 2.5 across and 1 * 3 + 0 = 3 along; losing the scale or the offset would give smaller
    // values.
    for (const Engine::Vertex& vertex : stone.Vertices) largest = glm::max(largest, vertex.Uv);
    EXPECT_EQ(largest, glm::vec2(2.5f, 3.0f));
}

} // namespace
