/*
 * Keeps a scene's objects in one list of owning pointers in creation order, children beside their
 * parents, while the tree itself lives in the transforms. CreateObject and Adopt add to the list,
 * and Release hands an object out alive. FreeDestroyed and Teardown end objects, running or
 * requiring their destroy hooks before any memory goes.
 */
#include "engine/Scene/Scene.h"

#include "engine/Scene/GameObject.h"

#include <algorithm>

namespace Engine {

Scene::Scene(std::string name, World& world) : _name(std::move(name)), _world(&world) {}

Scene::~Scene() { Teardown(); }

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (!object->GetTransform().Parent()) roots.push_back(object.get());
    }
    return roots;
}

GameObject& Scene::CreateObject(std::string name) {
    _objects.push_back(std::make_unique<GameObject>(std::move(name), *this));
    return *_objects.back();
}

void Scene::Teardown() {
    if (_tornDown) return;
    _tornDown = true;
    // Every hook first, then the memory: a destroy hook may still look at a sibling.
    for (GameObject* root : RootObjects()) root->MarkDestroyTree();
    // Goes by index and reads the size on each turn, because a hook that creates an object appends
    // to this list and could move its storage.
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->RunDestroyTree();
    // Cuts the child links first, so no child list points at a freed transform while the objects
    // go one by one.
    for (auto& object : _objects) object->GetTransform()._children.clear();
    _objects.clear();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](const auto& owned) { return owned.get() == &object; });
    if (it == _objects.end()) return nullptr;
    auto released = std::move(*it);
    _objects.erase(it);
    return released;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_scene = this;
    _objects.push_back(std::move(object));
}

void Scene::FreeDestroyed() {
    // Children of a destroyed object are destroyed with it; detach before freeing.
    for (auto& object : _objects) {
        if (object->_destroyRequested && object->_destroyHooksRun) {
            object->GetTransform().DetachFromParent();
            object->GetTransform()._children.clear();
        }
    }
    // An object whose hooks have not run yet stays for a later call.
    std::erase_if(_objects, [](const auto& object) { return object->_destroyRequested && object->_destroyHooksRun; });
}

} // namespace Engine
