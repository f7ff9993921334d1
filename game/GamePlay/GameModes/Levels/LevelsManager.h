#pragma once
#include "GamePlay/GameModes/Levels/ILevelsManager.h"
#include "GamePlay/GameModes/Levels/LevelData.h"
#include "GamePlay/GameModes/Levels/LevelRewards.h"
#include "Installers/ILoadingInitialization.h"

#include "engine/Container/Disposable.h"
#include "engine/Core/Event.h"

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

namespace GamePlay::GameModes::Levels {

class LevelCollection;
class LevelConfig;

// The player's campaign progress ("LevelsData": one entry per catalogue level), the level
// chosen for the next battle, and what a won or lost level pays and opens.
//
// At start-up the stored list is read (an unreadable one is kept aside and the campaign starts
// afresh); a list shorter than the catalogue, saved before levels were added, keeps its entries
// and gains the new levels closed, so that every level of the catalogue has its entry. A list
// holding what play cannot have stored (more entries than levels, wrong numbers, stars or times
// out of range, a level open behind one not won) is mended, and the original kept aside.
//
// A save that fails is logged once and costs nothing of the session: the progress stays in
// memory and the next change saves it all again. A win whose save fails pays nothing; a wallet
// that refuses a payment leaves that amount unpaid; either way the win or loss still ends.
class LevelsManager : public ILevelsManager, public Installers::ILoadingInitialization, public Engine::IDisposable {
public:
    LevelsManager(const LevelCollection& levelCollection, Services::Storage::IStorageService& storageService,
                  Services::Currency::CurrencyService& currencyService);

    // Raised with the level number whenever a level is opened (also one that already was).
    Engine::Event<int> OnLevelOpened;

    // One entry per catalogue level, in level order.
    std::vector<LevelData> Levels;

    const LevelCollection& Collection() const { return _levelCollection; }
    // 1-based; kept in memory only.
    int SelectedLevelForGame() const override { return _selectedLevelForGame; }
    int LevelsCount() const override { return static_cast<int>(Levels.size()); }
    std::vector<float> CurrentLevelTimeForStar() const override;
    int CurrentLevelStarCount() const override;

    int Priority() const override { return 1; }
    void Init() override;
    void Dispose() override {}

    void SelectLevel(int level) override { _selectedLevelForGame = level; }
    // A win of the selected level in `time` seconds: best time, stars and the next level opened,
    // the list saved, then the rewards paid.
    void CompleteLevel(float time);
    // A loss of the selected level with `currentRecordProgress` (0 to 1) of the way made: the
    // consolation rewards. Nothing of the level changes and nothing is saved.
    void CharacterDie(float currentRecordProgress);
    // The totals of the last win or loss of this process, or none before the first.
    const std::optional<Rewards::RewardResult>& GetRewardResult() const;
    // How many levels are open.
    int GetCompletedLevelsCount() const;
    // The selected level's entry and configuration; throw std::out_of_range outside the catalogue.
    LevelData& GetCurrentLevel();
    const LevelConfig& GetCurrentLevelConfig() const;
    // Closes a level and saves; nothing in the game calls it.
    void CloseLevel(int level);

private:
    void LoadLevels();
    void AddMissingLevels();
    // Brings a stored list within what play can store, saying what it changed in `mended`.
    void MendLevels(std::vector<LevelData>& levels, std::vector<std::string>& mended) const;
    bool IsDefaultLevel(int level) const;
    void OpenDefaultLevels(const std::vector<int>& levels);
    // Opens the level in memory and raises OnLevelOpened, or logs a level outside the list.
    void OpenLevel(int level);
    // The failure's text, or none when the list was saved.
    std::optional<std::string> TrySaveLevels();
    // Logs a failure.
    void SaveLevels();
    void ReportUnpaid(const std::string& award, const std::string& unpaid);

    const LevelCollection& _levelCollection;
    Services::Storage::IStorageService& _storageService;
    Services::Currency::CurrencyService& _currencyService;
    int _selectedLevelForGame;
    std::unique_ptr<LevelRewards> _levelRewards;
};

} // namespace GamePlay::GameModes::Levels
