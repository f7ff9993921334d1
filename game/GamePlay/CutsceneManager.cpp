/*
 * Plays the cutscenes at the two ends of a level and passes the level's completion to the end
 * room. Initialize has to come first: it stores the collaborators, finds the rooms and subscribes
 * to the skip and level-end events. Starting a cutscene hides the character model and the game
 * panels and shows the skip button until the timeline stops. The end of the level stops the
 * stopwatch, then completes at once or through the end cutscene, with two flags keeping repeated
 * events from ending or completing it twice. Dispose drops the subscriptions.
 */
#include "GamePlay/CutsceneManager.h"

#include "Services/Sequence/GameplaySequence.h"

#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "GamePlay/Map/MapManager.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"
#include "Services/Timer/ITimerService.h"
#include "UI/Screens/Base/BaseScreen.h"
#include "UI/Screens/Battle/BattleScreen.h"

#include "engine/Scene/GameObject.h"
#include "engine/Timeline/TimelinePlayer.h"

namespace GamePlay {

using Map::Rooms::RoomType;
// The accessors of the same names hide the room types inside the members.
using EndRoomType = Map::Rooms::Variables::EndRoom;
using StartRoomType = Map::Rooms::Variables::StartRoom;

// How far past the end room's centre the stand-in of the end cutscene starts its walk.
constexpr float FAKE_CHARACTER_OFFSET_X = 4.0f;

void CutsceneManager::SetFakeCharacterModelParent(Engine::GameObject* parent) { _fakeCharacterModelParent = parent; }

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
    // A true flag asks for the cutscene and is cleared once that has been started, so a later run
    // skips it until something sets the flag again.
    if (_environment && _environment->StartCutscenePlayed) {
        PlayStartCutscene();
        _environment->StartCutscenePlayed = false;
    }
    // All the setup is done before this wait, so whoever awaits the routine resumes with the rooms
    // found and any start cutscene already begun.
    co_await Engine::NextFrame{};
}

UI::Screens::Battle::BattleScreen* CutsceneManager::BattleScreen() const {
    return dynamic_cast<UI::Screens::Battle::BattleScreen*>(_battleScreen.Get());
}

void CutsceneManager::InitializeRooms() {
    // A room that is null or of another class leaves the reference empty, which the methods below
    // check before they use it.
    _startRoom = Engine::ObjectRef<StartRoomType>(dynamic_cast<StartRoomType*>(_mapManager->GetRoom(RoomType::Start)));
    _endRoom = Engine::ObjectRef<EndRoomType>(dynamic_cast<EndRoomType*>(_mapManager->GetRoom(RoomType::End)));
    if (EndRoomType* endRoom = _endRoom.Get()) _levelEndHandle = endRoom->OnLevelEnd.Subscribe([this] { EndLogic(); });
}

void CutsceneManager::PlayStartCutscene() {
    StartRoomType* startRoom = _startRoom.Get();
    _currentDoor = Engine::ObjectRef<Map::Rooms::Components::Door>(startRoom ? startRoom->Door() : nullptr);
    StartCutscene(StartCutscenePlayer.Get());
}

void CutsceneManager::EndLogic() {
    if (_levelEnded) return;
    _levelEnded = true;
    // Taken before the end cutscene plays, so that it does not count.
    _stopStopwatch = _timerService->StopStopwatch(Services::Sequence::GameplaySequence::BATTLE_STARS_TIMER);
    if (!_environment || !_environment->EndCutscenePlayed) {
        CompleteLevel();
        return;
    }
    _environment->EndCutscenePlayed = false;
    // Without a player whose signal to wait for, the door would lead nowhere: the level
    // completes at once.
    if (!EndCutscenePlayer) {
        CompleteLevel();
        return;
    }
    PlayEndCutscene();
}

void CutsceneManager::PlayEndCutscene() {
    FakeCharacterModelPosition();
    EndRoomType* endRoom = _endRoom.Get();
    _currentDoor = Engine::ObjectRef<Map::Rooms::Components::Door>(endRoom ? endRoom->Door() : nullptr);
    StartCutscene(EndCutscenePlayer.Get());
}

void CutsceneManager::FakeCharacterModelPosition() {
    Engine::GameObject* parent = _fakeCharacterModelParent.Get();
    EndRoomType* endRoom = _endRoom.Get();
    if (!parent || !endRoom) return;
    const glm::vec3 room = endRoom->GetTransform().Position();
    // Height and depth are the room's own and only x moves: a room at x 10 puts the parent at x
    // 14.
    parent->GetTransform().SetPosition({room.x + FAKE_CHARACTER_OFFSET_X, room.y, room.z});
}

void CutsceneManager::StartCutscene(Engine::TimelinePlayer* player) {
    // Leaves before anything is hidden, since without a timeline there would be no signal to bring
    // the model and the panels back.
    if (!player) return;
    if (auto* character = _characterControl.Get()) character->ChangeModelActivity(false);
    if (auto* screen = BattleScreen()) {
        screen->ChangeGamePanelsActivity(false);
        screen->ChangeSkipButtonActivity(true);
    }
    Engine::EventHandle& handle = player == StartCutscenePlayer.Get() ? _startStoppedHandle : _endStoppedHandle;
    // A replay must not leave an earlier subscription behind, or one stop would be handled twice.
    // The new one is made before Play, so that even an immediate stop is heard.
    StopListening(player, handle);
    handle = player->OnStopped.Subscribe([this](Engine::TimelinePlayer& stopped) { OnTimelineStopped(stopped); });
    player->Play();
}

void CutsceneManager::OnTimelineStopped(Engine::TimelinePlayer& player) {
    if (auto* screen = BattleScreen()) screen->ChangeSkipButtonActivity(false);
    const bool isEnd = &player == EndCutscenePlayer.Get();
    StopListening(&player, isEnd ? _endStoppedHandle : _startStoppedHandle);
    // The model and the panels come back only through the timeline's own signal. An end door
    // must still lead to a result when the end timeline stops without its signal.
    if (isEnd && _levelEnded) CompleteLevel();
}

void CutsceneManager::StopListening(Engine::TimelinePlayer* player, Engine::EventHandle& handle) {
    if (player) player->OnStopped.Unsubscribe(handle);
    handle = {};
}

void CutsceneManager::CompleteLevel() {
    EndRoomType* endRoom = _endRoom.Get();
    // Both the end of the level and the stop of the end timeline can lead here, and the first call
    // wins. The flag goes up before the room is told, so a call made from inside the room's own
    // handling ends here too.
    if (!endRoom || _levelCompleted) return;
    _levelCompleted = true;
    endRoom->CompleteLevel(_stopStopwatch);
}

void CutsceneManager::ActivateSceneObjects() {
    if (auto* character = _characterControl.Get()) character->ChangeModelActivity(true);
    if (auto* screen = BattleScreen()) screen->ChangeGamePanelsActivity(true);
}

// The current door is the start room's for the start cutscene and the end room's for the end one,
// so the same call serves both.
void CutsceneManager::OpenDoor() {
    if (auto* door = _currentDoor.Get()) door->OpenDoor();
}

void CutsceneManager::CloseDoor() {
    if (auto* door = _currentDoor.Get()) door->CloseDoor();
}

void CutsceneManager::SkipCutscene() {
    SkipTimeline(StartCutscenePlayer.Get());
    SkipTimeline(EndCutscenePlayer.Get());
}

void CutsceneManager::SkipTimeline(Engine::TimelinePlayer* player) {
    if (!player || !player->IsPlaying()) return;
    // Moving to the last moment and evaluating there applies the timeline's end state before the
    // stop, which alone would cut it off where it stood.
    player->SetTime(player->Duration());
    player->Evaluate();
    player->Stop();
}

// The subscribed callbacks capture this manager, so they have to be removed while it still exists.
void CutsceneManager::Dispose() {
    if (auto* screen = BattleScreen()) screen->OnSkipCutscene.Unsubscribe(_skipHandle);
    if (EndRoomType* endRoom = _endRoom.Get()) endRoom->OnLevelEnd.Unsubscribe(_levelEndHandle);
    StopListening(StartCutscenePlayer.Get(), _startStoppedHandle);
    StopListening(EndCutscenePlayer.Get(), _endStoppedHandle);
    _skipHandle = _levelEndHandle = {};
}

} // namespace GamePlay
