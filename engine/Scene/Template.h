#pragma once
#include <functional>
#include <string>

namespace Engine {

class Container;
class GameObject;
class Transform;

// What an editor would call a template: a recipe that builds an object tree. `Build` fills a
// fresh root object (components, fields, children) from content data.
struct Template {
    std::string Name;
    std::function<void(GameObject& root)> Build;

    explicit operator bool() const { return static_cast<bool>(Build); }
};

// Builds a copy of `source` under `parent` (null: the active scene's top level). With a container
// the new objects are injected before any of them wakes up.
GameObject& Instantiate(const Template& source, Transform* parent = nullptr, Container* container = nullptr);

} // namespace Engine
