#pragma once
#include "UI/WindowsConfig.h"

#include "engine/Scene/GameObject.h"
#include "engine/Core/Object.h"

#include <memory>

namespace Engine {
class Container;
}

namespace UI::Managers {

// What the screen and popup services share: the parent their windows are made under, the
// registration asset and the container that makes (and injects) the windows.
template <typename T>
class BaseWindowsManager {
public:
    virtual ~BaseWindowsManager() = default;

    virtual void Initialize(Engine::Container& diContainer) { DiContainer = &diContainer; }
    virtual void OnConfigLoaded(std::shared_ptr<const WindowsConfig> windowConfig) {
        WindowConfig = std::move(windowConfig);
    }

    void RemoveScreen(T& window) { Engine::GameObject::Destroy(window.Owner()); }

    // The parent every window of this service is created under (set by the UI root's template).
    void SetContainer(Engine::Transform& container) { _container = &container.Owner(); }
    Engine::Transform* Container() const {
        Engine::GameObject* parent = _container.Get();
        return parent ? &parent->GetTransform() : nullptr;
    }

    std::shared_ptr<const WindowsConfig> WindowConfig;
    Engine::Container* DiContainer = nullptr;
    Engine::ObjectRef<T> ActiveWindow;

protected:
    // A window whose destruction is already requested counts as gone.
    static T* Alive(const Engine::ObjectRef<T>& window) {
        T* live = window.Get();
        return live && !live->Owner().IsDestroyRequested() ? live : nullptr;
    }

private:
    Engine::ObjectRef<Engine::GameObject> _container;
};

} // namespace UI::Managers
