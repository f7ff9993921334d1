#pragma once
#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace GamePlay::Entities {
class ICatcheable;
namespace Character {
class ICatchHandler;
}
} // namespace GamePlay::Entities

namespace GamePlay::Entities::Resource {

// A pooled pickup: a body that can catch (one with an `ICatchHandler` on its rigid body's object)
// touching it tells the pickup's room, then gets every effect of the pickup, in component order.
// One spawn is caught at most once: the pickup's own contact and the catcher's may both report
// the same touch, in either order.
class Resource : public Engine::Component {
public:
    // Raised with the pickup when it is caught, before its effects are given.
    Engine::Event<Resource&> OnCaught;

    // Places the pickup at the world position, under the pool key it was spawned from; a new
    // spawn can be caught again.
    void Initialize(const glm::vec3& position, const std::string& key);
    const std::string& Key() const { return _key; }
    bool IsCaught() const { return _caught; }

    // Catches this spawn for `catchHandler`; false (and nothing happens) once it is caught.
    bool Catch(Character::ICatchHandler& catchHandler);

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

protected:
    void OnEnable() override;

private:
    void CatchBy(Engine::Collider& other);

    std::vector<ICatcheable*> _catcheables;
    bool _gathered = false;
    bool _caught = false;
    std::string _key;
};

} // namespace GamePlay::Entities::Resource
