/*
 * Ties the last room's door to the character's movements and carries out the win. Initialize looks
 * up the door after decorating the edge and subscribes three handlers: entering the room opens the
 * door, leaving closes it, and passing through it calls End, which only raises OnLevelEnd.
 * CompleteLevel is a separate call that stops the game, plays the sound and then takes either the
 * first-run or the level branch, both of which go through UpdateResultPopup.
 */
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"

#include "Audio/EffectSoundConstants.h"
#include "Audio/IAudioManager.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "Tutorial/TutorialManager.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/BasePopup.h"
#include "UI/Popups/Variables/Result/ResultPopup.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Map::Rooms::Variables {

void EndRoom::Inject(Engine::Container& container) {
    SafetyRoom::Inject(container);
    // These services are optional: a missing one stays null, and the step that needs it is
    // skipped.
    _levelsManager = container.TryResolve<GameModes::Levels::LevelsManager>();
    _uiManager = container.TryResolve<UI::Managers::IUIManager>();
    _gameplaySequence = container.TryResolve<Services::Sequence::IGameplaySequence>();
    _audioManager = container.TryResolve<Audio::IAudioManager>();
    _tutorialManager = container.TryResolve<::Tutorial::TutorialManager>();
    _gameMode = container.TryResolve<GameModes::GameMode>();
}

void EndRoom::Initialize(const Data::RoomSpawnData& data) {
    SafetyRoom::Initialize(data);
    DecorateEdge(data, &Map::Environment::EnvironmentPatternCollection::EndEdge, "EndEdge");
    // Every hand-out dresses the room with a new door: the handlers of the last one go first,
    // or the room would go on opening a door that is gone.
    RemoveDoorHandlers();
    Engine::GameObject* doorObject = RoomDecorator().EndDoor();
    Components::Door* door = doorObject ? doorObject->GetComponentInChildren<Components::Door>(true) : nullptr;
    _door = Engine::ObjectRef<Components::Door>(door);
    // Without a door nothing is subscribed, so the room never raises OnLevelEnd by itself.
    if (!door) return;
    _doorPassed = door->OnCharacterPassed.Subscribe([this] { End(); });
    _roomEntered = OnHaveCharacter.Subscribe([this](BaseRoom&) {
        // The door is looked up through the reference on each event instead of being captured,
        // because it can be destroyed while the room's own event still holds this handler.
        if (Components::Door* current = _door.Get()) current->OpenDoor();
    });
    _roomLeft = OnCharacterOut.Subscribe([this] {
        if (Components::Door* current = _door.Get()) current->CloseDoor();
    });
}

void EndRoom::End() { OnLevelEnd.Invoke(); }

void EndRoom::CompleteLevel(float stopStopwatch) {
    if (_gameplaySequence) _gameplaySequence->StopGame();
    if (_audioManager) _audioManager->Play(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::VICTORY);
    // The first run returns early, so the levels service neither records it nor pays for it.
    if (PlaysFirstRun()) {
        CompleteFirstRun(stopStopwatch);
        return;
    }
    if (_levelsManager) {
        _levelsManager->CompleteLevel(stopStopwatch);
    } else {
        Engine::Log::Warning("No levels service: the level's win is not recorded");
    }
    UpdateResultPopup(GameModes::GameModeType::Level,
                      _levelsManager ? &_levelsManager->GetRewardResult() : nullptr);
}

bool EndRoom::PlaysFirstRun() const {
    return _tutorialManager && _gameMode && _tutorialManager->PlaysFirstRun(_gameMode->Type);
}

// Call only after PlaysFirstRun returned true, since the tutorial manager is used here without a
// null test.
void EndRoom::CompleteFirstRun(float stopStopwatch) {
    _tutorialManager->TutorialRewards(stopStopwatch);
    // Drawn while the tutorial still waits for the first run, so that the popup takes its
    // first-run form; the state moves on after it, and that change saves the stars.
    UpdateResultPopup(GameModes::GameModeType::Tutorial, &_tutorialManager->GetRewardResult());
    // In any other state the popup has been shown but the tutorial stays where it is.
    if (_tutorialManager->CurrentState() != ::Tutorial::TutorialStateType::Game) return;
    _tutorialManager->ChangeState(::Tutorial::TutorialStateType::UpgradeBaseSpell);
    _tutorialManager->ToggleTutorialSpells(false);
}

void EndRoom::UpdateResultPopup(GameModes::GameModeType gameModeType,
                                const std::optional<Rewards::RewardResult>* rewards) {
    if (!_uiManager) return;
    _uiManager->PopupsManager().ShowPopup(UI::Popups::PopupTypes::Result);
    auto* result = dynamic_cast<UI::Popups::Variables::Result::ResultPopup*>(
        _uiManager->PopupsManager().GetPopup(UI::Popups::PopupTypes::Result));
    if (!result) return;
    result->Draw(true);
    // A null pointer (no levels service) and an empty optional (no result) both leave the popup
    // without rewards.
    if (rewards && *rewards) result->DrawRewards(**rewards, gameModeType);
}

void EndRoom::OnDestroy() {
    RemoveDoorHandlers();
    SafetyRoom::OnDestroy();
}

void EndRoom::RemoveDoorHandlers() {
    // A destroyed door is skipped, while the room's own two events outlive it and must still be
    // cleared.
    if (Components::Door* door = _door.Get()) door->OnCharacterPassed.Unsubscribe(_doorPassed);
    OnHaveCharacter.Unsubscribe(_roomEntered);
    OnCharacterOut.Unsubscribe(_roomLeft);
    _doorPassed = _roomEntered = _roomLeft = {};
}

} // namespace GamePlay::Map::Rooms::Variables
