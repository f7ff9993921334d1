#pragma once
#include "engine/Core/Object.h"

#include <vector>

namespace Engine {
class Animator;
class GameObject;
class MeshRenderer;
} // namespace Engine

namespace GamePlay::Entities::Enemies::Skill {

// An obstacle's two looks: active (opaque, on the active obstacle layer, dangerous) and inactive
// (see-through, on the inactive obstacle layer). Held by every obstacle, filled in by its
// template; the appear/disappear cycle and the disabling effect switch it.
class Activity {
public:
    static constexpr float ACTIVE_VISIBILITY = 1.0f;
    static constexpr float INACTIVE_VISIBILITY = 0.3f;
    // The layers are looked up by these names in the installed physics configuration; where a
    // name is missing, the layer of that number is taken.
    static constexpr const char* ACTIVE_LAYER_NAME = "Obstacle";
    static constexpr const char* INACTIVE_LAYER_NAME = "InactiveObstacle";
    static constexpr int ACTIVE_LAYER_ID = 8;
    static constexpr int INACTIVE_LAYER_ID = 9;
    static constexpr const char* SWITCH_ACTIVITY = "SwitchActivity";

    enum class SurfaceType { Opaque = 0, Transparent = 1 };

    Activity();
    // `renderers` change their look; `animator` (may be null) is told of the switch.
    Activity(std::vector<Engine::MeshRenderer*> renderers, Engine::Animator* animator);

    void SetVisibility(float activeVisibility, float inactiveVisibility);
    void SetLayers(int activeLayerID, int inactiveLayerID);

    // Remembers the obstacle's own object, whose layer (not its children's) is switched, and
    // gives the renderers their own materials then, at the spawn, rather than at the first
    // switch in the middle of a run.
    void Initialize(Engine::GameObject& sceneObject);
    // Opaque at the active alpha, on the active layer; "SwitchActivity" false.
    void Activate();
    // See-through at the inactive alpha, on the inactive layer; "SwitchActivity" true.
    void Deactivate();

    // The obstacle's animator; null when it has none.
    Engine::Animator* Animator() const { return _animator.Get(); }
    // The obstacle's own object; null before `Initialize` or once it is gone.
    Engine::GameObject* SceneObject() const { return _sceneObject.Get(); }
    int ActiveLayerID() const { return _activeLayerID; }
    int InactiveLayerID() const { return _inactiveLayerID; }

private:
    static int LayerByName(const char* name, int fallback);
    void SetRenderersVisibility(float alpha, SurfaceType surface, int layer);
    void SetAnimatorState(bool value);
    // The template's materials are shared by every instance: each obstacle fades its own copies,
    // made once.
    void OwnMaterials();

    std::vector<Engine::ObjectRef<Engine::MeshRenderer>> _renderers;
    Engine::ObjectRef<Engine::Animator> _animator;
    float _activeVisibility = ACTIVE_VISIBILITY;
    float _inactiveVisibility = INACTIVE_VISIBILITY;
    int _activeLayerID;
    int _inactiveLayerID;
    Engine::ObjectRef<Engine::GameObject> _sceneObject;
    int _switchActivity;
    bool _ownMaterials = false;
};

} // namespace GamePlay::Entities::Enemies::Skill
