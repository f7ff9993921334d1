#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"

#include "engine/Core/Object.h"

namespace GamePlay::Entities::Enemies::Skill::Field {
class RepulsionFieldSpell;
}

namespace GamePlay::Entities::Enemies::Variants::Fields {

// The barrier: its aura pushes the character away, as strongly as each spawn's config says.
class RepulsionEnemy : public Enemy {
public:
    /// The aura this enemy sets up; set on the template.
    void SetTemplate(Skill::Field::RepulsionFieldSpell* aura);

    /// The enemy's set-up, then its aura's from the config (a config of another type leaves
    /// the aura as it was).
    void Initialize(const Configs::BaseEnemyConfig& config, const glm::vec3& position,
                    const glm::quat& lookRotation) override;

private:
    Engine::ObjectRef<Skill::Field::RepulsionFieldSpell> _repulsionFieldSpell;
};

} // namespace GamePlay::Entities::Enemies::Variants::Fields
