#include "Content/ContentCheck.h"

#include "Content/AudioContent.h"
#include "Content/CharacterContent.h"
#include "Content/ContentFiles.h"
#include "Content/EnemyContent.h"
#include "Content/PhysicsContent.h"
#include "Content/RoomContent.h"
#include "Content/UIContent.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "UI/Widgets/CurrencyCollection.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSystem.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Content {

namespace {

using Levels = GamePlay::GameModes::Levels::LevelCollection;
using Spells = GamePlay::Entities::Character::Spell::Config::CharacterSpellCollection;
using Tutorial = GamePlay::GameModes::Tutorial::TutorialConfig;

struct FileCheck {
    const char* File;
    // Reads the file (at that path, already read as JSON once) and throws Engine::JsonError on
    // what does not fit.
    std::function<void(const std::filesystem::path&, const Engine::Json&)> Read;
};

void ReadAnimator(const std::filesystem::path&, const Engine::Json& json) { Engine::AnimationJson::ReadController(json); }

// The string tables: every file is JSON, the tables' reader finds nothing to skip (it logs what
// it skips instead of throwing), and every locale has every table.
std::optional<ContentCheck::Fault> LocalizationFault(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files{folder / Engine::LocalizationSystem::LOCALES_FILE};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json" && entry.path() != files.front()) files.push_back(entry.path());
    }
    std::sort(files.begin() + 1, files.end());
    for (const auto& file : files) {
        try {
            ContentFiles::ReadJson(file);
        } catch (const Engine::JsonError& fault) {
            return ContentCheck::Fault{file, fault.what()};
        }
    }
    Engine::ScopedLogCapture log;
    Engine::LocalizationSystem tables;
    const bool loaded = tables.Load(folder);
    for (const auto& entry : log->Entries) {
        if (entry.Level != Engine::LogLevel::Info) return ContentCheck::Fault{folder, entry.Message};
    }
    if (!loaded) return ContentCheck::Fault{folder, "the string tables cannot be read"};
    for (const std::string& table : tables.TableNames()) {
        for (const Engine::Locale& locale : tables.AvailableLocales()) {
            if (!tables.FindTable(table, locale.Code)) {
                return ContentCheck::Fault{folder / (table + "." + locale.Code + ".json"),
                                           "missing: the " + locale.Code + " locale has no " + table + " table"};
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::string ContentCheck::Fault::Line() const {
    std::string line = File.string() + ": " + What;
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

std::optional<ContentCheck::Fault> ContentCheck::Run(const std::filesystem::path& folder) {
    // Levels name their enemies, so they are read over the enemies of the same folder, which
    // are checked (and kept) just before.
    std::optional<EnemyContent::Catalogue> enemies;
    // The spell catalogue is read over the base spells, and the first run's spells over it.
    std::vector<GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig> baseSpells;
    std::optional<Spells> spells;
    const std::vector<FileCheck> checks{
        {PhysicsContent::PHYSICS_CONFIG_FILE,
         [](const auto&, const auto& json) { PhysicsContent::CheckGameLayers(PhysicsContent::Parse(json)); }},
        {EnemyContent::ENEMIES_FILE, [&](const auto& file, const auto&) { enemies = EnemyContent::Load(file); }},
        {CharacterContent::BASE_SPELLS_FILE,
         [&](const auto&, const auto& json) {
             baseSpells = CharacterContent::ParseBaseSpells(json);
             Spells::CheckBaseSpells(baseSpells);
         }},
        {Spells::CONTENT_FILE, [&](const auto&, const auto& json) { spells = Spells::Parse(json, baseSpells); }},
        {Tutorial::CONTENT_FILE, [&](const auto&, const auto& json) { Tutorial::Parse(json, *spells); }},
        {Levels::CONTENT_FILE, [&](const auto&, const auto& json) { Levels::Parse(json, enemies->Configs).Check(); }},
        {UI::Widgets::CurrencyCollection::CONTENT_FILE,
         [](const auto&, const auto& json) { UI::Widgets::CurrencyCollection::Parse(json); }},
        {AudioContent::AUDIO_CONFIG_FILE, [](const auto&, const auto& json) { AudioContent::ParseConfig(json); }},
        {UIContent::WINDOWS_FILE, [](const auto&, const auto& json) { UIContent::Parse(json); }},
        {CharacterContent::ANIMATOR_FILE, ReadAnimator},
        {EnemyContent::ANIMATOR_FILE, ReadAnimator},
        {UIContent::POPUP_ANIMATION_FILE, ReadAnimator},
        {UIContent::LOADING_POPUP_ANIMATION_FILE, ReadAnimator},
        {RoomContent::DOOR_ANIMATION_FILE, ReadAnimator},
        {RoomContent::FIELD_ANIMATION_FILE, ReadAnimator},
    };
    for (const FileCheck& check : checks) {
        const std::filesystem::path file = folder / check.File;
        try {
            // A file that is missing, empty or not JSON is named as such, whoever reads it.
            check.Read(file, ContentFiles::ReadJson(file));
        } catch (const std::exception& error) {
            // A reader refuses with an Engine::JsonError (anything else is its own fault, which
            // the fuzz target looks for), but the program stops with one line all the same.
            // A reader that names its file already is not made to name it twice.
            std::string what = error.what();
            const std::string prefix = file.string();
            if (what.starts_with(prefix)) {
                what.erase(0, prefix.size());
                what.erase(0, what.find_first_not_of(": "));
            }
            return Fault{file, what};
        }
    }
    return LocalizationFault(folder / Engine::LocalizationSystem::FOLDER);
}

} // namespace Content
