/*
 * Keeps one level's best results and converts them to and from named JSON members, so a record
 * read back goes through the same constructor as a new one.
 */
#include "GamePlay/GameModes/Levels/LevelData.h"

#include "engine/Json/JsonFields.h"

#include <algorithm>

namespace GamePlay::GameModes::Levels {

LevelData::LevelData(int level, bool isOpened, float passingTime, bool isFirstWin, int starCount)
    : _level(level), _isOpened(isOpened), _isFirstWin(isFirstWin), _passingTime(passingTime), _starCount(starCount) {}

// Starting from the huge default, the first real time replaces it: 42.5 then 50 leaves 42.5. A NaN
// time compares false and leaves the stored one.
void LevelData::UpdatePassingTime(float time) { _passingTime = std::min(_passingTime, time); }

void LevelData::UpdateStarCount(int count) { _starCount = std::max(_starCount, count); }

void ToJson(Engine::Json& json, const LevelData& data) {
    Engine::JsonFields::Write(json, "Level", data.Level());
    Engine::JsonFields::Write(json, "IsOpened", data.IsOpened());
    Engine::JsonFields::Write(json, "IsFirstWin", data.IsFirstWin());
    Engine::JsonFields::Write(json, "PassingTime", data.PassingTime());
    Engine::JsonFields::Write(json, "StarCount", data.StarCount());
}

void FromJson(const Engine::Json& json, LevelData& data) {
    // These locals repeat the class's own defaults, so a missing member ends up as in a fresh
    // level; keep the two sets equal.
    int level = 0;
    bool isOpened = false;
    bool isFirstWin = true;
    float passingTime = LevelData::DEFAULT_PASSING_TIME;
    int starCount = 0;
    Engine::JsonFields::Read(json, "Level", level);
    Engine::JsonFields::Read(json, "IsOpened", isOpened);
    Engine::JsonFields::Read(json, "IsFirstWin", isFirstWin);
    Engine::JsonFields::Read(json, "PassingTime", passingTime);
    Engine::JsonFields::Read(json, "StarCount", starCount);
    data = LevelData(level, isOpened, passingTime, isFirstWin, starCount);
}

} // namespace GamePlay::GameModes::Levels
