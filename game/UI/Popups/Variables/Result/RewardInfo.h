#pragma once
#include "GamePlay/GameModes/GameModeType.h"
#include "Services/Localization/LocalizationTableConstants.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/Scene/Component.h"
#include "engine/Scene/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <string>
#include <vector>

namespace GamePlay::GameModes::Levels {
class ILevelsManager;
}
namespace GamePlay::Rewards {
class RewardResult;
}

namespace UI::Popups::Variables::Result {

// The result popup's account of the run: its stars, the coins and crystals it paid, and for an
// endless run the score against the record.
class RewardInfo : public Engine::Component {
public:
    static constexpr const char* TABLE = Services::Localization::LocalizationTableConstants::SMART_STRINGS_TABLE;
    static constexpr const char* SCORE_ENTRY = "Score";
    static constexpr const char* RECORD_ENTRY = "Record";
    static constexpr const char* VALUE_VARIABLE = "value";

    /// The levels service the stars of a campaign level are read from (null: none).
    void Init(GamePlay::GameModes::Levels::ILevelsManager* levelsManager) { _levelsManager = levelsManager; }

    /// Shows the award's totals that are present and leaves the others as they are. A campaign
    /// level shows its stored stars unless the award carries stars of its own.
    void DrawRewards(const GamePlay::Rewards::RewardResult& rewardResult, GamePlay::GameModes::GameModeType gameModeType);
    /// Shows the score panel with the record and the run's score.
    void DrawScore(int record, int current);

    /// What the template hands over: the editor-set pieces of the block.
    struct Pieces {
        std::vector<Engine::Image*> StarImages;
        std::string ActiveStarSprite;
        std::string InactiveStarSprite;
        Engine::Text* CoinsText = nullptr;
        Engine::Text* CrystalsText = nullptr;
        Engine::GameObject* ScorePanel = nullptr;
        Engine::LocalizedText* CurrentScoreLocalizeText = nullptr;
        Engine::LocalizedText* RecordScoreLocalizeText = nullptr;
    };
    void SetPieces(const Pieces& pieces);

private:
    void SetStars(int count);
    static void SetValueText(Engine::LocalizedText* text, const char* entry, int value);

    std::vector<Engine::ObjectRef<Engine::Image>> _starImages;
    std::string _activeStarSprite;
    std::string _inactiveStarSprite;
    Engine::ObjectRef<Engine::Text> _coinsText;
    Engine::ObjectRef<Engine::Text> _crystalsText;
    Engine::ObjectRef<Engine::GameObject> _scorePanel;
    Engine::ObjectRef<Engine::LocalizedText> _currentScoreLocalizeText;
    Engine::ObjectRef<Engine::LocalizedText> _recordScoreLocalizeText;
    GamePlay::GameModes::Levels::ILevelsManager* _levelsManager = nullptr;
};

} // namespace UI::Popups::Variables::Result
