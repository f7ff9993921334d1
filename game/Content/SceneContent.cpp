#include "Content/SceneContent.h"

#include "Content/UIContent.h"
#include "Installers/SceneContext.h"
#include "Services/ApplicationStartManager.h"
#include "Services/MenuSystem.h"
#include "UI/Screens/Intro/IntroScreen.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scene/Template.h"

namespace Content {

namespace {
Installers::SceneContext& AddSceneContext(Engine::Scene& scene, bool autoRun) {
    auto& context = scene.CreateObject("SceneContext").AddComponent<Installers::SceneContext>();
    context.AutoRun = autoRun;
    return context;
}
} // namespace

void SceneContent::RegisterAll(Engine::SceneManager& scenes) {
    scenes.Register(BOOT, BuildBoot);
    scenes.Register(MAIN_MENU, BuildMainMenu);
    scenes.Register(GAME_PLAY, BuildGamePlay);
}

void SceneContent::BuildBoot(Engine::Scene& scene) {
    auto& context = AddSceneContext(scene, false);
    Engine::GameObject& intro = Engine::Instantiate(UIContent::IntroScreenTemplate());
    auto* introScreen = intro.GetComponentInChildren<UI::Screens::Intro::IntroScreen>(true);
    scene.CreateObject("ApplicationStartManager").AddComponent<Services::ApplicationStartManager>(context, *introScreen);
}

void SceneContent::BuildMainMenu(Engine::Scene& scene) {
    AddSceneContext(scene, true);
    scene.CreateObject("MenuSystem").AddComponent<Services::MenuSystem>();
}

void SceneContent::BuildGamePlay(Engine::Scene& scene) {
    // The battle's own bindings and objects join here with the gameplay.
    AddSceneContext(scene, true);
}

} // namespace Content
