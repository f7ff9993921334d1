/*
 * Carries changes of activity, parent, scene and destruction through a tree of objects. Cached
 * activity flags are refreshed for the whole subtree first and the component hooks run afterwards,
 * so hooks see the new state. While the scene manager holds the lifecycle, the flags still change
 * but attaching and reparenting run no hooks. Destruction marks the tree at once and leaves the
 * rest to the manager's queue.
 */
#include "engine/Scene/GameObject.h"

#include "engine/Scene/Scene.h"
#include "engine/Scene/World.h"

#include <stdexcept>

namespace Engine {

namespace {
World& RunningWorld() {
    if (World* world = World::Current()) return *world;
    throw std::logic_error("No world is running");
}
} // namespace

GameObject::GameObject(std::string name, Scene& scene) : Name(std::move(name)), _scene(&scene) {
    if (SceneManager& manager = Manager(); manager.LifecycleHeld()) manager.NoteHeld(*this);
}

SceneManager& GameObject::Manager() const { return _scene->GetWorld().Scenes(); }

// Emptied by hand while the transform still exists: it is declared after `_components`, so it
// would otherwise be destroyed before them.
GameObject::~GameObject() {
    // Components go first, in reverse order of addition.
    while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->Owner().GetScene() : RunningWorld().Scenes().ActiveScene();
    GameObject& object = scene.CreateObject(std::move(name));
    // The new object has no components yet, so it takes on the parent's activity before any hook
    // could run.
    if (parent) object.ChangeParent(parent);
    return object;
}

void GameObject::Destroy(GameObject& object) {
    if (object._destroyRequested) return;
    // The whole tree is marked but only its root queued; a later `Destroy` on a child returns
    // early.
    object.MarkDestroyTree();
    object.Manager().QueueDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    if (object._transform.Parent()) object._transform.SetParent(nullptr);
    Scene& persistent = object.Manager().PersistentScene();
    object.MoveToScene(persistent);
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* scene : RunningWorld().Scenes().LoadedScenes()) {
        for (const auto& object : scene->Objects()) {
            if (object->Name == name && object->ActiveInHierarchy() && !object->_destroyRequested) return object.get();
        }
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) { _layer = layer; }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    // Relies on the parent's cached flag, so parents must be refreshed before their children. If A
    // goes off above a B that is itself off, B is already inactive and the walk stops there.
    const bool active = _activeSelf && (!parent || parent->Owner()._activeInHierarchy);
    if (active == _activeInHierarchy) return;
    // Every child follows; one already in that state below stays so with its subtree.
    _activeInHierarchy = active;
    for (Transform* child : _transform.Children()) child->Owner().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    SyncLifecycleTree();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Must come before the sync, which does nothing for a component without an owner.
    component->_owner = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    if (SceneManager& manager = Manager(); manager.LifecycleHeld()) {
        manager.NoteHeld(*this);
        return;
    }
    added.SyncLifecycle();
}

void GameObject::RemoveComponent(Component& component) {
    if (component._destroyed) return;
    component.RunDestroy();
    Manager().QueueDestroy(component);
}

void GameObject::ChangeParent(Transform* parent) {
    if (parent && &parent->Owner().GetScene() != _scene) {
        // An object lives in the scene of its top-level ancestor.
        MoveToScene(parent->Owner().GetScene());
    }
    _transform.DetachFromParent();
    _transform._parent = parent;
    if (parent) parent->_children.push_back(&_transform);
    // The new parent may be inactive, so activity is worked out again even if the scene stayed the
    // same.
    RefreshActiveInHierarchy();
    if (Manager().LifecycleHeld()) return;
    SyncLifecycleTree();
}

void GameObject::MoveToScene(Scene& scene) {
    if (&scene == _scene) return;
    // `owned` keeps the object alive between the two scenes.
    auto owned = _scene->Release(*this);
    if (owned) scene.Adopt(std::move(owned));
    for (Transform* child : _transform.Children()) child->Owner().MoveToScene(scene);
}

void GameObject::SyncLifecycleTree() {
    if (_destroyHooksRun) return;
    bool active = ActiveInHierarchy();
    // Walked by index because a hook may add a component and reallocate the list.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        component.SyncLifecycle();
        if (!active) component.StopAllRoutines();
    }
    // The children as they were before their hooks ran (a hook may add or move one), kept on one
    // shared stack rather than copied per object, so that switching a subtree touches no heap.
    static thread_local std::vector<Transform*> pending;
    // Each call uses the slots from `first` to `last`, and nested calls work above them. With two
    // children in slots 0 and 1, the first child's three go into 2 to 4 and are gone before slot 1
    // is read. Indices survive the reallocation a nested insert may cause.
    const size_t first = pending.size();
    const std::vector<Transform*>& children = _transform.Children();
    pending.insert(pending.end(), children.begin(), children.end());
    const size_t last = pending.size();
    for (size_t i = first; i < last; ++i) pending[i]->Owner().SyncLifecycleTree();
    pending.resize(first);
}

void GameObject::MarkDestroyTree() {
    _destroyRequested = true;
    for (Transform* child : _transform.Children()) child->Owner().MarkDestroyTree();
}

void GameObject::RunDestroyTree() {
    if (_destroyHooksRun) return;
    // Set first, so a tree reached twice, as when a child and then its parent were destroyed, runs
    // its hooks once.
    _destroyHooksRun = true;
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->RunDestroy();
    // A copy, since a destroy hook may reparent objects and change the list.
    auto children = _transform.Children();
    for (Transform* child : children) child->Owner().RunDestroyTree();
}

} // namespace Engine
