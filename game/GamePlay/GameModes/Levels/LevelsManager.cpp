#include "GamePlay/GameModes/Levels/LevelsManager.h"

#include "GamePlay/GameModes/Levels/LevelConfig.h"

#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"

#include "engine/Core/Log.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace GamePlay::GameModes::Levels {

using Services::Storage::StorageConstants;

namespace {
const std::optional<Rewards::RewardResult> NO_REWARD_RESULT;
}

LevelsManager::LevelsManager(const LevelCollection& levelCollection, Services::Storage::IStorageService& storageService,
                             Services::Currency::CurrencyService& currencyService)
    : _levelCollection(levelCollection), _storageService(storageService), _currencyService(currencyService),
      _selectedLevelForGame(levelCollection.DefaultSelectedLevel) {}

void LevelsManager::Init() {
    LoadLevels();
    OpenDefaultLevels(_levelCollection.DefaultOpenedLevels);
    _levelRewards = std::make_unique<LevelRewards>(_currencyService, _levelCollection, Levels,
                                                   _levelCollection.MaxStarsByLevel);
}

void LevelsManager::LoadLevels() {
    Levels = _storageService.LoadDataOrKeepAside(StorageConstants::LEVELS_DATA_KEY, std::vector<LevelData>{});
    if (_levelCollection.Levels.empty()) return;
    if (Levels.empty()) {
        InitializeLevels();
    } else if (Levels.size() < _levelCollection.Levels.size()) {
        AddMissingLevels();
    }
}

void LevelsManager::InitializeLevels() {
    Levels.clear();
    AddMissingLevels();
}

void LevelsManager::AddMissingLevels() {
    // The stored entries stay as they are; each level they lack starts closed, unwon, unstarred.
    for (int level = static_cast<int>(Levels.size()) + 1; level <= static_cast<int>(_levelCollection.Levels.size());
         ++level) {
        Levels.emplace_back(level, false, LevelData::DEFAULT_PASSING_TIME, true, 0);
    }
    SaveLevels();
}

void LevelsManager::OpenDefaultLevels(const std::vector<int>& levels) {
    for (int level : levels) OpenLevel(level);
}

void LevelsManager::OpenLevel(int level) {
    if (level >= 1 && level <= static_cast<int>(Levels.size())) {
        Levels[level - 1].OpenLevel();
        OnLevelOpened.Invoke(level);
        SaveLevels();
        return;
    }
    SaveLevels();
    Engine::Log::Error(fmt::format("Level index {0} is out of bounds.", level - 1));
}

void LevelsManager::SaveLevels() { _storageService.SaveData(StorageConstants::LEVELS_DATA_KEY, Levels); }

void LevelsManager::CompleteLevel(float time) {
    const int index = _selectedLevelForGame - 1;
    LevelData& level = Levels.at(index);
    level.UpdatePassingTime(time);
    _levelRewards->AwardCompleteLevelRewards(index, time);
    level.UpdateStarCount(LevelRewards::StarsCount(GetCurrentLevelConfig().TimeForStar, time));
    OpenLevel(_selectedLevelForGame + 1);
}

void LevelsManager::CharacterDie(float currentRecordProgress) {
    _levelRewards->AwardLoseRewards(_selectedLevelForGame - 1, currentRecordProgress);
}

const std::optional<Rewards::RewardResult>& LevelsManager::GetRewardResult() const {
    return _levelRewards ? _levelRewards->GetRewardResult() : NO_REWARD_RESULT;
}

int LevelsManager::GetCompletedLevelsCount() const {
    return static_cast<int>(std::count_if(Levels.begin(), Levels.end(), [](const LevelData& level) {
        return level.IsOpened();
    }));
}

LevelData& LevelsManager::GetCurrentLevel() { return Levels.at(_selectedLevelForGame - 1); }

std::vector<float> LevelsManager::CurrentLevelTimeForStar() const { return GetCurrentLevelConfig().TimeForStar; }

int LevelsManager::CurrentLevelStarCount() const { return Levels.at(_selectedLevelForGame - 1).StarCount(); }

const LevelConfig& LevelsManager::GetCurrentLevelConfig() const {
    return _levelCollection.GetCurrentLevelConfig(_selectedLevelForGame);
}

void LevelsManager::CloseLevel(int level) {
    Levels.at(level - 1).CloseLevel();
    SaveLevels();
}

} // namespace GamePlay::GameModes::Levels
