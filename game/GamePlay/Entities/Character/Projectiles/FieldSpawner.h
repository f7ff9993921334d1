#pragma once
#include "GamePlay/Entities/Character/Spell/FieldsSpell/BaseField.h"
#include "GamePlay/ISpawner.h"
#include "Services/Factory/IFactoryProvider.h"

#include <vector>

namespace GamePlay::Entities::Character::Projectiles {

// Hands out pooled fields by pool key and remembers every hand-out; the spell places them.
class FieldSpawner : public ISpawner<Spell::FieldsSpell::BaseField> {
public:
    static constexpr std::size_t RESERVED_HAND_OUTS = 256;

    explicit FieldSpawner(Services::Factory::IFactoryProvider<Spell::FieldsSpell::BaseField>& factoryProvider);

    const std::vector<Spell::FieldsSpell::BaseField*>& AllObject() const override { return _allObject; }
    /// The field of the request's pool; the request's position is not used.
    /// @warning A key without a pool is the provider's std::out_of_range; a pool that gives no
    /// field spawns nothing (null).
    Spell::FieldsSpell::BaseField* Spawn(const BaseSpawnData& spawnData) override;

private:
    Services::Factory::IFactoryProvider<Spell::FieldsSpell::BaseField>& _factoryProvider;
    Engine::IFactory<Spell::FieldsSpell::BaseField>* _factory = nullptr;
    std::vector<Spell::FieldsSpell::BaseField*> _allObject;
};

} // namespace GamePlay::Entities::Character::Projectiles
