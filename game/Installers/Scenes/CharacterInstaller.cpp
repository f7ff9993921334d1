/*
 * Binds the battle's input service, then makes the character at once and binds it as an instance.
 * The order matters because the character is injected while it is being made and takes the input
 * service then. The keyboard variant asks the battle screen's joystick whether keys count, while
 * the other variant needs no such check.
 */
#include "Installers/Scenes/CharacterInstaller.h"

#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Entities/Character/CharacterFactory.h"
#include "Services/Input/InputService.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Screens/Battle/BattleScreen.h"

#include "engine/Container/Container.h"
#include "engine/Scene/GameObject.h"

namespace Installers::Scenes {

using Engine::Container;
using GamePlay::Entities::Character::CharacterFactory;
using Character = GamePlay::Entities::Character::CharacterControl;

namespace {

// The keys are the desktop's joystick: off with the Battle screen's. A battle without that
// screen has no joystick to follow.
bool BattleJoystickOn(UI::Managers::IUIManager* uiManager) {
    if (!uiManager) return true;
    // Looked up on each call, so a screen that appears later is noticed. A missing or different
    // screen gives null.
    auto* screen = dynamic_cast<UI::Screens::Battle::BattleScreen*>(
        uiManager->ScreensManager().GetScreen(UI::Screens::ScreenTypes::Battle));
    Engine::GameObject* joystick = screen ? screen->Joystick() : nullptr;
    // Only a joystick that exists and is inactive, itself or through a parent, turns the keys off.
    return !joystick || joystick->ActiveInHierarchy();
}

} // namespace

CharacterInstaller::CharacterInstaller(Engine::Template characterControl, Engine::GameObject& container,
                                       bool keyboardFallback)
    : _characterControl(std::move(characterControl)), _container(container), _keyboardFallback(keyboardFallback) {}

void CharacterInstaller::InstallBindings(Container& container) {
    Input(container);
    CharacterControl(container);
}

void CharacterInstaller::Input(Container& container) {
    // Bound before the character is made: the character takes it when it is injected.
    if (_keyboardFallback) {
        container.Bind<Services::Input::StandaloneInputService>()
            .As<Services::Input::IInputService>()
            .FromNew([](Container& c) {
                // May be null, which leaves the keys on. The callback keeps this pointer, so the
                // UI manager must outlive the input service.
                UI::Managers::IUIManager* uiManager = c.TryResolve<UI::Managers::IUIManager>();
                return std::make_unique<Services::Input::StandaloneInputService>(
                    [uiManager] { return BattleJoystickOn(uiManager); });
            })
            .NonLazy();
    } else {
        container.Bind<Services::Input::MobileInputService>().As<Services::Input::IInputService>().NonLazy();
    }
}

void CharacterInstaller::CharacterControl(Container& container) {
    // Copied so that the factory captures the template and not the installer.
    Engine::Template characterTemplate = _characterControl;
    container.Bind<CharacterFactory>().As<Engine::IFactory<Character>>().FromNew(
        [characterTemplate](Container& c) { return std::make_unique<CharacterFactory>(c, characterTemplate); });
    // Runs during installation, so everything the character takes must be bound by now, here or in
    // a parent container.
    Character* character = container.Resolve<Engine::IFactory<Character>>().Create();
    // Stops the wiring here, before a null character could be initialised or bound.
    if (!character) throw Engine::ResolveError("The character's template has no CharacterControl");
    if (_container) character->Initialize(_container->GetTransform());
    // Rooms and the map know it as the room character.
    container.Bind<Character>().AsSelfAnd<GamePlay::Map::Rooms::IRoomCharacter>().FromInstance(*character).NonLazy();
}

} // namespace Installers::Scenes
