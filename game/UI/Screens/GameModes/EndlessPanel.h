#pragma once
#include "GamePlay/GameModes/Endless/GameDifficultyType.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Localization/LocalizedString.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/Scene/Component.h"

#include <string>
#include <type_traits>

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine

namespace UI::Screens::GameModes {

// One difficulty's card on the endless tab: its name, the best score and the reward factor, or,
// while locked, how many levels open it. Only an unlocked card can be tapped.
class EndlessPanel : public Engine::Component {
public:
    static constexpr const char* VALUE_VARIABLE = "value";
    static constexpr const char* RECORD_ENTRY = "Record";
    static constexpr const char* REWARDS_ENTRY = "XRewards";
    static constexpr const char* LEVEL_TEXT_FORMAT = "{0} lvl";

    /// Raised with the card's difficulty when an unlocked card is tapped.
    Engine::Event<GamePlay::GameModes::Endless::GameDifficultyType> OnButtonClicked;

    /// Draws the card: the difficulty's name, "Record" with `record`, "XRewards" with `rewards`,
    /// `levelToUnlock` on the lock, which shows while locked; the button works only unlocked.
    void Init(GamePlay::GameModes::Endless::GameDifficultyType gameDifficultyType, int record, float rewards,
              bool isDifficultyUnlocked, int levelToUnlock);

    GamePlay::GameModes::Endless::GameDifficultyType GameDifficultyType() const { return _gameDifficultyType; }
    Engine::Button* Button() const { return _button.Get(); }
    Engine::GameObject* LockPanel() const { return _lockPanel.Get(); }

    void SetView(Engine::Text* levelText, Engine::LocalizedText* recordLocalizeText,
                 Engine::LocalizedText* rewardLocalizeText, Engine::LocalizedText* difficultyLocalizeText,
                 Engine::GameObject* lockPanel, Engine::Button* button);

    /// Points `localizeText` at (`table`, `entry`); an int or a float `value` fills the place
    /// "value" as that kind, any other value fills nothing.
    template <typename T>
    static void SetLocalizedText(Engine::LocalizedText* localizeText, const char* table, const char* entry,
                                 const T& value) {
        if (!localizeText) return;
        Engine::LocalizedString string(table, entry);
        if constexpr (std::is_same_v<T, float>) {
            string.Variables.SetFloat(VALUE_VARIABLE, value);
        } else if constexpr (std::is_same_v<T, int>) {
            string.Variables.SetInt(VALUE_VARIABLE, value);
        }
        localizeText->SetString(std::move(string));
    }

protected:
    void OnDestroy() override;

private:
    Engine::ObjectRef<Engine::Text> _levelText;
    Engine::ObjectRef<Engine::LocalizedText> _recordLocalizeText;
    Engine::ObjectRef<Engine::LocalizedText> _rewardLocalizeText;
    Engine::ObjectRef<Engine::LocalizedText> _difficultyLocalizeText;
    Engine::ObjectRef<Engine::GameObject> _lockPanel;
    Engine::ObjectRef<Engine::Button> _button;
    GamePlay::GameModes::Endless::GameDifficultyType _gameDifficultyType =
        GamePlay::GameModes::Endless::GameDifficultyType::Easy;
};

} // namespace UI::Screens::GameModes
