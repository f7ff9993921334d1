/*
 * Turns the first run's JSON into a checked TutorialConfig. Both Load overloads end in the shorter
 * Parse, which adds the shipped enemy configurations and hands over to the full one. There the
 * spells and rooms are resolved against the catalogues passed in, the plain numbers are read over
 * the defaults, and a value that does not fit throws instead of yielding a half-filled
 * configuration.
 */
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"

#include "Content/ContentFiles.h"
#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"

#include "engine/Json/JsonFields.h"

#include <string>

namespace GamePlay::GameModes::Tutorial {

using Entities::Character::Spell::Config::CharacterSpellCollection;
using Entities::Character::Spell::Data::CharacterSpellType;

namespace {

// The float checks are written as a negated comparison because NaN fails every comparison: it
// would slip through `ManaRegen < 0` but is caught by `!(ManaRegen >= 0)`.
void CheckCharacter(const TutorialConfig& config) {
    if (!(config.TimeToThirdSpell > 0)) throw Engine::JsonError("TimeToThirdSpell: not above 0");
    if (config.HealthCount < 1) throw Engine::JsonError("HealthCount: not above 0");
    if (config.StartManaCount < 0) throw Engine::JsonError("StartManaCount: below 0");
    if (config.ManaCount < 0) throw Engine::JsonError("ManaCount: below 0");
    if (!(config.ManaRegen >= 0)) throw Engine::JsonError("ManaRegen: below 0");
    if (config.MovementSpeed < 1) throw Engine::JsonError("MovementSpeed: not above 0");
}

} // namespace

TutorialConfig TutorialConfig::Parse(const Engine::Json& json, const CharacterSpellCollection& catalogue) {
    return Parse(json, catalogue, Content::EnemyContent::Shipped().Configs);
}

// The result keeps pointers to spells inside `catalogue`, so the caller must keep that catalogue
// alive and in place as long as the configuration is used.
TutorialConfig TutorialConfig::Parse(const Engine::Json& json, const CharacterSpellCollection& catalogue,
                                     const Levels::LevelCollection::EnemyCatalogue& enemies) {
    const Engine::Json& list = Engine::JsonFields::Required(json, "Spells");
    if (!list.is_array()) throw Engine::JsonError("Spells: expected a list");
    TutorialConfig config;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index goes into the error's context, counted from 0: a bad third entry is reported
        // under Spells[2].
        Engine::JsonFields::Within("Spells[" + std::to_string(i) + "]", [&] {
            const auto type = Engine::JsonFields::EnumNumber<CharacterSpellType>(list[i]);
            const auto& spell = catalogue.GetSpellByType(type, false);
            // The type of the returned spell is compared with the one asked for, so an answer that
            // is some other spell counts as not found. Nothing is refused even if the catalogue
            // has an entry for it.
            if (spell.Type() != type || type == CharacterSpellType::Nothing) {
                throw Engine::JsonError(std::string(Engine::EnumToName(type).value_or("?")) +
                                        " is no special spell of the catalogue");
            }
            config.Spells.push_back(&spell);
            // Within hands back what the lambda returns; here the value is not used.
            return 0;
        });
    }
    Engine::JsonFields::Read(json, "TimeForStar", config.TimeForStar);
    for (float time : config.TimeForStar) {
        // Zero passes, as it must for the default thresholds of 0, while NaN is refused.
        if (!(time >= 0)) throw Engine::JsonError("TimeForStar: a time below 0");
    }
    Engine::JsonFields::Read(json, "MaxStarsByTutorial", config.MaxStarsByTutorial);
    if (config.MaxStarsByTutorial < 0) throw Engine::JsonError("MaxStarsByTutorial: below 0");
    if (const Engine::Json* rewards = Engine::JsonFields::Find(json, "Rewards")) {
        config.Rewards = Engine::JsonFields::Within("Rewards", [&] { return Levels::LevelCollection::ParseRewards(*rewards); });
    }
    for (const Reward& reward : config.Rewards) {
        if (reward.Value() < 0) throw Engine::JsonError("Rewards: a reward below 0");
    }
    // Without a Rooms member the list stays empty and the corridor check is not run.
    if (const Engine::Json* rooms = Engine::JsonFields::Find(json, "Rooms")) {
        config.RoomsData = Levels::LevelCollection::ParseRooms(*rooms, enemies);
        Levels::LevelCollection::CheckRooms(config.RoomsData);
    }
    Engine::JsonFields::Read(json, "TimeToThirdSpell", config.TimeToThirdSpell);
    Engine::JsonFields::Read(json, "HealthCount", config.HealthCount);
    Engine::JsonFields::Read(json, "StartManaCount", config.StartManaCount);
    Engine::JsonFields::Read(json, "ManaCount", config.ManaCount);
    Engine::JsonFields::Read(json, "ManaRegen", config.ManaRegen);
    Engine::JsonFields::Read(json, "MovementSpeed", config.MovementSpeed);
    // Runs after the last read, so it judges the final values, whether they came from the JSON or
    // are defaults.
    CheckCharacter(config);
    return config;
}

TutorialConfig TutorialConfig::Load(const std::filesystem::path& file, const CharacterSpellCollection& catalogue) {
    return Content::ContentFiles::Read(file, [&](const Engine::Json& json) { return Parse(json, catalogue); });
}

TutorialConfig TutorialConfig::Load(const CharacterSpellCollection& catalogue) {
    return Load(Content::ContentFiles::Path(CONTENT_FILE), catalogue);
}

} // namespace GamePlay::GameModes::Tutorial
