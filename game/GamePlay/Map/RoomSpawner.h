#pragma once
#include "GamePlay/ISpawner.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "Services/Factory/IFactoryProvider.h"

#include <vector>

namespace GamePlay::Map {

// Hands out pooled rooms by room type, placed and dressed, and remembers every hand-out.
class RoomSpawner : public ISpawner<Rooms::Base::BaseRoom> {
public:
    explicit RoomSpawner(Services::Factory::IFactoryProvider<Rooms::Base::BaseRoom>& factoryProvider);

    const std::vector<Rooms::Base::BaseRoom*>& AllObject() const override { return _allObject; }
    // The request must be a room request (else std::bad_cast); a key without a pool is the
    // provider's std::out_of_range. The room is not activated here.
    Rooms::Base::BaseRoom* Spawn(const Entities::BaseSpawnData& spawnData) override;

private:
    Services::Factory::IFactoryProvider<Rooms::Base::BaseRoom>& _factoryProvider;
    Engine::IFactory<Rooms::Base::BaseRoom>* _factory = nullptr;
    std::vector<Rooms::Base::BaseRoom*> _allObject;
};

} // namespace GamePlay::Map
