// First of all: the aura header names the shared effect registry by a
// namespace that the enemies' own effect namespace would otherwise hide.
#include "GamePlay/Entities/Enemies/Skill/Field/RepulsionFieldSpell.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/RepulsionEnemy.h"

#include "GamePlay/Entities/Enemies/Configs/Fields/RepulsionEnemyConfig.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Variants::Fields {

void RepulsionEnemy::SetTemplate(Skill::Field::RepulsionFieldSpell* aura) { _repulsionFieldSpell = aura; }

void RepulsionEnemy::Initialize(const Configs::BaseEnemyConfig& config, const glm::vec3& position,
                                const glm::quat& lookRotation) {
    Enemy::Initialize(config, position, lookRotation);
    const auto* own = dynamic_cast<const Configs::Fields::RepulsionEnemyConfig*>(&config);
    if (!own) return;
    auto* aura = _repulsionFieldSpell.Get();
    if (!aura) {
        Engine::Log::Error("Enemy '" + Owner().Name + "' has no aura to set up");
        return;
    }
    aura->Init(own->FieldSize(), own->StrengthValue());
}

} // namespace GamePlay::Entities::Enemies::Variants::Fields
