#pragma once
#include <functional>
#include <string>

namespace Engine {

class GameObject;
class Transform;

// What an editor would call a template: a recipe that builds an object tree. `Build` fills a
// fresh root object (components, fields, children) from content data.
struct Template {
    std::string Name;
    std::function<void(GameObject& root)> Build;

    explicit operator bool() const { return static_cast<bool>(Build); }
};

/// Builds a copy of `source` under `parent` (null: the running world's active scene, at the top
/// level). `beforeWaking` runs on the new root once it is built, before any of its objects wakes
/// up (a container injects them there: `Container::Instantiate`).
/// @warning Throws `std::logic_error` when `parent` is null and no world is running.
GameObject& Instantiate(const Template& source, Transform* parent = nullptr,
                        const std::function<void(GameObject& root)>& beforeWaking = {});

} // namespace Engine
