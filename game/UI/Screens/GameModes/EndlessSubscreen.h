#pragma once
#include "GamePlay/GameModes/Endless/GameDifficultyType.h"
#include "UI/Screens/Base/BaseSubscreen.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class LocalizedText;
}
namespace GamePlay::GameModes {
class GameMode;
namespace Endless {
class EndlessManager;
}
namespace Levels {
class LevelsManager;
}
} // namespace GamePlay::GameModes
namespace Services::Scenes {
class ISceneLoader;
}
namespace Services::Timer {
class ITimerService;
}

namespace UI::Screens::GameModes {

class EndlessPanel;

// The endless tab: a card per difficulty, the stars runs may still place today and the time to
// the daily refill (kept up to date while the tab is in view). A tap on an unlocked card starts an endless run at that difficulty behind
// the Loading popup.
class EndlessSubscreen : public BaseSubscreen {
public:
    static constexpr const char* COUNT_STARS_BY_DAY_ENTRY = "CountStarsByDay";
    static constexpr const char* TIME_TO_UPDATE_ENTRY = "TimeToUpdate";
    static constexpr const char* VALUE_VARIABLE = "value";
    static constexpr const char* MAX_VALUE_VARIABLE = "maxValue";

    using Panels = std::vector<std::pair<GamePlay::GameModes::Endless::GameDifficultyType, EndlessPanel*>>;

    void Inject(Engine::Container& container) override;
    void Construct(Services::Scenes::ISceneLoader& sceneLoader, GamePlay::GameModes::GameMode& gameMode,
                   GamePlay::GameModes::Endless::EndlessManager& endlessManager,
                   GamePlay::GameModes::Levels::LevelsManager& levelsManager,
                   Services::Timer::ITimerService& timerService);

    /// The cards by difficulty and the two texts under them.
    void SetParts(const Panels& panels, Engine::LocalizedText* countStarsByDayLocalizeText,
                  Engine::LocalizedText* timeToUpdateStarsLocalizeText);

    /// Draws the cards and the countdown, listens to the cards' taps and to the allowance, and
    /// shows the allowance.
    void Initialize();
    /// Draws the cards again (a level won since may have unlocked one) and the countdown, then
    /// shows the tab.
    void Show() override;
    /// "CountStarsByDay" with the allowance left and the day's full allowance.
    void UpdateMaxStarsText(int currentStarsCount);
    /// A tap on a card: the endless mode at that difficulty, then the battle scene with the
    /// Loading popup.
    void StartEndlessGame(GamePlay::GameModes::Endless::GameDifficultyType type);

    /// The countdown as whole hours (not wrapped at a day), minutes and seconds: "25:03:09".
    static std::string TimeToUpdateText(std::chrono::seconds timeLeft);

    EndlessPanel* Panel(GamePlay::GameModes::Endless::GameDifficultyType type) const;

protected:
    /// The countdown, rewritten only when its whole seconds change, while the tab is visible.
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateDifficultElements();
    void UpdateTimeToUpdateText();

    std::vector<std::pair<GamePlay::GameModes::Endless::GameDifficultyType, Engine::ObjectRef<EndlessPanel>>> _panels;
    Engine::ObjectRef<Engine::LocalizedText> _countStarsByDayLocalizeText;
    Engine::ObjectRef<Engine::LocalizedText> _timeToUpdateStarsLocalizeText;
    Services::Scenes::ISceneLoader* _sceneLoader = nullptr;
    GamePlay::GameModes::GameMode* _gameMode = nullptr;
    GamePlay::GameModes::Endless::EndlessManager* _endlessManager = nullptr;
    GamePlay::GameModes::Levels::LevelsManager* _levelsManager = nullptr;
    Services::Timer::ITimerService* _timerService = nullptr;
    std::vector<Engine::EventHandle> _buttonClickedHandles;
    Engine::EventHandle _starsUpdated;
    // The seconds on show; none yet before the first frame.
    long long _shownSeconds = -1;
};

} // namespace UI::Screens::GameModes
