/*
 * Reads the campaign from JSON in two passes. Parse builds the levels, turning room type, currency
 * and enemy names into values and pointers, and fails on the first name it cannot resolve; Check
 * then tests the finished collection for what a playable campaign needs. Load runs both inside the
 * content reader, while a direct caller of Parse has to call Check itself. Errors gain their level
 * and room on the way up, as each enclosing loop catches and rethrows them.
 */
#include "GamePlay/GameModes/Levels/LevelCollection.h"

#include "Content/ContentFiles.h"
#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

#include "engine/Json/EnumNames.h"
#include "engine/Json/JsonFields.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace GamePlay::GameModes::Levels {

namespace {

using Engine::Json;
using Engine::JsonError;
using Engine::JsonFields;

using Map::Rooms::RoomType;

using Entities::Enemies::Configs::BaseEnemyConfig;

// The types that content may name: ParseRoomType searches only this list, so a new room type has
// to be added here before a file can use it.
constexpr std::array<RoomType, 4> ROOM_TYPES{RoomType::Safe, RoomType::Dangerous, RoomType::Start, RoomType::End};

const Json& Array(const Json& object, std::string_view name) {
    const Json* member = JsonFields::Find(object, name);
    // Static because a reference is returned: an absent list reads as an empty one, and a
    // temporary would be gone before the caller looped over it.
    static const Json EMPTY = Json::array();
    if (!member) return EMPTY;
    if (!member->is_array()) throw JsonError(std::string(name) + ": expected an array");
    return *member;
}

RoomType ParseRoomType(const std::string& name) {
    for (RoomType type : ROOM_TYPES) {
        if (Map::Rooms::RoomTypeName(type) == name) return type;
    }
    throw JsonError("unknown room type " + name);
}

// Returns a pointer into the catalogue without taking ownership. Null entries are skipped, and
// when two configurations share a name the first one wins.
const BaseEnemyConfig* FindEnemy(const LevelCollection::EnemyCatalogue& enemies, const std::string& name) {
    for (const auto& config : enemies) {
        if (config && config->Name() == name) return config.get();
    }
    throw JsonError("no enemy config is named '" + name + "'");
}

// One room, its enemies resolved to their configurations.
Map::Rooms::Data::RoomData ParseRoom(const Json& json, const LevelCollection::EnemyCatalogue& catalogue) {
    Map::Rooms::Data::RoomData room;
    std::string typeName;
    if (!JsonFields::Read(json, "RoomType", typeName)) throw JsonError("a room needs its RoomType");
    room.RoomType = ParseRoomType(typeName);
    std::vector<std::string> enemies;
    JsonFields::Read(json, "Enemies", enemies);
    // An empty enemy list is accepted for every room type; only actual names require a dangerous
    // room.
    if (!enemies.empty() && room.RoomType != RoomType::Dangerous) {
        throw JsonError("only a dangerous room has enemies, not a " + typeName + " room");
    }
    // Order and repeats are kept: a name listed twice gives two pointers to the same configuration
    // and a CountEnemies of 2.
    for (const std::string& enemy : enemies) room.Enemies.push_back(FindEnemy(catalogue, enemy));
    room.CountEnemies = static_cast<int>(room.Enemies.size());
    return room;
}

LevelConfig ParseLevel(const Json& json, const LevelCollection::EnemyCatalogue& enemies) {
    if (!json.is_object()) throw JsonError("a level is an object");
    LevelConfig level;
    level.RoomsData = LevelCollection::ParseRooms(Array(json, "Rooms"), enemies);
    JsonFields::Read(json, "TimeForStar", level.TimeForStar);
    if (const Json* rewards = JsonFields::Find(json, "Rewards")) {
        // Within runs the parser under the key "Rewards", because ParseRewards serves any reward
        // list and does not name the member it came from.
        level.Rewards = JsonFields::Within("Rewards", [&] { return LevelCollection::ParseRewards(*rewards); });
    }
    JsonFields::Read(json, "DivisorAfterFirstWin", level.DivisorAfterFirstWin);
    return level;
}

} // namespace

std::vector<Map::Rooms::Data::RoomData> LevelCollection::ParseRooms(const Json& list, const EnemyCatalogue& enemies) {
    if (!list.is_array()) throw JsonError("Rooms: expected a list");
    std::vector<Map::Rooms::Data::RoomData> rooms;
    for (std::size_t j = 0; j < list.size(); ++j) {
        try {
            rooms.push_back(ParseRoom(list[j], enemies));
        } catch (const JsonError& error) {
            // Counts from 1, and Parse puts the level in front in the same way, so a bad third
            // room of the second level reads "level 2: room 3: ...". Only JsonError gets this
            // prefix; other exceptions pass through unchanged.
            throw JsonError("room " + std::to_string(j + 1) + ": " + error.what());
        }
    }
    return rooms;
}

const LevelConfig& LevelCollection::GetCurrentLevelConfig(int selectedLevelForGame) const {
    // Levels count from 1 but the vector from 0, so 0 must be refused before the subtraction
    // below. In a campaign of 5, level 5 is entry 4 and level 6 throws; an empty campaign refuses
    // every number.
    if (selectedLevelForGame < 1 || selectedLevelForGame > static_cast<int>(Levels.size())) {
        throw std::out_of_range("No level " + std::to_string(selectedLevelForGame) + " in a campaign of " +
                                std::to_string(Levels.size()));
    }
    return Levels[selectedLevelForGame - 1];
}

std::vector<LevelCollection::Reward> LevelCollection::ParseRewards(const Json& list) {
    if (!list.is_array()) throw JsonError("expected an array");
    std::vector<Reward> rewards;
    for (const Json& reward : list) {
        std::string type;
        // Value is optional, unlike Type: the result of its read is ignored, and the amount starts
        // at 0.
        int value = 0;
        if (!JsonFields::Read(reward, "Type", type)) throw JsonError("a reward needs its Type");
        JsonFields::Read(reward, "Value", value);
        auto currency = Engine::EnumFromName<Services::Currency::CurrencyType>(type);
        if (!currency) throw JsonError("unknown currency " + type);
        rewards.emplace_back(*currency, value);
    }
    return rewards;
}

// Checks only form and names. An absent "Levels" gives an empty collection here, which Check later
// refuses.
LevelCollection LevelCollection::Parse(const Json& json, const EnemyCatalogue& enemies) {
    if (!json.is_object()) throw JsonError("the level collection is an object");
    LevelCollection collection;
    const Json& levels = Array(json, "Levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        try {
            collection.Levels.push_back(ParseLevel(levels[i], enemies));
        } catch (const JsonError& error) {
            throw JsonError("level " + std::to_string(i + 1) + ": " + error.what());
        }
    }
    JsonFields::Read(json, "DefaultOpenedLevels", collection.DefaultOpenedLevels);
    JsonFields::Read(json, "DefaultSelectedLevel", collection.DefaultSelectedLevel);
    JsonFields::Read(json, "MaxStarsByLevel", collection.MaxStarsByLevel);
    JsonFields::Read(json, "LoseLevelDivisor", collection.LoseLevelDivisor);
    return collection;
}

void LevelCollection::CheckRooms(const std::vector<Map::Rooms::Data::RoomData>& rooms) {
    if (rooms.empty()) throw JsonError("Rooms: a level has no rooms");
    if (rooms.front().RoomType != RoomType::Start) throw JsonError("Rooms: the first room must be the Start room");
    // A single room cannot be both Start and End, so passing this test and the one before it means
    // at least two rooms.
    if (rooms.back().RoomType != RoomType::End) throw JsonError("Rooms: the last room must be the End room");
    // Visits only the rooms between the two ends; a corridor of just Start and End skips the loop.
    // The index in the message counts from 0, so "Rooms[2]" is the room that a parse error calls
    // "room 3".
    for (std::size_t i = 1; i + 1 < rooms.size(); ++i) {
        if (rooms[i].RoomType == RoomType::Start || rooms[i].RoomType == RoomType::End) {
            throw JsonError("Rooms[" + std::to_string(i) + "]: a " + Map::Rooms::RoomTypeName(rooms[i].RoomType) +
                            " room in the middle of a level");
        }
    }
}

namespace {

void CheckLevel(const LevelConfig& level, int maxStars) {
    LevelCollection::CheckRooms(level.RoomsData);
    // The count must match exactly: with a maximum of 3 stars, both two and four times are
    // refused.
    if (static_cast<int>(level.TimeForStar.size()) != maxStars) {
        throw JsonError("TimeForStar: one time per star, " + std::to_string(maxStars) + " in all");
    }
    for (float time : level.TimeForStar) {
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused as well.
        if (!(time >= 0)) throw JsonError("TimeForStar: a time below 0");
    }
    for (const auto& reward : level.Rewards) {
        if (reward.Value() < 0) throw JsonError("Rewards: a reward below 0");
    }
    // A divisor of 0 is accepted, as it is for LoseLevelDivisor.
    if (level.DivisorAfterFirstWin < 0) throw JsonError("DivisorAfterFirstWin: below 0");
}

// Takes level numbers as the content writes them, counted from 1, so the count itself is still
// valid.
void CheckLevelNumber(const char* key, int number, std::size_t count) {
    if (number < 1 || number > static_cast<int>(count)) {
        throw JsonError(std::string(key) + ": " + std::to_string(number) + " is not a level of the campaign (1 to " +
                        std::to_string(count) + ")");
    }
}

} // namespace

void LevelCollection::Check() const {
    if (Levels.empty()) throw JsonError("Levels: the campaign has no levels");
    // Comes before the loop because each level's star times are compared with this number.
    if (MaxStarsByLevel < 1) throw JsonError("MaxStarsByLevel: a level pays at least one star");
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        JsonFields::Within("Levels[" + std::to_string(i) + "]", [&] { CheckLevel(Levels[i], MaxStarsByLevel); });
    }
    if (DefaultOpenedLevels.empty()) throw JsonError("DefaultOpenedLevels: no level is open at the start");
    // Each opened level is checked on its own; the default selected level needs to exist but is
    // not required to be among them.
    for (int level : DefaultOpenedLevels) CheckLevelNumber("DefaultOpenedLevels", level, Levels.size());
    CheckLevelNumber("DefaultSelectedLevel", DefaultSelectedLevel, Levels.size());
    if (LoseLevelDivisor < 0) throw JsonError("LoseLevelDivisor: below 0");
}

LevelCollection LevelCollection::Load(const std::filesystem::path& file, const EnemyCatalogue& enemies) {
    // The check runs inside the reader's callback, so that its errors are reported with the file
    // just like parse errors, and no unchecked collection is returned.
    return Content::ContentFiles::Read(file, [&](const Engine::Json& json) {
        LevelCollection levels = Parse(json, enemies);
        levels.Check();
        return levels;
    });
}

LevelCollection LevelCollection::Load() {
    // The shipped enemies are kept for the whole process: the rooms point into them.
    return Load(Content::ContentFiles::Path(CONTENT_FILE), Content::EnemyContent::Shipped().Configs);
}

} // namespace GamePlay::GameModes::Levels
