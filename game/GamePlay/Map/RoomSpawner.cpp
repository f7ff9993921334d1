/*
 * Turns a room request into a placed and dressed room: the request's key picks the factory, and
 * what the factory creates is initialized before it is recorded and returned.
 */
#include "GamePlay/Map/RoomSpawner.h"

#include "GamePlay/Map/Rooms/Data/RoomSpawnData.h"

#include <typeinfo>

namespace GamePlay::Map {

RoomSpawner::RoomSpawner(Services::Factory::IFactoryProvider<Rooms::Base::BaseRoom>& factoryProvider)
    : _factoryProvider(factoryProvider) {}

Rooms::Base::BaseRoom* RoomSpawner::Spawn(const Entities::BaseSpawnData& spawnData) {
    const auto& roomData = dynamic_cast<const Rooms::Data::RoomSpawnData&>(spawnData);
    _factory = &_factoryProvider.Provide(roomData.Key());
    Rooms::Base::BaseRoom* room = _factory->Create();
    if (!room) return nullptr;
    room->Initialize(roomData);
    // The list only grows here, so a room handed out again is listed once more.
    _allObject.push_back(room);
    return room;
}

} // namespace GamePlay::Map
