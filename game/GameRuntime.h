#pragma once
#include "engine/Core/ApplicationInfo.h"
#include "engine/Localization/LocalizationSystem.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Sound/AudioSystem.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/UI/UISystem.h"

#include <memory>

namespace Engine {
class Application;
}

// The whole game on a running application: the platform modules it needs, its scenes and the
// wiring of its services. The desktop program and the whole-game tests both start it this way.
class GameRuntime {
public:
    // `realAudio`: open the sound device (tests stay silent).
    GameRuntime(Engine::Application& application, bool realAudio);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // Loads the boot scene, from which the start-up runs.
    void Start();

    // The game's name and content folder, for the engine.
    static Engine::ApplicationInfo Info();
    // The name of the game's folders under the user's data and configuration folders, and the
    // key of its device identifier: players' saves and settings are found under it, so it never
    // changes.
    static constexpr const char* APPLICATION_ID = "spellway";

private:
    Engine::Application& _application;
    Engine::LocalizationSystem _localization;
    Engine::TweenSystem _tweens;
    Engine::UISystem _ui;
    Engine::PhysicsWorld _physics;
    std::unique_ptr<Engine::AudioSystem> _audio;
};
