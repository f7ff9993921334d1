#pragma once
#include "GamePlay/Entities/Character/Spell/Data/CharacterSpellType.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopupStepType.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Routine.h"

#include <vector>

namespace GamePlay::Entities::Character {
class CharacterControl;
}
namespace GamePlay::GameModes::Tutorial {
class TutorialConfig;
class TutorialControl;
} // namespace GamePlay::GameModes::Tutorial
namespace GamePlay::Map::Rooms::Variables {
class SafeRoom;
}
namespace Services::Coroutines {
class ICoroutineServices;
}
namespace UI::Managers {
class IUIManager;
}
namespace UI::Popups::Variables::Tutorial {
class TutorialPopup;
}
namespace UI::Screens::Battle {
class BattleScreen;
class SpellButton;
} // namespace UI::Screens::Battle

namespace Tutorial {

// The script of the first run: the character's first-run lives, mana and speed, every spell
// locked, then one spell unlocked per trigger zone (deactivation, teleportation, invulnerability),
// and every spell at the first safe zone. Each zone and each spell use starts a step of the
// Tutorial popup and hides or shows the joystick; the first invulnerability releases the stopped
// enemies for a moment. A life lost re-arms the zones and says so.
//
// Spell slots 0, 1 and 2 hold teleportation, invulnerability and deactivation (the first run's
// spell set). What is missing (the scene object, a zone, the first safe room, the Battle screen,
// the popup) is logged once and the steps that need it do nothing.
class GameTutorialManager {
public:
    static constexpr int TELEPORTATION_SLOT = 0;
    static constexpr int INVULNERABILITY_SLOT = 1;
    static constexpr int DEACTIVATION_SLOT = 2;
    static constexpr int ZONE_COUNT = 5;

    GameTutorialManager(GamePlay::GameModes::Tutorial::TutorialControl* tutorialControl,
                        GamePlay::Map::Rooms::Variables::SafeRoom* firstSafeRoom, UI::Managers::IUIManager& uiManager,
                        GamePlay::Entities::Character::CharacterControl& characterControl,
                        Services::Coroutines::ICoroutineServices& coroutineServices,
                        const GamePlay::GameModes::Tutorial::TutorialConfig& tutorialConfig);
    ~GameTutorialManager();
    GameTutorialManager(const GameTutorialManager&) = delete;
    GameTutorialManager& operator=(const GameTutorialManager&) = delete;

    /// The set-up: the character's values, the zones re-armed, the handlers on, every spell locked.
    void Init();
    /// Every handler off and the demonstration stopped; called when the battle scene goes.
    void Dispose();

    bool AllSpellsActivated() const { return _allSpellsActivated; }

private:
    using SpellButton = UI::Screens::Battle::SpellButton;

    std::vector<SpellButton*> Buttons() const;
    SpellButton* Slot(int slot) const;
    SpellButton* ButtonOf(GamePlay::Entities::Character::Spell::Data::CharacterSpellType type) const;
    bool HasWindows() const;
    // Binds (or unbinds) the joystick and the spell buttons as the controls the popup's pointers
    // and spotlight name, so that each step points at the control it speaks of.
    void BindPointerTargets(bool bind);
    void SetJoystick(bool isActive);
    void StartStep(UI::Popups::Variables::Tutorial::TutorialPopupStepType step, bool isTurnOff);
    void NextMessage();
    static void Lock(SpellButton* button);
    static void Unlock(SpellButton* button);
    static void LockWithLook(SpellButton* button);
    void LockAll();
    void ChangeSpellButtonsActivity(GamePlay::Entities::Character::Spell::Data::CharacterSpellType type);

    void DeactivationState();
    void TeleportationState();
    void BlockTeleportationState();
    void InvulnerabilityState();
    void FirstSafeZoneInfo();
    void HandleTeleportSpell();
    void HandleDeactivationSpell();
    void HandleInvulnerabilitySpell();
    void HandleThirdSpellActivation();
    Engine::Routine InvulnerabilityStateControl();
    void MovementStateChanged(bool isMoving);
    void DeathReset();
    void WaitForJoystick();

    Engine::ObjectRef<GamePlay::GameModes::Tutorial::TutorialControl> _tutorialControl;
    Engine::ObjectRef<GamePlay::Map::Rooms::Variables::SafeRoom> _firstSafeRoom;
    UI::Managers::IUIManager& _uiManager;
    Engine::ObjectRef<GamePlay::Entities::Character::CharacterControl> _characterControl;
    Services::Coroutines::ICoroutineServices& _coroutineServices;
    const GamePlay::GameModes::Tutorial::TutorialConfig& _tutorialConfig;
    Engine::ObjectRef<UI::Screens::Battle::BattleScreen> _battleScreen;
    Engine::ObjectRef<UI::Popups::Variables::Tutorial::TutorialPopup> _tutorialPopup;
    bool _isThirdSpellActivated = false;
    bool _allSpellsActivated = false;
    bool _isInitialized = false;
    Engine::RoutineHandle _demonstration;

    Engine::EventHandle _movementHandle;
    Engine::EventHandle _resetHandle;
    std::vector<std::pair<Engine::ObjectRef<SpellButton>, Engine::EventHandle>> _buttonHandles;
    std::vector<Engine::EventHandle> _zoneHandles;
    Engine::EventHandle _joystickHandle;
};

} // namespace Tutorial
