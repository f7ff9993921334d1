#pragma once
#include "GamePlay/GameModes/GameModeType.h"
#include "Services/Localization/LocalizationTableConstants.h"
#include "UI/Popups/BasePopup.h"
#include "UI/Popups/Variables/Result/RewardInfo.h"

#include "engine/Core/Event.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"

#include <string>

namespace GamePlay::GameModes {
class GameMode;
}
namespace GamePlay::GameModes::Levels {
class ILevelsManager;
}
namespace GamePlay::Rewards {
class RewardResult;
}
namespace Services::Scenes {
class ISceneLoader;
}
namespace Services::Sequence {
class IGameplaySequence;
}
namespace Tutorial {
class ITutorialManager;
}

namespace UI::Popups::Variables::Result {

// Ends every battle: names the outcome, shows what the run paid, and offers the ways out (the
// main menu, play again, the next campaign level, the settings). Battle code opens it, then
// calls `Draw`, `DrawRewards` and, for an endless run, `DrawScore`, in that order.
class ResultPopup : public BasePopup {
public:
    static constexpr const char* TABLE = Services::Localization::LocalizationTableConstants::GOOGLE_SHEET;
    static constexpr const char* VICTORY_ENTRY = "Victory";
    static constexpr const char* DEFEAT_ENTRY = "Defeat";
    static constexpr const char* CONGRATULATION_ENTRY = "Congratulation";

    /// The levels and tutorial services are optional: without the tutorial the popup behaves as
    /// with the tutorial completed; without the levels there is no next level and no stored stars.
    void Inject(Engine::Container& container) override;
    void Construct(Services::Scenes::ISceneLoader& sceneLoader, GamePlay::GameModes::Levels::ILevelsManager* levelsManager,
                   Services::Sequence::IGameplaySequence& gameplaySequence, ::Tutorial::ITutorialManager* tutorialManager,
                   GamePlay::GameModes::GameMode* gameMode);

    /// Opens the popup and hands the levels service to the reward block.
    void Show() override;
    /// Closes the popup (animated, in real time) and starts the game again.
    void CloseTrigger() override;

    /// The header and the exits of a won (`isLevelComplete`) or lost run.
    void Draw(bool isLevelComplete);
    /// Stars, coins and crystals of the run's award.
    void DrawRewards(const GamePlay::Rewards::RewardResult& rewardResult, GamePlay::GameModes::GameModeType gameModeType);
    /// An endless run's record and score.
    void DrawScore(int record, int current);

    /// The four exits.
    Engine::Button* MainMenuButton() const { return _mainMenuButton.Get(); }
    Engine::Button* SettingsButton() const { return _settingsButton.Get(); }
    Engine::Button* RestartButton() const { return _restartButton.Get(); }
    Engine::Button* NextLevelButton() const { return _nextLevelButton.Get(); }

    /// What the template hands over: the editor-set pieces of the popup.
    struct Pieces {
        Engine::Image* HeaderImage = nullptr;
        std::string WinSprite;
        std::string LoseSprite;
        Engine::Button* MainMenuButton = nullptr;
        Engine::Button* SettingsButton = nullptr;
        Engine::Button* RestartButton = nullptr;
        Engine::Button* NextLevelButton = nullptr;
        Result::RewardInfo* RewardInfo = nullptr;
        Engine::LocalizedText* HeaderLocalizeText = nullptr;
    };
    void SetPieces(const Pieces& pieces);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool HasNextLevel() const;
    bool DrawTutorial(bool isLevelComplete);
    void SetHeader(const char* entry);
    void ShowButtons(bool mainMenu, bool settings, bool restart, bool nextLevel);
    void MainMenu();
    void Restart();
    void NextLevel();
    void Settings();

    Services::Scenes::ISceneLoader* _sceneLoader = nullptr;
    GamePlay::GameModes::Levels::ILevelsManager* _levelsManager = nullptr;
    Services::Sequence::IGameplaySequence* _gameplaySequence = nullptr;
    ::Tutorial::ITutorialManager* _tutorialManager = nullptr;
    // The first run's form is the first run's alone: a campaign level ends as one whatever the
    // tutorial's state.
    GamePlay::GameModes::GameMode* _gameMode = nullptr;

    Engine::ObjectRef<Engine::Image> _headerImage;
    std::string _winSprite;
    std::string _loseSprite;
    Engine::ObjectRef<Engine::Button> _mainMenuButton;
    Engine::ObjectRef<Engine::Button> _settingsButton;
    Engine::ObjectRef<Engine::Button> _restartButton;
    Engine::ObjectRef<Engine::Button> _nextLevelButton;
    Engine::ObjectRef<Result::RewardInfo> _rewardInfo;
    Engine::ObjectRef<Engine::LocalizedText> _headerLocalizeText;

    Engine::EventHandle _mainMenuHandle;
    Engine::EventHandle _settingsHandle;
    Engine::EventHandle _restartHandle;
    Engine::EventHandle _nextLevelHandle;
};

} // namespace UI::Popups::Variables::Result
