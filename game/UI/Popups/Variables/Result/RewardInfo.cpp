/*
 * Writes a run's stars, currency totals and score into the widgets handed over by SetPieces. Init
 * has to supply the levels service before DrawRewards if a campaign level is to show its stored
 * stars. Each widget is looked up when it is written, and a missing one is skipped.
 */
#include "UI/Popups/Variables/Result/RewardInfo.h"

#include "GamePlay/GameModes/Levels/ILevelsManager.h"
#include "GamePlay/Rewards/RewardResult.h"

#include "engine/Core/Log.h"
#include "engine/Localization/LocalizedString.h"

#include <stdexcept>

namespace UI::Popups::Variables::Result {

using GamePlay::GameModes::GameModeType;
using Services::Currency::CurrencyType;

void RewardInfo::SetPieces(const Pieces& pieces) {
    _starImages.assign(pieces.StarImages.begin(), pieces.StarImages.end());
    _activeStarSprite = pieces.ActiveStarSprite;
    _inactiveStarSprite = pieces.InactiveStarSprite;
    _coinsText = pieces.CoinsText;
    _crystalsText = pieces.CrystalsText;
    _scorePanel = pieces.ScorePanel;
    _currentScoreLocalizeText = pieces.CurrentScoreLocalizeText;
    _recordScoreLocalizeText = pieces.RecordScoreLocalizeText;
}

void RewardInfo::DrawRewards(const GamePlay::Rewards::RewardResult& rewardResult, GameModeType gameModeType) {
    if (gameModeType == GameModeType::Level) {
        if (_levelsManager) {
            try {
                // The stored stars are drawn before the award is read, so a star entry in the
                // award overwrites them in the loop below. A failure here is logged and the coins
                // and crystals are still drawn.
                SetStars(_levelsManager->CurrentLevelStarCount());
            } catch (const std::exception& error) {
                // The award is still worth showing when the level is not in the catalogue.
                Engine::Log::Error(std::string("The result has no level to read its stars from: ") + error.what());
            }
        } else {
            Engine::Log::Error("The result has no levels service to read the level's stars from");
        }
    }
    for (const auto& [currency, amount] : rewardResult.Rewards) {
        switch (currency) {
        case CurrencyType::Coin:
            if (Engine::Text* text = _coinsText.Get()) text->Value = std::to_string(amount);
            break;
        case CurrencyType::Crystal:
            if (Engine::Text* text = _crystalsText.Get()) text->Value = std::to_string(amount);
            break;
        case CurrencyType::Star: SetStars(amount); break;
        }
    }
}

void RewardInfo::DrawScore(int record, int current) {
    SetValueText(_recordScoreLocalizeText.Get(), RECORD_ENTRY, record);
    SetValueText(_currentScoreLocalizeText.Get(), SCORE_ENTRY, current);
    // The panel is shown after both texts are filled, and nothing in this class hides it again.
    if (Engine::GameObject* panel = _scorePanel.Get()) panel->SetActive(true);
}

void RewardInfo::SetStars(int count) {
    for (std::size_t i = 0; i < _starImages.size(); ++i) {
        if (Engine::Image* star = _starImages[i].Get()) {
            // Stars fill from the first image: a count of 2 with three images gives active,
            // active, inactive. The index is cast to int so that a negative count lights none; a
            // count above the number of images lights them all.
            star->SpriteName = static_cast<int>(i) < count ? _activeStarSprite : _inactiveStarSprite;
        }
    }
}

void RewardInfo::SetValueText(Engine::LocalizedText* text, const char* entry, int value) {
    if (!text) return;
    // The value goes into the string as a named variable before the string is handed over, leaving
    // its place in the sentence to the localized entry.
    Engine::LocalizedString string(TABLE, entry);
    string.Variables.SetInt(VALUE_VARIABLE, value);
    text->SetString(std::move(string));
}

} // namespace UI::Popups::Variables::Result
