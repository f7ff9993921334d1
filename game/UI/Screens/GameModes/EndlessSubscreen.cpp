/*
 * Fills the endless tab and keeps it current. Completed levels and stored records decide what the
 * cards show, the endless manager's event drives the star allowance, and the timer service
 * supplies the countdown. Services and parts must be in place before Initialize, which draws and
 * subscribes; Show then redraws what may have gone stale, Update advances the countdown and
 * OnDestroy drops the subscriptions. _panels and _buttonClickedHandles are parallel lists, matched
 * by index.
 */
#include "UI/Screens/GameModes/EndlessSubscreen.h"

#include "GamePlay/GameModes/Endless/EndlessCollection.h"
#include "GamePlay/GameModes/Endless/EndlessManager.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "Services/Localization/LocalizationTableConstants.h"
#include "Services/Scenes/ISceneLoader.h"
#include "Services/Timer/ITimerService.h"
#include "UI/Screens/GameModes/EndlessPanel.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Json/EnumNames.h"
#include "engine/Localization/LocalizedString.h"
#include "engine/Localization/LocalizedText.h"

#include <fmt/format.h>

#include <algorithm>

namespace UI::Screens::GameModes {

using GamePlay::GameModes::Endless::GameDifficultyType;
using Services::Localization::LocalizationTableConstants;

void EndlessSubscreen::Inject(Engine::Container& container) {
    BaseSubscreen::Inject(container);
    Construct(container.Resolve<Services::Scenes::ISceneLoader>(), container.Resolve<GamePlay::GameModes::GameMode>(),
              container.Resolve<GamePlay::GameModes::Endless::EndlessManager>(),
              container.Resolve<GamePlay::GameModes::Levels::LevelsManager>(),
              container.Resolve<Services::Timer::ITimerService>());
}

void EndlessSubscreen::Construct(Services::Scenes::ISceneLoader& sceneLoader, GamePlay::GameModes::GameMode& gameMode,
                                 GamePlay::GameModes::Endless::EndlessManager& endlessManager,
                                 GamePlay::GameModes::Levels::LevelsManager& levelsManager,
                                 Services::Timer::ITimerService& timerService) {
    // Only addresses are kept and nothing here deletes them, so the services must outlive the tab.
    _sceneLoader = &sceneLoader;
    _gameMode = &gameMode;
    _endlessManager = &endlessManager;
    _levelsManager = &levelsManager;
    _timerService = &timerService;
}

void EndlessSubscreen::SetParts(const Panels& panels, Engine::LocalizedText* countStarsByDayLocalizeText,
                                Engine::LocalizedText* timeToUpdateStarsLocalizeText) {
    // Replaces the cards set before. This belongs ahead of Initialize, which subscribes only to
    // the cards listed at that moment.
    _panels.clear();
    for (const auto& [type, panel] : panels) _panels.emplace_back(type, panel);
    _countStarsByDayLocalizeText = countStarsByDayLocalizeText;
    _timeToUpdateStarsLocalizeText = timeToUpdateStarsLocalizeText;
}

// Meant to run once: a second call would subscribe the cards again and push handles beyond the
// panel count, where the loop in OnDestroy does not reach.
void EndlessSubscreen::Initialize() {
    UpdateDifficultElements();
    // Before the first frame, so that the countdown never shows the template's zero.
    UpdateTimeToUpdateText();
    for (const auto& [type, ref] : _panels) {
        EndlessPanel* panel = ref.Get();
        // A missing card still gets an empty handle, so that handle i belongs to panel i. With the
        // second of three cards missing, the third card's handle stays at index 2, where OnDestroy
        // looks for it.
        _buttonClickedHandles.push_back(
            panel ? panel->OnButtonClicked.Subscribe([this](GameDifficultyType tapped) { StartEndlessGame(tapped); })
                  : Engine::EventHandle{});
    }
    // Without the manager there is no allowance to follow; the card taps are already bound by now.
    if (!_endlessManager) return;
    _starsUpdated = _endlessManager->OnStarsUpdated.Subscribe([this](int stars) { UpdateMaxStarsText(stars); });
    // Draws the current allowance at once instead of waiting for the next event.
    UpdateMaxStarsText(_endlessManager->StarsAvailableForPickup());
}

void EndlessSubscreen::Show() {
    // Both redraws come before the base call, so the tab does not appear with old locks or an old
    // time.
    UpdateDifficultElements();
    UpdateTimeToUpdateText();
    BaseSubscreen::Show();
}

void EndlessSubscreen::UpdateDifficultElements() {
    if (!_endlessManager || !_levelsManager) return;
    const int completed = _levelsManager->GetCompletedLevelsCount();
    for (const auto& [type, ref] : _panels) {
        EndlessPanel* panel = ref.Get();
        if (!panel) continue;
        const auto* config = _endlessManager->Collection().GetEndlessConfigByType(type);
        if (!config) {
            // The content check asks for every difficulty; a card without one stays shut.
            Engine::Log::Error("No endless configuration for " +
                               std::string(Engine::EnumToName(type).value_or("?")) + ": its card stays locked");
            // With no configuration the threshold is unknown, so the lock is given 0 levels.
            panel->Init(type, 0, 1, false, 0);
            continue;
        }
        // Reaching the threshold is enough: with 10 levels required, 9 completed keep the card
        // locked and 10 open it.
        if (completed < config->CountCompletedLevelToUnlock) {
            panel->Init(type, 0, 1, false, config->CountCompletedLevelToUnlock);
        } else {
            // A difficulty without a record is drawn with 0, and find adds no entry to RecordScore
            // for it.
            const auto record = _endlessManager->RecordScore.find(type);
            panel->Init(type, record == _endlessManager->RecordScore.end() ? 0 : record->second, config->ScoreBy1Scale,
                        true, 0);
        }
    }
}

void EndlessSubscreen::UpdateMaxStarsText(int currentStarsCount) {
    Engine::LocalizedText* text = _countStarsByDayLocalizeText.Get();
    if (!text || !_endlessManager) return;
    Engine::LocalizedString string(LocalizationTableConstants::SMART_STRINGS_TABLE, COUNT_STARS_BY_DAY_ENTRY);
    // The caller passes only what is left; the day's maximum is read from the collection on each
    // call.
    string.Variables.SetInt(VALUE_VARIABLE, currentStarsCount)
        .SetInt(MAX_VALUE_VARIABLE, _endlessManager->Collection().MaxStarsByDay);
    text->SetString(std::move(string));
}

void EndlessSubscreen::StartEndlessGame(GameDifficultyType type) {
    // Mode and difficulty are set before the load is requested, so the battle scene cannot start
    // loading with the previous choice.
    if (_gameMode) _gameMode->SetGameMode(GamePlay::GameModes::GameModeType::Endless);
    if (_endlessManager) _endlessManager->SelectDifficulty(type);
    if (_sceneLoader) _sceneLoader->LoadScene(Services::Scenes::SceneType::GamePlay, ScreenTypes::Battle, true);
}

std::string EndlessSubscreen::TimeToUpdateText(std::chrono::seconds timeLeft) {
    // A negative time is shown as 00:00:00. For 90189 seconds the division gives 25 hours, 1503
    // whole minutes leave 3 after % 60, and 9 seconds remain: 25:03:09.
    const long long total = std::max<long long>(0, timeLeft.count());
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

// Gives null both for a difficulty without a card and for a card that is no longer there.
EndlessPanel* EndlessSubscreen::Panel(GameDifficultyType type) const {
    for (const auto& [panelType, ref] : _panels) {
        if (panelType == type) return ref.Get();
    }
    return nullptr;
}

void EndlessSubscreen::Update() {
    // Hidden, the tab waits on the back stack through whole battles: it catches up when shown,
    // and until then costs their frames nothing.
    Engine::Canvas* canvas = Canvas();
    if (canvas && canvas->IsVisible()) UpdateTimeToUpdateText();
}

void EndlessSubscreen::UpdateTimeToUpdateText() {
    Engine::LocalizedText* text = _timeToUpdateStarsLocalizeText.Get();
    if (!text || !_timerService) return;
    // The cast drops the fraction, so 59.9 seconds count as 59.
    const auto timeLeft = std::chrono::duration_cast<std::chrono::seconds>(_timerService->TimeUntilNextDailyEvent());
    // A steady frame makes no string: the text changes once a second.
    if (timeLeft.count() == _shownSeconds) return;
    // Remembered only when both the text and the timer exist, so an early call without them does
    // not suppress the first real one. The starting value of -1 lets a first reading of 0 seconds
    // through.
    _shownSeconds = timeLeft.count();
    Engine::LocalizedString string(LocalizationTableConstants::SMART_STRINGS_TABLE, TIME_TO_UPDATE_ENTRY);
    string.Variables.SetString(VALUE_VARIABLE, TimeToUpdateText(timeLeft));
    text->SetString(std::move(string));
}

void EndlessSubscreen::OnDestroy() {
    // Stops at the shorter list: if Initialize never ran there are no handles, and no card is
    // touched.
    for (std::size_t i = 0; i < _panels.size() && i < _buttonClickedHandles.size(); ++i) {
        if (EndlessPanel* panel = _panels[i].second.Get()) panel->OnButtonClicked.Unsubscribe(_buttonClickedHandles[i]);
    }
    _buttonClickedHandles.clear();
    // The callback captures a bare this and the manager is not owned by the tab, so the
    // subscription must not outlive it.
    if (_endlessManager) _endlessManager->OnStarsUpdated.Unsubscribe(_starsUpdated);
}

} // namespace UI::Screens::GameModes
