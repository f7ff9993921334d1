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
    ProjectContext& project = ProjectContext::Ensure();
    _container = std::make_unique<Engine::Container>(&project.Container());
    for (auto& installer : Installers) installer->InstallBindings(*_container);
    _container->ResolveEager();
    for (Engine::GameObject* root : Owner().GetScene().RootObjects()) _container->Inject(*root);
}

void SceneContext::OnDestroy() {
    if (_container) _container->Dispose();
}

} // namespace Installers
