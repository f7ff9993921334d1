/*
 * Switches an obstacle between its active and inactive look by changing the materials, the
 * object's layer and one animator flag together. Activate and Deactivate pass their values through
 * the same two helpers, so both looks set the same properties and each fully undoes the other.
 * Initialize should come first: without the object the layer cannot be switched.
 */
#include "GamePlay/Entities/Enemies/Skill/Activity.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <memory>

namespace GamePlay::Entities::Enemies::Skill {

Activity::Activity()
    : _activeLayerID(LayerByName(ACTIVE_LAYER_NAME, ACTIVE_LAYER_ID)),
      _inactiveLayerID(LayerByName(INACTIVE_LAYER_NAME, INACTIVE_LAYER_ID)),
      _switchActivity(Engine::Animator::StringToHash(SWITCH_ACTIVITY)) {}

// Delegates to the default constructor, which looks up the layers and hashes the animator
// parameter.
Activity::Activity(std::vector<Engine::MeshRenderer*> renderers, Engine::Animator* animator) : Activity() {
    for (Engine::MeshRenderer* renderer : renderers) _renderers.emplace_back(renderer);
    _animator = animator;
}

// Only stores the values; they show at the next Activate or Deactivate. The same holds for
// SetLayers.
void Activity::SetVisibility(float activeVisibility, float inactiveVisibility) {
    _activeVisibility = activeVisibility;
    _inactiveVisibility = inactiveVisibility;
}

void Activity::SetLayers(int activeLayerID, int inactiveLayerID) {
    _activeLayerID = activeLayerID;
    _inactiveLayerID = inactiveLayerID;
}

void Activity::Initialize(Engine::GameObject& sceneObject) {
    _sceneObject = &sceneObject;
    OwnMaterials();
}

void Activity::OwnMaterials() {
    // Runs once per object: a second pass would only copy the copies already made.
    if (_ownMaterials) return;
    _ownMaterials = true;
    for (const auto& reference : _renderers) {
        if (Engine::MeshRenderer* renderer = reference.Get()) {
            renderer->SetMaterial(std::make_shared<Engine::Material>(renderer->GetMaterial()));
        }
    }
}

void Activity::Activate() {
    SetRenderersVisibility(_activeVisibility, SurfaceType::Opaque, _activeLayerID);
    // The flag is true for the inactive look, so activating clears it.
    SetAnimatorState(false);
}

void Activity::Deactivate() {
    SetRenderersVisibility(_inactiveVisibility, SurfaceType::Transparent, _inactiveLayerID);
    SetAnimatorState(true);
}

// The lookup reports an unknown name with a negative number, and the fallback takes its place; a
// found layer 0 is still valid.
int Activity::LayerByName(const char* name, int fallback) {
    int layer = Engine::Physics::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

void Activity::SetRenderersVisibility(float alpha, SurfaceType surface, int layer) {
    // Covers a switch that comes before Initialize; without it the alpha would be written into the
    // material shared with other instances.
    OwnMaterials();
    bool transparent = surface == SurfaceType::Transparent;
    for (const auto& reference : _renderers) {
        Engine::MeshRenderer* renderer = reference.Get();
        if (!renderer) continue;
        Engine::Material& material = renderer->GetMaterial();
        material.Colour.w = alpha;
        // A transparent material blends by its alpha, draws in the see-through pass after the
        // opaque objects and writes no depth; an opaque one is the reverse.
        material.Transparent = transparent;
        material.DepthWrite = !transparent;
    }
    if (Engine::GameObject* sceneObject = _sceneObject.Get()) {
        sceneObject->SetLayer(layer);
    } else {
        Engine::Log::Warning("An obstacle's look changed before it knew its object: its layer stays as it was");
    }
}

void Activity::SetAnimatorState(bool value) {
    Engine::Animator* animator = _animator.Get();
    // An animator that lacks the parameter is left alone, so obstacles with other animations can
    // use this class too.
    if (animator && animator->HasParameter(_switchActivity)) animator->SetBool(_switchActivity, value);
}

} // namespace GamePlay::Entities::Enemies::Skill
