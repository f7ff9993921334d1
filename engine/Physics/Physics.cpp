/*
 * Holds one table of layer names and collision masks for the whole process, and passes ray and box
 * queries on to the running world. A change to the masks is written to the table first; then the
 * running world, if there is one, is told to judge its contacts again. Without a world the change
 * simply waits in the table. Public methods check the layer range before they shift or index,
 * because the inner helpers do not.
 */
#include "engine/Physics/Physics.h"

#include "engine/Core/Log.h"
#include "engine/Physics/PhysicsWorld.h"

#include <array>

namespace Engine {

namespace {

struct LayerTable {
    std::array<std::string, Physics::LAYER_COUNT> Names{};
    // Masks[a] has bit b set when layers a and b touch.
    std::array<uint32_t, Physics::LAYER_COUNT> Masks = [] {
        std::array<uint32_t, Physics::LAYER_COUNT> all{};
        all.fill(Physics::ALL_LAYERS);
        return all;
    }();
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::LAYER_COUNT; }

// Keeps the matrix symmetric by writing both halves: ignoring 3 and 5 clears bit 5 of `Masks[3]`
// and bit 3 of `Masks[5]`. Both layers must already be valid, as they are used as shift counts and
// indexes. Equal layers just write the same bit twice.
void SetIgnored(int a, int b, bool ignore) {
    auto& masks = Table().Masks;
    uint32_t bitA = 1u << a, bitB = 1u << b;
    masks[a] = ignore ? (masks[a] & ~bitB) : (masks[a] | bitB);
    masks[b] = ignore ? (masks[b] & ~bitA) : (masks[b] | bitA);
}

bool CheckPair(int a, int b) {
    if (ValidLayer(a) && ValidLayer(b)) return true;
    Log::Warning(fmt::format("Layer collision {} - {} ignored: layers are 0 to {}", a, b, Physics::LAYER_COUNT - 1));
    return false;
}

} // namespace

void Physics::Install(const PhysicsSettings& settings) {
    LayerTable& table = Table();
    table.Names = settings.LayerNames;
    // Starts from a full matrix, so a pair ignored earlier but absent from the new settings
    // touches again.
    table.Masks.fill(ALL_LAYERS);
    for (auto [a, b] : settings.IgnoredLayerPairs) {
        if (CheckPair(a, b)) SetIgnored(a, b, true);
    }
    if (PhysicsWorld::HasCurrent()) PhysicsWorld::Current().RefilterAll();
}

void Physics::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer)) {
        Log::Warning(fmt::format("Layer {} cannot be named: layers are 0 to {}", layer, LAYER_COUNT - 1));
        return;
    }
    Table().Names[static_cast<size_t>(layer)] = std::move(name);
}

std::string Physics::LayerToName(int layer) {
    if (!ValidLayer(layer)) return {};
    return Table().Names[static_cast<size_t>(layer)];
}

int Physics::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty name, so searching for one would return the first unnamed
    // layer.
    if (name.empty()) return -1;
    const auto& names = Table().Names;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        if (names[static_cast<size_t>(layer)] == name) return layer;
    }
    return -1;
}

bool Physics::LayerInMask(int layer, uint32_t mask) {
    if (!ValidLayer(layer)) return false;
    // Layer 3 with mask 8 gives 8 >> 3 = 1, so the layer is in the mask.
    return (mask >> layer) & 1u;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!CheckPair(layerA, layerB)) return;
    SetIgnored(layerA, layerB, ignore);
    if (PhysicsWorld::HasCurrent()) PhysicsWorld::Current().RefilterLayers(layerA, layerB);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    // The masks store who touches, so the bit is inverted to answer who is ignored.
    return !((Table().Masks[static_cast<size_t>(layerA)] >> layerB) & 1u);
}

uint32_t Physics::CollisionMask(int layer) {
    // Agrees with `GetIgnoreLayerCollision`, which also lets an out-of-range layer touch
    // everything.
    return ValidLayer(layer) ? Table().Masks[static_cast<size_t>(layer)] : ALL_LAYERS;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
    // `hit` is left as the caller passed it when there is no world.
    if (!PhysicsWorld::HasCurrent()) return false;
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, uint32_t layerMask) {
    if (!PhysicsWorld::HasCurrent()) return {};
    return PhysicsWorld::Current().OverlapBox(center, halfExtents, layerMask);
}

} // namespace Engine
