/*
 * Binds one factory per configuration collection; the loading sits inside the factories, so
 * installing reads nothing yet. CommonInstaller's services resolve these collections by type,
 * which is why this installer goes first. Only the tutorial configuration is built from another
 * collection, the spell catalogue.
 */
#include "Installers/Project/ConfigAssetInstaller.h"

#include "Content/ContentFiles.h"
#include "Content/EnvironmentContent.h"
#include "Content/SpellContent.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "GamePlay/Map/Environment/Data/EnvironmentCollection.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Container/Container.h"


namespace Installers::Project {

void ConfigAssetInstaller::InstallBindings(Engine::Container& container) {
    // The one collection here that is handed its file path; the other loaders find their content
    // themselves.
    container.Bind<UI::Widgets::CurrencyCollection>().FromNew([](Engine::Container&) {
        return std::make_unique<UI::Widgets::CurrencyCollection>(
            UI::Widgets::CurrencyCollection::Load(Content::ContentFiles::Path(UI::Widgets::CurrencyCollection::CONTENT_FILE)));
    });
    using GamePlay::Entities::Character::Spell::Config::CharacterSpellCollection;
    container.Bind<CharacterSpellCollection>().FromNew(
        [](Engine::Container&) {
            // The templates are set before the catalogue is handed out, so no service receives
            // spells without them.
            auto collection = std::make_unique<CharacterSpellCollection>(CharacterSpellCollection::Load());
            collection->SetSpellTemplates(Content::SpellContent::SpellTemplates());
            return collection;
        });
    // Its spells point into the bound catalogue.
    container.Bind<GamePlay::GameModes::Tutorial::TutorialConfig>().FromNew([](Engine::Container& c) {
        // Resolving the catalogue makes it first if needed. Loading a second copy here would leave
        // the tutorial's spells pointing at different objects from those the spell service uses.
        return std::make_unique<GamePlay::GameModes::Tutorial::TutorialConfig>(
            GamePlay::GameModes::Tutorial::TutorialConfig::Load(c.Resolve<CharacterSpellCollection>()));
    });
    container.Bind<GamePlay::GameModes::Levels::LevelCollection>().FromNew([](Engine::Container&) {
        return std::make_unique<GamePlay::GameModes::Levels::LevelCollection>(
            GamePlay::GameModes::Levels::LevelCollection::Load());
    });
    container.Bind<GamePlay::GameModes::Endless::EndlessCollection>().FromNew([](Engine::Container&) {
        return std::make_unique<GamePlay::GameModes::Endless::EndlessCollection>(
            GamePlay::GameModes::Endless::EndlessCollection::Load());
    });
    // Built by the Content module rather than by a Load of the collection itself.
    container.Bind<GamePlay::Map::Environment::Data::EnvironmentCollection>().FromNew([](Engine::Container&) {
        return std::make_unique<GamePlay::Map::Environment::Data::EnvironmentCollection>(Content::EnvironmentContent::Load());
    });
}

} // namespace Installers::Project
