#pragma once
#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

namespace Engine {
class SphereCollider;
}
namespace GamePlay::Entities::Character {
class CharacterControl;
}

namespace GamePlay::Entities::Enemies::Skill {

// The detection sphere of a chasing enemy: a sphere trigger on its own object that tells when
// the character enters it, stays in it (every physics step) and leaves it. Other bodies are
// ignored.
class DetectControl : public Engine::Component {
public:
    Engine::Event<Character::CharacterControl&> OnTriggerEntered;
    Engine::Event<Character::CharacterControl&> OnTriggerStayed;
    Engine::Event<Character::CharacterControl&> OnTriggerExited;

    // The sphere it watches through; by default the first sphere on its own object.
    void SetCollider(Engine::SphereCollider* collider);
    // Sets the sphere's radius (in its object's local units).
    void ChangeRadius(float radius);
    float Radius() const;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::SphereCollider* Sphere();
    static Character::CharacterControl* CharacterOf(Engine::Collider& other);

    Engine::ObjectRef<Engine::SphereCollider> _collider;
};

} // namespace GamePlay::Entities::Enemies::Skill
