/*
 * Fills one endless difficulty's panel and reports taps on it together with that difficulty.
 * SetView hands over the template's pieces and must come before Init, which skips the label, lock,
 * button and difficulty text if they are gone. Init can run again to refresh the panel, as it
 * replaces the click subscription instead of adding one.
 */
#include "UI/Screens/GameModes/EndlessPanel.h"

#include "Services/Localization/LocalizationTableConstants.h"

#include "engine/Json/EnumNames.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <fmt/format.h>

namespace UI::Screens::GameModes {

using Services::Localization::LocalizationTableConstants;

void EndlessPanel::SetView(Engine::Text* levelText, Engine::LocalizedText* recordLocalizeText,
                           Engine::LocalizedText* rewardLocalizeText, Engine::LocalizedText* difficultyLocalizeText,
                           Engine::GameObject* lockPanel, Engine::Button* button) {
    _levelText = levelText;
    _recordLocalizeText = recordLocalizeText;
    _rewardLocalizeText = rewardLocalizeText;
    _difficultyLocalizeText = difficultyLocalizeText;
    _lockPanel = lockPanel;
    _button = button;
}

void EndlessPanel::Init(GamePlay::GameModes::Endless::GameDifficultyType gameDifficultyType, int record, float rewards,
                        bool isDifficultyUnlocked, int levelToUnlock) {
    _gameDifficultyType = gameDifficultyType;
    if (Engine::Text* label = _levelText.Get()) label->Value = fmt::format(LEVEL_TEXT_FORMAT, levelToUnlock);
    if (Engine::GameObject* lock = _lockPanel.Get()) lock->SetActive(!isDifficultyUnlocked);
    if (Engine::Button* button = _button.Get()) {
        // Follows the same flag as the lock panel, so the lock shows exactly when the button is
        // off.
        button->Interactable = isDifficultyUnlocked;
        // Without this a second Init would raise OnButtonClicked twice per tap. It also drops
        // subscriptions made elsewhere on this button.
        button->OnClick.Clear();
        // Reads the stored difficulty at the tap, not at subscription.
        button->OnClick.Subscribe([this] { OnButtonClicked.Invoke(_gameDifficultyType); });
    }
    const std::string_view name = Engine::EnumToName(gameDifficultyType).value_or("");
    if (Engine::LocalizedText* difficulty = _difficultyLocalizeText.Get()) {
        difficulty->SetEntry(LocalizationTableConstants::GOOGLE_SHEET, std::string(name));
    }
    SetLocalizedText(_rewardLocalizeText.Get(), LocalizationTableConstants::SMART_STRINGS_TABLE, REWARDS_ENTRY, rewards);
    SetLocalizedText(_recordLocalizeText.Get(), LocalizationTableConstants::SMART_STRINGS_TABLE, RECORD_ENTRY, record);
}

void EndlessPanel::OnDestroy() {
    // The click callback holds this panel's address, so it must not stay on a button that outlives
    // the panel.
    if (Engine::Button* button = _button.Get()) button->OnClick.Clear();
}

} // namespace UI::Screens::GameModes
