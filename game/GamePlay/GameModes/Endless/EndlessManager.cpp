/*
 * Keeps the lasting state of the endless runs in step between memory, storage and listeners. Init
 * loads and mends the stored values, builds the rewards object and subscribes; until then an
 * attempt pays nothing and no daily refill arrives. Star changes from the rewards object and from
 * the daily event both pass through UpdateAvailableStarsCount, which clamps, saves and announces
 * in that order. EndAttempt works on the selected difficulty, so that has to be chosen before the
 * attempt ends.
 */
#include "GamePlay/GameModes/Endless/EndlessManager.h"

#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Timer/ITimerService.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace GamePlay::GameModes::Endless {

using Services::Storage::StorageConstants;

namespace {
// GetRewardResult returns a reference, so the "none" answer before Init needs an object that
// outlives the call.
const std::optional<Rewards::RewardResult> NO_REWARD_RESULT;
}

EndlessManager::EndlessManager(const EndlessCollection& endlessCollection, Services::Storage::IStorageService& storageService,
                               Services::Currency::CurrencyService& currencyService,
                               Services::Timer::ITimerService& timerService)
    : _endlessCollection(endlessCollection), _storageService(storageService), _currencyService(currencyService),
      _timerService(timerService) {}

// The timer service may be gone by now: the handlers came off in Dispose.
EndlessManager::~EndlessManager() = default;

void EndlessManager::Init() {
    // Started again, it listens once.
    Unsubscribe();
    Records defaults;
    for (GameDifficultyType type : ALL_GAME_DIFFICULTY_TYPES) defaults[type] = 0;
    RecordScore = _storageService.LoadDataMended(StorageConstants::ENDLESS_DATA_KEY, defaults, MendRecords);
    const int stars = _storageService.LoadDataMended(StorageConstants::ENDLESS_STARS_AVAILABLE_FOR_PICKUP,
                                                     std::max(0, _endlessCollection.MaxStarsByDay), MendAllowance);
    // Saved at every start, so that a first start writes the allowance.
    UpdateAvailableStarsCount(stars);
    // The rewards object starts from the count just loaded. A repeated Init replaces it, which is
    // why the old subscription had to come off first, while the old event still existed.
    _endlessRewards = std::make_unique<EndlessRewards>(_currencyService, stars);
    _rewardsStars = _endlessRewards->OnStarsUpdated.Subscribe([this](int value) { UpdateAvailableStarsCount(value); });
    _dailyEvent = _timerService.OnDailyEvent().Subscribe([this] { RestoreAvailableStarsCount(); });
}

// Only missing entries are filled; stored scores stay as they are. A store holding just Easy at 40
// keeps the 40 and gains the other difficulties at 0, with one mending line for each.
void EndlessManager::MendRecords(Records& records, std::vector<std::string>& mendings) {
    for (GameDifficultyType type : ALL_GAME_DIFFICULTY_TYPES) {
        if (records.contains(type)) continue;
        records[type] = 0;
        mendings.push_back(fmt::format("\"{}\" missing, set to 0", *Engine::EnumToName(type)));
    }
}

void EndlessManager::MendAllowance(int& stars, std::vector<std::string>& mendings) {
    if (stars >= 0) return;
    mendings.push_back(fmt::format("{} raised to 0", stars));
    stars = 0;
}

void EndlessManager::Dispose() { Unsubscribe(); }

// Also runs on the first Init, when there is no rewards object and both handles are still empty.
// Clearing the handles afterwards lets Dispose and a later Init call it again.
void EndlessManager::Unsubscribe() {
    if (_endlessRewards) _endlessRewards->OnStarsUpdated.Unsubscribe(_rewardsStars);
    _timerService.OnDailyEvent().Unsubscribe(_dailyEvent);
    _rewardsStars = {};
    _dailyEvent = {};
}

// Returns normally after a failed save, so the callers still raise their events. They change the
// member before calling, which is what keeps the value for the session.
template <typename T>
void EndlessManager::Save(const char* key, const T& value) {
    try {
        _storageService.SaveData(key, value);
    } catch (const std::exception& error) {
        Engine::Log::Error(fmt::format("The endless progress [{}] could not be saved ({}); it is kept for this session "
                                       "and saved again at the next change",
                                       key, error.what()));
    }
}

void EndlessManager::UpdateAvailableStarsCount(int value) {
    _starsAvailableForPickup = std::max(0, value);
    Save(StorageConstants::ENDLESS_STARS_AVAILABLE_FOR_PICKUP, _starsAvailableForPickup);
    OnStarsUpdated.Invoke(_starsAvailableForPickup);
}

// Stars of the day that were not placed are not carried over.
void EndlessManager::RestoreAvailableStarsCount() {
    UpdateAvailableStarsCount(_endlessCollection.MaxStarsByDay);
    // Passes on the clamped member, not the configured maximum, so both objects hold the same
    // count.
    if (_endlessRewards) _endlessRewards->SetAvailableStars(_starsAvailableForPickup);
}

void EndlessManager::Initialize() {
    if (_endlessRewards) _endlessRewards->Initialize();
}

int EndlessManager::CurrentRecordScore() const {
    auto found = RecordScore.find(_selectedDifficultyForGame);
    return found == RecordScore.end() ? 0 : found->second;
}

void EndlessManager::EndAttempt(int currentRecordScore) {
    SaveScoreRecord(currentRecordScore);
    if (!_endlessRewards) {
        Engine::Log::Error("An endless attempt ended before the endless service started: it pays nothing");
        return;
    }
    _endlessRewards->AwardRewards(_endlessCollection.GetEndlessConfigByType(_selectedDifficultyForGame), currentRecordScore);
}

void EndlessManager::SaveScoreRecord(int score) {
    // A difficulty without an entry gains one at 0 here, so a score of 0 is no record. An equal
    // score is none either: with 120 stored, 120 changes nothing and 121 is saved and announced.
    int& record = RecordScore[_selectedDifficultyForGame];
    if (record >= score) return;
    record = score;
    // Listeners (the account) read the stored record.
    Save(StorageConstants::ENDLESS_DATA_KEY, RecordScore);
    OnScoreRecordChanged.Invoke(_selectedDifficultyForGame, score);
}

const std::optional<Rewards::RewardResult>& EndlessManager::GetRewardResult() const {
    return _endlessRewards ? _endlessRewards->GetRewardResult() : NO_REWARD_RESULT;
}

int EndlessManager::GetBestRecord() const {
    int best = 0;
    for (const auto& [type, score] : RecordScore) best = std::max(best, score);
    return best;
}

} // namespace GamePlay::GameModes::Endless
