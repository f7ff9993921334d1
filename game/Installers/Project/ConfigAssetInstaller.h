#pragma once
#include "Installers/IInstaller.h"

namespace Installers::Project {

// Binds a run-time copy of each configuration asset read from the content folder, before the
// services that are made from them.
class ConfigAssetInstaller : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

} // namespace Installers::Project
