/*
 * Builds the endless mode's configs from JSON and refuses those with values out of range. `Load`
 * runs `Parse`, which shapes the data and resolves enemy names, and then `Check`, which tests the
 * ranges; `Parse` alone lets a negative amount through. Both report problems by throwing
 * `JsonError`, with nested readers adding the place in the document as the error passes up. The
 * variants keep plain pointers into the enemy catalogue passed in, so that catalogue must outlive
 * the collection.
 */
#include "GamePlay/GameModes/Endless/EndlessCollection.h"

#include "Content/ContentFiles.h"
#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"

#include "engine/Json/EnumNames.h"
#include "engine/Json/JsonFields.h"

#include <string>
#include <string_view>

namespace GamePlay::GameModes::Endless {

namespace {

using Engine::Json;
using Engine::JsonError;
using Engine::JsonFields;

// `At("Enemies", 2)` gives "Enemies[2]", counted from 0.
std::string At(std::string_view list, std::size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// Each entry of an array member through `read`, its errors prefixed with "Name[i]".
template <typename Read>
void ForEach(const Json& object, std::string_view name, Read read) {
    const Json* member = JsonFields::Find(object, name);
    // A missing list reads as an empty one: `read` is not called and nothing is thrown.
    if (!member) return;
    if (!member->is_array()) throw JsonError(std::string(name) + ": expected an array");
    for (std::size_t i = 0; i < member->size(); ++i) JsonFields::Within(At(name, i), [&] { read((*member)[i]); });
}

glm::ivec2 IntPair(const Json& json) {
    // The length is checked before the entries are read, so a third number is an error, not
    // ignored.
    if (!json.is_array() || json.size() != 2) throw JsonError("two whole numbers expected");
    return {JsonFields::Integer<int>(json[0]), JsonFields::Integer<int>(json[1])};
}

glm::vec2 FloatPair(const Json& json) {
    if (!json.is_array() || json.size() != 2) throw JsonError("two numbers expected");
    return {JsonFields::Number(json[0]), JsonFields::Number(json[1])};
}

// An absent member leaves `value` as it was, so the default stands. The assignment comes after
// `readOne` returns, so a failed read does not change it either.
template <typename T, typename ReadOne>
void ReadPair(const Json& object, std::string_view name, T& value, ReadOne readOne) {
    if (const Json* member = JsonFields::Find(object, name)) value = JsonFields::Within(name, [&] { return readOne(*member); });
}

// Searches in catalogue order, skipping null entries, so the first of two configs with one name
// wins. The result is borrowed from the catalogue. An unknown name throws, so the result is not
// null.
const Entities::Enemies::Configs::BaseEnemyConfig* FindEnemy(const EndlessCollection::EnemyCatalogue& enemies,
                                                             const std::string& name) {
    for (const auto& config : enemies) {
        if (config && config->Name() == name) return config.get();
    }
    throw JsonError("no enemy config is named '" + name + "'");
}

EnemyConfig ParseVariant(const Json& json, const EndlessCollection::EnemyCatalogue& enemies) {
    if (!json.is_object()) throw JsonError("a variant is an object");
    std::string name;
    // The one required member of a variant, as an `EnemyConfig` is built around its enemy; the
    // others keep their defaults when absent.
    if (!JsonFields::Read(json, "Enemy", name)) throw JsonError("Enemy: missing");
    EnemyConfig variant(JsonFields::Within("Enemy", [&] { return FindEnemy(enemies, name); }));
    JsonFields::ReadNumber(json, "Cost", variant.Cost);
    JsonFields::ReadInteger(json, "MinPassedRoomToSpawn", variant.MinPassedRoomToSpawn);
    return variant;
}

EnemyGroup ParseGroup(const Json& json, const EndlessCollection::EnemyCatalogue& enemies) {
    if (!json.is_object()) throw JsonError("a group is an object");
    EnemyGroup group;
    ReadPair(json, "RangePassedRoomToSpawn", group.RangePassedRoomToSpawn, IntPair);
    // The catalogue is passed down through each level because names are resolved only in
    // `ParseVariant`.
    ForEach(json, "EnemyVariants", [&](const Json& variant) { group.EnemyVariants.push_back(ParseVariant(variant, enemies)); });
    return group;
}

// Starts from a default config and overwrites just what the document gives. Only types and shapes
// are tested here; the ranges wait for `CheckConfig`.
EndlessConfig ParseConfig(const Json& json, const EndlessCollection::EnemyCatalogue& enemies) {
    if (!json.is_object()) throw JsonError("a config is an object");
    EndlessConfig config;
    if (const Json* type = JsonFields::Find(json, "GameDifficultyType")) {
        config.GameDifficultyType =
            JsonFields::Within("GameDifficultyType", [&] { return JsonFields::EnumName<GameDifficultyType>(*type, "difficulty"); });
    }
    JsonFields::ReadInteger(json, "CountCompletedLevelToUnlock", config.CountCompletedLevelToUnlock);
    JsonFields::ReadNumber(json, "ScoreBy1Scale", config.ScoreBy1Scale);
    ForEach(json, "RewardsByScore", [&](const Json& reward) {
        if (!reward.is_object()) throw JsonError("a reward is an object");
        // Unlike the config's own members, both `Type` and `Value` are required in a reward.
        const auto type = JsonFields::Within(
            "Type", [&] { return JsonFields::EnumName<Services::Currency::CurrencyType>(JsonFields::Required(reward, "Type"), "currency"); });
        const glm::ivec2 value = JsonFields::Within("Value", [&] { return IntPair(JsonFields::Required(reward, "Value")); });
        config.RewardsByScore.emplace_back(type, value);
    });
    JsonFields::ReadNumber(json, "StartRewardsMultiplier", config.StartRewardsMultiplier);
    ReadPair(json, "MultiplierIncrease", config.MultiplierIncrease, FloatPair);
    // Tested first so that the setter runs only when the member is there: an absent member keeps
    // the config's own ranges, while an empty array replaces them with none.
    if (JsonFields::Find(json, "ScoresToStar")) {
        std::vector<glm::ivec2> ranges;
        ForEach(json, "ScoresToStar", [&](const Json& range) { ranges.push_back(IntPair(range)); });
        config.SetScoresToStar(std::move(ranges));
    }
    JsonFields::ReadNumber(json, "StartMultipleDangerousRoomsChance", config.StartMultipleDangerousRoomsChance);
    JsonFields::ReadNumber(json, "MaxMultipleDangerousRoomsChance", config.MaxMultipleDangerousRoomsChance);
    JsonFields::Read(json, "CountSpawnedDangerousRoomForMultiple", config.CountSpawnedDangerousRoomForMultiple);
    JsonFields::ReadNumber(json, "IncreaseAppearanceDangerousRoomProbability",
                           config.IncreaseAppearanceDangerousRoomProbability);
    JsonFields::Read(json, "CurrencyForBuyEnemies", config.CurrencyForBuyEnemies);
    ForEach(json, "CountEnemiesVariantInRoom", [&](const Json& entry) { config.CountEnemiesVariantInRoom.push_back(IntPair(entry)); });
    ForEach(json, "Enemies", [&](const Json& slot) {
        if (!slot.is_object()) throw JsonError("a slot of the catalogue is an object");
        EnemyGroups groups;
        ForEach(slot, "EnemiesGroups", [&](const Json& group) { groups.EnemiesGroups.push_back(ParseGroup(group, enemies)); });
        // A slot without groups is still added, so slots keep their positions in the document.
        config.Enemies.push_back(std::move(groups));
    });
    return config;
}

// Stops at the first bad value. Errors name the member and its index, and `Check` adds the
// config's own index.
void CheckConfig(const EndlessConfig& config) {
    if (config.CountCompletedLevelToUnlock < 0) throw JsonError("CountCompletedLevelToUnlock: below 0");
    if (config.ScoreBy1Scale < 0) throw JsonError("ScoreBy1Scale: below 0");
    for (std::size_t i = 0; i < config.RewardsByScore.size(); ++i) {
        const glm::ivec2 reward = config.RewardsByScore[i].Value();
        // The pair is a score unit and an amount: {100, 0} passes, {0, 5} is refused for its unit.
        if (reward.x <= 0) throw JsonError(At("RewardsByScore", i) + ": Value: the score unit must be above 0");
        if (reward.y < 0) throw JsonError(At("RewardsByScore", i) + ": Value: an amount below 0");
    }
    if (config.StartRewardsMultiplier < 0) throw JsonError("StartRewardsMultiplier: below 0");
    if (config.MultiplierIncrease.x <= 0) throw JsonError("MultiplierIncrease: the score step must be above 0");
    const auto& stars = config.ScoresToStar();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Both ends may be equal: {0, 0} and {3, 5} pass, while {5, 3} and {-1, 4} are refused.
        // Each range is tested on its own.
        if (stars[i].x < 0 || stars[i].y < stars[i].x) throw JsonError(At("ScoresToStar", i) + ": a range from 0 up");
    }
    if (config.CountEnemiesVariantInRoom.empty()) throw JsonError("CountEnemiesVariantInRoom: no entry");
    for (std::size_t i = 0; i < config.CountEnemiesVariantInRoom.size(); ++i) {
        // Only the second number, the count of variants drawn, is tested: {3, 1} passes and {3, 0}
        // does not.
        if (config.CountEnemiesVariantInRoom[i].y < 1) {
            throw JsonError(At("CountEnemiesVariantInRoom", i) + ": a room draws at least one variant");
        }
    }
    for (std::size_t s = 0; s < config.Enemies.size(); ++s) {
        const auto& groups = config.Enemies[s].EnemiesGroups;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (std::size_t v = 0; v < groups[g].EnemyVariants.size(); ++v) {
                // Written as a negated `>` so that a NaN cost is refused too; `<= 0` would be
                // false for it and let it through.
                if (!(groups[g].EnemyVariants[v].Cost > 0)) {
                    // The third variant of the first slot's second group gives "Enemies[0]:
                    // EnemiesGroups[1]: EnemyVariants[2]: Cost: must be above 0".
                    throw JsonError(At("Enemies", s) + ": " + At("EnemiesGroups", g) + ": " + At("EnemyVariants", v) +
                                    ": Cost: must be above 0");
                }
            }
        }
    }
}

} // namespace

// With two configs of one difficulty the earlier is returned. The pointer goes into
// `EndlessConfigs`, so it must not be kept beyond that element's life.
const EndlessConfig* EndlessCollection::GetEndlessConfigByType(GameDifficultyType type) const {
    for (const EndlessConfig& config : EndlessConfigs) {
        if (config.GameDifficultyType == type) return &config;
    }
    return nullptr;
}

EndlessCollection EndlessCollection::Parse(const Json& json, const EnemyCatalogue& enemies) {
    if (!json.is_object()) throw JsonError("the endless collection is an object");
    EndlessCollection collection;
    ForEach(json, "EndlessConfigs", [&](const Json& config) { collection.EndlessConfigs.push_back(ParseConfig(config, enemies)); });
    JsonFields::ReadInteger(json, "MaxStarsByDay", collection.MaxStarsByDay);
    return collection;
}

void EndlessCollection::Check() const {
    if (MaxStarsByDay < 0) throw JsonError("MaxStarsByDay: below 0");
    // Once this loop passes, `GetEndlessConfigByType` gives a config for every listed difficulty,
    // as long as the configs are not changed afterwards.
    for (GameDifficultyType type : ALL_GAME_DIFFICULTY_TYPES) {
        if (!GetEndlessConfigByType(type)) {
            throw JsonError("EndlessConfigs: no config of difficulty " + std::string(*Engine::EnumToName(type)));
        }
    }
    for (std::size_t i = 0; i < EndlessConfigs.size(); ++i) {
        JsonFields::Within(At("EndlessConfigs", i), [&] { CheckConfig(EndlessConfigs[i]); });
    }
}

EndlessCollection EndlessCollection::Load(const std::filesystem::path& file, const EnemyCatalogue& enemies) {
    return Content::ContentFiles::Read(file, [&](const Json& json) {
        EndlessCollection collection = Parse(json, enemies);
        // Run inside the reader's callback, so a range error leaves through `ContentFiles::Read`
        // just as a parse error does.
        collection.Check();
        return collection;
    });
}

EndlessCollection EndlessCollection::Load() {
    // The shipped enemies are kept for the whole process: the variants point into them.
    return Load(Content::ContentFiles::Path(CONTENT_FILE), Content::EnemyContent::Shipped().Configs);
}

} // namespace GamePlay::GameModes::Endless
