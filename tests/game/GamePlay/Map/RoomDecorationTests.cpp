// Rooms of the shipped templates handed out by the shipped spawner in a small theme: the floor,
// the walls and doors, the side and edge patterns, the merge, the faults of a theme, and what a
// thousand hand-outs leave behind.
#include "DecorationFixtures.h"
#include "MapWorld.h"

#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"

#include "engine/Core/Log.h"
#include "engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace MapTesting;
using namespace DecorationFixtures;
using Content::RoomContent;

namespace {

constexpr const char* LEFT = "SideEnvironmentPoint1";
constexpr const char* RIGHT = "SideEnvironmentPoint2";
constexpr const char* EDGE = "EdgeEnvironmentPoint";

class RoomDecorationTest : public MapWorld {
protected:
    // Does what Spawn in MapWorld does, but lets the caller choose the theme and the dressing
    // flags. The theme travels as a raw pointer, so the caller keeps it alive as long as the room
    // may use it.
    BaseRoom& Hand(RoomType type, const glm::vec3& centre, const EnvironmentConfig* theme, bool merge = false,
                   bool randomly = false) {
        BaseRoom* room = Spawner().Spawn(Dressed(type, centre, theme, merge, randomly));
        EXPECT_NE(room, nullptr);
        room->Deactivate();
        room->Activate();
        return *room;
    }

    // Built anew for each test, because the framework makes a new fixture object every time. Tests
    // that need a damaged theme alter a copy of it.
    std::shared_ptr<EnvironmentConfig> Forest = Theme();
};

// ---- The floor ----

struct FloorCase {
    RoomType Type;
    glm::vec2 Repeat;
};

// The expected repeat is the floor's length divided by 15: a floor of 20 units gives 20 / 15,
// about 1.33, and the dangerous room's repeat of 2 stands for 30 units. The other axis stays at 1.
TEST_F(RoomDecorationTest, EveryFloorWearsTheThemesFloorRepeatedOncePerFifteenUnitsOfItsOwnLength) {
    // All four share the theme's one floor material; each repeat is its renderer's own.
    const std::vector<FloorCase> cases{{RoomType::Safe, {20.0f / 15.0f, 1}},
                                       {RoomType::Dangerous, {2, 1}},
                                       {RoomType::Start, {20.0f / 15.0f, 1}},
                                       {RoomType::End, {20.0f / 15.0f, 1}}};
    std::vector<BaseRoom*> rooms;
    float x = 0;
    // All four rooms are handed out before the first check. A repeat kept in something they share
    // would by then hold the last room's value and fail for the dangerous one. The rooms stand at
    // x = 40, 80, 120 and 160.
    for (const FloorCase& c : cases) rooms.push_back(&Hand(c.Type, {x += 40, 0, 0}, Forest.get()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto* floor = rooms[i]->Owner().GetTransform().Find(RoomContent::FLOOR)->Owner().GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->SharedMaterial(), Forest->MainFloor) << GamePlay::Map::Rooms::RoomTypeName(cases[i].Type);
        EXPECT_FLOAT_EQ(floor->MainTextureScale.x, cases[i].Repeat.x) << GamePlay::Map::Rooms::RoomTypeName(cases[i].Type);
        EXPECT_FLOAT_EQ(floor->MainTextureScale.y, cases[i].Repeat.y);
    }
}

// ---- What each room wears ----

struct DressCase {
    RoomType Type;
    // The side patterns' names start with it; the edge pattern's too, or there is no edge.
    std::string Side;
    std::string Edge;
    int Walls;
};

class RoomDress : public RoomDecorationTest, public testing::WithParamInterface<DressCase> {};

TEST_P(RoomDress, BothSidesWearOnePatternOfTheRoomsSizeAndStartAndEndRoomsAnEdgePatternWithTheThemesGroundAndProps) {
    const DressCase& c = GetParam();
    // Each pass gives its room back at the end, so later passes meet a room that was dressed
    // before, and anything left from the earlier dressing would show in the counts.
    for (int handOut = 0; handOut < 6; ++handOut) {
        BaseRoom& room = Hand(c.Type, {0, 0, 0}, Forest.get());
        // The children are counted only after a step, by which time the previous hand-out's
        // pattern has to be gone.
        Step();
        Engine::GameObject& root = room.Owner();
        Engine::GameObject* left = PatternUnder(root, LEFT);
        Engine::GameObject* right = PatternUnder(root, RIGHT);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(root.GetTransform().Find(LEFT)->ChildCount(), 1) << "the last hand-out's pattern is gone";
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the name begins with the expected prefix.
        EXPECT_EQ(left->Name.rfind(c.Side, 0), 0u) << left->Name;
        EXPECT_EQ(right->Name, left->Name) << "one pattern for both sides";
        for (Engine::GameObject* pattern : {left, right}) {
            const auto& control = *pattern->GetComponent<EnvironmentControl>();
            // Index 0 is read without a check, here and for the points below, so the test theme's
            // patterns need at least one floor renderer and one group of points.
            EXPECT_EQ(control.FloorRenderers[0]->SharedMaterial(), Forest->TerrainFloor);
            for (Engine::Transform* point : control.EnvironmentPoints[0].Points) {
                ASSERT_EQ(point->ChildCount(), 1);
                const std::string& prop = point->GetChild(0)->Owner().Name;
                // Either prop is accepted, so the test does not depend on which one is chosen for
                // a point.
                EXPECT_TRUE(prop == "Bush" || prop == "Rock") << prop;
            }
            EXPECT_TRUE(CombinedChildren(*pattern).empty()) << "not merged unless asked";
        }
        Engine::GameObject* edge = PatternUnder(root, EDGE);
        if (c.Edge.empty()) {
            EXPECT_EQ(edge, nullptr);
        } else {
            ASSERT_NE(edge, nullptr);
            EXPECT_EQ(edge->Name.rfind(c.Edge, 0), 0u) << edge->Name;
        }
        EXPECT_EQ(static_cast<int>(room.GetRoomDecorator().Walls().size()), c.Walls);
        ReturnToPool(room);
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, RoomDress,
                         testing::Values(DressCase{RoomType::Safe, "Small", "", 2},
                                         DressCase{RoomType::Dangerous, "Large", "", 2},
                                         DressCase{RoomType::Start, "Small", "Start", 3},
                                         DressCase{RoomType::End, "Small", "End", 3}),
                         [](const testing::TestParamInfo<DressCase>& info) {
                             return GamePlay::Map::Rooms::RoomTypeName(info.param.Type);
                         });

TEST_F(RoomDecorationTest, TheBounderAndTheDoorsAreTheThemesDoorsAtTheirAnchors) {
    auto& safe = dynamic_cast<GamePlay::Map::Rooms::Variables::SafeRoom&>(Hand(RoomType::Safe, {0, 0, 0}, Forest.get()));
    auto& start = dynamic_cast<GamePlay::Map::Rooms::Variables::StartRoom&>(Hand(RoomType::Start, {-40, 0, 0}, Forest.get()));
    auto& end = dynamic_cast<GamePlay::Map::Rooms::Variables::EndRoom&>(Hand(RoomType::End, {40, 0, 0}, Forest.get()));
    const auto& decorator = safe.GetRoomDecorator();
    ASSERT_NE(decorator.LeftSafeRoomDoor(), nullptr);
    // The safe room's bounder is the left one of its two doors, compared as a component. For the
    // start and end rooms the check goes the other way, from the door component to the object the
    // decorator holds.
    EXPECT_EQ(safe.BounderDoor(), decorator.LeftSafeRoomDoor()->GetComponent<GamePlay::Map::Rooms::Components::SafeDoor>());
    ASSERT_NE(start.Door(), nullptr);
    EXPECT_EQ(&start.Door()->Owner(), start.GetRoomDecorator().StartDoor());
    ASSERT_NE(end.Door(), nullptr);
    EXPECT_EQ(&end.Door()->Owner(), end.GetRoomDecorator().EndDoor());
    // Each at its anchor's place and turn, as its child.
    for (Engine::GameObject* door : {decorator.LeftSafeRoomDoor(), decorator.RightSafeRoomDoor(),
                                     start.GetRoomDecorator().StartDoor(), end.GetRoomDecorator().EndDoor()}) {
        ASSERT_NE(door, nullptr);
        const Engine::Transform& anchor = *door->GetTransform().Parent();
        // The positions are compared in world space, so the door must sit exactly on its parent
        // and not merely hang somewhere below it.
        EXPECT_LT(glm::distance(door->GetTransform().Position(), anchor.Position()), 1e-5f) << door->Name;
        // A quaternion and its negative describe the same turn, so their dot product may be 1 or
        // -1. The absolute value accepts both.
        EXPECT_GT(std::abs(glm::dot(door->GetTransform().Rotation(), anchor.Rotation())), 1.0f - 1e-6f) << door->Name;
    }
}

TEST_F(RoomDecorationTest, EveryDecorationAnchorFacesTheCorridorWithItsMinusZAndStandsOutsideTheWalls) {
    for (RoomType type : ALL_TYPES) {
        // Placed away from the origin, so a check that mixed up world and room positions would not
        // pass by accident.
        BaseRoom& room = Hand(type, {100, 0, 0}, Forest.get());
        const glm::vec3 centre = room.GetTransform().Position();
        int anchors = 0;
        for (const char* name : {LEFT, RIGHT, EDGE}) {
            Engine::Transform* anchor = room.Owner().GetTransform().Find(name);
            // Safe and dangerous rooms have no edge anchor and are skipped here. The count after
            // the loop makes sure that no other anchor is missing.
            if (!anchor) continue;
            ++anchors;
            // The height is left out of both points, so an anchor may stand higher or lower than
            // the room's centre. The limit of 0.999 below lets the facing differ by about 2.5
            // degrees.
            const glm::vec3 toCorridor = glm::normalize(glm::vec3(centre.x, 0, centre.z) - glm::vec3(anchor->Position().x, 0, anchor->Position().z));
            const glm::vec3 facing = anchor->Rotation() * glm::vec3(0, 0, -1);
            EXPECT_GT(glm::dot(facing, toCorridor), 0.999f) << GamePlay::Map::Rooms::RoomTypeName(type) << " " << name;
            const glm::vec3 local = anchor->Position() - centre;
            // Being past the wall on one axis is enough, so a single check serves side and edge
            // anchors: z against half the width, or x against half the length, each plus the
            // wall's thickness.
            EXPECT_TRUE(std::abs(local.z) > RoomContent::ROOM_WIDTH / 2 + RoomContent::WALL_THICKNESS ||
                        std::abs(local.x) > room.GetLengthX(0) / 2 + RoomContent::WALL_THICKNESS)
                << name;
        }
        EXPECT_EQ(anchors, type == RoomType::Start || type == RoomType::End ? 3 : 2);
        ReturnToPool(room);
        Step();
    }
}

// ---- The merge in rooms ----

TEST_F(RoomDecorationTest, MergedRoomsDrawOneMeshPerMaterialAndPatternEvenWhenHandedOutWithTheirAnchorsOff) {
    BaseRoom& first = Hand(RoomType::Start, {0, 0, 0}, Forest.get(), true, true);
    // Distance switched its decorations off before it went back to its pool.
    first.DeactivateEnvironment();
    ReturnToPool(first);
    Step();
    BaseRoom& again = Hand(RoomType::Start, {200, 0, 0}, Forest.get(), true, true);
    ASSERT_EQ(&again, &first) << "the pool hands the same room out again";
    Step();
    for (const char* anchor : {LEFT, RIGHT, EDGE}) {
        Engine::GameObject* pattern = PatternUnder(again.Owner(), anchor);
        ASSERT_NE(pattern, nullptr) << anchor;
        // Switching the decorations off turned the anchors off, and neither the return nor the new
        // hand-out turns them on again. The merge therefore has to work under an inactive anchor.
        EXPECT_FALSE(again.Owner().GetTransform().Find(anchor)->Owner().ActiveSelf()) << "the anchor keeps its state";
        std::vector<std::string> names;
        for (Engine::GameObject* combined : CombinedChildren(*pattern)) names.push_back(combined->Name);
        // Comparing the whole list checks number, names and order at once: one mesh for the
        // terrain's material, then one for the props'.
        EXPECT_EQ(names, (std::vector<std::string>{"TestTerrain_Combined", "TestProp_Combined"})) << anchor;
        // Inactive renderers have to be included, since the anchor is off and the pieces that went
        // into the merge are switched off as well.
        for (Engine::MeshRenderer* renderer : pattern->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
            const bool merged = renderer->Owner().Name.ends_with("_Combined");
            // Exactly one of the two may be on: the merged mesh replaces its source pieces, and
            // with both active the same geometry would be drawn twice.
            EXPECT_EQ(renderer->Owner().ActiveSelf(), merged) << renderer->Owner().Name;
        }
    }
    again.ActivateEnvironment();
    for (Engine::GameObject* combined : CombinedChildren(*PatternUnder(again.Owner(), LEFT))) {
        EXPECT_TRUE(combined->ActiveInHierarchy());
    }
}

// ---- A theme's faults ----

struct FaultCase {
    const char* Name;
    RoomType Type;
    // Damages a copy of the sound theme. It is empty in the case without a theme, which is why it
    // is tested before the call.
    std::function<void(EnvironmentConfig&)> Break;
    // Null: the theme is taken away altogether.
    bool NoTheme;
    std::string Error;
    // Anchors that must end up without a pattern, and below those that must still have one. A
    // missing StartEdge list, for instance, leaves EDGE bare while LEFT and RIGHT are dressed.
    std::vector<const char*> Bare;
    std::vector<const char*> Dressed;
};

class ThemeFault : public RoomDecorationTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(ThemeFault, IsOneClearErrorTheAnchorStaysBareAndTheRoomIsStillHandedOut) {
    const FaultCase& c = GetParam();
    // Dressed once in the sound theme, then handed out again in the faulty one.
    ReturnToPool(Hand(c.Type, {0, 0, 0}, Forest.get()));
    Step();
    // Copying first keeps the fixture's Forest whole when a list is cleared.
    auto broken = std::make_shared<EnvironmentConfig>(*Forest);
    if (c.Break) c.Break(*broken);
    // The capture begins after the sound hand-out, so only messages from the faulty one are
    // counted.
    Engine::ScopedLogCapture log;
    BaseRoom* room = Spawner().Spawn(Dressed(c.Type, {0, 0, 0}, c.NoTheme ? nullptr : broken.get(), true, true));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(Spawner().AllObject().back(), room);
    // Once, although one faulty list can concern several places: an empty SmallSide, for example,
    // leaves both side anchors without a pattern.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, c.Error), 1) << c.Error;
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, ""), 1) << "one line";
    Step();
    // The room went back to its pool wearing the sound theme's patterns, so a bare anchor also
    // proves that the old pattern is removed when nothing can replace it.
    for (const char* anchor : c.Bare) EXPECT_EQ(PatternUnder(room->Owner(), anchor), nullptr) << anchor;
    for (const char* anchor : c.Dressed) EXPECT_NE(PatternUnder(room->Owner(), anchor), nullptr) << anchor;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ThemeFault,
    testing::Values(
        FaultCase{"NoSmallSide", RoomType::Safe, [](EnvironmentConfig& t) { t.EnvironmentPatternCollection.SmallSide.clear(); },
                  false, "Theme Forest: the pattern list SmallSide is empty", {LEFT, RIGHT}, {}},
        FaultCase{"NoLargeSide", RoomType::Dangerous,
                  [](EnvironmentConfig& t) { t.EnvironmentPatternCollection.LargeSide.clear(); }, false,
                  "Theme Forest: the pattern list LargeSide is empty", {LEFT, RIGHT}, {}},
        FaultCase{"NoStartEdge", RoomType::Start,
                  [](EnvironmentConfig& t) { t.EnvironmentPatternCollection.StartEdge.clear(); }, false,
                  "Theme Forest: the pattern list StartEdge is empty", {EDGE}, {LEFT, RIGHT}},
        FaultCase{"NoEndEdge", RoomType::End, [](EnvironmentConfig& t) { t.EnvironmentPatternCollection.EndEdge.clear(); },
                  false, "Theme Forest: the pattern list EndEdge is empty", {EDGE}, {LEFT, RIGHT}},
        FaultCase{"EmptyPropList", RoomType::End, [](EnvironmentConfig& t) { t.Objects[0].Objects.clear(); }, false,
                  "Theme Forest: the prop list Single is empty", {}, {LEFT, RIGHT, EDGE}},
        FaultCase{"NoTheme", RoomType::Start, nullptr, true, "is handed out without a theme", {LEFT, RIGHT, EDGE}, {}}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

TEST_F(RoomDecorationTest, AnEmptyPropListLeavesItsPointsBareAndTheOthersFilled) {
    auto broken = std::make_shared<EnvironmentConfig>(*Forest);
    broken->Objects[0].Objects.clear();
    Engine::ScopedLogCapture log;
    // This is the test's first hand-out, so there is no earlier dressing to clear away and the
    // props can be counted without a step.
    BaseRoom& room = Hand(RoomType::Safe, {0, 0, 0}, broken.get());
    const auto& control = *PatternUnder(room.Owner(), LEFT)->GetComponent<EnvironmentControl>();
    // The first group of points draws on the list that was cleared, while the second group has
    // another list and must still be filled, one prop to a point.
    for (Engine::Transform* point : control.EnvironmentPoints[0].Points) EXPECT_EQ(point->ChildCount(), 0);
    for (Engine::Transform* point : control.EnvironmentPoints[1].Points) EXPECT_EQ(point->ChildCount(), 1);
}

// ---- A thousand hand-outs ----

TEST_F(RoomDecorationTest, AThousandHandOutsLeaveAsManyLiveMeshesAndObjectsAsTheFirstTen) {
    const RoomType cycle[] = {RoomType::Start, RoomType::Dangerous, RoomType::Safe, RoomType::End};
    // Weak pointers watch the merged meshes without keeping them alive. Shared ones would hold
    // every mesh, and the live count could only grow.
    std::vector<std::weak_ptr<const Engine::Mesh>> made;
    std::deque<BaseRoom*> corridor;
    auto liveMeshes = [&] {
        return std::count_if(made.begin(), made.end(), [](const auto& mesh) { return !mesh.expired(); });
    };
    auto handOut = [&](int index) {
        // The index picks both type and place: index 9 gives 9 % 4 = 1, a dangerous room at x =
        // 270.
        BaseRoom& room = Hand(cycle[index % 4], {30.0f * static_cast<float>(index), 0, 0}, Forest.get(), true, true);
        for (Engine::MeshRenderer* renderer : room.Owner().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
            if (renderer->Owner().Name.ends_with("_Combined")) made.push_back(renderer->SharedMesh());
        }
        // The corridor keeps three rooms out; the oldest goes back to its pool.
        corridor.push_back(&room);
        // From the fourth hand-out on, each call sends one room back. With four types in turn and
        // three rooms out, a type's room is in its pool again before that type comes round.
        if (corridor.size() > 3) {
            ReturnToPool(*corridor.front());
            corridor.pop_front();
        }
        Step();
    };
    Engine::Scene& scene = RoomHolder.GetScene();
    int index = 0;
    // Ten hand-outs dress each of the four types at least twice, so the baseline already includes
    // reused rooms.
    for (; index < 10; ++index) handOut(index);
    const auto meshesAfterTen = liveMeshes();
    const auto objectsAfterTen = scene.ObjectCount();
    // Without a merged mesh the comparison at the end would hold trivially, as zero equals zero.
    ASSERT_GT(meshesAfterTen, 0);
    for (; index < 1000; ++index) handOut(index);
    EXPECT_EQ(liveMeshes(), meshesAfterTen);
    // Counts every object in the scene, so patterns, props or doors left over from earlier
    // dressings would show up here even if their meshes were gone.
    EXPECT_EQ(scene.ObjectCount(), objectsAfterTen);
    // Shows that merging went on during the whole run, so the steady live count comes from old
    // meshes being released and not from a merge that stopped.
    EXPECT_GT(made.size(), 1000u) << "every hand-out made its own merged meshes";
}

} // namespace
