#include "Content/BattleUIContent.h"
#include "Content/ContentFiles.h"
#include "Content/UIContent.h"
#include "Services/Localization/LocalizationTableConstants.h"

#include "UI/Managers/ProjectCanvas.h"
#include "UI/Managers/SafeAreaFitter.h"
#include "UI/Popups/Variables/ConfirmationPopup.h"
#include "UI/Popups/Variables/LoadingPopup.h"
#include "UI/Popups/Variables/NotificationPopup.h"
#include "UI/Screens/Intro/IntroScreen.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonFields.h"
#include "engine/Json/JsonText.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteRegistry.h"
#include "engine/UI/Text.h"

#include <algorithm>
#include <cctype>

namespace Content {

namespace {

using Engine::GameObject;
using Engine::Json;
using Engine::JsonFields;
using UI::Popups::PopupTypes;
using UI::Screens::ScreenTypes;

// Rounded pictures are drawn at half the size they show at: smooth enough, and light.
constexpr float SPRITE_SCALE = 0.5f;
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
constexpr float BAR_INSET = 8;
constexpr glm::vec2 TITLE_ANCHOR{0.5f, 0.62f};
constexpr glm::vec2 TITLE_SIZE{1600, 240};
constexpr glm::vec2 BAR_ANCHOR{0.5f, 0.26f};

const Json* Member(const Json& object, std::string_view name) {
    return object.is_object() ? JsonFields::Find(object, name) : nullptr;
}

void ReadColor(const Json& object, std::string_view name, glm::vec4& color) {
    if (const Json* member = Member(object, name)) {
        if (!member->is_string()) throw Engine::JsonError(std::string(name) + ": a colour is a text like \"#RRGGBB\"");
        color = UIContent::ParseColor(member->get<std::string>());
    }
}

void ReadSize(const Json& object, std::string_view name, glm::vec2& size) {
    if (const Json* member = Member(object, name)) {
        std::vector<float> values;
        Engine::FromJson(*member, values);
        if (values.size() != 2) throw Engine::JsonError(std::string(name) + ": a size is [width, height]");
        size = {values[0], values[1]};
    }
}

template <typename Enum>
Enum ParseType(const Json& row, Enum first, Enum last, std::string (*name)(Enum)) {
    std::string text;
    if (!JsonFields::Read(row, "Type", text)) throw Engine::JsonError("a window row needs its Type");
    for (int value = static_cast<int>(first); value <= static_cast<int>(last); ++value) {
        if (name(static_cast<Enum>(value)) == text) return static_cast<Enum>(value);
    }
    throw Engine::JsonError("unknown window type " + text);
}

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

// Sprites of the look's sizes, made once; a changed size replaces the picture in place.
void EnsureRoundedSprite(const char* name, glm::vec2 size, float radius) {
    auto& sprites = Engine::SpriteRegistry::Default();
    int width = std::max(4, static_cast<int>(size.x * SPRITE_SCALE));
    int height = std::max(4, static_cast<int>(size.y * SPRITE_SCALE));
    Engine::Sprite* existing = sprites.Find(name);
    if (existing && existing->Width == width && existing->Height == height) return;
    sprites.AddRoundedRect(name, width, height, radius * SPRITE_SCALE);
}

void EnsureSprites(const UIContent::UIStyle& style) {
    EnsureRoundedSprite(PANEL_SPRITE, style.PanelSize, style.PanelCornerRadius);
    EnsureRoundedSprite(BUTTON_SPRITE, style.ButtonSize, style.ButtonSize.y * 0.5f);
    EnsureRoundedSprite(BAR_SPRITE, style.BarSize, style.BarSize.y * 0.5f);
}

Engine::RectTransform& Child(GameObject& parent, std::string name) {
    return Engine::RectTransform::Create(std::move(name), &parent.GetTransform());
}

Engine::RectTransform& Stretched(GameObject& parent, std::string name, glm::vec2 inset = glm::vec2(0.0f)) {
    auto& rect = Child(parent, std::move(name));
    rect.Stretch();
    rect.SizeDelta = -2.0f * inset;
    return rect;
}

// Pinned at `anchor` of the parent (its pivot there too), moved by `offset`.
Engine::RectTransform& Pinned(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 offset = glm::vec2(0.0f)) {
    auto& rect = Child(parent, std::move(name));
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.SizeDelta = size;
    rect.AnchoredPosition = offset;
    return rect;
}

Engine::Image& ImageOn(Engine::RectTransform& rect, glm::vec4 color, std::string sprite = {}) {
    auto& image = rect.Owner().AddComponent<Engine::Image>();
    image.Color = color;
    image.SpriteName = std::move(sprite);
    return image;
}

Engine::Text& TextOn(Engine::RectTransform& rect, float fontSize, glm::vec4 color, std::string value = {}) {
    auto& text = rect.Owner().AddComponent<Engine::Text>();
    text.FontSize = fontSize;
    text.Color = color;
    text.Value = std::move(value);
    text.Align = Engine::Alignment::MiddleCenter;
    text.Wrap = true;
    return text;
}

Engine::LocalizedText& Localized(Engine::Text& label, const char* table, const char* entry) {
    auto& localized = label.Owner().AddComponent<Engine::LocalizedText>();
    localized.SetTarget([target = Engine::ObjectRef<Engine::Text>(&label)](const std::string& text) {
        if (Engine::Text* live = target.Get()) live->Value = text;
    });
    localized.SetEntry(table, entry);
    return localized;
}

Engine::Button& IconButton(GameObject& parent, std::string name, glm::vec2 offset, glm::vec4 color, const char* icon,
                           const UIContent::UIStyle& style) {
    auto& rect = Pinned(parent, std::move(name), {0.5f, 0.0f}, style.ButtonSize, offset);
    ImageOn(rect, color, BUTTON_SPRITE);
    auto& button = rect.Owner().AddComponent<Engine::Button>();
    auto& iconRect = Pinned(rect.Owner(), "Icon", {0.5f, 0.5f}, glm::vec2(ICON_SIZE));
    ImageOn(iconRect, style.IconColor, icon).RaycastTarget = false;
    return button;
}

// The window parts every popup shares: full-screen rectangle, own canvas, safe-area fitter
// and the opening/closing animator (in real time, so paused battles animate their popups).
void PopupRoot(GameObject& root, UI::Popups::BasePopup& popup, const UIContent::UIStyle& style) {
    root.AddComponent<Engine::RectTransform>().Stretch();
    popup.SetCanvas(&root.AddComponent<Engine::Canvas>());
    popup.SetSafeAreaFitter(&root.AddComponent<UI::Managers::SafeAreaFitter>());
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.SetController(UIContent::PopupAnimatorController(style));
    animator.UpdateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    popup.SetAnimator(&animator);
}

// A rounded panel with a thin edge, centred in the popup; returns the panel.
GameObject& Panel(GameObject& root, const UIContent::UIStyle& style) {
    auto& panel = Pinned(root, UIContent::PANEL, {0.5f, 0.5f}, style.PanelSize);
    ImageOn(panel, style.PanelEdgeColor, PANEL_SPRITE);
    ImageOn(Stretched(panel.Owner(), "Face", glm::vec2(PANEL_EDGE)), style.PanelColor, PANEL_SPRITE);
    return panel.Owner();
}

Engine::Text& HeaderLabel(GameObject& panel, const UIContent::UIStyle& style) {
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
    ImageOn(Stretched(parent, "Background"), style.BackgroundColor);
    auto& safeArea = Stretched(parent, "SafeArea");
    auto& title = Pinned(safeArea.Owner(), "Title", TITLE_ANCHOR, TITLE_SIZE);
    TextOn(title, style.TitleFontSize, style.TitleColor, UIContent::GAME_TITLE);
    auto& bar = Pinned(safeArea.Owner(), UIContent::PROGRESS_BAR, BAR_ANCHOR, style.BarSize);
    ImageOn(bar, style.BarBackColor, BAR_SPRITE);
    auto& fill = ImageOn(Stretched(bar.Owner(), UIContent::PROGRESS_FILL, glm::vec2(BAR_INSET * 0.5f)),
                         style.BarFillColor, BAR_SPRITE);
    fill.Fill = Engine::FillMethod::Horizontal;
    fill.FillAmount = 0;
    fill.RaycastTarget = false;
    return fill;
}

} // namespace

glm::vec4 UIContent::ParseColor(const std::string& text) {
    bool hex = text.size() == 7 || text.size() == 9;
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
    if (const Json* canvas = Member(json, "Canvas")) {
        JsonFields::Read(*canvas, "MatchWidthOrHeight", data.MatchWidthOrHeight);
        JsonFields::Read(*canvas, "SortOrder", data.SortOrder);
    }
    if (const Json* screens = Member(json, "Screens"); screens && screens->is_array()) {
        for (const Json& row : *screens) {
            ScreenRow screen;
            screen.Type = ParseType(row, ScreenTypes::Intro, ScreenTypes::Leaderboard, &UI::Screens::ScreenTypeName);
            JsonFields::Read(row, "IsAddToStack", screen.IsAddToStack);
            data.Screens.push_back(screen);
        }
    }
    if (const Json* popups = Member(json, "Popups"); popups && popups->is_array()) {
        for (const Json& row : *popups) {
            PopupRow popup;
            popup.Type = ParseType(row, PopupTypes::Restart, PopupTypes::Tutorial, &UI::Popups::PopupTypeName);
            JsonFields::Read(row, "UseTotalFader", popup.UseTotalFader);
            data.Popups.push_back(popup);
        }
    }
    if (const Json* style = Member(json, "Style")) data.Style = ParseStyle(*style);
    return data;
}

UIContent::UIData UIContent::Load(const std::filesystem::path& file) {
    try {
        return Parse(ContentFiles::ReadJson(file));
    } catch (const std::exception& error) {
        Engine::Log::Error("UI content " + file.string() + " cannot be read: " + error.what());
        return UIData{};
    }
}

UIContent::UIData UIContent::Load() { return Load(ContentFiles::Path(WINDOWS_FILE)); }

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

Engine::Template UIContent::ProjectCanvasTemplate(const UIData& data, const ScreenTemplates& screens) {
    std::shared_ptr<const UI::WindowsConfig> config = MakeWindowsConfig(data, screens);
    return Engine::Template{"ProjectCanvas", [config, data](GameObject& root) {
                                root.AddComponent<Engine::RectTransform>();
                                auto& canvas = root.AddComponent<Engine::Canvas>();
                                canvas.ReferenceResolution = Engine::Canvas::REFERENCE_RESOLUTION;
                                canvas.MatchWidthOrHeight = data.MatchWidthOrHeight;
                                canvas.SortOrder = data.SortOrder;

                                auto& screensParent = Stretched(root, SCREENS_PARENT);
                                auto& popupsParent = Stretched(root, POPUPS_PARENT);
                                // First under the popups, so that every popup draws over it.
                                auto& fader = Stretched(popupsParent.Owner(), POPUP_FADER);
                                ImageOn(fader, data.Style.FaderColor);
                                fader.Owner().SetActive(false);

                                auto& projectCanvas = root.AddComponent<UI::Managers::ProjectCanvas>(config);
                                projectCanvas.ScreensService().SetContainer(screensParent.Owner().GetTransform());
                                projectCanvas.PopupsService().SetContainer(popupsParent.Owner().GetTransform());
                                projectCanvas.PopupsService().SetPopupFader(&fader.Owner());
                            }};
}

UIContent::ScreenTemplates UIContent::GameScreenTemplates(const UIStyle& style) {
    return {{ScreenTypes::Battle, BattleUIContent::BattleScreenTemplate(style)}};
}

Engine::Template UIContent::ProjectCanvasTemplate() {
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
            auto* safeArea = root.GetTransform().Find("SafeArea");
            intro.SetSafeAreaFitter(&safeArea->Owner().AddComponent<UI::Managers::SafeAreaFitter>());
        }};
}

Engine::Template UIContent::IntroScreenTemplate() { return IntroScreenTemplate(Load()); }

Engine::Template UIContent::LoadingPopupTemplate(const UIStyle& style) {
    return Engine::Template{"LoadingPopup", [style](GameObject& root) {
                                EnsureSprites(style);
                                auto& popup = root.AddComponent<UI::Popups::Variables::LoadingPopup>();
                                PopupRoot(root, popup, style);
                                popup.SetProgressImage(&ProgressScreen(root, style));
                            }};
}

Engine::Template UIContent::NotificationPopupTemplate(const UIStyle& style) {
    return Engine::Template{
        "NotificationPopup", [style](GameObject& root) {
            EnsureSprites(style);
            auto& popup = root.AddComponent<UI::Popups::Variables::NotificationPopup>();
            PopupRoot(root, popup, style);
            GameObject& panel = Panel(root, style);
            popup.SetHeaderText(&Localized(HeaderLabel(panel, style), SMART_STRINGS, "NotEnoughCoins"));
            popup.SetText(&Localized(BodyLabel(panel, style), SMART_STRINGS, "YouAreMissingCoins"));
            popup.SetOkButton(
                &IconButton(panel, OK_BUTTON, {0.0f, BUTTON_BOTTOM}, style.ConfirmColor, CHECK_ICON, style));
        }};
}

Engine::Template UIContent::ConfirmationPopupTemplate(const UIStyle& style) {
    return Engine::Template{
        "ConfirmationPopup", [style](GameObject& root) {
            EnsureSprites(style);
            auto& popup = root.AddComponent<UI::Popups::Variables::ConfirmationPopup>();
            PopupRoot(root, popup, style);
            GameObject& panel = Panel(root, style);
            popup.SetHeader(&Localized(HeaderLabel(panel, style), GOOGLE_SHEET, "AreYouSure"));
            popup.SetText(&Localized(BodyLabel(panel, style), GOOGLE_SHEET, "EnableAndSave"));
            float offset = (style.ButtonSize.x + style.ButtonSpacing) * 0.5f;
            auto& yes = IconButton(panel, YES_BUTTON, {-offset, BUTTON_BOTTOM}, style.ConfirmColor, CHECK_ICON, style);
            auto& no = IconButton(panel, NO_BUTTON, {offset, BUTTON_BOTTOM}, style.CancelColor, CROSS_ICON, style);
            popup.SetButtons(&yes, &no);
        }};
}

Engine::Template UIContent::PopupTemplate(PopupTypes type, const UIStyle& style) {
    switch (type) {
    case PopupTypes::Loading: return LoadingPopupTemplate(style);
    case PopupTypes::Confirmation: return ConfirmationPopupTemplate(style);
    case PopupTypes::Notification: return NotificationPopupTemplate(style);
    case PopupTypes::Result: return BattleUIContent::ResultPopupTemplate(style);
    default: return {};
    }
}

Engine::AnimatorController UIContent::PopupAnimatorController(const UIStyle& style) {
    Engine::AnimatorController controller;
    controller.Clips = {{POPUP_ON_CLIP, style.PopupOnSeconds}, {POPUP_OFF_CLIP, style.PopupOffSeconds}};
    controller.Parameters = {{UI::Popups::BasePopup::ENABLED_TRIGGER, Engine::AnimatorParameterType::Trigger},
                             {UI::Popups::BasePopup::DISABLED_TRIGGER, Engine::AnimatorParameterType::Trigger}};
    controller.TriggerStates = {{UI::Popups::BasePopup::ENABLED_TRIGGER, POPUP_ON_CLIP},
                                {UI::Popups::BasePopup::DISABLED_TRIGGER, POPUP_OFF_CLIP}};
    return controller;
}

} // namespace Content
