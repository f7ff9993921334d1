#include "Content/ContentCheck.h"

#include "Content/AudioContent.h"
#include "Content/CharacterContent.h"
#include "Content/ContentFiles.h"
#include "Content/CutsceneContent.h"
#include "Content/EnemyContent.h"
#include "Content/EnvironmentContent.h"
#include "Content/LocalizationContent.h"
#include "Content/PhysicsContent.h"
#include "Content/PickupContent.h"
#include "Content/RoomContent.h"
#include "Content/ThemeContent.h"
#include "Content/TutorialContent.h"
#include "Content/UIContent.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Localization/LocalizationSystem.h"

#include <functional>
#include <optional>
#include <vector>

namespace Content {

namespace {

using Endless = GamePlay::GameModes::Endless::EndlessCollection;
using Levels = GamePlay::GameModes::Levels::LevelCollection;
using Spells = GamePlay::Entities::Character::Spell::Config::CharacterSpellCollection;
using Tutorial = GamePlay::GameModes::Tutorial::TutorialConfig;

struct FileCheck {
    const char* File;
    // Reads the file at that path as the game does; throws ContentError on what does not fit.
    std::function<void(const std::filesystem::path&)> Read;
};

void ReadAnimator(const std::filesystem::path& file) { ContentFiles::Read(file, Engine::AnimationJson::ReadController); }

} // namespace

std::optional<ContentCheck::Fault> ContentCheck::Run(const std::filesystem::path& folder) {
    // Levels and endless runs name their enemies, so they are read over the enemies of the same folder, which
    // are checked (and kept) just before.
    std::optional<EnemyContent::Catalogue> enemies;
    // The spell catalogue is read over the base spells, and the first run's spells over it.
    std::vector<GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig> baseSpells;
    std::optional<Spells> spells;
    const std::vector<FileCheck> checks{
        {PhysicsContent::PHYSICS_CONFIG_FILE, [](const auto& file) { PhysicsContent::Load(file); }},
        {EnemyContent::ENEMIES_FILE, [&](const auto& file) { enemies = EnemyContent::Load(file); }},
        {CharacterContent::BASE_SPELLS_FILE, [&](const auto& file) { baseSpells = CharacterContent::LoadBaseSpells(file); }},
        {Spells::CONTENT_FILE, [&](const auto& file) { spells = Spells::Load(file, baseSpells); }},
        {Tutorial::CONTENT_FILE, [&](const auto& file) { Tutorial::Load(file, *spells); }},
        {Levels::CONTENT_FILE, [&](const auto& file) { Levels::Load(file, enemies->Configs); }},
        {Endless::CONTENT_FILE, [&](const auto& file) { Endless::Load(file, enemies->Configs); }},
        {UI::Widgets::CurrencyCollection::CONTENT_FILE, [](const auto& file) { UI::Widgets::CurrencyCollection::Load(file); }},
        // The catalogue's own rules; each theme's look is read from this folder below.
        {EnvironmentContent::CONTENT_FILE,
         [](const auto& file) { ContentFiles::Read(file, [](const Engine::Json& json) { EnvironmentContent::Parse(json); }); }},
        // What the data says, without rendering its clips.
        {AudioContent::AUDIO_CONFIG_FILE, [](const auto& file) { ContentFiles::Read(file, AudioContent::ParseConfig); }},
        {UIContent::WINDOWS_FILE, [](const auto& file) { UIContent::Load(file); }},
        {TutorialContent::STEPS_FILE, [](const auto& file) { TutorialContent::LoadSteps(file); }},
        {CharacterContent::ANIMATOR_FILE, ReadAnimator},
        {EnemyContent::ANIMATOR_FILE, ReadAnimator},
        {UIContent::POPUP_ANIMATION_FILE, ReadAnimator},
        {UIContent::LOADING_POPUP_ANIMATION_FILE, ReadAnimator},
        {RoomContent::DOOR_ANIMATION_FILE, ReadAnimator},
        {RoomContent::FIELD_ANIMATION_FILE, ReadAnimator},
        {CutsceneContent::START_TIMELINE_FILE, CutsceneContent::ReadTimeline},
        {CutsceneContent::END_TIMELINE_FILE, CutsceneContent::ReadTimeline},
        {PickupContent::ANIMATOR_FILE, ReadAnimator},
    };
    try {
        for (const FileCheck& check : checks) check.Read(folder / check.File);
        // Every theme's look, drawn as the game draws it.
        for (const auto& theme : Engine::EnumNames<GamePlay::Map::Environment::Data::EnvironmentType>::ENTRIES) {
            if (theme.Value == GamePlay::Map::Environment::Data::EnvironmentType::None) continue;
            ContentFiles::Read(folder / ThemeContent::FileOf(theme.Value), [](const Engine::Json& json) {
                GamePlay::Map::Environment::Data::EnvironmentConfig look;
                ThemeContent::Parse(json, look);
            });
        }
        Engine::LocalizationSystem tables;
        LocalizationContent::Load(tables, folder / Engine::LocalizationSystem::FOLDER);
    } catch (const ContentError& fault) {
        return fault;
    }
    return std::nullopt;
}

} // namespace Content
