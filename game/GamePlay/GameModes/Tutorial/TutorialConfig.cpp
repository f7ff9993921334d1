#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"

#include "Content/ContentFiles.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"

#include "engine/Json/JsonFields.h"

#include <string>

namespace GamePlay::GameModes::Tutorial {

using Entities::Character::Spell::Config::CharacterSpellCollection;
using Entities::Character::Spell::Data::CharacterSpellType;

TutorialConfig TutorialConfig::Parse(const Engine::Json& json, const CharacterSpellCollection& catalogue) {
    const Engine::Json& list = Engine::JsonFields::Required(json, "Spells");
    if (!list.is_array()) throw Engine::JsonError("Spells: expected a list");
    TutorialConfig config;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Engine::JsonFields::Within("Spells[" + std::to_string(i) + "]", [&] {
            const auto type = Engine::JsonFields::EnumNumber<CharacterSpellType>(list[i]);
            const auto& spell = catalogue.GetSpellByType(type, false);
            if (spell.Type() != type || type == CharacterSpellType::Nothing) {
                throw Engine::JsonError(std::string(Engine::EnumToName(type).value_or("?")) +
                                        " is no special spell of the catalogue");
            }
            config.Spells.push_back(&spell);
            return 0;
        });
    }
    Engine::JsonFields::Read(json, "TimeForStar", config.TimeForStar);
    for (float time : config.TimeForStar) {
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
    return config;
}

TutorialConfig TutorialConfig::Load(const std::filesystem::path& file, const CharacterSpellCollection& catalogue) {
    return Content::ContentFiles::Read(file, [&](const Engine::Json& json) { return Parse(json, catalogue); });
}

TutorialConfig TutorialConfig::Load(const CharacterSpellCollection& catalogue) {
    return Load(Content::ContentFiles::Path(CONTENT_FILE), catalogue);
}

} // namespace GamePlay::GameModes::Tutorial
