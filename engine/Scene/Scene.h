#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

// A loaded scene: owns its objects. Teardown runs every destroy hook before anything is freed.
class Scene {
public:
    /// An empty scene of `world` (made by the world's `SceneManager`).
    Scene(std::string name, World& world);
    /// Tears the scene down if it still holds objects.
    ~Scene();

    /// The scene's registered name ("Untitled" before any load, "DontDestroyOnLoad" for the
    /// persistent one).
    const std::string& Name() const { return _name; }
    /// The world the scene belongs to: how its objects and components reach the scenes, the
    /// routines and the tasks.
    World& GetWorld() const { return *_world; }
    /// Top-level objects in creation order.
    /// @warning Walks every object and allocates the list.
    std::vector<GameObject*> RootObjects() const;
    /// Every object of the scene, children too, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    /// How many objects the scene holds, children and destroyed ones not yet freed included.
    size_t ObjectCount() const { return _objects.size(); }

    /// A new top-level object in this scene.
    GameObject& CreateObject(std::string name);
    /// Runs every destroy hook, then frees every object; the scene stays empty after it.
    void Teardown();

private:
    friend class GameObject;
    friend class SceneManager;
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);
    void FreeDestroyed();

    std::string _name;
    World* _world;
    std::vector<std::unique_ptr<GameObject>> _objects;
    bool _tornDown = false;
};

} // namespace Engine
