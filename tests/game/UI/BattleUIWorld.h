/*
 * Assembles a battle UI ready for use as soon as it is constructed. The constructor resets the
 * global time scale and screen size, binds the services into the container of the UI world, gives
 * the popups manager its templates, loads the English strings and starts recording opened popups.
 * A test then adjusts the public service fields, shows the HUD or a popup, and finds objects and
 * texts by their path under a window.
 */
#pragma once
// The battle's windows in the real UI root, over stand-ins for every service they read: the
// Battle screen and the result popup from the game's templates, test popups for the pause and the
// settings (no animation, so a close hides them at once).
#include "game/UI/BattleUIFakes.h"
#include "game/UI/UIWorld.h"

#include "Content/BattleUIContent.h"
#include "GamePlay/GameModes/GameMode.h"
#include "UI/Popups/PopupsManager.h"
#include "UI/Screens/Battle/BattleScreen.h"
#include "UI/Screens/ScreensManager.h"

#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSystem.h"
#include "engine/UI/Text.h"

#include <string>

namespace BattleUITests {

// Declared before the windows, so that they outlive them.
struct BattleServices {
    CountingSequence Sequence;
    SetStopwatches Stopwatches;
    GamePlay::GameModes::GameMode Mode;
    FakeLevels Levels;
    FakeEndless Endless;
    FakeTutorial Tutorial;
    RecordingSceneLoader Loader;
};

// Inheriting the services gives the lifetime order: a base is built before the members and
// destroyed after them, so World and its windows are gone before the services they were bound to.
class BattleUIWorld : public BattleServices {
public:
    /// `withSettings` false: a game without a Settings popup registered.
    explicit BattleUIWorld(bool withSettings = true) {
        // Time scale and screen size are global, so both are set here rather than taken over from
        // whatever ran before.
        Engine::Time::SetTimeScale(1);
        Engine::Screen::SetSize(1920, 1080);
        auto& services = World.Services;
        services.Bind<CountingSequence>().FromInstance(Sequence).As<Services::Sequence::IGameplaySequence>();
        services.Bind<SetStopwatches>().FromInstance(Stopwatches).As<Services::Timer::ITimerService>();
        // Bound under its own type alone, since the real class is used here and has no interface
        // to stand in for.
        services.Bind<GamePlay::GameModes::GameMode>().FromInstance(Mode);
        // Comes from World and not from BattleServices, so tests inspect saved records through
        // World.Storage.
        services.Bind<UITests::MemoryStorage>().FromInstance(World.Storage).As<Services::Storage::IStorageService>();
        services.Bind<FakeLevels>().FromInstance(Levels).As<GamePlay::GameModes::Levels::ILevelsManager>();
        services.Bind<FakeEndless>().FromInstance(Endless).As<GamePlay::GameModes::Endless::IEndlessManager>();
        services.Bind<FakeTutorial>().FromInstance(Tutorial).As<::Tutorial::ITutorialManager>();
        services.Bind<RecordingSceneLoader>().FromInstance(Loader).As<Services::Scenes::ISceneLoader>();
        std::vector<UI::Popups::PopupModelData> popups{
            {UI::Popups::PopupTypes::Pause, UITests::PopupTemplate("PausePopup", std::nullopt), true}};
        if (withSettings)
            popups.push_back({UI::Popups::PopupTypes::Settings, UITests::PopupTemplate("SettingsPopup", std::nullopt), false});
        // The screen list is empty because the screen templates were already given to World when
        // it was built. The popup list is moved away here and must not be used below.
        World.Popups().OnConfigLoaded(
            std::make_shared<const UI::WindowsConfig>(std::vector<UI::Screens::ScreenModelData>{}, std::move(popups)));
        Strings.Load(Engine::LocalizationSystem::ContentFolder());
        Strings.SelectLocale("en");
        // Keeps order and repeats. The handler holds this object's address, so the world must stay
        // where it was built.
        World.Popups().OnPopupShowed.Subscribe([this](UI::Popups::PopupTypes type) { Opened.push_back(type); });
    }
    // Puts the global scale back even when the test ended with the game stopped through Sequence.
    ~BattleUIWorld() { Engine::Time::SetTimeScale(1); }

    // The screen is fetched straight after ShowScreen, with no frame run in between, and
    // dereferenced, so the Battle template must be among those given to World.
    UI::Screens::Battle::BattleScreen& ShowHud() {
        World.Screens().ShowScreen(UI::Screens::ScreenTypes::Battle, false);
        return *World.Screen<UI::Screens::Battle::BattleScreen>(UI::Screens::ScreenTypes::Battle);
    }

    // The text shown under a window.
    std::string Label(Engine::GameObject& root, const char* path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(root, path);
        // A wrong path comes back as text such as "<missing Panel/Header>", so a failed comparison
        // prints the path. An object that is found must carry a Text.
        return object ? object->GetComponent<Engine::Text>()->Value : "<missing " + std::string(path) + ">";
    }
    Engine::GameObject& Piece(Engine::GameObject& root, const char* path) {
        Engine::GameObject* object = Engine::UITesting::FindByPath(root, path);
        // A reference cannot stand for "not found", so the path is thrown; GoogleTest reports the
        // exception as a failure of that test.
        if (!object) throw std::runtime_error(std::string("no ") + path);
        return *object;
    }

    // Declared before Strings and World so that the capture is in place while they are built and
    // still there while they are destroyed.
    Engine::ScopedLogCapture Log;
    Engine::LocalizationSystem Strings;
    UITests::UIWorld World{Content::UIContent::Load(),
                           Content::UIContent::GameScreenTemplates(Content::UIContent::Load().Style)};
    std::vector<UI::Popups::PopupTypes> Opened;
};

} // namespace BattleUITests
