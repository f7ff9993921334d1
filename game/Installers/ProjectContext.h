#pragma once
#include "Installers/IInstaller.h"

#include "engine/Container/Container.h"
#include "engine/Scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace Installers {

// The project-wide context: a persistent object that holds the project container for the whole
// process. It is built the first time any scene's context runs; its installers are set once by
// the game's start (the configuration assets first, then the common services).
class ProjectContext : public Engine::Component {
public:
    using InstallerList = std::vector<std::unique_ptr<IInstaller>>;
    using InstallerSource = std::function<InstallerList(ProjectContext&)>;

    static constexpr const char* OBJECT_NAME = "ProjectContext";

    // The context, built with its installers on the first call.
    static ProjectContext& Ensure();
    static ProjectContext* Instance();
    static void SetInstallers(InstallerSource source);

    ~ProjectContext() override;

    Engine::Container& Container() { return *_container; }

protected:
    void OnDestroy() override;

private:
    void Build();

    std::unique_ptr<Engine::Container> _container = std::make_unique<Engine::Container>();
    InstallerList _installers;
};

} // namespace Installers
