#pragma once
#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/Entities/Character/ICatchHandler.h"
#include "GamePlay/Entities/Character/Modificator/CharacterModificatorControl.h"
#include "GamePlay/Entities/IDamageable.h"
#include "GamePlay/Entities/IHealeable.h"
#include "GamePlay/Map/Rooms/IRoomCharacter.h"

#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <memory>
#include <vector>

namespace Camera {
class CameraController;
}

namespace Engine {
class Animator;
class GameObject;
class Rigidbody;
} // namespace Engine
namespace Services::Currency {
class CurrencyService;
}
namespace GamePlay::Entities::Character::Spell::Data {
class SpellsDataService;
}
namespace UI::Managers {
class IUIManager;
}
namespace UI::Screens::Battle {
class BattleScreen;
class SpellButton;
}

namespace GamePlay::Entities::Character {

// The player's avatar in a battle. It builds its gameplay state when it first starts, walks in
// every physics step, takes hits (each costs one life), respawns at the last checkpoint, is
// revived after an advertisement, tracks whether it stands in a safe zone and returns to their
// pools the pooled objects it bumps into. Its equipped spells are cast from the HUD's spell
// buttons, and a hit switches the running ones off.
class CharacterControl : public Engine::Component,
                         public IDamageable,
                         public IHealeable,
                         public ICatchHandler,
                         public Map::Rooms::IRoomCharacter {
public:
    static constexpr const char* IMMORTALITY_LAYER = "ImmortalityCharacter";
    static constexpr const char* JUMP = "Jump";
    static constexpr const char* DEATH_CLIP = "Death";

    CharacterControl();

    // Raised when `InSafeZone` goes from true to false.
    Engine::Event<CharacterControl&> OnSafeZoneExited;

    void SetTemplate(Engine::Rigidbody* rigidbody, Engine::GameObject* model, Engine::Animator* animator,
                     std::vector<Spell::Config::CharacterSpellConfig> baseSpells);

    void Inject(Engine::Container& container) override;
    void Construct(Services::Input::IInputService& inputService,
                   Services::Coroutines::ICoroutineServices& coroutineServices,
                   Services::Sequence::IGameplaySequence& gameplaySequence, GameModes::CheckPoints& checkPoints,
                   UI::Managers::IUIManager& uiManager, Audio::IAudioManager& audioManager,
                   Engine::Container& diContainer, Services::Currency::CurrencyService& currencyService,
                   // None in a bare battle: base statistics at level 1 and no spell.
                   const Spell::Data::SpellsDataService* spellsDataService = nullptr);

    // Puts the character under the scene's holder; called once, right after creation.
    void Initialize(Engine::Transform& container);

    void Damage(int value) override;
    void Heal(int value) override;
    void EarnCurrency(Services::Currency::CurrencyType type, int value) override;

    // A toggle, not a setter: a safety room calls it on the character's entry and on its exit.
    void IsSafeZone() override;
    bool InSafeZone() const { return _inSafeZone; }
    // Shows or hides the model; the character keeps moving and colliding.
    void ChangeModelActivity(bool isActive);

    // Null until the character has started.
    Character::CharacterModel* CharacterModel() const { return _characterModel.get(); }
    // The timed effects on the character; null until the character has started.
    Modificator::CharacterModificatorControl* ModificatorControl() const { return _modificatorControl.get(); }
    Engine::Animator* Animator() const { return _animator.Get(); }
    // The HUD it drives; null when the battle has no Battle screen (or it is gone).
    UI::Screens::Battle::BattleScreen* BattleScreen() const { return _battleScreen.Get(); }
    bool IsRestarting() const { return static_cast<bool>(_restartRoutine); }

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Init();
    // A pickup on `other` is caught here, before it goes back to its pool: once back, its own
    // contact handler no longer runs. If that handler ran first, this catch does nothing.
    void CatchPickup(Engine::GameObject& other);
    void FindBattleScreen();
    void SubscribeEvents();
    void UnsubscribeEvents();
    // Button i drives spell i; the buttons show the spells' reloads and whether they run.
    void SubscribeSpells();
    void UnsubscribeSpells();
    UI::Screens::Battle::SpellButton* SpellButton(int id) const;
    // After a hit: every running toggle spell goes off.
    void InactivateToggleSpells();
    void ChangeHudInteractability(bool isInteractable);
    void ChangeImmortality(bool isImmortal);
    void Restart();
    void HealthByAds();
    void StartRestartRoutine();
    Engine::Routine RestartRoutine(float waitTime);

    Engine::ObjectRef<Engine::Rigidbody> _rigidbody;
    Engine::ObjectRef<Engine::GameObject> _model;
    Engine::ObjectRef<Engine::Animator> _animator;
    std::vector<Spell::Config::CharacterSpellConfig> _baseSpells;

    UI::Managers::IUIManager* _uiManager = nullptr;
    Services::Input::IInputService* _inputService = nullptr;
    Services::Coroutines::ICoroutineServices* _coroutineServices = nullptr;
    Services::Sequence::IGameplaySequence* _gameplaySequence = nullptr;
    GameModes::CheckPoints* _checkPoints = nullptr;
    Audio::IAudioManager* _audioManager = nullptr;
    Engine::Container* _diContainer = nullptr;
    Services::Currency::CurrencyService* _currencyService = nullptr;
    const Spell::Data::SpellsDataService* _spellsDataService = nullptr;
    Engine::ObjectRef<UI::Screens::Battle::BattleScreen> _battleScreen;

    int _startLayerID = 0;
    int _immortalityLayerID = -1;
    Engine::RoutineHandle _restartRoutine;
    const int _jump;
    bool _inSafeZone = false;
    std::unique_ptr<Character::CharacterModel> _characterModel;
    // Declared after the model, whose parts it changes, so that it goes first.
    std::unique_ptr<Modificator::CharacterModificatorControl> _modificatorControl;

    // The rig of the scene's main camera; null when the scene has none.
    Engine::ObjectRef<Camera::CameraController> _cameraController;
    Engine::EventHandle _afkHandle;
    Engine::EventHandle _immortalityHandle;
    Engine::EventHandle _mustResetHandle;
    Engine::EventHandle _resetByAdsHandle;
    Engine::EventHandle _healthChangedHandle;
    Engine::EventHandle _manaChangedHandle;
    Engine::EventHandle _missingManaHandle;

    // What one spell and its button are wired with, to be unwired at the end.
    struct SpellWiring {
        Engine::ObjectRef<UI::Screens::Battle::SpellButton> Button;
        Engine::EventHandle Down;
        Engine::EventHandle Up;
        Engine::EventHandle Click;
        Engine::EventHandle ReloadProgress;
        Engine::EventHandle Interactability;
        Engine::EventHandle Toggle;
    };
    std::vector<SpellWiring> _spellWirings;
};

} // namespace GamePlay::Entities::Character
