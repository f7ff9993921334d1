// Wherever the character can stand in a room of any kind, and at every camera tilt the settings
// offer, the battle camera keeps it in sight: its bounds, projected through the scene's own
// camera, lie on screen, and no wall stands between the camera and any corner of them. The
// rooms are the shipped templates dressed with the shipped walls, in the corridor as a run
// streams it; the camera is the shipped rig, set by the tilt setting as the settings popup sets it.
#include "BattleCorridor.h"

#include "Content/RoomContent.h"
#include "UI/Managers/Components/Orientation/CameraTiltManager.h"

#include "engine/CameraRig/FollowCamera.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Platform/Window.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

namespace {

using namespace MapTesting;
using UI::Managers::Components::Orientation::CameraTiltManager;

struct Box {
    glm::vec3 Min{std::numeric_limits<float>::max()};
    glm::vec3 Max{std::numeric_limits<float>::lowest()};

    void Add(const glm::vec3& point) {
        Min = glm::min(Min, point);
        Max = glm::max(Max, point);
    }
    std::array<glm::vec3, 8> Corners() const {
        std::array<glm::vec3, 8> corners;
        for (int i = 0; i < 8; ++i)
            corners[static_cast<size_t>(i)] = {i & 1 ? Max.x : Min.x, i & 2 ? Max.y : Min.y, i & 4 ? Max.z : Min.z};
        return corners;
    }
};

// The world box around what a renderer draws.
Box DrawnBox(const Engine::MeshRenderer& renderer) {
    Box local;
    local.Add(renderer.GetMesh()->BoundsMin());
    local.Add(renderer.GetMesh()->BoundsMax());
    const glm::mat4& toWorld = renderer.GetTransform().LocalToWorld();
    Box world;
    for (const glm::vec3& corner : local.Corners()) world.Add(glm::vec3(toWorld * glm::vec4(corner, 1.0f)));
    return world;
}

// Whether the segment runs through the inside of the box; grazing a face (a body standing
// against a wall) is not crossing it.
bool Crosses(const glm::vec3& from, const glm::vec3& to, const Box& box) {
    constexpr float GRAZE = 1e-3f;
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.Min[axis] + GRAZE;
        const float high = box.Max[axis] - GRAZE;
        const float start = from[axis];
        const float span = to[axis] - from[axis];
        if (std::abs(span) < 1e-9f) {
            if (start <= low || start >= high) return false;
            continue;
        }
        float t0 = (low - start) / span;
        float t1 = (high - start) / span;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave) return false;
    }
    return true;
}

struct Tilt {
    const char* Name;
    float Value;
};

class CharacterInSight : public Scenarios::BattleCorridor {
protected:
    void SetUp() override {
        BattleCorridor::SetUp();
        Tilts = &Project().Resolve<CameraTiltManager>();
        // What the setting holds when nothing is stored.
        Default = Tilts->CameraZOffsetValue;
        for (Engine::GameObject* object : App.Scenes().ActiveScene().RootObjects()) {
            if (object->Name == Content::BattleStageContent::FOLLOW_CAMERA)
                Follow = object->GetComponent<Engine::FollowCamera>();
        }
        ASSERT_NE(Follow, nullptr);
    }

    // Every reader clamps the setting to 0..1; the default stands as nothing stored leaves it.
    std::vector<Tilt> SettingTilts() const {
        return {{"lowest", 0.0f}, {"middle", 0.5f}, {"default", Default}, {"highest", 1.0f}};
    }

    void SetTilt(float value) { Tilts->SetCameraTilt(value); }

    // The body's footprint (its collider, which the walls stop) from its feet, at the pivot, to
    // the top of its model as it moves now.
    Box CharacterBounds() {
        Engine::Transform& transform = Hero->GetTransform();
        auto* collider = Hero->Owner().GetComponent<Engine::Collider>();
        const Engine::Collider::Geometry body = collider->ComputeGeometry(transform.LossyScale());
        const float radius = body.Radius + glm::length(body.CircleCenter);
        Box model;
        for (auto* renderer : Hero->Owner().GetComponentsInChildren<Engine::MeshRenderer>()) {
            const Box part = DrawnBox(*renderer);
            model.Add(part.Min);
            model.Add(part.Max);
        }
        const glm::vec3 at = transform.Position();
        Box bounds;
        bounds.Add({at.x - radius, at.y, at.z - radius});
        bounds.Add({at.x + radius, model.Max.y, at.z + radius});
        return bounds;
    }

    float BodyRadius() {
        const Box bounds = CharacterBounds();
        return (bounds.Max.x - bounds.Min.x) / 2;
    }

    // Every wall of the rooms that stand now, as drawn.
    std::vector<Box> Walls() const {
        std::vector<Box> walls;
        // A theme's wall is an object tagged "Wall" on the layer "Wall", drawn by the parts below it.
        const int layer = Engine::Physics::NameToLayer("Wall");
        for (const auto& [index, room] : Corridor->RoomHandler()) {
            for (auto* collider : room->Owner().GetComponentsInChildren<Engine::Collider>()) {
                Engine::GameObject& wall = collider->Owner();
                if (wall.Tag != "Wall" || wall.Layer() != layer) continue;
                Box drawn;
                for (auto* renderer : wall.GetComponentsInChildren<Engine::MeshRenderer>()) {
                    for (const glm::vec3& corner : DrawnBox(*renderer).Corners()) drawn.Add(corner);
                }
                if (drawn.Min.x <= drawn.Max.x) walls.push_back(drawn);
            }
        }
        return walls;
    }

    static Box FloorOf(BaseRoom& room) {
        for (auto* renderer : room.Owner().GetComponentsInChildren<Engine::MeshRenderer>())
            if (renderer->Owner().Name == Content::RoomContent::FLOOR) return DrawnBox(*renderer);
        ADD_FAILURE() << "a room without a floor";
        return {};
    }

    // What is wrong with the view of the character through the main camera at `aspect`, or "".
    std::string SightProblems(float aspect) {
        Engine::Camera* camera = Engine::Camera::Main();
        if (!camera) return "no camera draws";
        const glm::mat4 toClip = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
        const glm::vec3 eye = camera->GetTransform().Position();
        const std::vector<Box> walls = Walls();
        std::ostringstream problems;
        for (const glm::vec3& corner : CharacterBounds().Corners()) {
            const glm::vec4 clip = toClip * glm::vec4(corner, 1.0f);
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            if (clip.w <= 0 || std::abs(ndc.x) > 1 || std::abs(ndc.y) > 1 || std::abs(ndc.z) > 1)
                problems << " off screen at (" << corner.x << ", " << corner.y << ", " << corner.z << ");";
            for (const Box& wall : walls) {
                if (Crosses(eye, corner, wall))
                    problems << " behind the wall at z " << wall.Min.z << ".." << wall.Max.z << " from ("
                             << corner.x << ", " << corner.y << ", " << corner.z << ");";
            }
        }
        return problems.str();
    }

    // The aspects of the game's window as it opens, and turned upright.
    static std::vector<float> Aspects() {
        const Engine::WindowSettings window;
        return {float(window.Width) / float(window.Height), float(window.Height) / float(window.Width)};
    }

    // Puts the character at `where` and the camera on its shot at once, without time passing.
    void StandAt(const glm::vec3& where) {
        Hero->GetTransform().SetPosition(where);
        Follow->Snap();
        App.Tick(0.0f);
    }

    CameraTiltManager* Tilts = nullptr;
    float Default = 0;
    Engine::FollowCamera* Follow = nullptr;
};

TEST_F(CharacterInSight, AtEveryPlaceOfEveryKindOfRoomAndEveryTiltTheCameraSeesTheWholeCharacter) {
    std::map<RoomType, BaseRoom*> kinds;
    for (const auto& [index, room] : Corridor->RoomHandler()) kinds.emplace(room->RoomType(), room);
    ASSERT_EQ(kinds.size(), 4u) << "every kind of room stands at the start";
    ASSERT_GE(Walls().size(), 8u);

    const float radius = BodyRadius();
    ASSERT_GT(radius, 0.2f);
    const float height = Position().y;
    for (const auto& [type, room] : kinds) {
        // Where the body fits on the floor: up to every wall and into every corner.
        const Box floor = FloorOf(*room);
        const glm::vec2 low{floor.Min.x + radius, floor.Min.z + radius};
        const glm::vec2 high{floor.Max.x - radius, floor.Max.z - radius};
        for (const Tilt& tilt : SettingTilts()) {
            SetTilt(tilt.Value);
            for (int i = 0; i <= 4; ++i) {
                for (int j = 0; j <= 4; ++j) {
                    const glm::vec3 where{glm::mix(low.x, high.x, float(i) / 4), height,
                                          glm::mix(low.y, high.y, float(j) / 4)};
                    StandAt(where);
                    for (float aspect : Aspects()) {
                        EXPECT_EQ(SightProblems(aspect), "")
                            << Content::RoomContent::RoomTemplate(type).Name << " at (" << where.x << ", " << where.z
                            << "), tilt " << tilt.Name << ", aspect " << aspect;
                    }
                }
            }
        }
    }
}

TEST_F(CharacterInSight, WalkingTowardTheCameraIntoTheNearWallAndAlongItTheCharacterStaysInSight) {
    const float aspect = Aspects().front();
    const float nearWall = FloorOf(Room(1)).Min.z + BodyRadius();
    for (const Tilt& tilt : SettingTilts()) {
        SetTilt(tilt.Value);
        // The far side of the first dangerous room, with the camera settled there.
        StandAt({25.0f, Position().y, 6.0f});
        auto walk = [&](glm::vec2 axis, float seconds) {
            Hold(axis);
            for (float t = 0; t < seconds; t += Engine::Time::FIXED_DELTA_TIME) {
                Step();
                EXPECT_EQ(SightProblems(aspect), "")
                    << "tilt " << tilt.Name << " at (" << Position().x << ", " << Position().z << ")";
            }
        };
        // Toward the camera until the near wall stops it, along the wall, back to the far side.
        walk({0, -1}, 4.0f);
        EXPECT_LT(Position().z, nearWall + 0.05f) << "it reached the near wall";
        walk({1, 0}, 1.0f);
        walk({-1, -1}, 1.0f);
        walk({0, 1}, 4.0f);
        Hold({0, 0});
    }
}

} // namespace
