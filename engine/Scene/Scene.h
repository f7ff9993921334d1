#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: owns its objects. Teardown runs every destroy hook before anything is freed.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& Name() const { return _name; }
    // Top-level objects in creation order.
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    size_t ObjectCount() const { return _objects.size(); }

    GameObject& CreateObject(std::string name);
    void Teardown();

private:
    friend class GameObject;
    friend class SceneManager;
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);
    void FreeDestroyed();

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    bool _tornDown = false;
};

} // namespace Engine
