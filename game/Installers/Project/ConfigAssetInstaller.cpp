#include "Installers/Project/ConfigAssetInstaller.h"

#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Container/Container.h"

#include <filesystem>

namespace Installers::Project {

namespace {
std::string ContentFile(const char* relative) { return (std::filesystem::path(SPELLWAY_CONTENT_DIR) / relative).string(); }
} // namespace

void ConfigAssetInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<UI::Widgets::CurrencyCollection>().FromNew([](Engine::Container&) {
        return std::make_unique<UI::Widgets::CurrencyCollection>(
            UI::Widgets::CurrencyCollection::Load(ContentFile("config/currencies.json")));
    });
}

} // namespace Installers::Project
