#include "GamePlay/CutsceneManager.h"

#include "Services/Sequence/GameplaySequence.h"

#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Map/MapManager.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"
#include "Services/Timer/ITimerService.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/Battle/BattleScreen.h"

namespace GamePlay {

using Map::Rooms::RoomType;
// The accessors of the same names hide the room types inside the members.
using EndRoomType = Map::Rooms::Variables::EndRoom;
using StartRoomType = Map::Rooms::Variables::StartRoom;

Engine::Routine CutsceneManager::Initialize(Entities::Character::CharacterControl& characterControl,
                                            Map::MapManager& mapManager,
                                            UI::Screens::BaseScreen* battleScreen,
                                            Services::Timer::ITimerService& timerService) {
    _characterControl = characterControl;
    _mapManager = &mapManager;
    _battleScreen = battleScreen;
    _timerService = &timerService;
    if (auto* screen = BattleScreen()) _skipHandle = screen->OnSkipCutscene.Subscribe([this] { SkipCutscene(); });
    InitializeRooms();
    co_await Engine::NextFrame{};
}

UI::Screens::Battle::BattleScreen* CutsceneManager::BattleScreen() const {
    return dynamic_cast<UI::Screens::Battle::BattleScreen*>(_battleScreen.Get());
}

void CutsceneManager::InitializeRooms() {
    _startRoom = Engine::ObjectRef<StartRoomType>(dynamic_cast<StartRoomType*>(_mapManager->GetRoom(RoomType::Start)));
    _endRoom = Engine::ObjectRef<EndRoomType>(dynamic_cast<EndRoomType*>(_mapManager->GetRoom(RoomType::End)));
    if (EndRoomType* endRoom = _endRoom.Get()) _levelEndHandle = endRoom->OnLevelEnd.Subscribe([this] { EndLogic(); });
}

void CutsceneManager::EndLogic() {
    if (_levelEnded) return;
    _levelEnded = true;
    // Taken before any closing scene would play, so that it would not count.
    _stopStopwatch = _timerService->StopStopwatch(Services::Sequence::GameplaySequence::BATTLE_STARS_TIMER);
    CompleteLevel();
}

void CutsceneManager::CompleteLevel() {
    EndRoomType* endRoom = _endRoom.Get();
    if (!endRoom || _levelCompleted) return;
    _levelCompleted = true;
    endRoom->CompleteLevel(_stopStopwatch);
}

void CutsceneManager::ActivateSceneObjects() {
    if (auto* character = _characterControl.Get()) character->ChangeModelActivity(true);
    if (auto* screen = BattleScreen()) screen->ChangeGamePanelsActivity(true);
}

void CutsceneManager::OpenDoor() {
    if (auto* door = _currentDoor.Get()) door->OpenDoor();
}

void CutsceneManager::CloseDoor() {
    if (auto* door = _currentDoor.Get()) door->CloseDoor();
}

void CutsceneManager::SkipCutscene() {}

void CutsceneManager::Dispose() {
    if (auto* screen = BattleScreen()) screen->OnSkipCutscene.Unsubscribe(_skipHandle);
    if (EndRoomType* endRoom = _endRoom.Get()) endRoom->OnLevelEnd.Unsubscribe(_levelEndHandle);
    _skipHandle = _levelEndHandle = {};
}

} // namespace GamePlay
