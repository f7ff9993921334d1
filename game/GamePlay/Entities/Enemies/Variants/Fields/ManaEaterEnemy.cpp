// First of all: the aura header names the shared effect registry by a
// namespace that the enemies' own effect namespace would otherwise hide.
#include "GamePlay/Entities/Enemies/Skill/Field/ManaEaterFieldSpell.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/ManaEaterEnemy.h"

#include "GamePlay/Entities/Enemies/Configs/Fields/ManaEaterEnemyConfig.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Variants::Fields {

void ManaEaterEnemy::SetTemplate(Skill::Field::ManaEaterFieldSpell* aura) { _manaEaterFieldSpell = aura; }

void ManaEaterEnemy::Initialize(const Configs::BaseEnemyConfig& config, const glm::vec3& position,
                                const glm::quat& lookRotation) {
    Enemy::Initialize(config, position, lookRotation);
    const auto* own = dynamic_cast<const Configs::Fields::ManaEaterEnemyConfig*>(&config);
    if (!own) return;
    auto* aura = _manaEaterFieldSpell.Get();
    if (!aura) {
        Engine::Log::Error("Enemy '" + Owner().Name + "' has no aura to set up");
        return;
    }
    aura->Init(own->FieldSize(), own->TimeToManaEat(), own->ManaEatValue());
}

} // namespace GamePlay::Entities::Enemies::Variants::Fields
