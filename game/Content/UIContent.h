#pragma once
#include "UI/Popups/PopupTypes.h"
#include "UI/Screens/ScreenTypes.h"
#include "UI/WindowsConfig.h"

#include "engine/Animation/Animator.h"
#include "engine/Json/Json.h"
#include "engine/Scene/Template.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace UI::Popups {
class BasePopup;
}

namespace Content {

// The UI root, the boot scene's intro bar and the framework's popups, built from
// content/ui/windows.json: the window registration (which screens wait on the back stack,
// which popups dim what lies beneath) and the look a designer tunes (colours, sizes, timings).
class UIContent {
public:
    static constexpr const char* WINDOWS_FILE = "ui/windows.json";
    static constexpr const char* GAME_TITLE = "Spellway";

    // Objects code and tests reach by path.
    static constexpr const char* SCREENS_PARENT = "Screens";
    static constexpr const char* POPUPS_PARENT = "Popups";
    static constexpr const char* POPUP_FADER = "PopupFader";
    static constexpr const char* PANEL = "Panel";
    static constexpr const char* OK_BUTTON = "OkButton";
    static constexpr const char* YES_BUTTON = "YesButton";
    static constexpr const char* NO_BUTTON = "NoButton";
    static constexpr const char* HEADER = "Header";
    static constexpr const char* BODY = "Text";
    static constexpr const char* PROGRESS_BAR = "ProgressBar";
    static constexpr const char* PROGRESS_FILL = "Fill";
    // The pause popup's controls, below its panel.
    static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
    static constexpr const char* RESTART_BUTTON = "RestartButton";
    static constexpr const char* SETTINGS_BUTTON = "SettingsButton";
    static constexpr const char* MAIN_MENU_BUTTON = "MainMenuButton";
    static constexpr const char* MUSIC_TOGGLE = "MusicToggle";
    static constexpr const char* SOUND_TOGGLE = "SoundToggle";

    // Names of the popups' animator clips; the first one times the close.
    static constexpr const char* POPUP_ON_CLIP = "PopupOn";
    static constexpr const char* POPUP_OFF_CLIP = "PopupOff";
    // How a popup opens and closes (a panel popup grows and fades in, shrinks and fades out; the
    // full-screen loading popup only fades), as animator data.
    static constexpr const char* POPUP_ANIMATION_FILE = "animation/popup.json";
    static constexpr const char* LOADING_POPUP_ANIMATION_FILE = "animation/loading-popup.json";

    struct UIStyle {
        glm::vec4 FaderColor{0.027f, 0.043f, 0.086f, 0.72f};
        glm::vec4 PanelColor{0.114f, 0.157f, 0.259f, 1.0f};
        glm::vec4 PanelEdgeColor{0.180f, 0.239f, 0.388f, 1.0f};
        glm::vec4 AccentColor{0.961f, 0.722f, 0.239f, 1.0f};
        glm::vec4 TextColor{0.949f, 0.961f, 0.988f, 1.0f};
        glm::vec4 ConfirmColor{0.239f, 0.682f, 0.416f, 1.0f};
        glm::vec4 CancelColor{0.824f, 0.314f, 0.298f, 1.0f};
        glm::vec4 IconColor{1.0f};
        glm::vec4 BarBackColor{0.051f, 0.075f, 0.133f, 1.0f};
        glm::vec4 BarFillColor{0.961f, 0.722f, 0.239f, 1.0f};
        glm::vec4 BackgroundColor{0.071f, 0.102f, 0.176f, 1.0f};
        glm::vec4 TitleColor{0.961f, 0.722f, 0.239f, 1.0f};
        float TitleFontSize = 150;
        float HeaderFontSize = 60;
        float BodyFontSize = 42;
        glm::vec2 PanelSize{920, 540};
        float PanelCornerRadius = 48;
        glm::vec2 ButtonSize{300, 112};
        float ButtonSpacing = 60;
        glm::vec2 BarSize{1100, 40};
        float PopupOnSeconds = 0.25f;
        float PopupOffSeconds = 0.25f;
    };

    struct ScreenRow {
        UI::Screens::ScreenTypes Type = UI::Screens::ScreenTypes::Intro;
        bool IsAddToStack = false;
    };

    struct PopupRow {
        UI::Popups::PopupTypes Type = UI::Popups::PopupTypes::Restart;
        bool UseTotalFader = false;
    };

    struct UIData {
        float MatchWidthOrHeight = 0.5f;
        int SortOrder = 10;
        std::vector<ScreenRow> Screens;
        std::vector<PopupRow> Popups;
        UIStyle Style;
    };

    // The screens' templates by type; the screens' own content supplies them.
    using ScreenTemplates = std::map<UI::Screens::ScreenTypes, Engine::Template>;

    // Reads the data file (the content folder's, without one).
    // @warning Throws ContentError naming the file and the key when it cannot be read or does not fit.
    static UIData Load(const std::filesystem::path& file);
    static UIData Load();
    // Throws Engine::JsonError when the data does not fit.
    static UIData Parse(const Engine::Json& json);

    // The registration: a screen row for every listed type that has a template, a popup row for
    // every listed type this module builds.
    static std::shared_ptr<const UI::WindowsConfig> MakeWindowsConfig(const UIData& data,
                                                                      const ScreenTemplates& screens = {});

    // "ProjectCanvas": the UI root canvas (reference 1920x1080) with the parent of the screens
    // and the parent of the popups, whose first child is the shared fader.
    static Engine::Template ProjectCanvasTemplate(const UIData& data, const ScreenTemplates& screens = {});
    // The game's own: the registration read from the data file, with the game's screens.
    static Engine::Template ProjectCanvasTemplate();
    // The templates of the screens the game has, in the look of `style`.
    static ScreenTemplates GameScreenTemplates(const UIStyle& style);

    // "IntroScreen": the boot scene's canvas with the title and the progress bar.
    static Engine::Template IntroScreenTemplate(const UIData& data);
    static Engine::Template IntroScreenTemplate();

    static Engine::Template LoadingPopupTemplate(const UIStyle& style);
    static Engine::Template NotificationPopupTemplate(const UIStyle& style);
    static Engine::Template ConfirmationPopupTemplate(const UIStyle& style);
    static Engine::Template PausePopupTemplate(const UIStyle& style);
    // The template this module builds for a popup type; empty for the others.
    static Engine::Template PopupTemplate(UI::Popups::PopupTypes type, const UIStyle& style);

    // Opening and closing states, driven by the triggers "Enabled" and "Disabled", read from
    // `animationFile` (a content path). The style's seconds set the lengths of the opening and
    // closing clips, their keys stretched to match.
    // @warning Throws ContentError naming the file and the key when it cannot be read or does not fit.
    static Engine::AnimatorController PopupAnimatorController(const UIStyle& style,
                                                              const char* animationFile = POPUP_ANIMATION_FILE);
    // The pieces every popup's root has: full-screen rectangle, own canvas, safe-area fitter,
    // the view its clips scale and fade, and the animator playing `opening` in real time (so
    // that a stopped battle still animates its popups).
    static void PopupRoot(Engine::GameObject& root, UI::Popups::BasePopup& popup,
                          const Engine::AnimatorController& opening);

    // "#RRGGBB" or "#RRGGBBAA"; throws Engine::JsonError otherwise.
    static glm::vec4 ParseColor(const std::string& text);
};

} // namespace Content
