#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"

#include "engine/Core/Object.h"

namespace GamePlay::Entities::Enemies::Skill::Field {
class ManaEaterFieldSpell;
}

namespace GamePlay::Entities::Enemies::Variants::Fields {

// The vampire: its aura bites the character's mana at a pace and amount drawn at each spawn.
class ManaEaterEnemy : public Enemy {
public:
    /// The aura this enemy sets up; set on the template.
    void SetTemplate(Skill::Field::ManaEaterFieldSpell* aura);

    /// The enemy's set-up, then its aura's from the config (a config of another type leaves
    /// the aura as it was).
    void Initialize(const Configs::BaseEnemyConfig& config, const glm::vec3& position,
                    const glm::quat& lookRotation) override;

private:
    Engine::ObjectRef<Skill::Field::ManaEaterFieldSpell> _manaEaterFieldSpell;
};

} // namespace GamePlay::Entities::Enemies::Variants::Fields
