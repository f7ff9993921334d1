/*
 * Turns the window table into the game's UI: it reads the rows, canvas settings and style from
 * JSON, and makes templates for the project canvas, the intro screen and popups. Load and Parse
 * give a UIData; MakeWindowsConfig matches its rows to templates, and ProjectCanvasTemplate builds
 * the canvas that uses the result. The popup templates here follow one order: read the animation
 * when the template is made, then on each build register the sprites, add the popup component,
 * pass it to PopupRoot, and create the visible parts below the root. Styles and controllers are
 * captured by copy, so later changes to the data do not reach a template.
 */
#include "Content/BattleUIContent.h"
#include "Content/MenuContent.h"
#include "Content/ContentFiles.h"
#include "Content/TutorialContent.h"
#include "Content/UIContent.h"
#include "Content/UIParts.h"
#include "Services/Localization/LocalizationTableConstants.h"

#include "UI/Managers/ProjectCanvas.h"
#include "UI/Managers/SafeAreaFitter.h"
#include "UI/Popups/Variables/ConfirmationPopup.h"
#include "UI/Popups/Variables/LoadingPopup.h"
#include "UI/Popups/Variables/NotificationPopup.h"
#include "UI/Popups/Variables/PausePopup.h"
#include "UI/Widgets/ToggleWithImage.h"
#include "UI/Screens/Intro/IntroScreen.h"

#include "UI/Popups/PopupAnimatedView.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Json/JsonFields.h"
#include "engine/Json/JsonText.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteRegistry.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

#include <algorithm>
#include <cctype>

namespace Content {

namespace {

using namespace UIParts;
using Engine::GameObject;
using Engine::Json;
using Engine::JsonFields;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

constexpr const char* PANEL_SPRITE = "PopupPanel";
constexpr const char* BUTTON_SPRITE = "PopupButton";
constexpr const char* BAR_SPRITE = "ProgressBar";
constexpr const char* CHECK_ICON = "Check";
constexpr const char* CROSS_ICON = "Cross";
constexpr const char* GOOGLE_SHEET = Services::Localization::LocalizationTableConstants::GOOGLE_SHEET;
constexpr const char* SMART_STRINGS = Services::Localization::LocalizationTableConstants::SMART_STRINGS_TABLE;

// Layout inside a popup panel and on the progress screens, in canvas units.
constexpr float PANEL_EDGE = 6;
constexpr float PANEL_PADDING = 60;
constexpr float HEADER_TOP = 56;
constexpr float HEADER_HEIGHT = 90;
constexpr float BODY_HEIGHT = 200;
constexpr float BODY_OFFSET_Y = 30;
constexpr float BUTTON_BOTTOM = 52;
constexpr float ICON_SIZE = 64;
// The inset of both sides together; ProgressScreen halves it, so the fill lies 4 units inside the
// bar on each side.
constexpr float BAR_INSET = 8;
constexpr glm::vec2 TITLE_ANCHOR{0.5f, 0.62f};
constexpr glm::vec2 TITLE_SIZE{1600, 240};
constexpr glm::vec2 BAR_ANCHOR{0.5f, 0.26f};
// The pause panel: a column of wide buttons over two sound switches.
constexpr const char* PAUSE_PANEL_SPRITE = "PausePanel";
constexpr const char* PAUSE_BUTTON_SPRITE = "PauseButton";
constexpr const char* PAUSE_SWITCH_SPRITE = "PauseSwitch";
constexpr glm::vec2 PAUSE_PANEL_SIZE{860, 900};
constexpr glm::vec2 PAUSE_BUTTON_SIZE{600, 100};
constexpr float PAUSE_FIRST_BUTTON_TOP = 190;
// Distance from one button's top to the next: 100 for the button and 24 for the gap. Four buttons
// from 190 down end at 190 + 3 * 124 + 100 = 662, and the switches start at 900 - 56 - 96 = 748,
// which leaves 86 units between them.
constexpr float PAUSE_BUTTON_STEP = 124;
constexpr glm::vec2 PAUSE_SWITCH_SIZE{290, 96};
constexpr float PAUSE_SWITCH_BOTTOM = 56;

// Gives null both for a missing member and for a value that is not an object, so the readers below
// can treat the two alike and keep their defaults.
const Json* Member(const Json& object, std::string_view name) {
    return object.is_object() ? JsonFields::Find(object, name) : nullptr;
}

// Leaves the colour as it was when the member is missing, which is how the style's defaults
// survive. A member of another kind throws rather than being skipped.
void ReadColor(const Json& object, std::string_view name, glm::vec4& color) {
    if (const Json* member = Member(object, name)) {
        if (!member->is_string()) throw Engine::JsonError(std::string(name) + ": a colour is a text like \"#RRGGBB\"");
        color = UIContent::ParseColor(member->get<std::string>());
    }
}

// Reads into a vector first so that the count can be checked: [900] and [900, 500, 1] are refused,
// and size is written only when there are exactly two numbers.
void ReadSize(const Json& object, std::string_view name, glm::vec2& size) {
    if (const Json* member = Member(object, name)) {
        std::vector<float> values;
        Engine::FromJson(*member, values);
        if (values.size() != 2) throw Engine::JsonError(std::string(name) + ": a size is [width, height]");
        size = {values[0], values[1]};
    }
}

// Finds the enum value whose name matches the row's Type by trying the values from first to last,
// both included. The range has to cover each type a row may use: a value added after last is
// reported as unknown until the call in Parse is widened.
template <typename Enum>
Enum ParseType(const Json& row, Enum first, Enum last, std::string (*name)(Enum)) {
    std::string text;
    if (!JsonFields::Read(row, "Type", text)) throw Engine::JsonError("a window row needs its Type");
    for (int value = static_cast<int>(first); value <= static_cast<int>(last); ++value) {
        if (name(static_cast<Enum>(value)) == text) return static_cast<Enum>(value);
    }
    throw Engine::JsonError("Type: unknown window type " + text);
}

// Starts from the default style and overwrites what the JSON names, so a style may list just the
// values it changes. A value that is not an object gives the defaults unchanged.
UIContent::UIStyle ParseStyle(const Json& json) {
    UIContent::UIStyle style;
    if (!json.is_object()) return style;
    ReadColor(json, "FaderColor", style.FaderColor);
    ReadColor(json, "PanelColor", style.PanelColor);
    ReadColor(json, "PanelEdgeColor", style.PanelEdgeColor);
    ReadColor(json, "AccentColor", style.AccentColor);
    ReadColor(json, "TextColor", style.TextColor);
    ReadColor(json, "ConfirmColor", style.ConfirmColor);
    ReadColor(json, "CancelColor", style.CancelColor);
    ReadColor(json, "IconColor", style.IconColor);
    ReadColor(json, "BarBackColor", style.BarBackColor);
    ReadColor(json, "BarFillColor", style.BarFillColor);
    ReadColor(json, "BackgroundColor", style.BackgroundColor);
    ReadColor(json, "TitleColor", style.TitleColor);
    JsonFields::Read(json, "TitleFontSize", style.TitleFontSize);
    JsonFields::Read(json, "HeaderFontSize", style.HeaderFontSize);
    JsonFields::Read(json, "BodyFontSize", style.BodyFontSize);
    ReadSize(json, "PanelSize", style.PanelSize);
    JsonFields::Read(json, "PanelCornerRadius", style.PanelCornerRadius);
    ReadSize(json, "ButtonSize", style.ButtonSize);
    JsonFields::Read(json, "ButtonSpacing", style.ButtonSpacing);
    ReadSize(json, "BarSize", style.BarSize);
    JsonFields::Read(json, "PopupOnSeconds", style.PopupOnSeconds);
    JsonFields::Read(json, "PopupOffSeconds", style.PopupOffSeconds);
    return style;
}

void EnsureSprites(const UIContent::UIStyle& style) {
    EnsureRoundedSprite(PANEL_SPRITE, style.PanelSize, style.PanelCornerRadius);
    // A radius of half the height makes the ends full half circles; a button 100 high gets a
    // radius of 50.
    EnsureRoundedSprite(BUTTON_SPRITE, style.ButtonSize, style.ButtonSize.y * 0.5f);
    EnsureRoundedSprite(BAR_SPRITE, style.BarSize, style.BarSize.y * 0.5f);
}

Engine::Button& IconButton(GameObject& parent, std::string name, glm::vec2 offset, glm::vec4 color, const char* icon,
                           const UIContent::UIStyle& style) {
    auto& rect = Pinned(parent, std::move(name), {0.5f, 0.0f}, style.ButtonSize, offset);
    ImageOn(rect, color, BUTTON_SPRITE);
    auto& button = rect.Owner().AddComponent<Engine::Button>();
    auto& iconRect = Pinned(rect.Owner(), "Icon", {0.5f, 0.5f}, glm::vec2(ICON_SIZE));
    // The icon lies over the button's face, so it must not catch the pointer in place of the
    // button.
    ImageOn(iconRect, style.IconColor, icon).RaycastTarget = false;
    return button;
}

// A rounded panel with a thin edge, centred in the popup; returns the panel.
GameObject& Panel(GameObject& root, glm::vec2 size, const char* sprite, const UIContent::UIStyle& style) {
    auto& panel = Pinned(root, UIContent::PANEL, {0.5f, 0.5f}, size);
    ImageOn(panel, style.PanelEdgeColor, sprite);
    ImageOn(Stretched(panel.Owner(), "Face", glm::vec2(PANEL_EDGE)), style.PanelColor, sprite);
    return panel.Owner();
}

GameObject& Panel(GameObject& root, const UIContent::UIStyle& style) {
    return Panel(root, style.PanelSize, PANEL_SPRITE, style);
}

// A wide button of the pause panel with an icon and a label, `top` below the panel's top.
Engine::Button& WideButton(GameObject& panel, const char* name, float top, glm::vec4 color, const char* icon,
                           const char* entry, const UIContent::UIStyle& style) {
    auto& rect = Pinned(panel, name, {0.5f, 1.0f}, PAUSE_BUTTON_SIZE, {0.0f, -top});
    ImageOn(rect, color, PAUSE_BUTTON_SPRITE);
    auto& iconRect = Pinned(rect.Owner(), "Icon", {0.0f, 0.5f}, glm::vec2(ICON_SIZE * 0.8f), {40.0f, 0.0f});
    ImageOn(iconRect, style.IconColor, icon).RaycastTarget = false;
    auto& label = TextOn(Stretched(rect.Owner(), "Label"), style.BodyFontSize, style.TextColor);
    Localized(label, GOOGLE_SHEET, entry);
    return rect.Owner().AddComponent<Engine::Button>();
}

// A sound switch of the pause panel: its face is green while on and grey while off.
UI::Widgets::BaseToggle& SoundSwitch(GameObject& panel, const char* name, float x, const char* entry,
                                     const UIContent::UIStyle& style) {
    auto& rect = Pinned(panel, name, {0.5f, 0.0f}, PAUSE_SWITCH_SIZE, {x, PAUSE_SWITCH_BOTTOM});
    auto& edge = ImageOn(rect, style.PanelEdgeColor, PAUSE_SWITCH_SPRITE);
    auto& face = ImageOn(Stretched(rect.Owner(), "Face", glm::vec2(PANEL_EDGE)), style.ConfirmColor, PAUSE_SWITCH_SPRITE);
    face.RaycastTarget = false;
    auto& label = TextOn(Stretched(rect.Owner(), "Label"), style.BodyFontSize, style.TextColor);
    Localized(label, GOOGLE_SHEET, entry);
    auto& control = rect.Owner().AddComponent<Engine::Toggle>();
    // The edge is the graphic that covers the whole switch and still takes the pointer, since the
    // face above it does not.
    control.TargetGraphic = &edge;
    auto& toggle = rect.Owner().AddComponent<UI::Widgets::ToggleWithImage>();
    toggle.SetToggle(&control);
    // Both states use the same sprite, so the shape stays and the change of the face's colour
    // alone shows the state.
    toggle.SetImage(&edge, PAUSE_SWITCH_SPRITE, PAUSE_SWITCH_SPRITE);
    toggle.SetChildrenImageColors(&face, style.ConfirmColor, style.BarBackColor);
    return toggle;
}

Engine::Text& HeaderLabel(GameObject& panel, const UIContent::UIStyle& style) {
    // The width comes from the style's panel size, so this fits the standard panel; the pause
    // popup, whose panel has its own size, makes its header itself.
    auto& rect = Pinned(panel, UIContent::HEADER, {0.5f, 1.0f}, {style.PanelSize.x - 2 * PANEL_PADDING, HEADER_HEIGHT},
                        {0.0f, -HEADER_TOP});
    return TextOn(rect, style.HeaderFontSize, style.AccentColor);
}

Engine::Text& BodyLabel(GameObject& panel, const UIContent::UIStyle& style) {
    auto& rect = Pinned(panel, UIContent::BODY, {0.5f, 0.5f}, {style.PanelSize.x - 2 * PANEL_PADDING, BODY_HEIGHT},
                        {0.0f, BODY_OFFSET_Y});
    return TextOn(rect, style.BodyFontSize, style.TextColor);
}

// Background, title and bar of the intro and the loading screen; returns the bar's fill.
Engine::Image& ProgressScreen(GameObject& parent, const UIContent::UIStyle& style) {
    // The background is a child of the parent and not of the safe area, so it can reach the
    // screen's edges while the title and the bar stay within the fitted part.
    ImageOn(Stretched(parent, "Background"), style.BackgroundColor);
    // IntroScreenTemplate finds this object by its name, so the two must change together.
    auto& safeArea = Stretched(parent, "SafeArea");
    auto& title = Pinned(safeArea.Owner(), "Title", TITLE_ANCHOR, TITLE_SIZE);
    TextOn(title, style.TitleFontSize, style.TitleColor, UIContent::GAME_TITLE);
    auto& bar = Pinned(safeArea.Owner(), UIContent::PROGRESS_BAR, BAR_ANCHOR, style.BarSize);
    ImageOn(bar, style.BarBackColor, BAR_SPRITE);
    auto& fill = ImageOn(Stretched(bar.Owner(), UIContent::PROGRESS_FILL, glm::vec2(BAR_INSET * 0.5f)),
                         style.BarFillColor, BAR_SPRITE);
    // The fill keeps its full size and shows a share of its width, from 0 for empty; the caller
    // gets the image to drive that share.
    fill.Fill = Engine::FillMethod::Horizontal;
    fill.FillAmount = 0;
    fill.RaycastTarget = false;
    return fill;
}

} // namespace

// Accepts # with six or eight hex digits and scales each pair to 0..1. For example "#FF800040"
// gives 1, 128 / 255 = 0.502, 0 and 64 / 255 = 0.251, and without the last pair the alpha is 1.
glm::vec4 UIContent::ParseColor(const std::string& text) {
    bool hex = text.size() == 7 || text.size() == 9;
    // The loop skips the first character, which the next line compares with #. The cast to
    // unsigned char is needed because isxdigit is undefined for negative values, which a char of
    // non-ASCII text can have.
    for (std::size_t i = 1; hex && i < text.size(); ++i) hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (!hex || text[0] != '#') throw Engine::JsonError("not a colour: " + text);
    auto channel = [&text](std::size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

UIContent::UIData UIContent::Parse(const Json& json) {
    UIData data;
    if (!json.is_object()) throw Engine::JsonError("the window data is an object");
    // The canvas part and the style may be missing and then keep their defaults, but both lists
    // are required, even if empty.
    if (const Json* canvas = Member(json, "Canvas")) {
        JsonFields::Read(*canvas, "MatchWidthOrHeight", data.MatchWidthOrHeight);
        JsonFields::Read(*canvas, "SortOrder", data.SortOrder);
    }
    for (const char* list : {"Screens", "Popups"}) {
        if (!JsonFields::Required(json, list).is_array()) throw Engine::JsonError(std::string(list) + ": expected a list");
    }
    // Member cannot give null here: json is an object and the loop above has made sure that both
    // lists are there.
    for (const Json& row : *Member(json, "Screens")) {
        ScreenRow screen;
        screen.Type = ParseType(row, ScreenTypes::Intro, ScreenTypes::Leaderboard, &UI::Screens::ScreenTypeName);
        JsonFields::Read(row, "IsAddToStack", screen.IsAddToStack);
        data.Screens.push_back(screen);
    }
    for (const Json& row : *Member(json, "Popups")) {
        PopupRow popup;
        // The accepted range runs from Restart to Tutorial, wider than what PopupTemplate can
        // build; a row of a type without a template parses and is left out later by
        // MakeWindowsConfig.
        popup.Type = ParseType(row, PopupTypes::Restart, PopupTypes::Tutorial, &UI::Popups::PopupTypeName);
        JsonFields::Read(row, "UseTotalFader", popup.UseTotalFader);
        data.Popups.push_back(popup);
    }
    if (const Json* style = Member(json, "Style")) data.Style = ParseStyle(*style);
    return data;
}

UIContent::UIData UIContent::Load(const std::filesystem::path& file) {
    return ContentFiles::Read(file, Parse);
}

UIContent::UIData UIContent::Load() { return Load(ContentFiles::Path(WINDOWS_FILE)); }

// Pairs the rows with their templates in the order of the data. A row whose template is missing or
// empty is dropped without an error, so a type can stand in the table before its window exists.
std::shared_ptr<const UI::WindowsConfig> UIContent::MakeWindowsConfig(const UIData& data,
                                                                      const ScreenTemplates& screens) {
    std::vector<UI::Screens::ScreenModelData> screenModels;
    for (const ScreenRow& row : data.Screens) {
        auto found = screens.find(row.Type);
        if (found != screens.end() && found->second) {
            screenModels.emplace_back(row.Type, found->second, row.IsAddToStack);
        }
    }
    std::vector<UI::Popups::PopupModelData> popupModels;
    for (const PopupRow& row : data.Popups) {
        Engine::Template source = PopupTemplate(row.Type, data.Style);
        if (source) popupModels.emplace_back(row.Type, std::move(source), row.UseTotalFader);
    }
    return std::make_shared<const UI::WindowsConfig>(std::move(screenModels), std::move(popupModels));
}

// The config is made once, outside the builder, and each canvas built from this template shares it
// through the pointer, which also keeps it alive.
Engine::Template UIContent::ProjectCanvasTemplate(const UIData& data, const ScreenTemplates& screens) {
    std::shared_ptr<const UI::WindowsConfig> config = MakeWindowsConfig(data, screens);
    return Engine::Template{"ProjectCanvas", [config, data](GameObject& root) {
                                root.AddComponent<Engine::RectTransform>();
                                auto& canvas = root.AddComponent<Engine::Canvas>();
                                canvas.ReferenceResolution = Engine::Canvas::REFERENCE_RESOLUTION;
                                canvas.MatchWidthOrHeight = data.MatchWidthOrHeight;
                                canvas.SortOrder = data.SortOrder;

                                auto& screensParent = Stretched(root, SCREENS_PARENT);
                                // Comes after the screens' parent so that popups draw over
                                // screens.
                                auto& popupsParent = Stretched(root, POPUPS_PARENT);
                                // First under the popups, so that every popup draws over it.
                                auto& fader = Stretched(popupsParent.Owner(), POPUP_FADER);
                                ImageOn(fader, data.Style.FaderColor);
                                // Starts off, otherwise the full-screen fader would lie over the
                                // screens from the start; the popups service is given it below.
                                fader.Owner().SetActive(false);

                                auto& projectCanvas = root.AddComponent<UI::Managers::ProjectCanvas>(config);
                                projectCanvas.ScreensService().SetContainer(screensParent.Owner().GetTransform());
                                projectCanvas.PopupsService().SetContainer(popupsParent.Owner().GetTransform());
                                projectCanvas.PopupsService().SetPopupFader(&fader.Owner());
                            }};
}

UIContent::ScreenTemplates UIContent::GameScreenTemplates(const UIStyle& style) {
    ScreenTemplates screens = MenuContent::ScreenTemplates(style);
    // emplace leaves an existing entry alone, so a Battle template from MenuContent would win over
    // this one.
    screens.emplace(ScreenTypes::Battle, BattleUIContent::BattleScreenTemplate(style));
    return screens;
}

Engine::Template UIContent::ProjectCanvasTemplate() {
    // Loads the file once so that the rows and the screens share one style.
    UIData data = Load();
    return ProjectCanvasTemplate(data, GameScreenTemplates(data.Style));
}

Engine::Template UIContent::IntroScreenTemplate(const UIData& data) {
    return Engine::Template{
        "IntroScreen", [style = data.Style](GameObject& root) {
            EnsureSprites(style);
            root.AddComponent<Engine::RectTransform>();
            root.AddComponent<Engine::Canvas>();
            auto& intro = root.AddComponent<UI::Screens::Intro::IntroScreen>();
            intro.SetImage(&ProgressScreen(root, style));
            // This has to follow ProgressScreen, which creates the safe area; the fitter sits on
            // that child, so the background is not shrunk with it.
            auto* safeArea = root.GetTransform().Find("SafeArea");
            intro.SetSafeAreaFitter(&safeArea->Owner().AddComponent<UI::Managers::SafeAreaFitter>());
        }};
}

Engine::Template UIContent::IntroScreenTemplate() { return IntroScreenTemplate(Load()); }

Engine::Template UIContent::LoadingPopupTemplate(const UIStyle& style) {
    Engine::AnimatorController opening = PopupAnimatorController(style, LOADING_POPUP_ANIMATION_FILE);
    return Engine::Template{"LoadingPopup", [style, opening](GameObject& root) {
                                EnsureSprites(style);
                                auto& popup = root.AddComponent<UI::Popups::Variables::LoadingPopup>();
                                UIContent::PopupRoot(root, popup, opening);
                                popup.SetProgressImage(&ProgressScreen(root, style));
                            }};
}

Engine::Template UIContent::NotificationPopupTemplate(const UIStyle& style) {
    Engine::AnimatorController opening = PopupAnimatorController(style);
    return Engine::Template{
        "NotificationPopup", [style, opening](GameObject& root) {
            EnsureSprites(style);
            auto& popup = root.AddComponent<UI::Popups::Variables::NotificationPopup>();
            UIContent::PopupRoot(root, popup, opening);
            GameObject& panel = Panel(root, style);
            popup.SetHeaderText(&Localized(HeaderLabel(panel, style), SMART_STRINGS, "NotEnoughCoins"));
            popup.SetText(&Localized(BodyLabel(panel, style), SMART_STRINGS, "YouAreMissingCoins",
                                     UI::Popups::Variables::NotificationPopup::AMOUNT_VARIABLE));
            popup.SetOkButton(
                &IconButton(panel, OK_BUTTON, {0.0f, BUTTON_BOTTOM}, style.ConfirmColor, CHECK_ICON, style));
        }};
}

Engine::Template UIContent::ConfirmationPopupTemplate(const UIStyle& style) {
    Engine::AnimatorController opening = PopupAnimatorController(style);
    return Engine::Template{
        "ConfirmationPopup", [style, opening](GameObject& root) {
            EnsureSprites(style);
            auto& popup = root.AddComponent<UI::Popups::Variables::ConfirmationPopup>();
            UIContent::PopupRoot(root, popup, opening);
            GameObject& panel = Panel(root, style);
            popup.SetHeader(&Localized(HeaderLabel(panel, style), GOOGLE_SHEET, "AreYouSure"));
            popup.SetText(&Localized(BodyLabel(panel, style), GOOGLE_SHEET, "EnableAndSave"));
            // Half the distance between the two button centres. With a width of 200 and a spacing
            // of 40 the centres lie at -120 and 120, which leaves the gap of 40 between the
            // buttons.
            float offset = (style.ButtonSize.x + style.ButtonSpacing) * 0.5f;
            auto& yes = IconButton(panel, YES_BUTTON, {-offset, BUTTON_BOTTOM}, style.ConfirmColor, CHECK_ICON, style);
            auto& no = IconButton(panel, NO_BUTTON, {offset, BUTTON_BOTTOM}, style.CancelColor, CROSS_ICON, style);
            popup.SetButtons(&yes, &no);
        }};
}

Engine::Template UIContent::PausePopupTemplate(const UIStyle& style) {
    Engine::AnimatorController opening = PopupAnimatorController(style);
    return Engine::Template{
        "PausePopup", [style, opening](GameObject& root) {
            EnsureSprites(style);
            EnsureRoundedSprite(PAUSE_PANEL_SPRITE, PAUSE_PANEL_SIZE, style.PanelCornerRadius);
            EnsureRoundedSprite(PAUSE_BUTTON_SPRITE, PAUSE_BUTTON_SIZE, PAUSE_BUTTON_SIZE.y * 0.5f);
            EnsureRoundedSprite(PAUSE_SWITCH_SPRITE, PAUSE_SWITCH_SIZE, PAUSE_SWITCH_SIZE.y * 0.5f);
            auto& popup = root.AddComponent<UI::Popups::Variables::PausePopup>();
            UIContent::PopupRoot(root, popup, opening);
            GameObject& panel = Panel(root, PAUSE_PANEL_SIZE, PAUSE_PANEL_SPRITE, style);
            auto& header = Pinned(panel, HEADER, {0.5f, 1.0f}, {PAUSE_PANEL_SIZE.x - 2 * PANEL_PADDING, HEADER_HEIGHT},
                                  {0.0f, -HEADER_TOP});
            Localized(TextOn(header, style.HeaderFontSize, style.AccentColor), GOOGLE_SHEET, "Pause");
            const glm::vec4 plain = style.PanelEdgeColor;
            UI::Popups::Variables::PausePopup::Buttons buttons;
            // Each button's top is the first one's plus a whole number of steps: 190, 314, 438 and
            // 562.
            buttons.Continue = &WideButton(panel, CONTINUE_BUTTON, PAUSE_FIRST_BUTTON_TOP, style.ConfirmColor, "Play",
                                           "Continue", style);
            buttons.Restart = &WideButton(panel, RESTART_BUTTON, PAUSE_FIRST_BUTTON_TOP + PAUSE_BUTTON_STEP, plain,
                                          "Arrow", "Restart", style);
            buttons.Settings = &WideButton(panel, SETTINGS_BUTTON, PAUSE_FIRST_BUTTON_TOP + 2 * PAUSE_BUTTON_STEP, plain,
                                           "Gear", "Settings", style);
            buttons.MainMenu = &WideButton(panel, MAIN_MENU_BUTTON, PAUSE_FIRST_BUTTON_TOP + 3 * PAUSE_BUTTON_STEP,
                                           style.CancelColor, "Cross", "MainMenu", style);
            popup.SetButtons(buttons);
            // Each switch is centred half a switch and half a gap from the middle, so with a
            // spacing of 20 the centres lie at -155 and 155.
            const float half = (PAUSE_SWITCH_SIZE.x + style.ButtonSpacing) * 0.5f;
            popup.SetToggles(&SoundSwitch(panel, MUSIC_TOGGLE, -half, "Music", style),
                             &SoundSwitch(panel, SOUND_TOGGLE, half, "Sounds", style));
        }};
}

// Chooses the builder for a popup type. A type without a case gives an empty template, which
// MakeWindowsConfig tests for and skips, so a new popup needs a case here as well as a row in the
// table.
Engine::Template UIContent::PopupTemplate(PopupTypes type, const UIStyle& style) {
    switch (type) {
    case PopupTypes::Pause: return PausePopupTemplate(style);
    case PopupTypes::Loading: return LoadingPopupTemplate(style);
    case PopupTypes::Confirmation: return ConfirmationPopupTemplate(style);
    case PopupTypes::Notification: return NotificationPopupTemplate(style);
    case PopupTypes::Result: return BattleUIContent::ResultPopupTemplate(style);
    case PopupTypes::AdsAfterDie: return BattleUIContent::AdsAfterDiePopupTemplate(style);
    case PopupTypes::Tutorial: return TutorialContent::TutorialPopupTemplate(style);
    default: return {};
    }
}

// Adds what the popups share: a full-size rectangle, canvas, safe area fitter, canvas group and
// animator. It adds the root's RectTransform itself, so a builder calls it before it creates
// children and does not add one of its own.
void UIContent::PopupRoot(GameObject& root, UI::Popups::BasePopup& popup, const Engine::AnimatorController& opening) {
    root.AddComponent<Engine::RectTransform>().Stretch();
    popup.SetCanvas(&root.AddComponent<Engine::Canvas>());
    popup.SetSafeAreaFitter(&root.AddComponent<UI::Managers::SafeAreaFitter>());
    root.AddComponent<UI::Popups::PopupAnimatedView>().SetCanvasGroup(&root.AddComponent<Engine::CanvasGroup>());
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.SetController(opening);
    // Unscaled time lets the popup open and close while game time is stopped or slowed, as in a
    // pause.
    animator.UpdateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    popup.SetAnimator(&animator);
}

// Reads the popup animation and fits its opening and closing clips to the style's seconds, leaving
// clips of other names at their own length.
Engine::AnimatorController UIContent::PopupAnimatorController(const UIStyle& style, const char* animationFile) {
    Engine::AnimatorController controller =
        ContentFiles::Read(ContentFiles::Path(animationFile), Engine::AnimationJson::ReadController);
    // The look's timings hold: the clip's keys keep their shares of its length.
    for (Engine::AnimationClip& clip : controller.Clips) {
        float seconds = clip.Name == POPUP_ON_CLIP ? style.PopupOnSeconds
                        : clip.Name == POPUP_OFF_CLIP ? style.PopupOffSeconds
                                                       : clip.Length;
        // A clip of no length cannot be scaled, since the next line would divide by it; a clip
        // that already has the right length needs no work.
        if (clip.Length <= 0 || seconds == clip.Length) continue;
        // A clip of 0.5 seconds with a style value of 0.25 gives 0.5, so a key at 0.4 moves to 0.2
        // and still stands at four fifths of the clip.
        const float stretch = seconds / clip.Length;
        for (Engine::AnimationTrack& track : clip.Tracks) {
            for (Engine::AnimationKey& key : track.Keys) key.Time *= stretch;
        }
        // Without this the clip would keep its old length although its keys had moved.
        clip.Length = seconds;
    }
    return controller;
}

} // namespace Content
