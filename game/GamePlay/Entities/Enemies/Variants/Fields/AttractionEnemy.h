#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"

#include "engine/Core/Object.h"

namespace GamePlay::Entities::Enemies::Skill::Field {
class AttractionFieldSpell;
}

namespace GamePlay::Entities::Enemies::Variants::Fields {

// The magnet: its aura pulls the character in, as strongly as each spawn's config says.
class AttractionEnemy : public Enemy {
public:
    /// The aura this enemy sets up; set on the template.
    void SetTemplate(Skill::Field::AttractionFieldSpell* aura);

    /// The enemy's set-up, then its aura's from the config (a config of another type leaves
    /// the aura as it was).
    void Initialize(const Configs::BaseEnemyConfig& config, const glm::vec3& position,
                    const glm::quat& lookRotation) override;

private:
    Engine::ObjectRef<Skill::Field::AttractionFieldSpell> _attractionFieldSpell;
};

} // namespace GamePlay::Entities::Enemies::Variants::Fields
