/*
 * Drives a first-run battle by events: entering a trigger zone opens a popup step, hides the
 * joystick and narrows the usable spells, and using the spell moves the popup on and brings the
 * joystick back. Init fetches the windows, subscribes to the character, the buttons and the zones,
 * then locks the spells; Dispose takes the same subscriptions off and must run before the object
 * goes, because the callbacks and the demonstration routine hold this. Two flags steer the flow:
 * _isThirdSpellActivated tells the two uses of invulnerability apart, and _allSpellsActivated
 * silences the spell handlers after the safe zone.
 */
#include "Tutorial/GameTutorialManager.h"

#include "Content/TutorialContent.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/GameModes/Tutorial/TriggerNotificator.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "GamePlay/GameModes/Tutorial/TutorialControl.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "Services/Coroutines/ICoroutineServices.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"
#include "UI/Screens/Battle/BattleScreen.h"
#include "UI/Screens/Battle/SpellButton.h"
#include "UI/Screens/Battle/SpellsPanel.h"
#include "UI/Screens/IScreensManager.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Tutorial {

using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
using UI::Popups::Variables::Tutorial::TutorialPopupStepType;
using UI::Screens::Battle::SpellButton;

GameTutorialManager::GameTutorialManager(GamePlay::GameModes::Tutorial::TutorialControl* tutorialControl,
                                         GamePlay::Map::Rooms::Variables::SafeRoom* firstSafeRoom,
                                         UI::Managers::IUIManager& uiManager,
                                         GamePlay::Entities::Character::CharacterControl& characterControl,
                                         Services::Coroutines::ICoroutineServices& coroutineServices,
                                         const GamePlay::GameModes::Tutorial::TutorialConfig& tutorialConfig)
    : _tutorialControl(tutorialControl), _firstSafeRoom(firstSafeRoom), _uiManager(uiManager),
      _characterControl(characterControl), _coroutineServices(coroutineServices), _tutorialConfig(tutorialConfig) {}

// Covers an owner that never called Dispose; after an explicit call the guard in Dispose makes
// this one do nothing.
GameTutorialManager::~GameTutorialManager() { Dispose(); }

// A second call without a Dispose between them returns at once, so no handler is subscribed twice.
void GameTutorialManager::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    auto* model = _characterControl ? _characterControl->CharacterModel() : nullptr;
    if (model) {
        model->Health().SetTutorialHealth(_tutorialConfig.HealthCount);
        model->Mana().SetTutorialMana(_tutorialConfig.StartManaCount, _tutorialConfig.ManaRegen);
        model->Move().SetSpeed(static_cast<float>(_tutorialConfig.MovementSpeed));
    } else {
        Engine::Log::Error("The first run's tutorial found no character model: lives, mana and speed stay as they are");
    }
    // Runs before the zone handlers are subscribed below, so the reset itself cannot start a
    // tutorial step through them.
    if (auto* control = _tutorialControl.Get()) {
        control->Reinitialize();
    } else {
        Engine::Log::Error("The first run's tutorial has no scene object: its zones start no step");
    }
    if (!_firstSafeRoom) Engine::Log::Error("The first run's tutorial has no first safe room: its bounder stays open");
    // A missing screen, or one of another type, gives null from the cast; the reference then stays
    // empty and HasWindows turns the zone steps away.
    _battleScreen = dynamic_cast<UI::Screens::Battle::BattleScreen*>(
        _uiManager.ScreensManager().GetScreen(UI::Screens::ScreenTypes::Battle));
    if (auto* screen = _battleScreen.Get()) screen->ChangeSkipButtonActivity(false);
    _tutorialPopup = dynamic_cast<UI::Popups::Variables::Tutorial::TutorialPopup*>(
        _uiManager.PopupsManager().GetPopup(UI::Popups::PopupTypes::Tutorial));
    // Has to follow both lookups above, since binding gives up when either the popup or the screen
    // is missing.
    BindPointerTargets(true);

    if (model) {
        _movementHandle = model->Move().OnMovementStateChanged.Subscribe([this](bool moving) { MovementStateChanged(moving); });
        _resetHandle = model->Health().OnCharacterMustReset.Subscribe([this] { DeathReset(); });
    }
    // Handlers are tied to slot positions here, while the zone steps find their buttons by spell
    // type through ButtonOf; a spell set in another order would make the two disagree.
    const std::pair<int, void (GameTutorialManager::*)()> spells[] = {
        {TELEPORTATION_SLOT, &GameTutorialManager::HandleTeleportSpell},
        {INVULNERABILITY_SLOT, &GameTutorialManager::HandleInvulnerabilitySpell},
        {DEACTIVATION_SLOT, &GameTutorialManager::HandleDeactivationSpell},
    };
    for (const auto& [slot, handler] : spells) {
        SpellButton* button = Slot(slot);
        if (!button) {
            Engine::Log::Error("The first run's tutorial found no spell button in slot " + std::to_string(slot));
            continue;
        }
        // The closure needs its own copy: handler refers into the local table, which is gone once
        // Init returns.
        auto method = handler;
        // Each handle is stored beside its button because a missing slot is skipped, so a position
        // in _buttonHandles does not tell the slot.
        _buttonHandles.emplace_back(button, button->OnButtonUp.Subscribe([this, method] { (this->*method)(); }));
    }
    if (auto* control = _tutorialControl.Get()) {
        // The position in this table is the zone's index in TriggerNotificators, so the order must
        // match the scene: entering zone 0 starts deactivation and entering zone 4 starts the
        // safe-zone step.
        void (GameTutorialManager::*const steps[ZONE_COUNT])() = {
            &GameTutorialManager::DeactivationState, &GameTutorialManager::TeleportationState,
            &GameTutorialManager::BlockTeleportationState, &GameTutorialManager::InvulnerabilityState,
            &GameTutorialManager::FirstSafeZoneInfo};
        const auto& zones = control->TriggerNotificators();
        if (zones.size() < ZONE_COUNT) {
            Engine::Log::Error("The first run's scene object has " + std::to_string(zones.size()) + " of its " +
                               std::to_string(ZONE_COUNT) + " zones: the later steps never start");
        }
        // Both bounds matter: with 3 zones only the steps up to the teleportation block are bound,
        // and with 7 the last two zones get no handler.
        for (std::size_t i = 0; i < zones.size() && i < ZONE_COUNT; ++i) {
            auto step = steps[i];
            // A null zone still gets an empty handle, which keeps the indices aligned for Dispose:
            // if zone 1 is null, handle 2 still belongs to zone 2.
            _zoneHandles.push_back(zones[i] ? zones[i]->OnCharacterTriggered.Subscribe([this, step] { (this->*step)(); })
                                            : Engine::EventHandle{});
        }
    }
    // Done whatever was found above, so the run starts with locked spells even when no zone can
    // open them later.
    LockAll();
}

// Looks each target up again and skips those already gone, so it can run after parts of the battle
// scene were destroyed. The guard makes repeated calls harmless.
void GameTutorialManager::Dispose() {
    if (!_isInitialized) return;
    _isInitialized = false;
    if (auto* model = _characterControl ? _characterControl->CharacterModel() : nullptr) {
        model->Move().OnMovementStateChanged.Unsubscribe(_movementHandle);
        model->Health().OnCharacterMustReset.Unsubscribe(_resetHandle);
    }
    for (auto& [button, handle] : _buttonHandles) {
        if (SpellButton* live = button.Get()) live->OnButtonUp.Unsubscribe(handle);
    }
    _buttonHandles.clear();
    // The routine uses this object's members after its wait, so it must not resume once the object
    // is disposed.
    _coroutineServices.StopRoutine(_demonstration);
    _demonstration = {};
    if (auto* control = _tutorialControl.Get()) {
        const auto& zones = control->TriggerNotificators();
        // The zone list is read anew and may be shorter than at Init, hence the check against both
        // sizes.
        for (std::size_t i = 0; i < _zoneHandles.size() && i < zones.size(); ++i) {
            if (zones[i]) zones[i]->OnCharacterTriggered.Unsubscribe(_zoneHandles[i]);
        }
    }
    _zoneHandles.clear();
    if (auto* popup = _tutorialPopup.Get()) popup->OnAllMessagesDisplayed.Unsubscribe(_joystickHandle);
    _joystickHandle = {};
    // The popup outlives the battle; its controls do not.
    BindPointerTargets(false);
}

// Unbinding walks the same names as binding but passes null for each, so a target added here is
// also released by Dispose.
void GameTutorialManager::BindPointerTargets(bool bind) {
    auto* popup = _tutorialPopup.Get();
    auto* screen = _battleScreen.Get();
    if (!popup || !screen) return;
    // Gives null when unbinding or when the control is missing, so a name never keeps the
    // rectangle of an earlier battle.
    auto rectOf = [bind](Engine::GameObject* object) {
        return bind && object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    };
    popup->SetPointerTarget(Content::TutorialContent::JOYSTICK_TARGET, rectOf(screen->Joystick()));
    const std::pair<CharacterSpellType, const char*> spells[] = {
        {CharacterSpellType::Teleportation, Content::TutorialContent::TELEPORTATION_TARGET},
        {CharacterSpellType::Invulnerability, Content::TutorialContent::INVULNERABILITY_TARGET},
        {CharacterSpellType::Deactivation, Content::TutorialContent::DEACTIVATION_TARGET},
    };
    for (const auto& [type, name] : spells) {
        SpellButton* button = ButtonOf(type);
        popup->SetPointerTarget(name, rectOf(button ? &button->Owner() : nullptr));
    }
}

// Without a screen or panel the list is empty, so the loops over it simply do nothing.
std::vector<SpellButton*> GameTutorialManager::Buttons() const {
    auto* screen = _battleScreen.Get();
    auto* panel = screen ? screen->SpellsPanel() : nullptr;
    return panel ? panel->Spells() : std::vector<SpellButton*>{};
}

SpellButton* GameTutorialManager::Slot(int slot) const {
    auto* screen = _battleScreen.Get();
    auto* panel = screen ? screen->SpellsPanel() : nullptr;
    return panel ? panel->Button(static_cast<std::size_t>(slot)) : nullptr;
}

// Searches by the spell a button holds, not by its position as Slot does; callers must expect
// null.
SpellButton* GameTutorialManager::ButtonOf(CharacterSpellType type) const {
    auto* screen = _battleScreen.Get();
    auto* panel = screen ? screen->SpellsPanel() : nullptr;
    return panel ? panel->GetSpellWithType(type) : nullptr;
}

// Zone steps ask this first, because hiding the joystick without a popup would leave no message to
// lead the player on.
bool GameTutorialManager::HasWindows() const { return _tutorialPopup && _battleScreen; }

void GameTutorialManager::SetJoystick(bool isActive) {
    auto* screen = _battleScreen.Get();
    if (Engine::GameObject* joystick = screen ? screen->Joystick() : nullptr) joystick->SetActive(isActive);
}

void GameTutorialManager::StartStep(TutorialPopupStepType step, bool isTurnOff) {
    if (auto* popup = _tutorialPopup.Get()) popup->StartAction(step, isTurnOff);
}

void GameTutorialManager::NextMessage() {
    if (auto* popup = _tutorialPopup.Get()) popup->NextMessage();
}

void GameTutorialManager::Lock(SpellButton* button) {
    if (button) button->IsUltraBlock = true;
}

// Undoes both halves of LockWithLook, the block flag and the interactable state. The flag is
// cleared before the state changes, the reverse of the order used when locking, so keep each
// order.
void GameTutorialManager::Unlock(SpellButton* button) {
    if (!button) return;
    button->IsUltraBlock = false;
    button->ChangeButtonInteractable(true);
}

// Sets the interactable state as well as the flag.
void GameTutorialManager::LockWithLook(SpellButton* button) {
    if (!button) return;
    button->ChangeButtonInteractable(false);
    button->IsUltraBlock = true;
}

void GameTutorialManager::LockAll() {
    for (SpellButton* button : Buttons()) {
        button->TutorialChangeButtonInteractable(false, false);
        button->IsUltraBlock = true;
    }
}

// Opens the buttons holding the given spell and blocks the others: for Deactivation in the usual
// set, slot 2 opens and slots 0 and 1 close. If no button holds the spell, all of them end up
// blocked.
void GameTutorialManager::ChangeSpellButtonsActivity(CharacterSpellType type) {
    for (SpellButton* button : Buttons()) {
        const bool active = button->SpellType() == type;
        button->IsUltraBlock = !active;
        button->ChangeButtonInteractable(active);
    }
}

// The joystick stays hidden until HandleDeactivationSpell shows it again, so the player has to use
// the spell to go on.
void GameTutorialManager::DeactivationState() {
    if (!HasWindows()) return;
    StartStep(TutorialPopupStepType::DeactivateSpell, false);
    SetJoystick(false);
    ChangeSpellButtonsActivity(CharacterSpellType::Deactivation);
}

// Touches just two buttons; invulnerability keeps the lock it got from LockAll or from the
// deactivation step.
void GameTutorialManager::TeleportationState() {
    if (!HasWindows()) return;
    StartStep(TutorialPopupStepType::TeleportSpell, false);
    SetJoystick(false);
    Unlock(ButtonOf(CharacterSpellType::Teleportation));
    LockWithLook(ButtonOf(CharacterSpellType::Deactivation));
}

// Opens no popup step and leaves the joystick alone, so it needs no HasWindows check; a missing
// button is ignored by LockWithLook.
void GameTutorialManager::BlockTeleportationState() { LockWithLook(ButtonOf(CharacterSpellType::Teleportation)); }

void GameTutorialManager::InvulnerabilityState() {
    if (!HasWindows()) return;
    StartStep(TutorialPopupStepType::StartInvulnerabilitySpell, false);
    SetJoystick(false);
    ChangeSpellButtonsActivity(CharacterSpellType::Invulnerability);
    LockWithLook(ButtonOf(CharacterSpellType::Teleportation));
}

// Ends the guided part. Without both windows the whole step is skipped, including the bounder, the
// mana change and the unlocking.
void GameTutorialManager::FirstSafeZoneInfo() {
    if (!HasWindows()) return;
    StartStep(TutorialPopupStepType::FirstSafeZone, true);
    WaitForJoystick();
    if (auto* control = _tutorialControl.Get()) {
        const auto& zones = control->TriggerNotificators();
        // Index 3 is the invulnerability zone; switching it off keeps a walk back from locking the
        // spells again.
        if (zones.size() > 3 && zones[3]) zones[3]->Owner().SetActive(false);
    }
    if (auto* room = _firstSafeRoom.Get()) {
        room->ActivateBounder();
    } else {
        Engine::Log::Error("The first safe zone was reached without a first safe room: the way back stays open");
    }
    if (auto* model = _characterControl ? _characterControl->CharacterModel() : nullptr) {
        // Replaces the StartManaCount given at Init with ManaCount; the regeneration setting is
        // the same in both calls.
        model->Mana().SetTutorialMana(_tutorialConfig.ManaCount, _tutorialConfig.ManaRegen);
    }
    for (SpellButton* button : Buttons()) Unlock(button);
    // From here the three spell handlers return at once, so ordinary casting no longer moves the
    // popup or the joystick.
    _allSpellsActivated = true;
}

void GameTutorialManager::HandleTeleportSpell() {
    if (_allSpellsActivated) return;
    NextMessage();
    SetJoystick(true);
}

// NextMessage leaves the message that asked for the spell before QuicklyMove starts; the other way
// round it would advance the new step instead.
void GameTutorialManager::HandleDeactivationSpell() {
    if (_allSpellsActivated) return;
    NextMessage();
    StartStep(TutorialPopupStepType::QuicklyMove, false);
    SetJoystick(true);
}

void GameTutorialManager::HandleInvulnerabilitySpell() {
    if (_allSpellsActivated) return;
    NextMessage();
    HandleThirdSpellActivation();
}

// Works as a two-phase switch. The first use finds the flag false, freezes the controls and starts
// the demonstration; the next use finds it true, returns the joystick, locks invulnerability and
// sets the flag back to false.
void GameTutorialManager::HandleThirdSpellActivation() {
    if (!_isThirdSpellActivated) {
        SetJoystick(false);
        for (SpellButton* button : Buttons()) button->ChangeButtonInteractable(false);
        if (auto* control = _tutorialControl.Get()) control->ActivateEnemies();
        // Stops a routine that may still be waiting, so two demonstrations cannot both end by
        // switching enemies and controls.
        _coroutineServices.StopRoutine(_demonstration);
        _demonstration = _coroutineServices.StartRoutine(InvulnerabilityStateControl());
        _isThirdSpellActivated = true;
        return;
    }
    SetJoystick(true);
    for (SpellButton* button : Buttons()) button->ChangeButtonInteractable(false);
    // Invulnerability was the one spell left unblocked by InvulnerabilityState, so it alone needs
    // the block flag now.
    LockWithLook(ButtonOf(CharacterSpellType::Invulnerability));
    _isThirdSpellActivated = false;
}

// Holds the freeze made by HandleThirdSpellActivation for TimeToThirdSpell seconds, then stops the
// enemies before handing back the joystick and the invulnerability button.
Engine::Routine GameTutorialManager::InvulnerabilityStateControl() {
    StartStep(TutorialPopupStepType::InvulnerabilitySpellStarted, false);
    co_await Engine::WaitForSeconds{_tutorialConfig.TimeToThirdSpell};
    if (auto* control = _tutorialControl.Get()) control->DeactivateEnemies();
    SetJoystick(true);
    if (SpellButton* button = ButtonOf(CharacterSpellType::Invulnerability)) {
        button->ChangeButtonInteractable(true);
        button->ToggleButton(true);
    }
    // Forgets the finished routine, so a later StopRoutine call is given an empty handle.
    _demonstration = {};
}

// Ignores whether movement began or ended: either change completes the Joystick step, and movement
// during another step changes nothing.
void GameTutorialManager::MovementStateChanged(bool) {
    auto* popup = _tutorialPopup.Get();
    const auto* step = popup ? popup->CurrentStep() : nullptr;
    if (step && step->StepType == TutorialPopupStepType::Joystick) popup->NextMessage();
}

// Runs at each reset event, not just the first. The zones are rearmed before the spells are locked
// again, so the player can reopen them by walking the route.
void GameTutorialManager::DeathReset() {
    if (auto* control = _tutorialControl.Get()) control->Reinitialize();
    StartStep(TutorialPopupStepType::FirstDeath, false);
    WaitForJoystick();
    if (!_allSpellsActivated) {
        LockAll();
        return;
    }
    // After the safe zone only the block flag is lifted; the interactable state is left as it was.
    for (SpellButton* button : Buttons()) button->IsUltraBlock = false;
}

// Hides the joystick until the popup reports its messages displayed, once. Both callers start
// their step first. Without a popup it returns before hiding anything, since no event would bring
// the joystick back.
void GameTutorialManager::WaitForJoystick() {
    auto* popup = _tutorialPopup.Get();
    if (!popup) return;
    SetJoystick(false);
    // Drops a wait still pending, such as a death during the safe-zone message; otherwise two
    // subscriptions would exist with a handle for only one.
    popup->OnAllMessagesDisplayed.Unsubscribe(_joystickHandle);
    _joystickHandle = popup->OnAllMessagesDisplayed.Subscribe([this] {
        SetJoystick(true);
        // Unsubscribing after the first report keeps later steps, which hide the joystick until a
        // spell is used, from having it shown early.
        if (auto* live = _tutorialPopup.Get()) live->OnAllMessagesDisplayed.Unsubscribe(_joystickHandle);
        _joystickHandle = {};
    });
}

} // namespace Tutorial
