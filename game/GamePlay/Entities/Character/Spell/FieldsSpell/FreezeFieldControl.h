#pragma once
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Scene/Component.h"

#include <vector>

namespace GamePlay::Entities::Enemies {
class Enemy;
}

namespace GamePlay::Entities::Character::Spell::FieldsSpell {

// The freeze field's trigger volume: tells when an enemy comes in and when it goes out. An enemy
// with several colliders is inside from the first one's entry to the last one's exit. Switching
// the field off counts as every enemy inside going out, since the physics hands a switched-off
// trigger's exits to the other side only.
class FreezeFieldControl : public Engine::Component {
public:
    Engine::Event<Enemies::Enemy&> OnFreeze;
    Engine::Event<Enemies::Enemy&> OnUnfreeze;

    /// How many enemies are inside now.
    int EnemiesInside() const { return static_cast<int>(_inside.size()); }

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnDisable() override;

private:
    struct Inside {
        Engine::ObjectRef<Enemies::Enemy> Enemy;
        int Colliders = 0;
    };

    Inside* Find(const Enemies::Enemy& enemy);

    std::vector<Inside> _inside;
};

} // namespace GamePlay::Entities::Character::Spell::FieldsSpell
