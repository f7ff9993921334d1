/*
 * Builds the popup that guides a player through a tutorial and reads the table of steps it works
 * from. ParseSteps turns the JSON into step rows and throws an error that carries the row's path
 * when one does not fit; ParseStep, ParseList, ParseMessage and ParsePointer each handle one level
 * of it. TutorialPopupTemplate captures the style, the opening animation and the steps by value,
 * so the template does not depend on the caller's objects. Each build registers the sprites first,
 * then creates the elements from the bottom layer to the top and hands their pointers to the
 * popup, followed by the steps.
 */
#include "Content/TutorialContent.h"

#include "Content/BattleUIContent.h"
#include "Content/ContentFiles.h"
#include "Content/UIParts.h"
#include "Services/Localization/LocalizationTableConstants.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"
#include "UI/Popups/Variables/Tutorial/TutorialSpotlight.h"
#include "UI/Widgets/Advisor.h"
#include "UI/Widgets/Hint.h"

#include "engine/Animation/Animator.h"
#include "engine/Json/JsonFields.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Spotlight.h"
#include "engine/UI/SpriteRegistry.h"
#include "engine/UI/Text.h"

#include <memory>
#include <set>
#include <string>

namespace Content {

namespace {

using namespace UIParts;
using Engine::GameObject;
using Engine::Json;
using Engine::JsonError;
using Engine::JsonFields;
using Engine::SpriteRegistry;
namespace Steps = UI::Popups::Variables::Tutorial;

constexpr const char* GOOGLE_SHEET = Services::Localization::LocalizationTableConstants::GOOGLE_SHEET;

constexpr const char* BUBBLE_SPRITE = "TutorialBubble";
constexpr const char* HAND_SPRITE = "TutorialHand";
constexpr const char* ARROW_SPRITE = "TutorialArrow";
constexpr glm::vec4 SPOTLIGHT_COLOR{0.0f, 0.0f, 0.0f, 0.62f};

// Layout on the 1920x1080 reference canvas: the advisor at the left between the indicators and the
// joystick, where neither a control of the battle nor the character lies; the hint over the HUD's own.
constexpr glm::vec2 ADVISOR_SIZE{860, 260};
constexpr glm::vec2 ADVISOR_OFFSET{40.0f, 70.0f};
constexpr float AVATAR = 180;
constexpr float BUBBLE_EDGE = 6;
constexpr glm::vec2 HINT_SIZE{860, 120};
constexpr float HINT_BOTTOM = 470;
constexpr float POINTER = 150;

// A hand pointing down, its fingertip at the bottom middle: the palm above, the thumb to its left.
float Hand(glm::vec2 p) {
    // A segment with 0.16 taken off its distance is a capsule of that radius, so the fingertip
    // ends at -0.84 - 0.16 = -1.0. Pointer's pivot relies on the tip being at the bottom middle.
    const float finger = SpriteRegistry::SegmentDistance(p, {0.0f, -0.84f}, {0.0f, 0.2f}) - 0.16f;
    const float palm = SpriteRegistry::RoundedBoxDistance(p - glm::vec2(0.14f, 0.44f), {0.38f, 0.42f}, 0.3f);
    const float thumb = SpriteRegistry::SegmentDistance(p, {-0.2f, 0.5f}, {-0.52f, 0.18f}) - 0.13f;
    return std::min(finger, std::min(palm, thumb));
}

// An arrow pointing down, its tip at the bottom middle.
float Arrow(glm::vec2 p) {
    const float head = SpriteRegistry::PolygonDistance(p, {{-0.62f, -0.12f}, {0.0f, -0.96f}, {0.62f, -0.12f}});
    // The shaft's centre at 0.42 less its half height of 0.56 puts its lower end at -0.14, just
    // inside the head's base at -0.12, so no gap shows between them.
    const float shaft = SpriteRegistry::BoxDistance(p - glm::vec2(0.0f, 0.42f), {0.2f, 0.56f});
    return std::min(head, shaft);
}

// Adds the two shapes to the shared default registry. The Find checks let each popup that is built
// call this again without adding a name twice.
void EnsureSprites() {
    auto& sprites = SpriteRegistry::Default();
    if (!sprites.Find(HAND_SPRITE)) sprites.AddShape(HAND_SPRITE, SpriteRegistry::ICON_SIZE, Hand);
    if (!sprites.Find(ARROW_SPRITE)) sprites.AddShape(ARROW_SPRITE, SpriteRegistry::ICON_SIZE, Arrow);
}

Engine::Image& Picture(Engine::RectTransform& rect, glm::vec4 color, std::string sprite = {}) {
    Engine::Image& image = ImageOn(rect, color, std::move(sprite));
    // Pieces of the overlay never catch a pointer: the windows beneath stay usable.
    image.RaycastTarget = false;
    return image;
}

// Makes a hand or an arrow that starts switched off. Its anchor is the centre of the root, so a
// position given to it counts from there, and it takes no taps because Picture turns them off.
Engine::RectTransform& Pointer(GameObject& root, const char* name, const char* sprite, const UIContent::UIStyle& style) {
    auto& rect = Pinned(root, name, {0.5f, 0.5f}, glm::vec2(POINTER));
    // The tip is what is placed on the control.
    rect.Pivot = {0.5f, 0.0f};
    Picture(rect, style.AccentColor, sprite);
    rect.Owner().SetActive(false);
    return rect;
}

UI::Widgets::Advisor& AdvisorBubble(GameObject& root, const UIContent::UIStyle& style) {
    auto& rect = Pinned(root, TutorialContent::ADVISOR, {0.0f, 0.5f}, ADVISOR_SIZE, ADVISOR_OFFSET);
    Picture(rect, style.PanelEdgeColor, BUBBLE_SPRITE);
    Picture(Stretched(rect.Owner(), "Face", glm::vec2(BUBBLE_EDGE)), style.PanelColor, BUBBLE_SPRITE);
    auto& avatar = Pinned(rect.Owner(), "Avatar", {0.0f, 0.5f}, glm::vec2(AVATAR), {20.0f, 0.0f});
    Picture(avatar, style.AccentColor, "Circle");
    Picture(Stretched(avatar.Owner(), "Icon", glm::vec2(AVATAR * 0.22f)), style.PanelColor, "Star");
    auto& textRect = Stretched(rect.Owner(), "Text", glm::vec2(0.0f, 16.0f));
    // Moves the text clear of the avatar. Its width becomes 860 - 220 - 60 = 580 and its centre
    // shifts right by 110, so it runs from 250 to 830 inside the bubble, while the avatar ends at
    // 200. A change of AVATAR moves both values together.
    textRect.AnchoredPosition = {(AVATAR + 40) * 0.5f, 0.0f};
    textRect.SizeDelta = {-(AVATAR + 40) - 60, -32.0f};
    auto& text = TextOn(textRect, style.BodyFontSize, style.TextColor);
    auto& advisor = rect.Owner().AddComponent<UI::Widgets::Advisor>();
    advisor.SetLocalizeText(&Localized(text, GOOGLE_SHEET, ""));
    rect.Owner().SetActive(false);
    return advisor;
}

UI::Widgets::Hint& HintBubble(GameObject& root, const UIContent::UIStyle& style) {
    auto& rect = Pinned(root, TutorialContent::HINT, {0.5f, 0.0f}, HINT_SIZE, {0.0f, HINT_BOTTOM});
    Picture(rect, style.PanelColor, BUBBLE_SPRITE);
    auto& text = TextOn(Stretched(rect.Owner(), "Text", {30.0f, 10.0f}), style.BodyFontSize, style.TextColor);
    auto& hint = rect.Owner().AddComponent<UI::Widgets::Hint>();
    hint.SetLocalizeText(&Localized(text, GOOGLE_SHEET, ""));
    auto& animator = rect.Owner().AddComponent<Engine::Animator>();
    animator.SetController(BattleUIContent::HintAnimatorController());
    hint.SetAnimator(&animator);
    rect.Owner().SetActive(false);
    return hint;
}

// A message may lack its text as well as its flags: the results of Read are ignored here, while
// ParsePointer checks the one for its target.
Steps::MessageData ParseMessage(const Json& json) {
    if (!json.is_object()) throw JsonError("a message is an object");
    Steps::MessageData message;
    JsonFields::Read(json, "IsHint", message.IsHint);
    JsonFields::Read(json, "IsActivateTargetPanel", message.IsActivateTargetPanel);
    JsonFields::Read(json, "Message", message.Message);
    return message;
}

Steps::PointerData ParsePointer(const Json& json) {
    if (!json.is_object()) throw JsonError("a pointer is an object");
    Steps::PointerData pointer;
    JsonFields::Read(json, "IsArrow", pointer.IsArrow);
    if (!JsonFields::Read(json, "PointerPosition", pointer.PointerPosition) || pointer.PointerPosition.empty()) {
        throw JsonError("a pointer names its control in PointerPosition");
    }
    return pointer;
}

// Reads an optional list of a step. A missing list gives no rows, while a value of another kind
// throws. Within adds the row to an error's text, so a bad third pointer is reported under
// PointerData[2].
template <typename Row, typename Parse>
std::vector<Row> ParseList(const Json& step, const char* name, Parse parse) {
    std::vector<Row> rows;
    const Json* list = JsonFields::Find(step, name);
    if (!list) return rows;
    if (!list->is_array()) throw JsonError(std::string(name) + ": expected a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
        rows.push_back(JsonFields::Within(std::string(name) + "[" + std::to_string(i) + "]", [&] { return parse((*list)[i]); }));
    }
    return rows;
}

Steps::TutorialStepData ParseStep(const Json& json) {
    if (!json.is_object()) throw JsonError("a step is an object");
    Steps::TutorialStepData step;
    std::string type;
    if (!JsonFields::Read(json, "StepType", type)) throw JsonError("a step needs its StepType");
    auto stepType = Engine::EnumFromName<Steps::TutorialPopupStepType>(type);
    // None is a member of the enum, so its name can pass the first test; the second keeps a step
    // without a real type out of the table.
    if (!stepType || *stepType == Steps::TutorialPopupStepType::None) throw JsonError("StepType: unknown step " + type);
    step.StepType = *stepType;
    step.MessagesData = ParseList<Steps::MessageData>(json, "MessagesData", ParseMessage);
    step.PointerData = ParseList<Steps::PointerData>(json, "PointerData", ParsePointer);
    return step;
}

} // namespace

std::vector<Steps::TutorialStepData> TutorialContent::ParseSteps(const Json& json) {
    if (!json.is_object()) throw JsonError("the tutorial popup's data is an object");
    const Json& list = JsonFields::Required(json, "Steps");
    if (!list.is_array()) throw JsonError("Steps: expected a list");
    std::vector<Steps::TutorialStepData> steps;
    // Types met so far. insert reports false for a repeat, which turns a second row of the same
    // type into an error instead of a silent choice between two.
    std::set<Steps::TutorialPopupStepType> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonFields::Within("Steps[" + std::to_string(i) + "]", [&] {
            Steps::TutorialStepData step = ParseStep(list[i]);
            if (!seen.insert(step.StepType).second) {
                throw JsonError("StepType: " + std::string(*Engine::EnumToName(step.StepType)) + " is in the table twice");
            }
            steps.push_back(std::move(step));
            // The value is not used; the callback returns one because Within hands back its
            // result, as ParseList needs.
            return 0;
        });
    }
    return steps;
}

std::vector<Steps::TutorialStepData> TutorialContent::LoadSteps(const std::filesystem::path& file) {
    return ContentFiles::Read(file, ParseSteps);
}

std::vector<Steps::TutorialStepData> TutorialContent::LoadSteps() { return LoadSteps(ContentFiles::Path(STEPS_FILE)); }

// The opening animation is read here, when the template is made, so a failure to read it shows
// before a popup is built. The builder keeps its own copies, since it can run later and more than
// once.
Engine::Template TutorialContent::TutorialPopupTemplate(const UIContent::UIStyle& style,
                                                        std::vector<Steps::TutorialStepData> steps) {
    Engine::AnimatorController opening = UIContent::PopupAnimatorController(style, UIContent::LOADING_POPUP_ANIMATION_FILE);
    return Engine::Template{
        "TutorialPopup", [style, opening, steps](GameObject& root) {
            EnsureSprites();
            EnsureRoundedSprite(BUBBLE_SPRITE, ADVISOR_SIZE, style.PanelCornerRadius);
            auto& popup = root.AddComponent<Steps::TutorialPopup>();
            UIContent::PopupRoot(root, popup, opening);
            Steps::TutorialPopup::Pieces pieces;

            // Created before the other elements, so they draw over the dark overlay and are not
            // dimmed by it.
            auto& overlay = Stretched(root, POINT_OBJECT);
            auto& spotlight = overlay.Owner().AddComponent<Engine::Spotlight>();
            spotlight.Color = SPOTLIGHT_COLOR;
            auto& shader = overlay.Owner().AddComponent<Steps::TutorialSpotlight>();
            shader.SetSpotlight(&spotlight);
            shader.SetMaterial(std::make_shared<Engine::Material>());
            overlay.Owner().SetActive(false);
            pieces.PointObject = &shader;

            pieces.Hand = &Pointer(root, HAND, HAND_SPRITE, style);
            pieces.Arrow = &Pointer(root, ARROW, ARROW_SPRITE, style);
            pieces.Advisor = &AdvisorBubble(root, style);
            pieces.Hint = &HintBubble(root, style);

            // On top: while a message waits for a tap, nothing beneath takes it.
            auto& panel = Stretched(root, TARGET_PANEL);
            // Fully transparent, yet it gives the button an area to be hit. It goes through
            // ImageOn and not Picture, which would switch off the catching of taps.
            ImageOn(panel, glm::vec4(0.0f));
            pieces.TargetPanel = &ButtonOn(panel);
            panel.Owner().SetActive(false);

            popup.SetPieces(pieces);
            popup.SetSteps(steps);
        }};
}

// Reads the step table from the content folder at once, so a bad file throws here and not when the
// popup is built.
Engine::Template TutorialContent::TutorialPopupTemplate(const UIContent::UIStyle& style) {
    return TutorialPopupTemplate(style, LoadSteps());
}

} // namespace Content
