#include "Installers/SceneContext.h"

#include "Installers/ProjectContext.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"

namespace Installers {

void SceneContext::Awake() {
    if (AutoRun) Run();
}

void SceneContext::Run() {
    if (_hasRun) return;
    _hasRun = true;
    // Taken first: objects that the project's installers make here are injected by the project.
    std::vector<Engine::ObjectRef<Engine::GameObject>> roots;
    for (Engine::GameObject* root : Owner().GetScene().RootObjects()) roots.emplace_back(root);
    ProjectContext& project = ProjectContext::Ensure();
    _container = std::make_unique<Engine::Container>(&project.Container());
    for (auto& installer : Installers) installer->InstallBindings(*_container);
    _container->ResolveEager();
    for (auto& root : roots) {
        if (root) _container->Inject(*root);
    }
}

SceneContext::~SceneContext() {
    // After every destroy hook of the scene: the battle's map controllers still walk the rooms
    // that the room spawner lists when they are torn down.
    if (_container) _container->Dispose();
}

} // namespace Installers
