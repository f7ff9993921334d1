#pragma once
#include "GamePlay/Entities/Resource/Resource.h"
#include "GamePlay/ISpawner.h"
#include "Services/Factory/IFactoryProvider.h"

#include <vector>

namespace GamePlay::Entities::Resource {

// Hands out pooled pickups by pool key, placed and keyed, and remembers every hand-out.
class ResourceSpawner : public ISpawner<Resource> {
public:
    explicit ResourceSpawner(Services::Factory::IFactoryProvider<Resource>& factoryProvider);

    const std::vector<Resource*>& AllObject() const override { return _allObject; }
    /// The pickup of the request's pool, at the request's position; listed again when a reused
    /// instance comes back.
    /// @warning A key without a pool is the provider's std::out_of_range; a pool that gives no
    /// pickup spawns nothing (null, with an error logged).
    Resource* Spawn(const BaseSpawnData& spawnData) override;

private:
    Services::Factory::IFactoryProvider<Resource>& _factoryProvider;
    Engine::IFactory<Resource>* _factory = nullptr;
    std::vector<Resource*> _allObject;
};

} // namespace GamePlay::Entities::Resource
