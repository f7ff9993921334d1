/*
 * Keeps the tutorial's progress in one in-memory record that is loaded at Init, changed by the
 * state methods and written back after each change. Init must run first, because it loads the
 * record and, unless the tutorial is completed, creates the rewards object that the payout needs.
 * For a battle it also builds and owns a GameTutorialManager, replacing the one before; that
 * object handles the steps inside the battle and does not touch the record.
 */
#include "Tutorial/TutorialManager.h"

#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "GamePlay/GameModes/Tutorial/TutorialMapController.h"
#include "GamePlay/Map/MapManager.h"
#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"
#include "UI/Managers/IUIManager.h"
#include "UI/Popups/IPopupsManager.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace Tutorial {

using Services::Storage::StorageConstants;

namespace {

// GetRewardResult returns a reference, so the empty answer has to be an object that outlives the
// call.
const std::optional<GamePlay::Rewards::RewardResult> NO_REWARD_RESULT;

// Tests a range, so it holds only while None is the lowest state, Completed the highest and no
// number between them is unused.
bool NamesAState(TutorialStateType state) {
    return state >= TutorialStateType::None && state <= TutorialStateType::Completed;
}

} // namespace

TutorialManager::TutorialManager(UI::Managers::IUIManager& uiManager, Services::Storage::IStorageService& storageService,
                                 const GamePlay::GameModes::Tutorial::TutorialConfig& tutorialConfig,
                                 Services::Currency::CurrencyService& currencyService,
                                 GamePlay::Entities::Character::Spell::Data::SpellsDataService& spellsDataService)
    : _uiManager(uiManager), _storageService(storageService), _tutorialConfig(tutorialConfig),
      _currencyService(currencyService), _spellsDataService(spellsDataService) {}

void TutorialManager::Init() {
    LoadData();
    // A completed tutorial leaves _tutorialRewards null, which the reward methods below allow for.
    if (_tutorialData.IsTutorialCompleted) return;
    if (_tutorialData.CurrentState == TutorialStateType::Game) ToggleTutorialSpells(true);
    _uiManager.PopupsManager().ShowPopup(UI::Popups::PopupTypes::Tutorial);
    _tutorialRewards = std::make_unique<Tutorial::TutorialRewards>(_currencyService, _tutorialConfig, _tutorialData);
}

// Both checks come before the old tutorial is disposed, so a call that returns null leaves an
// earlier one in place. The returned pointer is owned here and dies at the next successful call or
// at Dispose.
GameTutorialManager* TutorialManager::CreateGameTutorialManager(
    GamePlay::Map::MapManager& mapManager, GamePlay::Entities::Character::CharacterControl& characterControl,
    Services::Coroutines::ICoroutineServices& coroutineServices) {
    auto* corridor = dynamic_cast<GamePlay::GameModes::Tutorial::TutorialMapController*>(mapManager.Controller());
    if (!corridor || !corridor->IsPlaced()) {
        Engine::Log::Error(corridor ? "The first run's scene object is not placed yet: no in-battle tutorial"
                                    : "The battle has no first-run corridor: no in-battle tutorial");
        return nullptr;
    }
    // The old tutorial clears the popup's pointer targets as it goes, so it must be gone before
    // the new one's Init binds them.
    Dispose();
    _gameTutorialManager = std::make_unique<GameTutorialManager>(corridor->TutorialControl(), corridor->FirstSafeRoom(),
                                                                 _uiManager, characterControl, coroutineServices,
                                                                 _tutorialConfig);
    _gameTutorialManager->Init();
    return _gameTutorialManager.get();
}

// Also works with no tutorial made, and makes GameTutorial return null afterwards.
void TutorialManager::Dispose() {
    if (_gameTutorialManager) _gameTutorialManager->Dispose();
    _gameTutorialManager.reset();
}

void TutorialManager::LoadData() {
    _tutorialData = _storageService.LoadDataMended(StorageConstants::TUTORIAL_DATA_KEY, Tutorial::TutorialData{},
                                                   MendRecord);
    // Never a step of its own: such a record starts the tutorial again, as a first start does.
    if (_tutorialData.CurrentState == TutorialStateType::None) _tutorialData = Tutorial::TutorialData{};
}

void TutorialManager::MendRecord(Tutorial::TutorialData& record, std::vector<std::string>& mendings) {
    // None passes this check; LoadData replaces such a record afterwards.
    if (!NamesAState(record.CurrentState)) {
        throw std::runtime_error(fmt::format("CurrentState {} names no tutorial step",
                                             static_cast<int>(record.CurrentState)));
    }
    if (record.StarCount() < 0) {
        mendings.push_back(fmt::format("\"StarCount\" {} raised to 0", record.StarCount()));
        // The new record starts at 0 stars, so a stored -3 becomes 0 while the state and both
        // flags are carried over. A field added to the record must be copied here too.
        Tutorial::TutorialData mended(record.CurrentState);
        mended.IsTutorialStarted = record.IsTutorialStarted;
        mended.IsTutorialCompleted = record.IsTutorialCompleted;
        record = mended;
    }
}

// Callers change the record before calling, so a failed write leaves the new values in memory.
// Only exceptions derived from std::exception are held back.
void TutorialManager::Save() {
    try {
        _storageService.SaveData(StorageConstants::TUTORIAL_DATA_KEY, _tutorialData);
    } catch (const std::exception& error) {
        Engine::Log::Error(fmt::format("The tutorial's progress [{}] could not be saved ({}); it is kept for this "
                                       "session and saved again at the next change",
                                       StorageConstants::TUTORIAL_DATA_KEY, error.what()));
    }
}

void TutorialManager::StartTutorial() {
    _tutorialData.IsTutorialStarted = true;
    _tutorialData.CurrentState = TutorialStateType::Game;
    Save();
}

// Moves the state alone. Reaching Completed this way does not set IsTutorialCompleted, the flag
// Init tests; CompleteTutorial sets both.
void TutorialManager::ChangeState(TutorialStateType state) {
    _tutorialData.CurrentState = state;
    Save();
}

void TutorialManager::CompleteTutorial() {
    _tutorialData.IsTutorialCompleted = true;
    _tutorialData.CurrentState = TutorialStateType::Completed;
    Save();
}

// Acts once: the first tap moves to WaitNeededLevel, so a second one no longer matches.
void TutorialManager::LevelClicked() {
    if (_tutorialData.CurrentState == TutorialStateType::FirstlyLevelGame) ChangeState(TutorialStateType::WaitNeededLevel);
}

// The null test covers a call before Init has made the rewards.
void TutorialManager::TutorialRewards(float time) {
    if (_tutorialData.CurrentState != TutorialStateType::Game || !_tutorialRewards) return;
    _tutorialRewards->AwardCompleteLevelRewards(time);
}

const std::optional<GamePlay::Rewards::RewardResult>& TutorialManager::GetRewardResult() const {
    return _tutorialRewards ? _tutorialRewards->GetRewardResult() : NO_REWARD_RESULT;
}

void TutorialManager::ToggleTutorialSpells(bool isActive) { _spellsDataService.ToggleTutorialSpells(isActive); }

// Levels count from 1, so the fallback 0 matches no real level.
int TutorialManager::GetFirstUnlockedSpecialSpellLevel() const {
    const std::vector<int>& levels = _spellsDataService.CharacterSpellCollection().SpecialSpellsUnlockedLevel();
    return levels.empty() ? 0 : levels.front();
}

std::vector<float> TutorialManager::TutorialTimeForStar() const { return _tutorialConfig.TimeForStar; }

} // namespace Tutorial
