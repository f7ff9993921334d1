// Where every theme's decoration lands around each kind of room: the side and edge patterns lie
// outside the corridor, so that no prop stands on the floor the character walks and fights on,
// whichever way its anchor is turned.
#include "MapWorld.h"

#include "Content/ThemeContent.h"

#include "engine/Json/EnumNames.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"
#include "tests/support/EveryTheme.h"

#include <algorithm>
#include <map>
#include <string>

using namespace MapTesting;
using Content::RoomContent;
using GamePlay::Map::Environment::Data::EnvironmentConfig;
using GamePlay::Map::Environment::Data::EnvironmentType;

namespace {

// Deep enough into the floor that a prop's box is on it, not merely touching its edge.
constexpr float OVERLAP = 0.05f;

// A box seen from above: the y of Min and Max holds a world z, and Top the greatest height added.
// It starts inside out, so the first Add sets both ends, and one that got no point overlaps
// nothing.
struct Flat {
    glm::vec2 Min{1e9f};
    glm::vec2 Max{-1e9f};
    float Top = -1e9f;
    void Add(const glm::vec3& point) {
        Min = glm::min(Min, glm::vec2(point.x, point.z));
        Max = glm::max(Max, glm::vec2(point.x, point.z));
        Top = std::max(Top, point.y);
    }
    // Both axes must reach more than OVERLAP into the other rectangle. Against a floor that ends
    // at x 10, a box from 9.97 to 11 does not count, since 9.97 is not below 9.95, but one from
    // 9.9 does.
    bool Overlaps(const Flat& other) const {
        return Max.x > other.Min.x + OVERLAP && Min.x < other.Max.x - OVERLAP && Max.y > other.Min.y + OVERLAP &&
               Min.y < other.Max.y - OVERLAP;
    }
};

// All eight corners are carried into the world, since under a turned transform another corner than
// low or high may be the outermost. For a turned prop the result is the upright box around it,
// which is never smaller than the prop's own footprint. The renderer must have a mesh.
Flat WorldBounds(const Engine::MeshRenderer& renderer) {
    const glm::vec3 low = renderer.GetMesh()->BoundsMin();
    const glm::vec3 high = renderer.GetMesh()->BoundsMax();
    const glm::mat4& toWorld = renderer.GetTransform().LocalToWorld();
    Flat bounds;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks one axis: i = 5 (bits 1 and 4) gives high.x, low.y, high.z.
        const glm::vec3 corner{i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z};
        bounds.Add(glm::vec3(toWorld * glm::vec4(corner, 1.0f)));
    }
    return bounds;
}

// Climbs from the part towards the pattern and stops before it, so the pattern's own name is not
// looked at. The null check ends the climb when the pattern is not among the parents.
bool UnderGround(const Engine::Transform& part, const Engine::Transform& pattern) {
    for (const Engine::Transform* at = &part; at && at != &pattern; at = at->Parent()) {
        if (at->Owner().Name == Content::ThemeContent::GROUND) return true;
    }
    return false;
}

// Dresses a theme on its first request and keeps it for the whole run. The entries of a std::map
// do not move when others are added, so the address put into a spawn request stays good.
const EnvironmentConfig& Theme(EnvironmentType type) {
    static std::map<EnvironmentType, EnvironmentConfig> dressed;
    auto found = dressed.find(type);
    if (found == dressed.end()) {
        EnvironmentConfig config;
        config.Type = type;
        Content::ThemeContent::Dress(config);
        found = dressed.emplace(type, std::move(config)).first;
    }
    return found->second;
}

class DecorationPlacement : public MapWorld, public testing::WithParamInterface<EnvironmentType> {};

TEST_P(DecorationPlacement, EverySideAndEdgePatternLiesOutsideTheFloorOfItsRoom) {
    const EnvironmentConfig& theme = Theme(GetParam());
    // A few hand-outs of each kind, so that every pattern of the theme is drawn and props turn
    // and scale at random as shipped.
    constexpr int HAND_OUTS = 4;
    // Declared outside both loops, so that x goes on growing by 200 from room to room and no two
    // rooms start from the same place.
    float x = 0;
    for (RoomType type : ALL_TYPES) {
        for (int i = 0; i < HAND_OUTS; ++i, x += 200) {
            // The last two arguments turn mesh sharing off and random rotation on. The check below
            // measures one renderer at a time and names its parent on failure.
            const GamePlay::Map::Rooms::Data::RoomSpawnData request(GamePlay::Map::Rooms::RoomTypeName(type), {x, 0, 0},
                                                                    &theme, false, true);
            BaseRoom* room = Spawner().Spawn(request);
            ASSERT_NE(room, nullptr);
            const float length = RoomContent::LengthOf(type);
            // The floor is centred on the room's position: a room at x 200 covers 200 - length / 2
            // to 200 + length / 2, and z runs half the width to each side of 0.
            Flat floor;
            floor.Add({x - length / 2, 0, -RoomContent::ROOM_WIDTH / 2});
            floor.Add({x + length / 2, 0, RoomContent::ROOM_WIDTH / 2});
            const bool hasEdge = type == RoomType::Start || type == RoomType::End;
            std::vector<const char*> anchors{"SideEnvironmentPoint1", "SideEnvironmentPoint2"};
            if (hasEdge) anchors.push_back("EdgeEnvironmentPoint");
            for (const char* name : anchors) {
                Engine::Transform* anchor = room->Owner().GetTransform().Find(name);
                ASSERT_NE(anchor, nullptr) << name;
                // Only child 0 is measured below, so a second pattern would go unchecked.
                ASSERT_EQ(anchor->ChildCount(), 1) << name << ": one pattern";
                const Engine::Transform& pattern = *anchor->GetChild(0);
                int props = 0;
                for (auto* renderer : pattern.Owner().GetComponentsInChildren<Engine::MeshRenderer>()) {
                    const Flat bounds = WorldBounds(*renderer);
                    if (UnderGround(renderer->GetTransform(), pattern)) {
                        // The ground may reach beneath the corridor, so it is held to its height
                        // alone and is not counted as a prop.
                        EXPECT_LT(bounds.Top, 0.0f) << name << ": the ground stays under the floor";
                        continue;
                    }
                    ++props;
                    EXPECT_FALSE(bounds.Overlaps(floor))
                        << Engine::EnumToName(GetParam()).value_or("?") << " " << GamePlay::Map::Rooms::RoomTypeName(type) << " " << name << " "
                        << pattern.Owner().Name << ": " << renderer->Owner().GetTransform().Parent()->Owner().Name
                        << " at x " << bounds.Min.x << ".." << bounds.Max.x << ", z " << bounds.Min.y << ".." << bounds.Max.y;
                }
                // A pattern without props would pass the overlap check with nothing measured.
                EXPECT_GT(props, 0) << name << ": the pattern carries props";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, DecorationPlacement,
                         testing::ValuesIn(TestSupport::EveryTheme()),
                         [](const auto& info) { return std::string(Engine::EnumToName(info.param).value_or("None")); });

} // namespace
