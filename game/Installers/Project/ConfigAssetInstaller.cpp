#include "Installers/Project/ConfigAssetInstaller.h"

#include "Content/ContentFiles.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Container/Container.h"


namespace Installers::Project {

void ConfigAssetInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<UI::Widgets::CurrencyCollection>().FromNew([](Engine::Container&) {
        return std::make_unique<UI::Widgets::CurrencyCollection>(
            UI::Widgets::CurrencyCollection::Load(Content::ContentFiles::Path("config/currencies.json")));
    });
}

} // namespace Installers::Project
