#include "ContentReaders.h"

#include "Content/AudioContent.h"
#include "Content/CharacterContent.h"
#include "Content/EnemyContent.h"
#include "Content/PhysicsContent.h"
#include "Content/ThemeContent.h"
#include "Content/UIContent.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Json/JsonText.h"

#include <functional>

namespace Fuzz {

namespace {

void Refusing(const std::function<void()>& read) {
    try {
        read();
    } catch (const Engine::JsonError&) {
        // Refused as the start-up check would refuse it.
    }
}

using GamePlay::Entities::Character::Spell::Config::CharacterSpellCollection;

// The shipped catalogue, which the first run's spells are read over; read once.
const CharacterSpellCollection& ShippedCatalogue() {
    static const CharacterSpellCollection catalogue = CharacterSpellCollection::Load();
    return catalogue;
}

} // namespace

void ReadAsEveryContentFile(std::string_view text) {
    Engine::Json json;
    try {
        json = Engine::JsonText::Parse(text);
    } catch (const Engine::JsonError&) {
        return;
    }
    Refusing([&] { Content::CharacterContent::ParseBaseSpells(json); });
    // The catalogue over the shipped base spells, and the first run's spells over the shipped
    // catalogue and over the one just read.
    Refusing([&] {
        const auto catalogue = CharacterSpellCollection::Parse(json, ShippedCatalogue().BaseSpells());
        GamePlay::GameModes::Tutorial::TutorialConfig::Parse(json, catalogue);
    });
    Refusing([&] { GamePlay::GameModes::Tutorial::TutorialConfig::Parse(json, ShippedCatalogue()); });
    Refusing([&] { Content::PhysicsContent::CheckGameLayers(Content::PhysicsContent::Parse(json)); });
    Refusing([&] { GamePlay::GameModes::Levels::LevelCollection::Parse(json, Content::EnemyContent::Shipped().Configs).Check(); });
    Refusing([&] { GamePlay::GameModes::Endless::EndlessCollection::Parse(json, Content::EnemyContent::Shipped().Configs).Check(); });
    Refusing([&] { UI::Widgets::CurrencyCollection::Parse(json); });
    Refusing([&] { Content::AudioContent::ParseConfig(json); });
    Refusing([&] { Content::UIContent::Parse(json); });
    Refusing([&] { Engine::AnimationJson::ReadController(json); });
    Refusing([&] {
        GamePlay::Map::Environment::Data::EnvironmentConfig theme;
        Content::ThemeContent::Parse(json, theme);
    });
    Refusing([&] { Content::EnemyContent::Parse(json); });
    // Each enemy config reads the whole object, and each entry of an "Enemies" list, as its own.
    for (const auto& kind : Content::EnemyContent::Kinds()) {
        Refusing([&] { kind.MakeConfig()->Read(json); });
        if (json.is_object() && json.contains("Enemies") && json["Enemies"].is_array()) {
            for (const auto& entry : json["Enemies"]) Refusing([&] { kind.MakeConfig()->Read(entry); });
        }
    }
}

} // namespace Fuzz
