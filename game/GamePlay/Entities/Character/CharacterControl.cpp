/*
 * Connects the character's gameplay state with the physics, the HUD and the camera of a battle.
 * Injection and the template must come before `Start`, which builds the model, then the effect
 * registry on top of it, and only then subscribes the handlers. Contacts lead to `Damage`; the
 * health's events lead back to `Restart` or `HealthByAds`, and both start one shared routine that
 * unlocks the HUD again. The screen, its buttons and the spells may go before the character does,
 * so handlers look them up at the moment of use.
 */
#include "GamePlay/Entities/Character/CharacterControl.h"

#include "Audio/IAudioManager.h"
#include "GamePlay/Camera/CameraController.h"
#include "GamePlay/Entities/BaseObstacle.h"
#include "GamePlay/Entities/Character/Spell/BaseSpell.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "GamePlay/Entities/Character/Spell/OneClickSpell.h"
#include "GamePlay/Entities/Character/Spell/ToggleSpell.h"
#include "GamePlay/Entities/Resource/Resource.h"
#include "GamePlay/GameModes/CheckPoints.h"
#include "Services/ClipDataProvider.h"
#include "Services/Coroutines/ICoroutineServices.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Input/IInputService.h"
#include "Services/ObjectPool/IDestroyable.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Screens/Battle/BattleScreen.h"
#include "UI/Screens/Battle/SpellButton.h"
#include "UI/Screens/Battle/SpellsPanel.h"
#include "UI/Screens/IScreensManager.h"

#include "engine/Animation/Animator.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/GameObject.h"

#include <cmath>

namespace GamePlay::Entities::Character {

CharacterControl::CharacterControl() : _jump(Engine::Animator::StringToHash(JUMP)) {}

// Needed before `Start`: `Init` gives up without a rigid body or an animator. A null `model` is
// tolerated, and `ChangeModelActivity` then does nothing.
void CharacterControl::SetTemplate(Engine::Rigidbody* rigidbody, Engine::GameObject* model, Engine::Animator* animator,
                                   std::vector<Spell::Config::CharacterSpellConfig> baseSpells) {
    _rigidbody = rigidbody;
    _model = model;
    _animator = animator;
    _baseSpells = std::move(baseSpells);
}

// `TryResolve` lets a battle without spells data pass null on to the model; the other services are
// taken with `Resolve`.
void CharacterControl::Inject(Engine::Container& container) {
    Construct(container.Resolve<Services::Input::IInputService>(),
              container.Resolve<Services::Coroutines::ICoroutineServices>(),
              container.Resolve<Services::Sequence::IGameplaySequence>(),
              container.Resolve<GameModes::CheckPoints>(), container.Resolve<UI::Managers::IUIManager>(),
              container.Resolve<Audio::IAudioManager>(), container,
              container.Resolve<Services::Currency::CurrencyService>(),
              container.TryResolve<Spell::Data::SpellsDataService>());
}

void CharacterControl::Construct(Services::Input::IInputService& inputService,
                                 Services::Coroutines::ICoroutineServices& coroutineServices,
                                 Services::Sequence::IGameplaySequence& gameplaySequence,
                                 GameModes::CheckPoints& checkPoints, UI::Managers::IUIManager& uiManager,
                                 Audio::IAudioManager& audioManager, Engine::Container& diContainer,
                                 Services::Currency::CurrencyService& currencyService,
                                 const Spell::Data::SpellsDataService* spellsDataService) {
    _inputService = &inputService;
    _coroutineServices = &coroutineServices;
    _gameplaySequence = &gameplaySequence;
    _checkPoints = &checkPoints;
    _uiManager = &uiManager;
    _audioManager = &audioManager;
    _diContainer = &diContainer;
    _currencyService = &currencyService;
    _spellsDataService = spellsDataService;
}

void CharacterControl::Initialize(Engine::Transform& container) { GetTransform().SetParent(&container); }

void CharacterControl::Start() {
    // Remembered before anything can make the character immortal, because `ChangeImmortality`
    // returns to this layer when the immortality ends.
    _startLayerID = Owner().Layer();
    _immortalityLayerID = Engine::Physics::NameToLayer(IMMORTALITY_LAYER);
    if (_immortalityLayerID < 0) Engine::Log::Error("The physics layer \"ImmortalityCharacter\" is missing");
    Engine::Camera* mainCamera = Engine::Camera::Main();
    _cameraController = mainCamera ? mainCamera->Owner().GetComponent<Camera::CameraController>() : nullptr;
    if (!_cameraController) Engine::Log::Warning("The battle scene's main camera has no camera controller: nothing follows the character");
    Init();
    // The camera follows the transform even when `Init` gave up early, since it needs nothing that
    // `Init` builds.
    if (_cameraController) _cameraController->Follow(GetTransform());
}

void CharacterControl::Init() {
    // `Construct` sets all the services together, so the test of the input service stands for
    // those dereferenced below. After this early return the model stays null, which is why
    // `FixedUpdate`, `Damage`, `Heal` and `OnDestroy` test for it before using it.
    if (!_inputService || !_rigidbody || !_animator) {
        Engine::Log::Error("The character was not injected or its template lacks a rigid body or an animator");
        return;
    }
    _characterModel = std::make_unique<Character::CharacterModel>(
        *_inputService, *_coroutineServices, *_gameplaySequence, *_checkPoints, *_audioManager, _spellsDataService,
        _baseSpells, *_diContainer, GetTransform(), *_rigidbody, *_animator);
    // Comes after the model, which the screen is given, and before `SubscribeEvents`, which wires
    // the HUD only if the screen is already known.
    FindBattleScreen();
    _modificatorControl = std::make_unique<Modificator::CharacterModificatorControl>(*_characterModel, *_coroutineServices);
    _modificatorControl->Initialize();
    SubscribeEvents();
    if (UI::Screens::Battle::BattleScreen* screen = _battleScreen.Get()) {
        if (Engine::GameObject* joystick = screen->Joystick()) joystick->SetActive(true);
    }
}

void CharacterControl::FindBattleScreen() {
    if (!_uiManager) return;
    // The cast gives null for a missing screen as well as for one of another type. `_battleScreen`
    // then stays unset and the battle runs on without a HUD.
    auto* screen = dynamic_cast<UI::Screens::Battle::BattleScreen*>(
        _uiManager->ScreensManager().GetScreen(UI::Screens::ScreenTypes::Battle));
    if (!screen) return;
    _battleScreen = screen;
    // Paired with `ClearCharacterData` in `OnDestroy`, so the screen does not keep a model that is
    // about to go.
    screen->SetCharacterData(*_characterModel);
}

void CharacterControl::SubscribeEvents() {
    SubscribeSpells();
    _afkHandle = _characterModel->AfkMonitor().OnAfkStateChanged.Subscribe([this](bool isAfk) {
        if (!_cameraController) return;
        if (isAfk) {
            _cameraController->ActivateAfkCamera();
        } else {
            _cameraController->ActivateGameplayCamera();
        }
    });
    Character::Health& health = _characterModel->Health();
    _immortalityHandle = health.OnCharacterImmortality.Subscribe([this](bool value) { ChangeImmortality(value); });
    _mustResetHandle = health.OnCharacterMustReset.Subscribe([this] { Restart(); });
    _resetByAdsHandle = health.OnCharacterResetByAds.Subscribe([this] { HealthByAds(); });
    // Without a screen only the HUD's handlers are left out. Those above drive the camera, the
    // layer and the restart, which a battle needs with or without a HUD.
    if (!_battleScreen) return;
    // The screen may go before the character does (a fresh one is put up for the next level while
    // this battle still stands), so every handler looks for it first.
    _healthChangedHandle = health.OnHealthChanged.Subscribe([this](int value) {
        if (UI::Screens::Battle::BattleScreen* screen = _battleScreen.Get()) screen->ChangeHealth(value);
    });
    Character::Mana& mana = _characterModel->Mana();
    _manaChangedHandle = mana.OnManaChanged.Subscribe([this](float value) {
        if (UI::Screens::Battle::BattleScreen* screen = _battleScreen.Get()) screen->ChangeMana(value);
    });
    _missingManaHandle = mana.OnMissingMana.Subscribe([this](int value) {
        if (UI::Screens::Battle::BattleScreen* screen = _battleScreen.Get()) screen->ShowMissingManaHint(value);
    });
}

// Has to run while the model still exists, because the idle, health and mana events are parts of
// it; `OnDestroy` therefore calls it before disposing of the model.
void CharacterControl::UnsubscribeEvents() {
    UnsubscribeSpells();
    _characterModel->AfkMonitor().OnAfkStateChanged.Unsubscribe(_afkHandle);
    Character::Health& health = _characterModel->Health();
    health.OnCharacterImmortality.Unsubscribe(_immortalityHandle);
    health.OnCharacterMustReset.Unsubscribe(_mustResetHandle);
    health.OnCharacterResetByAds.Unsubscribe(_resetByAdsHandle);
    health.OnHealthChanged.Unsubscribe(_healthChangedHandle);
    _characterModel->Mana().OnManaChanged.Unsubscribe(_manaChangedHandle);
    _characterModel->Mana().OnMissingMana.Unsubscribe(_missingManaHandle);
}

UI::Screens::Battle::SpellButton* CharacterControl::SpellButton(int id) const {
    // A negative id becomes a huge index in this cast, so the single comparison below rejects it
    // too. With 3 wirings, id 2 gives the third button, while -1 and 3 give null.
    const auto index = static_cast<std::size_t>(id);
    return index < _spellWirings.size() ? _spellWirings[index].Button.Get() : nullptr;
}

void CharacterControl::SubscribeSpells() {
    // Without a panel every spell is skipped below and no error is logged, since a battle may have
    // no HUD; a panel that lacks a button for a spell is an error.
    UI::Screens::Battle::SpellsPanel* panel = _battleScreen ? _battleScreen->SpellsPanel() : nullptr;
    const auto& spells = _characterModel->Spells();
    // One entry per spell, including those skipped below, so that spell i, wiring i and button i
    // stay aligned. `SpellButton` looks up the ids sent by the spells in this same table.
    _spellWirings.assign(spells.size(), SpellWiring{});
    for (std::size_t i = 0; i < spells.size(); ++i) {
        Spell::BaseSpell* spell = spells[i].Get();
        UI::Screens::Battle::SpellButton* button = panel ? panel->Button(i) : nullptr;
        if (!spell || !button) {
            // The screen lists its buttons from the same spells, so only a broken template gets here.
            if (panel) Engine::Log::Error("Spell " + std::to_string(i) + " has no spell button: it cannot be cast");
            continue;
        }
        SpellWiring& wiring = _spellWirings[i];
        wiring.Button = button;
        // The handlers capture this checked reference by value, not the raw pointer: a button can
        // outlive its spell, and a press then finds null and does nothing.
        Engine::ObjectRef<Spell::BaseSpell> ref = spells[i];
        wiring.Down = button->OnButtonDown.Subscribe([ref] {
            if (Spell::BaseSpell* target = ref.Get()) target->SpellPointerDown();
        });
        wiring.Up = button->OnButtonUp.Subscribe([ref] {
            if (Spell::BaseSpell* target = ref.Get()) target->SpellPointerUp();
        });
        wiring.Click = button->OnButtonClick.Subscribe([ref] {
            if (Spell::BaseSpell* target = ref.Get()) target->SpellPointerClick();
        });
        // The spell's kind decides what flows back to its button: a one-click spell reports its
        // reload and whether it can be pressed, a toggle whether it runs. A spell of neither kind
        // still receives the presses but reports nothing.
        if (auto* oneClick = dynamic_cast<Spell::OneClickSpell*>(spell)) {
            // The button is looked up by the id the event brings, not captured, so progress that
            // arrives after the screen has gone is dropped.
            wiring.ReloadProgress = oneClick->OnReloadProgress.Subscribe([this](int id, float progress) {
                if (UI::Screens::Battle::SpellButton* target = SpellButton(id)) target->ReloadSpell(progress);
            });
            wiring.Interactability = oneClick->OnInteractability.Subscribe([this](int id, bool value) {
                if (UI::Screens::Battle::SpellButton* target = SpellButton(id)) target->ChangeButtonInteractable(value);
            });
        } else if (auto* toggle = dynamic_cast<Spell::ToggleSpell*>(spell)) {
            wiring.Toggle = toggle->OnToggle.Subscribe([this](int id, bool value) {
                if (UI::Screens::Battle::SpellButton* target = SpellButton(id)) target->ToggleButton(value);
            });
        }
    }
}

void CharacterControl::UnsubscribeSpells() {
    const auto& spells = _characterModel->Spells();
    // The loop stops at the shorter list, so neither index can run past its end if the two differ
    // in length.
    for (std::size_t i = 0; i < _spellWirings.size() && i < spells.size(); ++i) {
        SpellWiring& wiring = _spellWirings[i];
        // The buttons outlive the battle on their screen; the spells may already be gone.
        if (UI::Screens::Battle::SpellButton* button = wiring.Button.Get()) {
            button->OnButtonDown.Unsubscribe(wiring.Down);
            button->OnButtonUp.Unsubscribe(wiring.Up);
            button->OnButtonClick.Unsubscribe(wiring.Click);
        }
        Spell::BaseSpell* spell = spells[i].Get();
        if (!spell) continue;
        // Done for every kind of spell, though `SubscribeSpells` sets these two handles only for
        // one-click spells; for the others they are still empty.
        spell->OnReloadProgress.Unsubscribe(wiring.ReloadProgress);
        spell->OnInteractability.Unsubscribe(wiring.Interactability);
        if (auto* toggle = dynamic_cast<Spell::ToggleSpell*>(spell)) toggle->OnToggle.Unsubscribe(wiring.Toggle);
    }
    // With the table empty, `SpellButton` answers null for every id.
    _spellWirings.clear();
}

void CharacterControl::InactivateToggleSpells() {
    for (const auto& ref : _characterModel->Spells()) {
        // Null both for a spell that is gone and for one that is not a toggle, so the test below
        // covers the two cases together with toggles that are not running.
        auto* toggle = dynamic_cast<Spell::ToggleSpell*>(ref.Get());
        if (toggle && toggle->IsActive()) toggle->InactivateSpell();
    }
}

void CharacterControl::ChangeHudInteractability(bool isInteractable) {
    if (UI::Screens::Battle::BattleScreen* screen = _battleScreen.Get()) screen->ChangeInteractability(isInteractable);
}

void CharacterControl::FixedUpdate() {
    // Physics steps can come before the model exists, or after `Init` gave up; the character then
    // stands still.
    if (_characterModel && _characterModel->Move().IsCanMove()) _characterModel->Move().MovementLogic();
}

void CharacterControl::Damage(int value) {
    // A hit while the last one plays out, or on a dead character, does nothing at all.
    if (!_characterModel || !_characterModel->Health().CanTakeHit()) return;
    // No spell can be cast while the hit and the restart play out.
    ChangeHudInteractability(false);
    if (UI::Screens::Battle::BattleScreen* screen = _battleScreen.Get()) {
        if (UI::Screens::Battle::SpellsPanel* panel = screen->SpellsPanel()) {
            // Every button goes to its off state before the hit, whether or not its spell runs.
            // The running spells themselves are switched off only after the hit, at the end of
            // this method.
            for (UI::Screens::Battle::SpellButton* button : panel->Spells()) {
                if (button) button->ToggleButton(false);
            }
        }
    }
    // The health's events bring the control back to this class: a reset leads to `Restart`, a
    // revival to `HealthByAds`. The HUD locked above is unlocked at the end of the routine that
    // both of them start.
    _characterModel->Health().Damage(value);
    // After the hit has made the character immortal: switching invulnerability off here ends
    // that immortality early, but the hit under way still keeps this contact at one life.
    InactivateToggleSpells();
}

void CharacterControl::Heal(int value) {
    if (_characterModel) _characterModel->Health().Heal(value);
}

void CharacterControl::EarnCurrency(Services::Currency::CurrencyType type, int value) {
    // Goes to the currency service and not through the model, so it also works before the
    // character has started.
    if (_currencyService) _currencyService->GetCurrencyByType(type).EarnCurrency(value);
}

void CharacterControl::IsSafeZone() {
    bool wasInSafeZone = _inSafeZone;
    // The flag changes before the event is raised, so a listener that reads `InSafeZone` already
    // sees false. From false, the first call gives true without an event, the second gives false
    // and raises it. Calls must come in pairs: a single extra one would swap inside and outside
    // for all that follow.
    _inSafeZone = !_inSafeZone;
    if (wasInSafeZone) OnSafeZoneExited.Invoke(*this);
}

void CharacterControl::ChangeModelActivity(bool isActive) {
    if (_model) _model->SetActive(isActive);
}

void CharacterControl::OnCollisionEnter(const Engine::Collision& collision) {
    // Whatever pooled object bumps into the character goes back to its pool at once. An obstacle
    // deals its hit from its own contact handler, but once it is back in its pool that handler no
    // longer runs: so the character takes the obstacle's hit first. Should the obstacle's handler
    // have run already, or run after this, the hit that plays out ignores the second one, and the
    // contact costs one life either way.
    if (!collision.Other) return;
    Engine::GameObject& other = collision.Other->Owner();
    auto* destroyable = other.GetComponent<Services::ObjectPool::IDestroyable>();
    // What is not pooled stays where it is and is not asked for damage here; a static trap hits
    // through its own contact handler.
    if (!destroyable) return;
    // An obstacle that is already switched off, such as one returned to its pool earlier, no
    // longer deals a hit.
    if (auto* obstacle = other.GetComponent<BaseObstacle>(); obstacle && obstacle->IsActiveAndEnabled()) {
        Damage(obstacle->DamageValue());
    }
    CatchPickup(other);
    destroyable->DestroyObject();
}

void CharacterControl::OnTriggerEnter(Engine::Collider& other) {
    // Pickups are triggers: among the triggers the character passes (rooms, doors, senses,
    // domes) only they go back to their pools.
    Engine::GameObject& object = other.Owner();
    if (!object.GetComponent<Resource::Resource>()) return;
    CatchPickup(object);
    if (auto* destroyable = object.GetComponent<Services::ObjectPool::IDestroyable>()) destroyable->DestroyObject();
}

void CharacterControl::CatchPickup(Engine::GameObject& other) {
    auto* pickup = other.GetComponent<Resource::Resource>();
    // A pickup that is already switched off is not caught, so one that has gone back to its pool
    // is not counted again.
    if (pickup && pickup->IsActiveAndEnabled()) pickup->Catch(*this);
}

void CharacterControl::ChangeImmortality(bool isImmortal) {
    // With start layer 8 and immortality layer 11, true gives 11 and false gives 8. If the
    // immortality layer is missing its number is below zero: true then leaves the character on its
    // current layer, and false sets the start layer again.
    int layer = isImmortal ? _immortalityLayerID : _startLayerID;
    if (layer >= 0) Owner().SetLayer(layer);
}

void CharacterControl::Restart() {
    // The effects are reset before speed and scale are restored, so that an effect which ends here
    // cannot change either of them afterwards.
    _modificatorControl->Reinitialize();
    Character::Move& move = _characterModel->Move();
    move.MoveToCheckPoint();
    move.RestoreSpeed();
    _characterModel->Size().RestoreSize();
    StartRestartRoutine();
}

void CharacterControl::HealthByAds() {
    // Revived where it died: speed and scale stay as they were.
    _modificatorControl->Reinitialize();
    // The character is not moved to a checkpoint here, so without this it would carry on with the
    // velocity it had when it was hit.
    _rigidbody->SetVelocity(glm::vec3(0.0f));
    StartRestartRoutine();
}

void CharacterControl::StartRestartRoutine() {
    // A restart that is still playing gives way to the new one.
    if (_restartRoutine) _coroutineServices->StopRoutine(_restartRoutine);
    _restartRoutine = {};
    // The wait is cut to whole seconds and so never exceeds the clip's length: a clip of 2.7
    // seconds gives 2, and one shorter than a second gives 0.
    float waitTime = std::floor(Services::ClipDataProvider::ClipDuration(*_animator, DEATH_CLIP));
    _restartRoutine = _coroutineServices->StartRoutine(RestartRoutine(waitTime), *this);
}

// The routine uses the character's members after its wait, so it must not outlive the character;
// `OnDestroy` stops it.
Engine::Routine CharacterControl::RestartRoutine(float waitTime) {
    _animator->SetTrigger(_jump);
    co_await Engine::WaitForSeconds{waitTime};
    // Releases the lock that `Damage` put on the HUD. A restart stopped halfway does not get here,
    // and the one that replaces it unlocks the HUD instead.
    ChangeHudInteractability(true);
    // An empty handle makes `IsRestarting` false and keeps the next `StartRestartRoutine` from
    // stopping a routine that has already ended.
    _restartRoutine = {};
}

void CharacterControl::OnDestroy() {
    // The bites of an aura must not outlive the character.
    if (_modificatorControl) _modificatorControl->Dispose();
    if (_characterModel) {
        // The handlers capture this character, so they come off first: nothing that happens while
        // the model is disposed of can then call back into it.
        UnsubscribeEvents();
        // A screen serving the next battle must not read this battle's state.
        if (UI::Screens::Battle::BattleScreen* screen = _battleScreen.Get()) screen->ClearCharacterData(*_characterModel);
        _characterModel->Dispose();
    }
    // Both may be missing here, since a character can be destroyed before it was injected or
    // without ever having restarted.
    if (_restartRoutine && _coroutineServices) _coroutineServices->StopRoutine(_restartRoutine);
    _restartRoutine = {};
}

} // namespace GamePlay::Entities::Character
