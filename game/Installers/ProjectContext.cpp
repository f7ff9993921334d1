#include "Installers/ProjectContext.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace Installers {

namespace {
ProjectContext* g_instance = nullptr;
ProjectContext::InstallerSource g_installers;
} // namespace

ProjectContext& ProjectContext::Ensure() {
    if (g_instance) return *g_instance;
    Engine::GameObject& object = Engine::GameObject::Create(OBJECT_NAME);
    Engine::GameObject::DontDestroyOnLoad(object);
    g_instance = &object.AddComponent<ProjectContext>();
    g_instance->Build();
    return *g_instance;
}

ProjectContext* ProjectContext::Instance() { return g_instance; }

void ProjectContext::SetInstallers(InstallerSource source) { g_installers = std::move(source); }

void ProjectContext::Build() {
    if (g_installers) _installers = g_installers(*this);
    for (auto& installer : _installers) installer->InstallBindings(*_container);
    _container->ResolveEager();
}

void ProjectContext::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

ProjectContext::~ProjectContext() {
    // After every destroy hook of the persistent scene, which may still unsubscribe from
    // services, and before the objects made from templates are freed.
    _container->Dispose();
}

} // namespace Installers
