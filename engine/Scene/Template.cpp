/*
 * Builds an object tree from a template under a lifecycle hold, so the recipe and the caller's
 * beforeWaking step both finish before any object wakes.
 */
#include "engine/Scene/Template.h"

#include "engine/Core/Guard.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/World.h"

#include <stdexcept>

namespace Engine {

GameObject& Instantiate(const Template& source, Transform* parent, const std::function<void(GameObject&)>& beforeWaking) {
    World* world = parent ? &parent->Owner().GetScene().GetWorld() : World::Current();
    if (!world) throw std::logic_error("No world is running");
    SceneManager& scenes = world->Scenes();
    // Holds are counted, so when a recipe instantiates another template, the inner release wakes
    // nothing and the outermost one wakes the whole tree.
    scenes.HoldLifecycle();
    GameObject& root = GameObject::Create(source.Name, parent);
    Contain("building " + source.Name, [&] {
        if (source.Build) source.Build(root);
        if (beforeWaking) beforeWaking(root);
    });
    scenes.ReleaseLifecycle();
    return root;
}

} // namespace Engine
