#pragma once
#include "GamePlay/Map/Environment/EnvironmentObjects.h"
#include "GamePlay/Map/Environment/PropType.h"
#include "Services/RandomSelector.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
struct Material;
struct Template;
} // namespace Engine

namespace GamePlay::Map::Environment {

class EnvironmentControl;
struct EnvironmentPoints;

// Dresses the side and edge anchors of one room: an instance of a decoration pattern under the
// anchor, its ground in the theme's terrain material, props drawn at random on its points and,
// when asked, the whole pattern merged into one mesh per material, so that a dressed side costs
// one draw per material.
// Within this namespace `Environment::` names this class: other names of the namespace are
// written `Map::Environment::...` where a qualification is needed.
class Environment {
public:
    // Where a pattern stands: which of its point groups take props depends on it.
    enum class Side { Left, Right, Edge };

    // The merged meshes' holder under the pattern instance, and what each merged child's name
    // ends with after its material's name.
    static constexpr const char* TERRAIN_MESH = "Terrain_Mesh";
    static constexpr const char* COMBINED_SUFFIX = "_Combined";
    // A random scale is drawn from [s - this, s], s being the point's own y scale.
    static constexpr float RANDOM_SCALE_RANGE = 0.2f;

    // The left and right side anchors and the edge anchor; a room without one passes null.
    Environment(Engine::Transform* sideEnvironmentPoint1, Engine::Transform* sideEnvironmentPoint2,
                Engine::Transform* edgeEnvironmentPoint, bool enableSharedMesh, bool randomlyRotateObjects);

    // An instance of `pattern` (a template whose root carries an `EnvironmentControl`) under the
    // left (`isLeft`) or the right anchor: its ground takes `floorMaterial` and its points the
    // props of `objects` that this side allows. Returns the instance, or null without an anchor.
    Engine::GameObject* CreateSide(const Engine::Template& pattern, const std::vector<EnvironmentObjects>& objects,
                                   const std::shared_ptr<Engine::Material>& floorMaterial, bool isLeft);
    // The same under the edge anchor, with props on every point group.
    Engine::GameObject* CreateEdge(const Engine::Template& pattern, const std::vector<EnvironmentObjects>& objects,
                                   const std::shared_ptr<Engine::Material>& floorMaterial);

    // Destroys every child of the anchor, the last one first; they go at the end of the frame.
    static void ClearPoint(Engine::Transform* environmentPoint);
    void ClearSide(bool isLeft);
    void ClearEdge();

    // Whether a side places props on a group of `type`: the left side every type but right
    // walls, the right side every type but left walls and floor decor, an edge every type.
    static bool IsAllowed(PropType type, Side side);

    // Merges every mesh below `instance` that is not switched off by its own flag (or by a
    // parent's below the instance), whatever its anchor's state: one child per material under
    // a "Terrain_Mesh" child, in the instance's own space, so that the merged mesh lands where
    // its sources were whatever the instance's turn and scale. The sources' objects are switched
    // off (the instance's own renderer, if it has one, only disabled).
    static void CreateSharedMeshObject(Engine::GameObject& instance);

private:
    Engine::GameObject* CreatePattern(Engine::Transform* anchor, const Engine::Template& pattern,
                                      const std::vector<EnvironmentObjects>& objects,
                                      const std::shared_ptr<Engine::Material>& floorMaterial, Side side);
    void CreateObjects(const EnvironmentControl& control, const std::vector<EnvironmentObjects>& objects, Side side);
    void CreateObjectsForEnvironment(const EnvironmentObjects& objects, const EnvironmentPoints& group, bool randomness);
    static void AddRandomness(Engine::Transform& point);

    Engine::Transform* _sideEnvironmentPoint1;
    Engine::Transform* _sideEnvironmentPoint2;
    Engine::Transform* _edgeEnvironmentPoint;
    bool _enableSharedMesh;
    bool _randomlyRotateObjects;
    // The selector of the prop list being placed.
    std::optional<Services::RandomSelector<const Engine::Template*>> _objectSelector;
};

} // namespace GamePlay::Map::Environment
