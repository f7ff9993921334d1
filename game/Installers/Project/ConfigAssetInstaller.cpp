#include "Installers/Project/ConfigAssetInstaller.h"

#include "Content/ContentFiles.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Container/Container.h"


namespace Installers::Project {

void ConfigAssetInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<UI::Widgets::CurrencyCollection>().FromNew([](Engine::Container&) {
        return std::make_unique<UI::Widgets::CurrencyCollection>(
            UI::Widgets::CurrencyCollection::Load(Content::ContentFiles::Path(UI::Widgets::CurrencyCollection::CONTENT_FILE)));
    });
    container.Bind<GamePlay::GameModes::Levels::LevelCollection>().FromNew([](Engine::Container&) {
        return std::make_unique<GamePlay::GameModes::Levels::LevelCollection>(
            GamePlay::GameModes::Levels::LevelCollection::Load());
    });
}

} // namespace Installers::Project
