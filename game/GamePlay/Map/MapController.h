#pragma once
#include "GamePlay/GameModes/GameModeType.h"

#include "engine/Core/Event.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Container;
class Transform;
} // namespace Engine
namespace Services::Coroutines {
class ICoroutineServices;
}

namespace GamePlay {
template <typename T>
class ISpawner;
}
namespace UI::Screens {
class BaseScreen;
}

namespace GamePlay::Map {

namespace Rooms {
class IRoomCharacter;
namespace Base {
class BaseRoom;
}
} // namespace Rooms

// What a map controller of a game mode offers the map manager: it decides which rooms exist
// where; the map manager decides when it is made, ticked and disposed.
class MapController {
public:
    virtual ~MapController() = default;

    // Builds the opening rooms, the first one centred on the start point.
    virtual void Initialize() = 0;
    // Each frame, also while the game is stopped: progress against the start point.
    virtual void UpdateProgress() = 0;
    // Once, when the battle scene is torn down: every handler it put on rooms and services goes.
    virtual void Dispose() = 0;

    // Raised after the map was re-streamed for the room that the character has just entered.
    Engine::Event<Rooms::Base::BaseRoom&> OnChangeRoomsActivity;

    // The theme catalogue's switches for the rooms it hands out: merge their decoration meshes,
    // turn and scale their props at random. Both off until set.
    void SetDecorationSwitches(bool enableSharedMesh, bool randomlyRotateObjects) {
        _enableSharedMesh = enableSharedMesh;
        _randomlyRotateObjects = randomlyRotateObjects;
    }
    bool EnableSharedMesh() const { return _enableSharedMesh; }
    bool RandomlyRotateObjects() const { return _randomlyRotateObjects; }

private:
    bool _enableSharedMesh = false;
    bool _randomlyRotateObjects = false;
};

// What the map manager hands to the controller it builds.
struct MapControllerArguments {
    ISpawner<Rooms::Base::BaseRoom>& RoomSpawner;
    Engine::Transform& StartSpawnPoint;
    // One template per room type: controllers read their lengths only.
    const std::vector<const Rooms::Base::BaseRoom*>& Rooms;
    // The character, or null in a scene without one.
    Rooms::IRoomCharacter* CharacterControl;
    Engine::Transform* CharacterTransform;
    int DangerousRoomOffset;
    int EnvironmentViewDistance;
    Services::Coroutines::ICoroutineServices* CoroutineServices;
    // The battle scene's container, for what a mode's controller needs beyond the above.
    Engine::Container& Container;
    // The Battle screen that shows the run's progress, or null when none is shown.
    UI::Screens::BaseScreen* BattleScreen = nullptr;
};

using MapControllerBuilder = std::function<std::unique_ptr<MapController>(const MapControllerArguments&)>;

} // namespace GamePlay::Map
