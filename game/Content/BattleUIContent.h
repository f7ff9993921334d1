#pragma once
#include "Content/UIContent.h"

#include "engine/Animation/Animator.h"
#include "engine/Scene/Template.h"

namespace Content {

// The battle's windows: the HUD screen, the revive offer and the result popup, in the look of
// the other windows.
class BattleUIContent {
public:
    // Objects code and tests reach by path below the Battle screen.
    static constexpr const char* MAIN_PANEL = "Hud";
    static constexpr const char* INDICATORS = "Hud/Indicators";
    static constexpr const char* HEALTH_FILL = "Hud/Indicators/Health/Bar/Fill";
    static constexpr const char* HEALTH_TEXT = "Hud/Indicators/Health/Count";
    static constexpr const char* MANA_FILL = "Hud/Indicators/Mana/Bar/Fill";
    static constexpr const char* MANA_TEXT = "Hud/Indicators/Mana/Count";
    static constexpr const char* PAUSE_BUTTON = "Hud/PauseButton";
    static constexpr const char* SETTINGS_BUTTON = "Hud/SettingsButton";
    static constexpr const char* SKIP_BUTTON = "Hud/SkipButton";
    static constexpr const char* JOYSTICK = "Hud/Joystick";
    static constexpr const char* PROGRESS = "Hud/Progress";
    static constexpr const char* LEVEL_MODE = "Hud/Progress/Level";
    static constexpr const char* LEVEL_TITLE = "Hud/Progress/Level/Title";
    static constexpr const char* LEVEL_BAR = "Hud/Progress/Level/Way";
    static constexpr const char* STARS_BAR = "Hud/Progress/Level/StarsBar";
    static constexpr const char* STARS = "Hud/Progress/Level/StarsBar/Stars";
    static constexpr const char* ENDLESS_MODE = "Hud/Progress/Endless";
    static constexpr const char* ENDLESS_SCORE = "Hud/Progress/Endless/Score";
    static constexpr const char* ENDLESS_RECORD = "Hud/Progress/Endless/Record";
    static constexpr const char* SPELLS = "Hud/Spells";
    static constexpr const char* HINT = "Hud/Hint";
    static constexpr const char* HINT_TEXT = "Hud/Hint/Text";
    static constexpr int SPELL_BUTTONS = 3;
    static constexpr int STAR_IMAGES = 3;

    // Below the result popup.
    static constexpr const char* RESULT_HEADER = "Panel/Header";
    static constexpr const char* RESULT_HEADER_IMAGE = "Panel/HeaderBadge/Image";
    static constexpr const char* RESULT_REWARDS = "Panel/Rewards";
    static constexpr const char* RESULT_STARS = "Panel/Rewards/Stars";
    static constexpr const char* RESULT_COINS = "Panel/Rewards/Currencies/Coins/Amount";
    static constexpr const char* RESULT_CRYSTALS = "Panel/Rewards/Currencies/Crystals/Amount";
    static constexpr const char* RESULT_SCORE_PANEL = "Panel/Rewards/Score";
    static constexpr const char* RESULT_SCORE = "Panel/Rewards/Score/Current";
    static constexpr const char* RESULT_RECORD = "Panel/Rewards/Score/Record";
    static constexpr const char* MAIN_MENU_BUTTON = "Panel/Buttons/MainMenuButton";
    static constexpr const char* SETTINGS_RESULT_BUTTON = "Panel/Buttons/SettingsButton";
    static constexpr const char* RESTART_BUTTON = "Panel/Buttons/RestartButton";
    static constexpr const char* NEXT_LEVEL_BUTTON = "Panel/Buttons/NextLevelButton";
    static constexpr int RESULT_STAR_IMAGES = 3;

    // Below the revive offer.
    static constexpr const char* OFFER_HEADER = "Panel/Header";
    static constexpr const char* OFFER_TEXT = "Panel/Text";
    static constexpr const char* OFFER_SECONDS = "Panel/Timer/Seconds";
    static constexpr const char* OFFER_FILL = "Panel/Timer/Fill";
    static constexpr const char* OFFER_WATCH_BUTTON = "Panel/WatchButton";
    static constexpr const char* OFFER_CLOSE_BUTTON = "Panel/CloseButton";

    // The star pictures of the stars bar and the result: a star still to win and one missed.
    static constexpr const char* ACTIVE_STAR_SPRITE = "StarActive";
    static constexpr const char* INACTIVE_STAR_SPRITE = "StarInactive";
    // The result header's pictures for a won and a lost run.
    static constexpr const char* WIN_SPRITE = "ResultWin";
    static constexpr const char* LOSE_SPRITE = "ResultLose";

    static Engine::Template BattleScreenTemplate(const UIContent::UIStyle& style);
    // The result popup: header badge and text, the run's stars, coins and crystals, the endless
    // score (hidden until drawn) and the row of exits.
    static Engine::Template ResultPopupTemplate(const UIContent::UIStyle& style);
    // The revive offer: header and text, the seconds left inside a ring that empties clockwise,
    // the button that shows a rewarded advertisement, and a close button.
    static Engine::Template AdsAfterDiePopupTemplate(const UIContent::UIStyle& style);

    // The hint bubble's states, driven by the triggers "Show" and "Hide".
    static Engine::AnimatorController HintAnimatorController();
};

} // namespace Content
