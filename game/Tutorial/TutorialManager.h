#pragma once
#include "GamePlay/Rewards/RewardResult.h"
#include "Installers/ILoadingInitialization.h"
#include "Tutorial/GameTutorialManager.h"
#include "Tutorial/ITutorialManager.h"
#include "Tutorial/TutorialData.h"
#include "Tutorial/TutorialRewards.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GamePlay::Entities::Character::Spell::Data {
class SpellsDataService;
}
namespace GamePlay::GameModes::Tutorial {
class TutorialConfig;
}
namespace GamePlay::Entities::Character {
class CharacterControl;
}
namespace GamePlay::Map {
class MapManager;
}
namespace Services::Coroutines {
class ICoroutineServices;
}
namespace Services::Currency {
class CurrencyService;
}
namespace Services::Storage {
class IStorageService;
}
namespace UI::Managers {
class IUIManager;
}

namespace Tutorial {

// The tutorial's progress: owns the saved record "TutorialData" and its state, puts the first
// run's spells in place while the first run is ahead, opens the Tutorial popup for as long as the
// tutorial lasts, and pays the first run's win once.
//
// Every state change writes the whole record at once; a save that fails is logged and costs
// nothing of the session (the state stays in memory, the next change saves it again). A stored
// record in state None, or none at all, is replaced by a fresh one (state Game, not started);
// a stored record that cannot be read is kept aside and the tutorial starts afresh.
class TutorialManager : public ITutorialManager, public Installers::ILoadingInitialization {
public:
    TutorialManager(UI::Managers::IUIManager& uiManager, Services::Storage::IStorageService& storageService,
                    const GamePlay::GameModes::Tutorial::TutorialConfig& tutorialConfig,
                    Services::Currency::CurrencyService& currencyService,
                    GamePlay::Entities::Character::Spell::Data::SpellsDataService& spellsDataService);

    // The record every reader shares.
    Tutorial::TutorialData& TutorialData() { return _tutorialData; }
    const GamePlay::GameModes::Tutorial::TutorialConfig& TutorialConfig() const { return _tutorialConfig; }

    int Priority() const override { return 1; }
    // Loads the record; unless the tutorial is completed, puts the first run's spells in place
    // (state Game), opens the Tutorial popup and makes the first run's rewards.
    void Init() override;

    // The first start: the record is started, in state Game, and saved.
    void StartTutorial();
    TutorialStateType CurrentState() const override { return _tutorialData.CurrentState; }
    void ChangeState(TutorialStateType state) override;
    // The tutorial is over: completed, in state Completed, saved.
    void CompleteTutorial();
    // A level tapped on the campaign map: in state FirstlyLevelGame the tutorial waits for the
    // level that opens the first special slot; in any other state nothing happens.
    void LevelClicked();

    // The first run won in `time` seconds: pays its rewards and stars, only in state Game.
    void TutorialRewards(float time);
    // The totals of the last award of this process, or none before it.
    const std::optional<GamePlay::Rewards::RewardResult>& GetRewardResult() const;
    void ToggleTutorialSpells(bool isActive);
    // Entry 0 of the catalogue's slot-opening levels; 0 when the catalogue opens no slot by level.
    int GetFirstUnlockedSpecialSpellLevel() const override;
    std::vector<float> TutorialTimeForStar() const override;

    // The in-battle tutorial of a first-run battle, over the first-run corridor's scene object and
    // first safe room, started at once; the one before it (an earlier battle's) is disposed. Null,
    // with a log line, while the map manager holds no first-run corridor or its scene object is
    // not placed yet.
    GameTutorialManager* CreateGameTutorialManager(GamePlay::Map::MapManager& mapManager,
                                                   GamePlay::Entities::Character::CharacterControl& characterControl,
                                                   Services::Coroutines::ICoroutineServices& coroutineServices);
    // The in-battle tutorial made last, or null.
    GameTutorialManager* GameTutorial() const { return _gameTutorialManager.get(); }
    // Lets go of the in-battle tutorial: its handlers and its routine go.
    void Dispose();

    // The reader of "TutorialData" (see IStorageService::LoadDataMended): a state that names no
    // step makes the record unreadable; a star count below 0 is raised to 0.
    static void MendRecord(Tutorial::TutorialData& record, std::vector<std::string>& mendings);

private:
    void LoadData();
    void Save();

    UI::Managers::IUIManager& _uiManager;
    Services::Storage::IStorageService& _storageService;
    const GamePlay::GameModes::Tutorial::TutorialConfig& _tutorialConfig;
    Services::Currency::CurrencyService& _currencyService;
    GamePlay::Entities::Character::Spell::Data::SpellsDataService& _spellsDataService;
    Tutorial::TutorialData _tutorialData;
    std::unique_ptr<Tutorial::TutorialRewards> _tutorialRewards;
    std::unique_ptr<GameTutorialManager> _gameTutorialManager;
};

} // namespace Tutorial
