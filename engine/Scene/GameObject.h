#pragma once
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/Scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;
class SceneManager;

// A scene object: name, tag, physics layer, active state, a transform and its components.
// Its scene owns it; destroying it is deferred to the end of the frame.
class GameObject : public Object {
public:
    /// An object of `scene`; use `Create` or `Scene::CreateObject`, which hand it to its scene.
    GameObject(std::string name, Scene& scene);
    /// Frees its components, the last added first.
    ~GameObject() override;

    /// Creates an object under `parent`, in its scene, or at the top level of the running world's
    /// active scene when `parent` is null.
    /// @warning Throws `std::logic_error` when `parent` is null and no world is running.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    /// Requests destruction of the object and its children at the end of the frame; their
    /// destroy hooks run then, before anything is freed.
    static void Destroy(GameObject& object);
    /// Moves a top-level object (detached from its parent first) into its world's persistent
    /// scene, which survives scene switches.
    static void DontDestroyOnLoad(GameObject& object);
    /// The first active object named `name` in the running world's loaded scenes, or null.
    /// @warning Walks every object of every loaded scene, comparing names: look once and keep
    /// an `ObjectRef`, never per frame. Throws `std::logic_error` when no world is running.
    static GameObject* Find(std::string_view name);

    /// The object's name, as `Find` and logs see it.
    std::string Name;
    /// A free label the game compares (a player, an enemy...).
    std::string Tag = "Untagged";

    /// The physics layer (0..31).
    int Layer() const { return _layer; }
    /// Sets the physics layer; the physics world refilters its colliders at its next sync.
    void SetLayer(int layer);

    /// The object's place in the hierarchy and the world.
    Transform& GetTransform() { return _transform; }
    /// The object's place in the hierarchy and the world.
    const Transform& GetTransform() const { return _transform; }
    /// The scene that owns the object (that of its top-level ancestor).
    Scene& GetScene() const { return *_scene; }

    /// Whether the object itself is switched on (a parent may still be off).
    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and every parent above it (kept up to date on every change, not walked).
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Switches the object on or off; its subtree's `OnEnable`/`OnDisable` run at once, and
    /// routines owned by components that go inactive end.
    void SetActive(bool active);
    /// Whether `Destroy` was asked for it or a parent (it is freed at the end of the frame).
    bool IsDestroyRequested() const { return _destroyRequested; }

    /// Adds a component made from `args`; it wakes at once when the object is active.
    /// @warning Its `Awake` and `OnEnable` run inside this call.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    /// The first component that is a `T`, or null.
    /// @warning Walks the components with a `dynamic_cast` each: look once (in `Awake` or
    /// `Start`) and keep the pointer rather than asking every frame.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    /// Every component that is a `T`, in the order added.
    /// @warning Walks the components and allocates the list.
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) result.push_back(match);
        }
        return result;
    }

    /// The first `T` on this object, then on its descendants depth first; inactive objects are
    /// skipped unless `includeInactive`.
    /// @warning Walks the whole subtree in the worst case: keep what it finds.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (Transform* child : _transform.Children()) {
            if (auto* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    /// Every `T` on this object and its descendants, depth first.
    /// @warning Walks the whole subtree and allocates the list.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }

    /// The first `T` on this object, then on each parent up to the top.
    /// @warning Walks the components of every object up the chain.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* current = &_transform; current; current = current->Parent()) {
            if (auto* found = current->Owner().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// The components in the order added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// Runs the component's destroy hooks now and frees it at the end of the frame.
    void RemoveComponent(Component& component);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    template <typename T>
    void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) result.push_back(match);
        }
        for (Transform* child : _transform.Children()) child->Owner().CollectInChildren<T>(result, includeInactive);
    }

    SceneManager& Manager() const;
    void Attach(std::unique_ptr<Component> component);
    void ChangeParent(Transform* parent);
    void SyncLifecycleTree();
    void RefreshActiveInHierarchy();
    void MarkDestroyTree();
    void RunDestroyTree();
    void MoveToScene(Scene& scene);

    // What the per-frame passes read of every object (its components, layer and activity)
    // sits together, ahead of the transform.
    Scene* _scene;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _destroyHooksRun = false;
    Transform _transform{*this};
};

} // namespace Engine
