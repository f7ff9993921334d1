#pragma once
#include "GamePlay/GameModes/GameModeType.h"
#include "GamePlay/Map/MapController.h"
#include "GamePlay/Map/Rooms/RoomType.h"

#include "engine/Routines/Routine.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <map>
#include <memory>
#include <vector>

namespace GamePlay::GameModes {
class GameMode;
namespace Endless {
class EndlessManager;
}
} // namespace GamePlay::GameModes
namespace UI::Screens {
class BaseScreen;
}
namespace Engine {
class Sky;
}
namespace GamePlay::Map::Environment::Data {
class EnvironmentDataService;
}

namespace GamePlay::Map {

// The battle scene's owner of the map: gives the scene's sky the selected theme's colours,
// builds the one map controller that suits the game mode,
// ticks it every frame, switches room decorations by their distance from the room the character
// has just entered, finds rooms by type, and tears the controller down with the scene.
class MapManager : public Engine::Component {
public:
    // World units along x: how far ahead rooms are built and around the entered room
    // decorations stay on.
    static constexpr int ENVIRONMENT_VIEW_DISTANCE = 60;
    // Rooms kept behind the locked safe room before older rooms go back to their pools.
    static constexpr int DANGEROUS_ROOM_OFFSET = 2;

    // The anchor of the corridor, one room template per room type (read for their lengths) and
    // the scene's sky, if it has one.
    MapManager(Engine::Transform& startSpawnPoint, std::vector<const Rooms::Base::BaseRoom*> rooms,
               Engine::Sky* sky = nullptr);

    // How a game mode's controller is made; a mode without one gets no controller.
    void SetControllerBuilder(GameModes::GameModeType type, MapControllerBuilder builder);

    // The star scores an endless run may place today: the first `starsAvailableForPickup` of
    // `scoresToStar`, in their order (none when no star is left).
    static std::vector<int> GetLimitedScoresToStar(const std::vector<int>& scoresToStar, int starsAvailableForPickup);

    void Inject(Engine::Container& container) override;

    // One step: keeps the Battle screen (null when none is shown), lets the endless service note
    // the star balance (in every mode), builds the controller of the
    // mode, then yields a frame, so that whoever waits for it goes on one frame after the
    // controller was built. A battle builds its map once: later calls only yield the frame.
    Engine::Routine Initialize(const GameModes::GameMode& gameMode, UI::Screens::BaseScreen* battleScreen = nullptr);
    UI::Screens::BaseScreen* BattleScreen() const { return _battleScreen.Get(); }

    MapController* Controller() const { return _controller.get(); }
    /// The endless runs' service of the battle, null in a scene without it.
    GameModes::Endless::EndlessManager* EndlessService() const { return _endlessManager; }
    // The first room handed out with that type, even one that has gone back to its pool.
    Rooms::Base::BaseRoom* GetRoom(Rooms::RoomType type) const;
    void ChangeRoomsActivity(Rooms::Base::BaseRoom& roomWithCharacter);
    void ActivateNearbyRoomsEnvironment(const Rooms::Base::BaseRoom& roomWithCharacter, int maxView);

    Engine::Transform& StartSpawnPoint() const { return *_startSpawnPoint; }
    const std::vector<const Rooms::Base::BaseRoom*>& Rooms() const { return _rooms; }

protected:
    // The sky takes the selected theme's colours, whatever the mode.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildController(GameModes::GameModeType type);
    // The selected theme and the catalogue's switches; nothing without the themes' keeper.
    RoomDressing Dressing() const;

    Engine::Transform* _startSpawnPoint;
    std::vector<const Rooms::Base::BaseRoom*> _rooms;
    std::map<GameModes::GameModeType, MapControllerBuilder> _builders;
    ISpawner<Rooms::Base::BaseRoom>* _roomSpawner = nullptr;
    Rooms::IRoomCharacter* _characterControl = nullptr;
    Services::Coroutines::ICoroutineServices* _coroutineServices = nullptr;
    GameModes::Endless::EndlessManager* _endlessManager = nullptr;
    Environment::Data::EnvironmentDataService* _environmentDataService = nullptr;
    Engine::ObjectRef<Engine::Sky> _sky;
    Engine::Container* _container = nullptr;
    Engine::ObjectRef<UI::Screens::BaseScreen> _battleScreen;
    std::unique_ptr<MapController> _controller;
    bool _listensToController = false;
    bool _initialized = false;
    Engine::EventHandle _changeRoomsActivity;
};

} // namespace GamePlay::Map
