/*
 * Runs the character installer on a scene container whose parent project container holds fakes and
 * recorders of the services, then looks at what the scene can resolve. Each test calls `Install`,
 * which adds the bindings and makes the eager ones, and then reads the character or the input from
 * `Scene`. The flag given to `Install` decides whether the keyboard counts as input, and the last
 * two tests set the same key to compare both settings.
 */
#include "tests/game/GamePlay/Entities/Character/CharacterTestWorld.h"

#include "Installers/Scenes/CharacterInstaller.h"
#include "Services/Input/InputService.h"

#include "engine/Container/Factory.h"

#include "engine/Input/Input.h"

namespace CharacterTests {
namespace {

// The battle scene's container under a project container holding the services the character
// takes; `CheckPoints` is bound first, as the points installer does.
class CharacterInstallerTest : public CharacterWorld {
protected:
    CharacterInstallerTest() {
        Project.Bind<Services::Coroutines::CoroutineServices>().As<Services::Coroutines::ICoroutineServices>().FromInstance(*Runner);
        Project.Bind<FakeSequence>().As<Services::Sequence::IGameplaySequence>().FromInstance(Sequence);
        Project.Bind<ServiceTests::RecordingUIManager>().As<UI::Managers::IUIManager>().FromInstance(UIManager);
        Project.Bind<FakeAudio>().As<Audio::IAudioManager>().FromInstance(Audio);
        Project.Bind<Services::Currency::CurrencyService>().FromInstance(Currency);
        Scene.Bind<GamePlay::GameModes::CheckPoints>().FromInstance(CheckPoints).NonLazy();
        // Key and axis state is global, so it is cleared before and after each test; otherwise a
        // key set down by one test would still be held in the next.
        Engine::Input::Reset();
    }
    ~CharacterInstallerTest() override { Engine::Input::Reset(); }

    void Install(bool keyboardFallback) {
        Installers::Scenes::CharacterInstaller installer(Content::CharacterContent::CharacterTemplate(BaseSpells()),
                                                         Holder, keyboardFallback);
        installer.InstallBindings(Scene);
        Scene.ResolveEager();
    }

    Engine::Container Project;
    // Declared after `Project` because it points to it as parent; members are destroyed in reverse
    // order, so the scene goes first.
    Engine::Container Scene{&Project};
    Engine::GameObject& Holder = Engine::GameObject::Create("Characters");
};

TEST_F(CharacterInstallerTest, MakesOneInjectedCharacterUnderTheHolderAndBindsIt) {
    Install(true);
    auto* character = Scene.TryResolve<Character::CharacterControl>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->GetTransform().Parent(), &Holder.GetTransform());
    EXPECT_TRUE(Scene.HasBinding<Engine::IFactory<Character::CharacterControl>>());
    Step();
    ASSERT_NE(character->CharacterModel(), nullptr);
    EXPECT_EQ(character->CharacterModel()->Health().HealthCount(), 3);
    character->Damage(1);
    EXPECT_EQ(Audio.Played, (std::vector<std::string>{"EffectSounds/Die"}));
}

TEST_F(CharacterInstallerTest, TheInputIsBoundByItsInterfaceOnlyWithTheKeysOnTheDesktop) {
    Install(true);
    EXPECT_NE(dynamic_cast<Services::Input::StandaloneInputService*>(&Scene.Resolve<Services::Input::IInputService>()),
              nullptr);
    // Asking by the concrete type gives null, so users of the input have to ask for the interface.
    EXPECT_EQ(Scene.TryResolve<Services::Input::StandaloneInputService>(), nullptr);
    Engine::Input::SetKey(Engine::Key::Up, true);
    EXPECT_EQ(Scene.Resolve<Services::Input::IInputService>().Axis(), glm::vec2(0, 1));
}

TEST_F(CharacterInstallerTest, OnADeviceOnlyTheJoystickMovesTheCharacter) {
    Install(false);
    Engine::Input::SetKey(Engine::Key::Up, true);
    // The Up key is held but the axis stays at zero, because the fallback is off; the 0.5 below
    // comes from the named axis alone.
    EXPECT_EQ(Scene.Resolve<Services::Input::IInputService>().Axis(), glm::vec2(0, 0));
    Engine::Input::SetAxis("Vertical", 0.5f);
    EXPECT_EQ(Scene.Resolve<Services::Input::IInputService>().Axis(), glm::vec2(0, 0.5f));
}

} // namespace
} // namespace CharacterTests
