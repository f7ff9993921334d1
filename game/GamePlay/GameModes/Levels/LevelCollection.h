#pragma once
#include "GamePlay/GameModes/Levels/LevelConfig.h"

#include "engine/Json/Json.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace GamePlay::Entities::Enemies::Configs {
class BaseEnemyConfig;
}

namespace GamePlay::GameModes::Levels {

// The campaign: the levels in order (entry i is level i + 1) and the rules shared by all of
// them. Read from content/config/levels.json.
class LevelCollection {
public:
    static constexpr const char* CONTENT_FILE = "config/levels.json";

    std::vector<LevelConfig> Levels;
    // Opened at every start.
    std::vector<int> DefaultOpenedLevels{1};
    int DefaultSelectedLevel = 1;
    // The most stars one level pays.
    int MaxStarsByLevel = 3;
    // A lost level pays its rewards divided by this, times the share of the way made.
    int LoseLevelDivisor = 0;

    // Level `selectedLevelForGame` (1-based). Throws std::out_of_range outside the catalogue.
    const LevelConfig& GetCurrentLevelConfig(int selectedLevelForGame) const;

    using Reward = Services::TypeValueDataService<Services::Currency::CurrencyType, int>;

    /// The enemy configurations that rooms name, by their "Name".
    using EnemyCatalogue = std::vector<std::unique_ptr<Entities::Enemies::Configs::BaseEnemyConfig>>;

    /// Rooms name their enemies by config name; each is resolved in `enemies`, and the rooms
    /// point into it, so the catalogue must outlive the collection.
    /// @warning Throws Engine::JsonError, naming the level and the room, when the data does not
    /// fit: an unknown room type, enemies in a room that is not dangerous, an enemy name that the
    /// catalogue lacks, a reward in an unknown currency.
    static LevelCollection Parse(const Engine::Json& json, const EnemyCatalogue& enemies);
    /// The content file over that catalogue, parsed and checked.
    /// @warning Throws Content::ContentError naming the file and the key when it cannot be read,
    /// does not fit or fails the check.
    static LevelCollection Load(const std::filesystem::path& file, const EnemyCatalogue& enemies);
    /// What a playable campaign needs beyond what Parse reads: levels, each from its Start room to
    /// its End room, default levels that exist, one star time per star, no negative reward or
    /// divisor.
    /// @warning Throws Engine::JsonError naming the member that does not fit.
    void Check() const;
    /// A reward list of the content files: [{"Type": currency name, "Value": amount}, ...].
    /// @warning Throws Engine::JsonError for a list that is no array, a row without its Type or
    /// in an unknown currency.
    static std::vector<Reward> ParseRewards(const Engine::Json& list);
    /// A room list of the content files: [{"RoomType": name, "Enemies": [config name, ...]}, ...].
    /// @warning Throws Engine::JsonError naming the room, as Parse does.
    static std::vector<Map::Rooms::Data::RoomData> ParseRooms(const Engine::Json& list, const EnemyCatalogue& enemies);
    /// A corridor that can be played: entered at its Start room and finished at its End room,
    /// one of each, at the two ends.
    /// @warning Throws Engine::JsonError naming the room that does not fit.
    static void CheckRooms(const std::vector<Map::Rooms::Data::RoomData>& rooms);
    /// The shipped levels over the shipped enemy configurations.
    /// @warning Throws Content::ContentError as the other Load does.
    static LevelCollection Load();
};

} // namespace GamePlay::GameModes::Levels
