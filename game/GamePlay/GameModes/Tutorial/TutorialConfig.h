#pragma once
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/Map/Rooms/Data/RoomData.h"
#include "Services/Currency/CurrencyType.h"
#include "Services/TypeValueDataService.h"

#include "engine/Json/Json.h"

#include <filesystem>
#include <vector>

namespace GamePlay::Entities::Character::Spell::Config {
class CharacterSpellCollection;
}

namespace GamePlay::GameModes::Tutorial {

// The first run's configuration: its rooms, the spells it puts into the slots, its star times,
// what its win pays, and the character's lives, mana and speed while it lasts.
class TutorialConfig {
public:
    static constexpr const char* CONTENT_FILE = "config/tutorial.json";

    using Reward = Services::TypeValueDataService<Services::Currency::CurrencyType, int>;

    // The first run's spells, in slot order: special spells of the catalogue the configuration
    // was read over (the in-battle tutorial expects teleportation, invulnerability and
    // deactivation in slots 0, 1 and 2).
    std::vector<const Entities::Character::Spell::Config::CharacterSpellConfig*> Spells;
    // Star thresholds in seconds, largest first: a win faster than a threshold beats it.
    std::vector<float> TimeForStar{0.0f, 0.0f, 0.0f};
    // The most stars the first run pays.
    int MaxStarsByTutorial = 3;
    // Paid once, on the first run's win.
    std::vector<Reward> Rewards;
    // The rooms in corridor order, from the Start room to the End room.
    std::vector<Map::Rooms::Data::RoomData> RoomsData;
    // How long the stopped enemies move while the character first shows off its immunity, s.
    float TimeToThirdSpell = 1.6f;
    // The character's lives through the first run.
    int HealthCount = 100;
    // Mana at the start, plenty for every spell the tutorial asks for.
    int StartManaCount = 100000;
    // Mana from the first safe zone on, where every spell is free to use.
    int ManaCount = 300;
    float ManaRegen = 5.0f;
    int MovementSpeed = 15;

    // {"Spells": [special spell type numbers], "TimeForStar": [seconds], "MaxStarsByTutorial": n,
    // "Rewards": [{"Type": currency name, "Value": amount}], "Rooms": [as a level's rooms],
    // "TimeToThirdSpell", "HealthCount", "StartManaCount", "ManaCount", "ManaRegen",
    // "MovementSpeed"}; the spells are those of `catalogue` and the rooms' enemies those of
    // `enemies`, both of which must outlive the configuration; a member left out keeps its
    // default (Spells is required). Throws Engine::JsonError naming the member that does not fit
    // (a time or reward below 0, a star count below 0, a room list that is not a corridor, lives,
    // speed or a demonstration time not above 0, mana below 0).
    static TutorialConfig Parse(const Engine::Json& json,
                                const Entities::Character::Spell::Config::CharacterSpellCollection& catalogue,
                                const Levels::LevelCollection::EnemyCatalogue& enemies);
    // The same over the shipped enemy configurations.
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
