#pragma once

namespace Engine {
class Scene;
class SceneManager;
}

namespace Content {

// The game's scenes as code: what each holds when it loads.
class SceneContent {
public:
    static constexpr const char* BOOT = "Boot";
    static constexpr const char* MAIN_MENU = "MainMenu";
    static constexpr const char* GAME_PLAY = "GamePlay";

    static void RegisterAll(Engine::SceneManager& scenes);
    // The start-up: a context that waits to be run by hand, the intro bar and the driver.
    static void BuildBoot(Engine::Scene& scene);
    static void BuildMainMenu(Engine::Scene& scene);
    static void BuildGamePlay(Engine::Scene& scene);
};

} // namespace Content
