#pragma once
#include "engine/Scene/Component.h"
#include "engine/Scene/Object.h"
#include "engine/Scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;

// A scene object: name, tag, physics layer, active state, a transform and its components.
// Its scene owns it; destroying it is deferred to the end of the frame.
class GameObject : public Object {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    // Creates an object at the top level of the active scene (or under `parent`).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Requests destruction of the object and its children at the end of the frame.
    static void Destroy(GameObject& object);
    // Moves a top-level object into the persistent scene, which survives scene switches.
    static void DontDestroyOnLoad(GameObject& object);
    // Finds an active object by name in every loaded scene.
    static GameObject* Find(std::string_view name);

    std::string Name;
    std::string Tag = "Untagged";

    int Layer() const { return _layer; }
    void SetLayer(int layer);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and every parent above it (kept up to date on every change, not walked).
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyRequested() const { return _destroyRequested; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) result.push_back(match);
        }
        return result;
    }

    // Searches this object, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (Transform* child : _transform.Children()) {
            if (auto* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* current = &_transform; current; current = current->Parent()) {
            if (auto* found = current->Owner().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Removes (and destroys) one component at the end of the frame.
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

    void Attach(std::unique_ptr<Component> component);
    void ChangeParent(Transform* parent);
    void SyncLifecycleTree();
    void RefreshActiveInHierarchy();
    void MarkDestroyTree();
    void RunDestroyTree();
    void MoveToScene(Scene& scene);

    Scene* _scene;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _destroyHooksRun = false;
};

} // namespace Engine
