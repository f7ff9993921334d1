#pragma once
#include "GamePlay/GameModes/Endless/EndlessRewards.h"
#include "GamePlay/GameModes/Endless/GameDifficultyType.h"
#include "GamePlay/GameModes/Endless/IEndlessManager.h"
#include "Installers/ILoadingInitialization.h"

#include "engine/Container/Disposable.h"
#include "engine/Core/Event.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Services::Currency {
class CurrencyService;
}
namespace Services::Storage {
class IStorageService;
}
namespace Services::Timer {
class ITimerService;
}

namespace GamePlay::GameModes::Endless {

class EndlessCollection;

// The endless runs' progress: the best score of each difficulty ("EndlessData"), the difficulty
// of the next battle, the day's allowance of stars that runs may still place for pickup
// ("EndlessStarsAvailableForPickup", refilled by the daily event) and the rewards of an ended
// attempt.
//
// A stored record lacking a difficulty gains it at 0, and a stored allowance below 0 is read as
// 0. A save that fails is logged and costs nothing of the session: the values stay in memory and
// the next change saves them again.
class EndlessManager : public IEndlessManager, public Installers::ILoadingInitialization, public Engine::IDisposable {
public:
    using Records = std::map<GameDifficultyType, int>;

    EndlessManager(const EndlessCollection& endlessCollection, Services::Storage::IStorageService& storageService,
                   Services::Currency::CurrencyService& currencyService, Services::Timer::ITimerService& timerService);
    ~EndlessManager() override;

    // The new allowance, on every change.
    Engine::Event<int> OnStarsUpdated;
    // A new best score of that difficulty, raised once it is stored.
    Engine::Event<GameDifficultyType, int> OnScoreRecordChanged;

    // Best score per difficulty; entries only grow.
    Records RecordScore;

    const EndlessCollection& Collection() const { return _endlessCollection; }
    // `Easy` until chosen; kept in memory only.
    GameDifficultyType SelectedDifficultyForGame() const { return _selectedDifficultyForGame; }
    int StarsAvailableForPickup() const { return _starsAvailableForPickup; }
    int CurrentRecordScore() const override;

    int Priority() const override { return 1; }
    void Init() override;
    void Dispose() override;

    // A battle of any mode starts: the Star balance is noted for the attempt's caught stars.
    void Initialize();
    void SelectDifficulty(GameDifficultyType gameDifficulty) { _selectedDifficultyForGame = gameDifficulty; }
    // Ends an endless attempt at `currentRecordScore`: a new record is stored, then the rewards
    // are paid and the caught stars come off the allowance.
    void EndAttempt(int currentRecordScore);
    // The totals of the last attempt of this process, or none before the first.
    const std::optional<Rewards::RewardResult>& GetRewardResult() const;
    // The largest record, 0 when there is none.
    int GetBestRecord() const;

    // The reader of "EndlessData" (see IStorageService::LoadDataMended): every difficulty has
    // its record, a missing one starts at 0.
    static void MendRecords(Records& records, std::vector<std::string>& mendings);
    // The reader of "EndlessStarsAvailableForPickup": the allowance is never below 0.
    static void MendAllowance(int& stars, std::vector<std::string>& mendings);

private:
    void UpdateAvailableStarsCount(int value);
    void RestoreAvailableStarsCount();
    void SaveScoreRecord(int score);
    void Unsubscribe();
    // Logs a save that failed.
    template <typename T>
    void Save(const char* key, const T& value);

    const EndlessCollection& _endlessCollection;
    Services::Storage::IStorageService& _storageService;
    Services::Currency::CurrencyService& _currencyService;
    Services::Timer::ITimerService& _timerService;
    GameDifficultyType _selectedDifficultyForGame = GameDifficultyType::Easy;
    int _starsAvailableForPickup = 0;
    std::unique_ptr<EndlessRewards> _endlessRewards;
    Engine::EventHandle _rewardsStars;
    Engine::EventHandle _dailyEvent;
};

} // namespace GamePlay::GameModes::Endless
