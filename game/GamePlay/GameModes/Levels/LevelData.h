#pragma once
#include "engine/Json/Json.h"

namespace GamePlay::GameModes::Levels {

// The player's progress in one campaign level; the list of them is saved under "LevelsData".
class LevelData {
public:
    // The best time before the first win: the largest 32-bit integer, 2147483648 as a float.
    static constexpr float DEFAULT_PASSING_TIME = 2147483647.0f;

    LevelData() = default;
    LevelData(int level, bool isOpened, float passingTime, bool isFirstWin, int starCount);

    // 1-based.
    int Level() const { return _level; }
    bool IsOpened() const { return _isOpened; }
    // True until the level is won for the first time.
    bool IsFirstWin() const { return _isFirstWin; }
    // The best winning time in seconds.
    float PassingTime() const { return _passingTime; }
    // The best number of star thresholds beaten.
    int StarCount() const { return _starCount; }

    void OpenLevel() { _isOpened = true; }
    void CloseLevel() { _isOpened = false; }
    void CompleteFirstWin() { _isFirstWin = false; }
    // Keeps the better (smaller) time.
    void UpdatePassingTime(float time);
    // Keeps the better (larger) count.
    void UpdateStarCount(int count);

private:
    int _level = 0;
    bool _isOpened = false;
    bool _isFirstWin = true;
    float _passingTime = DEFAULT_PASSING_TIME;
    int _starCount = 0;
};

// {"Level", "IsOpened", "IsFirstWin", "PassingTime", "StarCount"}, in that order; a member left
// out reads as a fresh level's value.
void ToJson(Engine::Json& json, const LevelData& data);
void FromJson(const Engine::Json& json, LevelData& data);

} // namespace GamePlay::GameModes::Levels
