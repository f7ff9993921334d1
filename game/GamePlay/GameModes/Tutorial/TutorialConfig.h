#pragma once
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"

#include "engine/Json/Json.h"

#include <filesystem>
#include <vector>

namespace GamePlay::Entities::Character::Spell::Config {
class CharacterSpellCollection;
}

namespace GamePlay::GameModes::Tutorial {

// The first run's configuration: so far the spells it puts into the slots.
class TutorialConfig {
public:
    static constexpr const char* CONTENT_FILE = "config/tutorial.json";

    // The first run's spells, in slot order: special spells of the catalogue the configuration
    // was read over (the in-battle tutorial expects teleportation, invulnerability and
    // deactivation in slots 0, 1 and 2).
    std::vector<const Entities::Character::Spell::Config::CharacterSpellConfig*> Spells;

    // {"Spells": [special spell type numbers]}, each a spell of `catalogue`, which must outlive
    // the configuration. Throws Engine::JsonError naming the member that does not fit.
    static TutorialConfig Parse(const Engine::Json& json,
                                const Entities::Character::Spell::Config::CharacterSpellCollection& catalogue);
    // Reads the configuration from its content file.
    // @warning Throws Content::ContentError naming the file and the key when it cannot be read.
    static TutorialConfig Load(const std::filesystem::path& file,
                               const Entities::Character::Spell::Config::CharacterSpellCollection& catalogue);
    // The configuration of the content folder.
    static TutorialConfig Load(const Entities::Character::Spell::Config::CharacterSpellCollection& catalogue);
};

} // namespace GamePlay::GameModes::Tutorial
