/*
 * Takes a pickup from the pool named by the request, places it and records it.
 */
#include "GamePlay/Entities/Resource/ResourceSpawner.h"

#include "GamePlay/Entities/BaseSpawnData.h"

#include "engine/Core/Log.h"

namespace GamePlay::Entities::Resource {

ResourceSpawner::ResourceSpawner(Services::Factory::IFactoryProvider<Resource>& factoryProvider)
    : _factoryProvider(factoryProvider) {}

Resource* ResourceSpawner::Spawn(const BaseSpawnData& spawnData) {
    // Looked up again for each request, since the key may differ from the last one.
    _factory = &_factoryProvider.Provide(spawnData.Key());
    Resource* resource = _factory->Create();
    if (!resource) {
        Engine::Log::Error("The pool '" + spawnData.Key() + "' holds no pickup: none is spawned");
        return nullptr;
    }
    resource->Initialize(spawnData.Position(), spawnData.Key());
    // Recorded only once placed, so the list holds no null.
    _allObject.push_back(resource);
    return resource;
}

} // namespace GamePlay::Entities::Resource
