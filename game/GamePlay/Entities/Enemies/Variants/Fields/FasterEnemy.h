#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"

#include "engine/Core/Object.h"

namespace GamePlay::Entities::Enemies::Skill::Field {
class FasterFieldSpell;
}

namespace GamePlay::Entities::Enemies::Variants::Fields {

// The rocket: its aura speeds the character up by a share drawn at each spawn.
class FasterEnemy : public Enemy {
public:
    /// The aura this enemy sets up; set on the template.
    void SetTemplate(Skill::Field::FasterFieldSpell* aura);

    /// The enemy's set-up, then its aura's from the config (a config of another type leaves
    /// the aura as it was).
    void Initialize(const Configs::BaseEnemyConfig& config, const glm::vec3& position,
                    const glm::quat& lookRotation) override;

private:
    Engine::ObjectRef<Skill::Field::FasterFieldSpell> _fasterFieldSpell;
};

} // namespace GamePlay::Entities::Enemies::Variants::Fields
