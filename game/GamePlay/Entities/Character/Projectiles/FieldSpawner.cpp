#include "GamePlay/Entities/Character/Projectiles/FieldSpawner.h"

#include "GamePlay/Entities/BaseSpawnData.h"

namespace GamePlay::Entities::Character::Projectiles {

using Spell::FieldsSpell::BaseField;

FieldSpawner::FieldSpawner(Services::Factory::IFactoryProvider<BaseField>& factoryProvider)
    : _factoryProvider(factoryProvider) {
    // Room for many casts, so that dropping a dome does not grow the list.
    _allObject.reserve(RESERVED_HAND_OUTS);
}

BaseField* FieldSpawner::Spawn(const BaseSpawnData& spawnData) {
    _factory = &_factoryProvider.Provide(spawnData.Key());
    BaseField* field = _factory->Create();
    if (!field) return nullptr;
    _allObject.push_back(field);
    return field;
}

} // namespace GamePlay::Entities::Character::Projectiles
