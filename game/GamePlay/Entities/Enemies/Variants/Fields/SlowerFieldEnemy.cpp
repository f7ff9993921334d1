// First of all: the aura header names the shared effect registry by a
// namespace that the enemies' own effect namespace would otherwise hide.
#include "GamePlay/Entities/Enemies/Skill/Field/SlowerFieldSpell.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/SlowerFieldEnemy.h"

#include "GamePlay/Entities/Enemies/Configs/Fields/SlowerEnemyConfig.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Variants::Fields {

void SlowerFieldEnemy::SetTemplate(Skill::Field::SlowerFieldSpell* aura) { _slowerFieldSpell = aura; }

void SlowerFieldEnemy::Initialize(const Configs::BaseEnemyConfig& config, const glm::vec3& position,
                                  const glm::quat& lookRotation) {
    Enemy::Initialize(config, position, lookRotation);
    const auto* own = dynamic_cast<const Configs::Fields::SlowerEnemyConfig*>(&config);
    if (!own) return;
    auto* aura = _slowerFieldSpell.Get();
    if (!aura) {
        Engine::Log::Error("Enemy '" + Owner().Name + "' has no aura to set up");
        return;
    }
    aura->Init(own->FieldSize(), own->Percent());
}

} // namespace GamePlay::Entities::Enemies::Variants::Fields
