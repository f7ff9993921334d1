#include "GamePlay/GameModes/Levels/LevelsManager.h"

#include "GamePlay/GameModes/Levels/LevelConfig.h"

#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <exception>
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
    _levelRewards = std::make_unique<LevelRewards>(_currencyService, _levelCollection, Levels,
                                                   _levelCollection.MaxStarsByLevel);
    LoadLevels();
    OpenDefaultLevels(_levelCollection.DefaultOpenedLevels);
    // One save for the whole start-up: one line when it fails, and the session goes on from memory.
    SaveLevels();
}

void LevelsManager::LoadLevels() {
    Levels = _storageService.LoadDataMended(
        StorageConstants::LEVELS_DATA_KEY, std::vector<LevelData>{},
        [this](std::vector<LevelData>& levels, std::vector<std::string>& mended) { MendLevels(levels, mended); });
    // A catalogue that could not be read is no measure of the player's list: it stays as it is.
    if (_levelCollection.Levels.empty()) return;
    AddMissingLevels();
}

void LevelsManager::AddMissingLevels() {
    // The stored entries stay as they are; each level they lack starts closed, unwon, unstarred.
    for (int level = static_cast<int>(Levels.size()) + 1; level <= static_cast<int>(_levelCollection.Levels.size());
         ++level) {
        Levels.emplace_back(level, false, LevelData::DEFAULT_PASSING_TIME, true, 0);
    }
}

void LevelsManager::MendLevels(std::vector<LevelData>& levels, std::vector<std::string>& mended) const {
    if (_levelCollection.Levels.empty()) return;
    // What play can have stored: one entry per catalogue level, numbered by its place, no more
    // stars than the level has thresholds, a time a stopwatch gives, and no level open unless the
    // start opens it or the level before it has been won.
    const std::size_t count = _levelCollection.Levels.size();
    if (levels.size() > count) {
        mended.push_back(fmt::format("{} entries beyond the campaign's {} levels dropped", levels.size() - count, count));
        levels.resize(count);
    }
    std::vector<int> renumbered, starred, timed, closed;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelData& stored = levels[i];
        const int number = static_cast<int>(i) + 1;
        const int stars = std::clamp(stored.StarCount(), 0, static_cast<int>(_levelCollection.Levels[i].TimeForStar.size()));
        const float time = std::isnan(stored.PassingTime())
                               ? LevelData::DEFAULT_PASSING_TIME
                               : std::clamp(stored.PassingTime(), 0.0f, LevelData::DEFAULT_PASSING_TIME);
        const bool mayBeOpen = IsDefaultLevel(number) || (i > 0 && !levels[i - 1].IsFirstWin());
        const bool opened = stored.IsOpened() && mayBeOpen;
        if (stored.Level() != number) renumbered.push_back(number);
        if (stars != stored.StarCount()) starred.push_back(number);
        if (time != stored.PassingTime()) timed.push_back(number);
        if (opened != stored.IsOpened()) closed.push_back(number);
        levels[i] = LevelData(number, opened, time, stored.IsFirstWin(), stars);
    }
    if (!renumbered.empty()) mended.push_back(fmt::format("levels {} numbered by their place", fmt::join(renumbered, ", ")));
    if (!starred.empty()) {
        mended.push_back(fmt::format("star counts of levels {} brought within the level's stars", fmt::join(starred, ", ")));
    }
    if (!timed.empty()) mended.push_back(fmt::format("best times of levels {} brought within range", fmt::join(timed, ", ")));
    if (!closed.empty()) {
        mended.push_back(fmt::format("levels {} closed, as the level before is not won", fmt::join(closed, ", ")));
    }
}

bool LevelsManager::IsDefaultLevel(int level) const {
    const auto& defaults = _levelCollection.DefaultOpenedLevels;
    return std::find(defaults.begin(), defaults.end(), level) != defaults.end();
}

void LevelsManager::OpenDefaultLevels(const std::vector<int>& levels) {
    for (int level : levels) OpenLevel(level);
}

void LevelsManager::OpenLevel(int level) {
    if (level >= 1 && level <= static_cast<int>(Levels.size())) {
        Levels[level - 1].OpenLevel();
        OnLevelOpened.Invoke(level);
        return;
    }
    Engine::Log::Error(fmt::format("Level index {0} is out of bounds.", level - 1));
}

std::optional<std::string> LevelsManager::TrySaveLevels() {
    try {
        _storageService.SaveData(StorageConstants::LEVELS_DATA_KEY, Levels);
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

void LevelsManager::SaveLevels() {
    if (auto failure = TrySaveLevels()) {
        Engine::Log::Error(fmt::format("The campaign's progress [{}] could not be saved ({}); it is kept for this "
                                       "session and saved again at the next change",
                                       StorageConstants::LEVELS_DATA_KEY, *failure));
    }
}

void LevelsManager::CompleteLevel(float time) {
    const int index = _selectedLevelForGame - 1;
    LevelData& level = Levels.at(index);
    const LevelData before = level;
    // Worked out from the entry as it was: a first win pays whole, stars pay beyond the stored count.
    const std::vector<LevelRewards::Credit> credits = _levelRewards->CompleteLevelRewards(index, time);
    level.UpdatePassingTime(time);
    level.CompleteFirstWin();
    level.UpdateStarCount(LevelRewards::StarsCount(GetCurrentLevelConfig().TimeForStar, time));
    OpenLevel(_selectedLevelForGame + 1);
    // The win is saved before anything is paid, so that the stored first-win flag and star count
    // always account for every payment made: a crash or a failed write between the records can
    // cost the player this reward, never pay it twice (the wallets save each of their own
    // changes, so nothing a crash leaves can be more than what the stored win allows).
    if (auto failure = TrySaveLevels()) {
        // Not saved, so not paid: the flag and stars go back to what they were before this win,
        // and the next win of this level that can be saved pays what this one could not.
        level = LevelData(level.Level(), level.IsOpened(), level.PassingTime(), before.IsFirstWin(), before.StarCount());
        Engine::Log::Error(fmt::format("The win of level {} could not be saved in [{}] ({}), so its reward ({}) is not "
                                       "paid; the win is kept for this session and the next change tries the save again",
                                       _selectedLevelForGame, StorageConstants::LEVELS_DATA_KEY, *failure,
                                       LevelRewards::Describe(credits)));
        return;
    }
    ReportUnpaid(fmt::format("The reward of level {}'s win", _selectedLevelForGame), _levelRewards->Pay(credits));
}

void LevelsManager::ReportUnpaid(const std::string& award, const std::string& unpaid) {
    if (unpaid.empty()) return;
    Engine::Log::Error(fmt::format("{} is not paid in full: {} could not be paid, and is not paid later; the rest is paid",
                                   award, unpaid));
}

void LevelsManager::CharacterDie(float currentRecordProgress) {
    const std::vector<LevelRewards::Credit> credits =
        _levelRewards->LoseRewards(_selectedLevelForGame - 1, currentRecordProgress);
    ReportUnpaid(fmt::format("The consolation for losing level {}", _selectedLevelForGame), _levelRewards->Pay(credits));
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
