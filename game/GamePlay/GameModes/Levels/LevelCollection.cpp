#include "GamePlay/GameModes/Levels/LevelCollection.h"

#include "Content/ContentFiles.h"

#include "engine/Core/Log.h"
#include "engine/Json/EnumNames.h"
#include "engine/Json/JsonFields.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace GamePlay::GameModes::Levels {

namespace {

using Engine::Json;
using Engine::JsonError;
using Engine::JsonFields;

constexpr std::array<const char*, 4> ROOM_TYPES{"Safe", "Dangerous", "Start", "End"};
constexpr const char* DANGEROUS = "Dangerous";

const Json& Array(const Json& object, std::string_view name) {
    const Json* member = JsonFields::Find(object, name);
    static const Json EMPTY = Json::array();
    if (!member) return EMPTY;
    if (!member->is_array()) throw JsonError(std::string(name) + ": expected an array");
    return *member;
}

LevelRoomData ParseRoom(const Json& json) {
    LevelRoomData room;
    if (!JsonFields::Read(json, "RoomType", room.RoomType)) throw JsonError("a room needs its RoomType");
    if (std::none_of(ROOM_TYPES.begin(), ROOM_TYPES.end(), [&](const char* name) { return room.RoomType == name; })) {
        throw JsonError("unknown room type " + room.RoomType);
    }
    JsonFields::Read(json, "Enemies", room.Enemies);
    if (!room.Enemies.empty() && room.RoomType != DANGEROUS) {
        throw JsonError("only a dangerous room has enemies, not a " + room.RoomType + " room");
    }
    room.CountEnemies = static_cast<int>(room.Enemies.size());
    return room;
}

LevelConfig ParseLevel(const Json& json) {
    if (!json.is_object()) throw JsonError("a level is an object");
    LevelConfig level;
    for (const Json& room : Array(json, "Rooms")) level.RoomsData.push_back(ParseRoom(room));
    JsonFields::Read(json, "TimeForStar", level.TimeForStar);
    for (const Json& reward : Array(json, "Rewards")) {
        std::string type;
        int value = 0;
        if (!JsonFields::Read(reward, "Type", type)) throw JsonError("a reward needs its Type");
        JsonFields::Read(reward, "Value", value);
        auto currency = Engine::EnumFromName<Services::Currency::CurrencyType>(type);
        if (!currency) throw JsonError("unknown currency " + type);
        level.Rewards.emplace_back(*currency, value);
    }
    JsonFields::Read(json, "DivisorAfterFirstWin", level.DivisorAfterFirstWin);
    return level;
}

} // namespace

const LevelConfig& LevelCollection::GetCurrentLevelConfig(int selectedLevelForGame) const {
    if (selectedLevelForGame < 1 || selectedLevelForGame > static_cast<int>(Levels.size())) {
        throw std::out_of_range("No level " + std::to_string(selectedLevelForGame) + " in a campaign of " +
                                std::to_string(Levels.size()));
    }
    return Levels[selectedLevelForGame - 1];
}

LevelCollection LevelCollection::Parse(const Json& json) {
    if (!json.is_object()) throw JsonError("the level collection is an object");
    LevelCollection collection;
    const Json& levels = Array(json, "Levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        try {
            collection.Levels.push_back(ParseLevel(levels[i]));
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

LevelCollection LevelCollection::Load(const std::filesystem::path& file) {
    try {
        return Parse(Content::ContentFiles::ReadJson(file));
    } catch (const std::exception& error) {
        Engine::Log::Error("Level content " + file.string() + " cannot be read: " + error.what());
        return LevelCollection{};
    }
}

LevelCollection LevelCollection::Load() { return Load(Content::ContentFiles::Path(CONTENT_FILE)); }

} // namespace GamePlay::GameModes::Levels
