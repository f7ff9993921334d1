#pragma once
#include "Content/UIContent.h"

#include "engine/Scene/Template.h"

namespace Content {

// The menu scene's screens as templates: the main menu and the game modes screen with its
// campaign map and endless cards. Their look follows the window style of content/ui/windows.json.
class MenuContent {
public:
    // Objects code and tests reach by path, below a screen's root.
    static constexpr const char* SAFE_AREA = "SafeArea";
    static constexpr const char* PLAY_BUTTON = "SafeArea/PlayArea/PlayButton";
    static constexpr const char* CONFIGURATION_BUTTON = "SafeArea/Tiles/ConfigurationArea/ConfigurationButton";
    static constexpr const char* SHOP_BUTTON = "SafeArea/Tiles/ShopButton";
    static constexpr const char* BESTIARY_BUTTON = "SafeArea/Tiles/BestiaryButton";
    static constexpr const char* LEADERBOARD_BUTTON = "SafeArea/Tiles/LeaderboardButton";
    static constexpr const char* SETTINGS_BUTTON = "SafeArea/SettingsButton";
    static constexpr const char* ACCOUNT_BUTTON = "SafeArea/AccountButton";
    static constexpr const char* BACK_BUTTON = "SafeArea/BackButton";
    static constexpr const char* CAMPAIGN_TAB = "SafeArea/Tabs/CampaignTab";
    static constexpr const char* ENDLESS_TAB = "SafeArea/Tabs/EndlessTab";
    static constexpr const char* CAMPAIGN = "SafeArea/Campaign";
    static constexpr const char* LEVEL_MAP = "SafeArea/Campaign/Map";
    static constexpr const char* LEVEL_GRID = "SafeArea/Campaign/Map/Grid";
    static constexpr const char* ENDLESS = "SafeArea/Endless";
    // Below it, one card per difficulty, named after it ("Easy", "Middle", "Hard").
    static constexpr const char* ENDLESS_CARDS = "SafeArea/Endless/Cards";
    static constexpr const char* ENDLESS_STARS_TODAY = "SafeArea/Endless/Info/StarsToday";
    static constexpr const char* ENDLESS_REFILL = "SafeArea/Endless/Info/Refill";
    // Below a level node.
    static constexpr const char* LEVEL_BUTTON = "Body/LevelButton";

    // The range of a level node's random rise on the map, in canvas units.
    static constexpr float NODE_RISE_MIN = -110.0f;
    static constexpr float NODE_RISE_MAX = 110.0f;

    static Engine::Template MainMenuScreenTemplate(const UIContent::UIStyle& style);
    static Engine::Template GameModesScreenTemplate(const UIContent::UIStyle& style);
    // One node of the campaign map.
    static Engine::Template LevelNodeTemplate(const UIContent::UIStyle& style);

    // Every screen this module builds, by type.
    static UIContent::ScreenTemplates ScreenTemplates(const UIContent::UIStyle& style);
};

} // namespace Content
