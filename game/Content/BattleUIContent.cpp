#include "Content/BattleUIContent.h"

#include "Content/UIParts.h"
#include "Services/Localization/LocalizationTableConstants.h"
#include "UI/Managers/SafeAreaFitter.h"
#include "UI/Popups/Variables/AdsAfterDiePopup.h"
#include "UI/Popups/Variables/Result/ResultPopup.h"
#include "UI/Popups/Variables/Result/RewardInfo.h"
#include "UI/Screens/Battle/BattleScreen.h"
#include "UI/Screens/Battle/ProgressPanel.h"
#include "UI/Screens/Battle/SpellButton.h"
#include "UI/Screens/Battle/SpellsPanel.h"
#include "UI/Widgets/Hint.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/SpriteRegistry.h"
#include "engine/UI/Text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace Content {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using UIParts::Localized;
using UI::Screens::Battle::SpellButton;

constexpr const char* GOOGLE_SHEET = Services::Localization::LocalizationTableConstants::GOOGLE_SHEET;
constexpr const char* SMART_STRINGS = Services::Localization::LocalizationTableConstants::SMART_STRINGS_TABLE;

constexpr glm::vec4 HEALTH_COLOR{0.878f, 0.278f, 0.298f, 1.0f};
constexpr glm::vec4 MANA_COLOR{0.239f, 0.545f, 0.961f, 1.0f};
constexpr glm::vec4 WAY_COLOR{0.239f, 0.682f, 0.416f, 1.0f};
constexpr glm::vec4 BAR_BACK{0.051f, 0.075f, 0.133f, 0.85f};
constexpr glm::vec4 HUD_PANEL{0.071f, 0.102f, 0.176f, 0.72f};
constexpr glm::vec4 STAR_ON{1.0f, 0.784f, 0.227f, 1.0f};
constexpr glm::vec4 STAR_OFF{0.357f, 0.388f, 0.451f, 1.0f};
// Apart from the gold of the stars that ride on it.
constexpr glm::vec4 STARS_BAR_COLOR{0.722f, 0.561f, 1.0f, 1.0f};
constexpr glm::vec4 WIN_COLOR{0.961f, 0.722f, 0.239f, 1.0f};
constexpr glm::vec4 LOSE_COLOR{0.824f, 0.314f, 0.298f, 1.0f};
constexpr glm::vec4 SLOT_COLOR{1.0f, 1.0f, 1.0f, 0.35f};
constexpr glm::vec4 BLOCK_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 JOYSTICK_BACK{1.0f, 1.0f, 1.0f, 0.22f};
constexpr glm::vec4 JOYSTICK_HANDLE{1.0f, 1.0f, 1.0f, 0.75f};

constexpr const char* ROUNDED = "HudRounded";
constexpr const char* PROGRESS_PANEL = "HudProgressPanel";
constexpr const char* HINT_PANEL = "HudHintPanel";
constexpr const char* BAR = "HudBar";
constexpr const char* RESULT_PANEL = "ResultPanel";
constexpr const char* RESULT_BUTTON = "ResultButton";
constexpr const char* OFFER_PANEL = "OfferPanel";
constexpr const char* HOME_ICON = "Home";
constexpr const char* REPLAY_ICON = "Replay";

// Layout of the HUD on the 1920x1080 reference canvas.
constexpr float EDGE = 40;
constexpr float ICON = 84;
// Short enough that a six-digit count (the first run's mana) ends before the progress panel.
constexpr float BAR_WIDTH = 290;
constexpr float BAR_HEIGHT = 46;
constexpr float COUNT_WIDTH = 170;
constexpr float ROW_HEIGHT = 92;
constexpr float ROUND_BUTTON = 130;
constexpr float JOYSTICK_SIZE = 330;
constexpr float JOYSTICK_KNOB = 140;
constexpr float SPELL = 170;
constexpr float SPELL_GAP = 34;
constexpr float PROGRESS_WIDTH = 640;
constexpr float PROGRESS_HEIGHT = 230;
constexpr glm::vec2 HINT_SIZE{760, 110};
constexpr float STAR = 72;

// Layout of the result popup.
// Tall enough for an endless run's score and record between the rewards and the exits.
constexpr glm::vec2 RESULT_SIZE{1040, 840};
constexpr float RESULT_EDGE = 6;
constexpr float BADGE = 190;
constexpr float RESULT_STAR = 128;
constexpr glm::vec2 RESULT_BUTTON_SIZE{210, 140};
constexpr float RESULT_ICON = 76;
// The revive offer's panel, its ring of seconds and its buttons.
constexpr glm::vec2 OFFER_SIZE{900, 720};
constexpr float OFFER_RING = 260;
constexpr float OFFER_RING_WIDTH = 26;
constexpr glm::vec2 OFFER_BUTTON_SIZE{460, 130};
constexpr float OFFER_CLOSE = 84;

// Distance to a convex polygon given corner by corner (either turn), negative inside; enough for
// a crisp one-pixel edge.
float ConvexPolygon(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
    std::vector<glm::vec2> points(corners);
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float turn = area >= 0 ? 1.0f : -1.0f;
    float distance = -1e9f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 edge = points[(i + 1) % points.size()] - points[i];
        const glm::vec2 outward = glm::normalize(glm::vec2(edge.y, -edge.x)) * turn;
        distance = std::max(distance, glm::dot(p - points[i], outward));
    }
    return distance;
}

float BoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
    const glm::vec2 d = glm::abs(p - centre) - half;
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// A house: the main menu.
float Home(glm::vec2 p) {
    const float roof = ConvexPolygon(p, {{-0.9f, 0.05f}, {0.9f, 0.05f}, {0.0f, 0.85f}});
    const float body = BoxDistance(p, {0.0f, -0.38f}, {0.58f, 0.46f});
    const float door = BoxDistance(p, {0.0f, -0.56f}, {0.17f, 0.3f});
    return std::max(std::min(roof, body), -door);
}

// A ring broken at the upper right, with an arrow head at its end: play again.
float Replay(glm::vec2 p) {
    constexpr float RADIUS = 0.58f;
    constexpr float HALF_WIDTH = 0.13f;
    constexpr float GAP_FROM = 0.35f;  // radians, counter-clockwise from +x
    constexpr float GAP_TO = 1.35f;
    const float angle = std::atan2(p.y, p.x);
    float arc;
    if (angle > GAP_FROM && angle < GAP_TO) {
        const glm::vec2 from = RADIUS * glm::vec2(std::cos(GAP_FROM), std::sin(GAP_FROM));
        const glm::vec2 to = RADIUS * glm::vec2(std::cos(GAP_TO), std::sin(GAP_TO));
        arc = std::min(glm::length(p - from), glm::length(p - to)) - HALF_WIDTH;
    } else {
        arc = std::abs(glm::length(p) - RADIUS) - HALF_WIDTH;
    }
    // The head sits on the gap's clockwise end and points on, clockwise.
    const glm::vec2 radial(std::cos(GAP_FROM), std::sin(GAP_FROM));
    const glm::vec2 along(radial.y, -radial.x);
    const glm::vec2 base = RADIUS * radial + 0.02f * along;
    const float head = ConvexPolygon(p, {base + 0.34f * radial, base - 0.34f * radial, base + 0.36f * along});
    return std::min(arc, head);
}

// A white picture of the same shape in one colour, so that an image shows it untinted.
void EnsureTintedCopy(const char* name, const char* source, glm::vec4 color) {
    auto& sprites = Engine::SpriteRegistry::Default();
    if (sprites.Find(name)) return;
    Engine::Sprite* shape = sprites.Find(source);
    if (!shape) return;
    std::vector<std::uint8_t> pixels = shape->Pixels;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<std::uint8_t>(pixels[i + c] * color[c]);
    }
    sprites.Add(name, shape->Width, shape->Height, std::move(pixels));
}

void EnsureSprites() {
    auto& sprites = Engine::SpriteRegistry::Default();
    if (!sprites.Find(ROUNDED)) sprites.AddRoundedRect(ROUNDED, 128, 128, 28);
    // Panels get pictures of their own proportions (at half size), so that their corners stay round.
    if (!sprites.Find(PROGRESS_PANEL)) {
        sprites.AddRoundedRect(PROGRESS_PANEL, static_cast<int>(PROGRESS_WIDTH / 2), static_cast<int>(PROGRESS_HEIGHT / 2), 20);
    }
    if (!sprites.Find(HINT_PANEL)) {
        sprites.AddRoundedRect(HINT_PANEL, static_cast<int>(HINT_SIZE.x / 2), static_cast<int>(HINT_SIZE.y / 2), 27);
    }
    if (!sprites.Find(BAR)) sprites.AddRoundedRect(BAR, 256, 32, 16);
    EnsureTintedCopy(BattleUIContent::ACTIVE_STAR_SPRITE, "Star", STAR_ON);
    EnsureTintedCopy(BattleUIContent::INACTIVE_STAR_SPRITE, "Star", STAR_OFF);
    EnsureTintedCopy(BattleUIContent::WIN_SPRITE, "Star", WIN_COLOR);
    EnsureTintedCopy(BattleUIContent::LOSE_SPRITE, "Cross", LOSE_COLOR);
    if (!sprites.Find(RESULT_PANEL)) {
        sprites.AddRoundedRect(RESULT_PANEL, static_cast<int>(RESULT_SIZE.x / 2), static_cast<int>(RESULT_SIZE.y / 2), 26);
    }
    if (!sprites.Find(OFFER_PANEL)) {
        sprites.AddRoundedRect(OFFER_PANEL, static_cast<int>(OFFER_SIZE.x / 2), static_cast<int>(OFFER_SIZE.y / 2), 26);
    }
    if (!sprites.Find(RESULT_BUTTON)) {
        sprites.AddRoundedRect(RESULT_BUTTON, static_cast<int>(RESULT_BUTTON_SIZE.x / 2),
                               static_cast<int>(RESULT_BUTTON_SIZE.y / 2), 28);
    }
    if (!sprites.Find(HOME_ICON)) sprites.AddShape(HOME_ICON, Engine::SpriteRegistry::ICON_SIZE, Home);
    if (!sprites.Find(REPLAY_ICON)) sprites.AddShape(REPLAY_ICON, Engine::SpriteRegistry::ICON_SIZE, Replay);
}

RectTransform& Child(GameObject& parent, std::string name) {
    return RectTransform::Create(std::move(name), &parent.GetTransform());
}

RectTransform& Stretched(GameObject& parent, std::string name, glm::vec2 inset = glm::vec2(0.0f)) {
    auto& rect = Child(parent, std::move(name));
    rect.Stretch();
    rect.SizeDelta = -2.0f * inset;
    return rect;
}

// Pinned at `anchor` of the parent (its pivot there too), moved by `offset`.
RectTransform& Pinned(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 offset = glm::vec2(0.0f)) {
    auto& rect = Child(parent, std::move(name));
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.SizeDelta = size;
    rect.AnchoredPosition = offset;
    return rect;
}

Engine::Image& ImageOn(RectTransform& rect, glm::vec4 color, std::string sprite = {}, bool hit = false) {
    auto& image = rect.Owner().AddComponent<Engine::Image>();
    image.Color = color;
    image.SpriteName = std::move(sprite);
    image.RaycastTarget = hit;
    return image;
}

Engine::Text& TextOn(RectTransform& rect, float fontSize, glm::vec4 color, std::string value = {},
                     Engine::Alignment align = Engine::Alignment::MiddleCenter) {
    auto& text = rect.Owner().AddComponent<Engine::Text>();
    text.FontSize = fontSize;
    text.Color = color;
    text.Value = std::move(value);
    text.Align = align;
    text.Wrap = false;
    return text;
}

// A bar that shows a share by a fill from the left; returns the fill.
Engine::Image& FillBar(GameObject& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, glm::vec4 color) {
    auto& bar = Pinned(parent, "Bar", anchor, size, offset);
    ImageOn(bar, BAR_BACK, BAR);
    auto& fill = ImageOn(Stretched(bar.Owner(), "Fill", glm::vec2(5.0f)), color, BAR);
    fill.Fill = Engine::FillMethod::Horizontal;
    return fill;
}

// A slider nobody drags: gameplay sets its value.
Engine::Slider& ShowingSlider(GameObject& parent, std::string name, glm::vec2 offset, glm::vec2 size, glm::vec4 color) {
    auto& rect = Pinned(parent, std::move(name), {0.5f, 1.0f}, size, offset);
    ImageOn(rect, BAR_BACK, BAR);
    auto& area = Stretched(rect.Owner(), "FillArea", glm::vec2(5.0f));
    auto& fill = Stretched(area.Owner(), "Fill");
    ImageOn(fill, color, BAR);
    auto& slider = rect.Owner().AddComponent<Engine::Slider>();
    slider.FillRect = &fill;
    slider.Interactable = false;
    slider.DisabledColor = glm::vec4(1.0f);
    return slider;
}

Engine::Button& RoundButton(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                            const UIContent::UIStyle& style, const char* icon) {
    auto& rect = Pinned(parent, std::move(name), anchor, glm::vec2(ROUND_BUTTON), offset);
    ImageOn(rect, style.PanelColor, "Circle", true);
    auto& button = rect.Owner().AddComponent<Engine::Button>();
    ImageOn(Pinned(rect.Owner(), "Icon", {0.5f, 0.5f}, glm::vec2(ROUND_BUTTON * 0.5f)), style.IconColor, icon);
    return button;
}

// One row of the indicators: icon, bar and count; returns the fill and sets the count label.
Engine::Image& IndicatorRow(GameObject& panel, std::string name, float y, const char* icon, glm::vec4 color,
                            const UIContent::UIStyle& style, Engine::Text*& count) {
    auto& row = Pinned(panel, std::move(name), {0.0f, 1.0f}, {ICON + BAR_WIDTH + COUNT_WIDTH + 40, ROW_HEIGHT},
                       {0.0f, y});
    ImageOn(Pinned(row.Owner(), "Icon", {0.0f, 0.5f}, glm::vec2(ICON)), color, icon);
    Engine::Image& fill = FillBar(row.Owner(), {0.0f, 0.5f}, {BAR_WIDTH, BAR_HEIGHT}, {ICON + 20, 0.0f}, color);
    auto& countRect = Pinned(row.Owner(), "Count", {0.0f, 0.5f}, {COUNT_WIDTH, ROW_HEIGHT},
                             {ICON + BAR_WIDTH + 36, 0.0f});
    count = &TextOn(countRect, style.HeaderFontSize * 0.8f, style.TextColor, "0", Engine::Alignment::MiddleLeft);
    return fill;
}

UI::Screens::Battle::ProgressPanel& Progress(GameObject& hud, const UIContent::UIStyle& style) {
    auto& rect = Pinned(hud, "Progress", {0.5f, 1.0f}, {PROGRESS_WIDTH, PROGRESS_HEIGHT}, {0.0f, -24.0f});
    auto& panel = rect.Owner().AddComponent<UI::Screens::Battle::ProgressPanel>();

    auto& level = Stretched(rect.Owner(), "Level");
    ImageOn(Stretched(level.Owner(), "Back"), HUD_PANEL, PROGRESS_PANEL);
    auto& title = Pinned(level.Owner(), "Title", {0.5f, 1.0f}, {PROGRESS_WIDTH - 80, 70}, {0.0f, -12.0f});
    auto& progress = panel.LevelProgress();
    progress.LevelLocalizeText = &Localized(TextOn(title, style.HeaderFontSize * 0.8f, style.AccentColor), SMART_STRINGS,
                                            UI::Screens::Battle::LevelProgress::LEVEL_ENTRY,
                                            UI::Screens::Battle::LevelProgress::LEVEL_VARIABLE);
    progress.LevelProgressSliderBar = &ShowingSlider(level.Owner(), "Way", {0.0f, -96.0f}, {PROGRESS_WIDTH - 80, 30},
                                                     WAY_COLOR);
    Engine::Slider& stars = ShowingSlider(level.Owner(), "StarsBar", {0.0f, -158.0f}, {PROGRESS_WIDTH - 80, 30},
                                          STARS_BAR_COLOR);
    progress.StarsSliderBar = &stars;
    // The stars are placed back from the bar's full end, so their anchor is that end.
    auto& container = Stretched(stars.Owner(), "Stars");
    progress.StarsContainer = &container;
    for (int i = 0; i < BattleUIContent::STAR_IMAGES; ++i) {
        auto& star = Pinned(container.Owner(), "Star" + std::to_string(i), {1.0f, 0.5f}, glm::vec2(STAR));
        star.Pivot = {0.5f, 0.5f};
        progress.StarImages.emplace_back(&ImageOn(star, glm::vec4(1.0f), BattleUIContent::ACTIVE_STAR_SPRITE));
    }
    progress.ActiveStarSprite = BattleUIContent::ACTIVE_STAR_SPRITE;
    progress.InactiveStarSprite = BattleUIContent::INACTIVE_STAR_SPRITE;

    auto& endless = Stretched(rect.Owner(), "Endless");
    ImageOn(Stretched(endless.Owner(), "Back"), HUD_PANEL, PROGRESS_PANEL);
    auto& score = Pinned(endless.Owner(), "Score", {0.5f, 1.0f}, {PROGRESS_WIDTH - 80, 90}, {0.0f, -20.0f});
    using UI::Screens::Battle::EndlessProgress;
    panel.EndlessProgress().CurrentScoreLocalizeText =
        &Localized(TextOn(score, style.HeaderFontSize, style.AccentColor), SMART_STRINGS, EndlessProgress::SCORE_ENTRY,
                   EndlessProgress::VALUE_VARIABLE);
    auto& record = Pinned(endless.Owner(), "Record", {0.5f, 1.0f}, {PROGRESS_WIDTH - 80, 70}, {0.0f, -120.0f});
    panel.EndlessProgress().RecordScoreLocalizeText =
        &Localized(TextOn(record, style.BodyFontSize, style.TextColor), SMART_STRINGS, EndlessProgress::RECORD_ENTRY,
                   EndlessProgress::VALUE_VARIABLE);
    endless.Owner().SetActive(false);

    panel.SetModeObjects(&level.Owner(), &endless.Owner());
    return panel;
}

UI::Screens::Battle::SpellsPanel& Spells(GameObject& hud) {
    const float width = BattleUIContent::SPELL_BUTTONS * SPELL + (BattleUIContent::SPELL_BUTTONS - 1) * SPELL_GAP;
    auto& rect = Pinned(hud, "Spells", {1.0f, 0.0f}, {width, SPELL}, {-EDGE - 30, EDGE + 40});
    auto& panel = rect.Owner().AddComponent<UI::Screens::Battle::SpellsPanel>();
    std::vector<SpellButton*> buttons;
    for (int i = 0; i < BattleUIContent::SPELL_BUTTONS; ++i) {
        // An empty slot shows its ring; the button inside comes up with an equipped spell.
        auto& slot = Pinned(rect.Owner(), "Slot" + std::to_string(i), {0.0f, 0.5f}, glm::vec2(SPELL),
                            {i * (SPELL + SPELL_GAP), 0.0f});
        ImageOn(slot, SLOT_COLOR, "Ring");
        auto& buttonRect = Stretched(slot.Owner(), "Button", glm::vec2(14.0f));
        ImageOn(Stretched(buttonRect.Owner(), "Back"), glm::vec4(0.114f, 0.157f, 0.259f, 0.9f), "Circle", true);
        auto& icon = Stretched(buttonRect.Owner(), "Icon", glm::vec2(26.0f));
        Engine::Image& iconImage = ImageOn(icon, glm::vec4(1.0f), "Star", true);
        auto& block = Stretched(buttonRect.Owner(), "Block", glm::vec2(26.0f));
        Engine::Image& blockImage = ImageOn(block, BLOCK_COLOR, "Star");
        blockImage.Fill = Engine::FillMethod::Radial360;
        block.Owner().SetActive(false);
        auto& button = buttonRect.Owner().AddComponent<SpellButton>();
        button.SetImages(&iconImage, &blockImage);
        buttonRect.Owner().SetActive(false);
        buttons.push_back(&button);
    }
    panel.SetButtons(buttons);
    return panel;
}

UI::Widgets::Hint& HintBubble(GameObject& hud, const UIContent::UIStyle& style) {
    auto& rect = Pinned(hud, "Hint", {0.5f, 0.0f}, HINT_SIZE, {0.0f, 300.0f});
    ImageOn(rect, style.PanelColor, HINT_PANEL);
    auto& textRect = Stretched(rect.Owner(), "Text", {30.0f, 10.0f});
    auto& label = TextOn(textRect, style.BodyFontSize, style.TextColor);
    auto& localized = Localized(label, SMART_STRINGS, UI::Screens::Battle::BattleScreen::MISSING_MANA_ENTRY,
                                UI::Widgets::Hint::VALUE_VARIABLE);
    auto& hint = rect.Owner().AddComponent<UI::Widgets::Hint>();
    hint.SetLocalizeText(&localized);
    auto& animator = rect.Owner().AddComponent<Engine::Animator>();
    animator.SetController(BattleUIContent::HintAnimatorController());
    hint.SetAnimator(&animator);
    rect.Owner().SetActive(false);
    return hint;
}

Engine::Button& ExitButton(GameObject& row, std::string name, glm::vec4 color, const char* icon,
                           const UIContent::UIStyle& style) {
    auto& rect = Child(row, std::move(name));
    rect.SizeDelta = RESULT_BUTTON_SIZE;
    ImageOn(rect, color, RESULT_BUTTON, true);
    auto& button = rect.Owner().AddComponent<Engine::Button>();
    ImageOn(Pinned(rect.Owner(), "Icon", {0.5f, 0.5f}, glm::vec2(RESULT_ICON)), style.IconColor, icon);
    return button;
}

// Icon and amount of one currency; returns the amount label.
Engine::Text& CurrencyAmount(GameObject& parent, std::string name, float x, const char* icon, glm::vec4 iconColor,
                             const UIContent::UIStyle& style) {
    auto& rect = Pinned(parent, std::move(name), {0.5f, 0.5f}, {360, 110}, {x, 0.0f});
    ImageOn(Pinned(rect.Owner(), "Icon", {0.0f, 0.5f}, glm::vec2(96), {20.0f, 0.0f}), iconColor, icon);
    auto& amount = Pinned(rect.Owner(), "Amount", {0.0f, 0.5f}, {220, 110}, {136.0f, 0.0f});
    return TextOn(amount, style.HeaderFontSize, style.TextColor, "0", Engine::Alignment::MiddleLeft);
}

UI::Popups::Variables::Result::RewardInfo& Rewards(GameObject& panel, const UIContent::UIStyle& style) {
    auto& rect = Pinned(panel, "Rewards", {0.5f, 1.0f}, {RESULT_SIZE.x - 80, 420}, {0.0f, -250.0f});
    auto& info = rect.Owner().AddComponent<UI::Popups::Variables::Result::RewardInfo>();
    UI::Popups::Variables::Result::RewardInfo::Pieces pieces;

    auto& stars = Pinned(rect.Owner(), "Stars", {0.5f, 1.0f}, {3 * RESULT_STAR + 80, RESULT_STAR}, {0.0f, 0.0f});
    for (int i = 0; i < BattleUIContent::RESULT_STAR_IMAGES; ++i) {
        // The middle star stands a little higher, as on a podium.
        const float x = (i - 1) * (RESULT_STAR + 40);
        auto& star = Pinned(stars.Owner(), "Star" + std::to_string(i), {0.5f, 0.5f}, glm::vec2(RESULT_STAR),
                            {x, i == 1 ? 18.0f : -6.0f});
        star.Pivot = {0.5f, 0.5f};
        pieces.StarImages.push_back(&ImageOn(star, glm::vec4(1.0f), BattleUIContent::INACTIVE_STAR_SPRITE));
    }
    pieces.ActiveStarSprite = BattleUIContent::ACTIVE_STAR_SPRITE;
    pieces.InactiveStarSprite = BattleUIContent::INACTIVE_STAR_SPRITE;

    auto& currencies = Pinned(rect.Owner(), "Currencies", {0.5f, 1.0f}, {RESULT_SIZE.x - 80, 110}, {0.0f, -170.0f});
    pieces.CoinsText = &CurrencyAmount(currencies.Owner(), "Coins", -200.0f, "Coin", STAR_ON, style);
    pieces.CrystalsText = &CurrencyAmount(currencies.Owner(), "Crystals", 200.0f, "Diamond", MANA_COLOR, style);

    auto& score = Pinned(rect.Owner(), "Score", {0.5f, 1.0f}, {RESULT_SIZE.x - 80, 106}, {0.0f, -284.0f});
    auto& current = Pinned(score.Owner(), "Current", {0.5f, 1.0f}, {RESULT_SIZE.x - 80, 56});
    using UI::Popups::Variables::Result::RewardInfo;
    pieces.CurrentScoreLocalizeText = &Localized(TextOn(current, style.BodyFontSize * 1.15f, style.AccentColor),
                                                SMART_STRINGS, RewardInfo::SCORE_ENTRY, RewardInfo::VALUE_VARIABLE);
    auto& record = Pinned(score.Owner(), "Record", {0.5f, 1.0f}, {RESULT_SIZE.x - 80, 50}, {0.0f, -56.0f});
    pieces.RecordScoreLocalizeText = &Localized(TextOn(record, style.BodyFontSize, style.TextColor), SMART_STRINGS,
                                               RewardInfo::RECORD_ENTRY, RewardInfo::VALUE_VARIABLE);
    score.Owner().SetActive(false);
    pieces.ScorePanel = &score.Owner();

    info.SetPieces(pieces);
    return info;
}

} // namespace

Engine::Template BattleUIContent::ResultPopupTemplate(const UIContent::UIStyle& style) {
    Engine::AnimatorController opening = UIContent::PopupAnimatorController(style);
    return Engine::Template{
        "ResultPopup", [style, opening](GameObject& root) {
            EnsureSprites();
            auto& popup = root.AddComponent<UI::Popups::Variables::Result::ResultPopup>();
            UIContent::PopupRoot(root, popup, opening);
            UI::Popups::Variables::Result::ResultPopup::Pieces pieces;

            auto& panel = Pinned(root, UIContent::PANEL, {0.5f, 0.5f}, RESULT_SIZE, {0.0f, -30.0f});
            panel.Pivot = {0.5f, 0.5f};
            ImageOn(panel, style.PanelEdgeColor, RESULT_PANEL);
            ImageOn(Stretched(panel.Owner(), "Face", glm::vec2(RESULT_EDGE)), style.PanelColor, RESULT_PANEL);

            // The badge rides on the panel's top edge.
            auto& badge = Pinned(panel.Owner(), "HeaderBadge", {0.5f, 1.0f}, glm::vec2(BADGE), {0.0f, BADGE * 0.5f});
            ImageOn(badge, style.PanelEdgeColor, "Circle");
            auto& badgeFace = Stretched(badge.Owner(), "Face", glm::vec2(RESULT_EDGE));
            ImageOn(badgeFace, style.PanelColor, "Circle");
            auto& picture = Pinned(badge.Owner(), "Image", {0.5f, 0.5f}, glm::vec2(BADGE * 0.6f));
            picture.Pivot = {0.5f, 0.5f};
            pieces.HeaderImage = &ImageOn(picture, glm::vec4(1.0f), WIN_SPRITE);
            pieces.WinSprite = WIN_SPRITE;
            pieces.LoseSprite = LOSE_SPRITE;

            auto& header = Pinned(panel.Owner(), "Header", {0.5f, 1.0f}, {RESULT_SIZE.x - 80, 120}, {0.0f, -110.0f});
            pieces.HeaderLocalizeText = &Localized(TextOn(header, style.HeaderFontSize * 1.4f, style.AccentColor), GOOGLE_SHEET,
                                                  UI::Popups::Variables::Result::ResultPopup::VICTORY_ENTRY);

            pieces.RewardInfo = &Rewards(panel.Owner(), style);

            // The shown exits gather in the row's middle.
            auto& buttons = Pinned(panel.Owner(), "Buttons", {0.5f, 0.0f}, {RESULT_SIZE.x - 80, RESULT_BUTTON_SIZE.y},
                                   {0.0f, 56.0f});
            auto& row = buttons.Owner().AddComponent<Engine::HorizontalLayoutGroup>();
            row.Spacing = 36;
            row.ChildAlignment = Engine::Alignment::MiddleCenter;
            pieces.MainMenuButton = &ExitButton(buttons.Owner(), "MainMenuButton", style.PanelEdgeColor, HOME_ICON, style);
            pieces.SettingsButton = &ExitButton(buttons.Owner(), "SettingsButton", style.PanelEdgeColor, "Gear", style);
            pieces.RestartButton = &ExitButton(buttons.Owner(), "RestartButton", style.AccentColor, REPLAY_ICON, style);
            pieces.NextLevelButton = &ExitButton(buttons.Owner(), "NextLevelButton", style.ConfirmColor, "Play", style);
            popup.SetPieces(pieces);
        }};
}

Engine::Template BattleUIContent::AdsAfterDiePopupTemplate(const UIContent::UIStyle& style) {
    Engine::AnimatorController opening = UIContent::PopupAnimatorController(style);
    return Engine::Template{
        "AdsAfterDiePopup", [style, opening](GameObject& root) {
            EnsureSprites();
            auto& popup = root.AddComponent<UI::Popups::Variables::AdsAfterDiePopup>();
            UIContent::PopupRoot(root, popup, opening);
            UI::Popups::Variables::AdsAfterDiePopup::Pieces pieces;

            auto& panel = Pinned(root, UIContent::PANEL, {0.5f, 0.5f}, OFFER_SIZE);
            ImageOn(panel, style.PanelEdgeColor, OFFER_PANEL);
            ImageOn(Stretched(panel.Owner(), "Face", glm::vec2(RESULT_EDGE)), style.PanelColor, OFFER_PANEL);

            auto& header = Pinned(panel.Owner(), "Header", {0.5f, 1.0f}, {OFFER_SIZE.x - 160, 100}, {0.0f, -50.0f});
            Localized(TextOn(header, style.HeaderFontSize, style.AccentColor), GOOGLE_SHEET, "ReviveOffer");
            auto& text = Pinned(panel.Owner(), "Text", {0.5f, 1.0f}, {OFFER_SIZE.x - 80, 60}, {0.0f, -150.0f});
            Localized(TextOn(text, style.BodyFontSize, style.TextColor), GOOGLE_SHEET, "ReviveOfferText");

            // The seconds left inside a ring that empties as they go.
            auto& timer = Pinned(panel.Owner(), "Timer", {0.5f, 0.5f}, glm::vec2(OFFER_RING), {0.0f, -10.0f});
            ImageOn(timer, BAR_BACK, "Circle");
            auto& fill = ImageOn(Stretched(timer.Owner(), "Fill"), style.AccentColor, "Circle");
            fill.Fill = Engine::FillMethod::Radial360;
            // The countdown draws both from its first frame.
            fill.FillAmount = 0;
            pieces.ImageTimer = &fill;
            ImageOn(Stretched(timer.Owner(), "Hole", glm::vec2(OFFER_RING_WIDTH)), style.PanelColor, "Circle");
            auto& seconds = Stretched(timer.Owner(), "Seconds");
            pieces.TextTimer = &TextOn(seconds, style.HeaderFontSize * 1.6f, style.TextColor);

            auto& watch = Pinned(panel.Owner(), "WatchButton", {0.5f, 0.0f}, OFFER_BUTTON_SIZE, {0.0f, 50.0f});
            ImageOn(watch, style.ConfirmColor, RESULT_BUTTON, true);
            pieces.AdsButton = &watch.Owner().AddComponent<Engine::Button>();
            ImageOn(Pinned(watch.Owner(), "Icon", {0.0f, 0.5f}, glm::vec2(RESULT_ICON), {50.0f, 0.0f}), style.IconColor, "Play");
            auto& label = Pinned(watch.Owner(), "Label", {0.5f, 0.5f}, {OFFER_BUTTON_SIZE.x - 160, OFFER_BUTTON_SIZE.y},
                                 {30.0f, 0.0f});
            Localized(TextOn(label, style.HeaderFontSize, style.TextColor), GOOGLE_SHEET, "WatchAd");

            auto& close = Pinned(panel.Owner(), "CloseButton", {1.0f, 1.0f}, glm::vec2(OFFER_CLOSE), {-24.0f, -24.0f});
            ImageOn(close, style.CancelColor, "Circle", true);
            popup.SetCloseButton(&close.Owner().AddComponent<Engine::Button>());
            ImageOn(Pinned(close.Owner(), "Icon", {0.5f, 0.5f}, glm::vec2(OFFER_CLOSE * 0.5f)), style.IconColor, "Cross");
            popup.SetPieces(pieces);
        }};
}

Engine::AnimatorController BattleUIContent::HintAnimatorController() {
    Engine::AnimatorController controller;
    // Every state lasts as long, so that a hide waits the same whatever played before it.
    controller.Clips = {{"HintIdle", 0.2f}, {"HintShow", 0.2f}, {"HintHide", 0.2f}};
    controller.DefaultState = "HintIdle";
    controller.Parameters = {{UI::Widgets::Hint::SHOW_TRIGGER, Engine::AnimatorParameterType::Trigger},
                             {UI::Widgets::Hint::HIDE_TRIGGER, Engine::AnimatorParameterType::Trigger}};
    controller.TriggerStates = {{UI::Widgets::Hint::SHOW_TRIGGER, "HintShow"},
                                {UI::Widgets::Hint::HIDE_TRIGGER, "HintHide"}};
    return controller;
}

Engine::Template BattleUIContent::BattleScreenTemplate(const UIContent::UIStyle& style) {
    return Engine::Template{
        "BattleScreen", [style](GameObject& root) {
            EnsureSprites();
            root.AddComponent<RectTransform>().Stretch();
            auto& screen = root.AddComponent<UI::Screens::Battle::BattleScreen>();
            screen.SetCanvas(&root.AddComponent<Engine::Canvas>());
            auto& hud = Stretched(root, MAIN_PANEL);
            screen.SetSafeAreaFitter(&hud.Owner().AddComponent<UI::Managers::SafeAreaFitter>());

            UI::Screens::Battle::BattleScreen::Pieces pieces;
            pieces.MainCanvasGroup = &hud.Owner().AddComponent<Engine::CanvasGroup>();

            auto& indicators = Pinned(hud.Owner(), "Indicators", {0.0f, 1.0f}, {ICON + BAR_WIDTH + COUNT_WIDTH + 40, 2 * ROW_HEIGHT + 10},
                                      {EDGE, -EDGE});
            pieces.IndicatorsPanel = &indicators.Owner();
            pieces.HealthImage = &IndicatorRow(indicators.Owner(), "Health", 0.0f, "Heart", HEALTH_COLOR, style,
                                              pieces.HealthText);
            pieces.ManaImage = &IndicatorRow(indicators.Owner(), "Mana", -(ROW_HEIGHT + 10), "Drop", MANA_COLOR, style,
                                            pieces.ManaText);

            pieces.ProgressPanel = &Progress(hud.Owner(), style);

            pieces.PauseButton = &RoundButton(hud.Owner(), "PauseButton", {1.0f, 1.0f}, {-EDGE, -EDGE}, style, "Pause");
            Engine::Button& settings = RoundButton(hud.Owner(), "SettingsButton", {1.0f, 1.0f},
                                                   {-EDGE - ROUND_BUTTON - 30, -EDGE}, style, "Gear");
            settings.Owner().SetActive(false);
            pieces.SettingsButton = &settings;

            auto& skip = Pinned(hud.Owner(), "SkipButton", {1.0f, 1.0f}, {260, 100}, {-EDGE, -EDGE - ROUND_BUTTON - 30});
            ImageOn(skip, style.PanelColor, ROUNDED, true);
            pieces.SkipCutsceneButton = &skip.Owner().AddComponent<Engine::Button>();
            auto& skipLabel = Stretched(skip.Owner(), "Label", {16.0f, 0.0f});
            Localized(TextOn(skipLabel, style.BodyFontSize, style.TextColor), GOOGLE_SHEET, "Skip");
            skip.Owner().SetActive(false);

            // Switched on by the character once it is wired to the screen.
            auto& joystick = Pinned(hud.Owner(), "Joystick", {0.0f, 0.0f}, glm::vec2(JOYSTICK_SIZE), {EDGE + 80, EDGE + 40});
            ImageOn(joystick, JOYSTICK_BACK, "Circle", true);
            auto& knob = Pinned(joystick.Owner(), "Handle", {0.5f, 0.5f}, glm::vec2(JOYSTICK_KNOB));
            ImageOn(knob, JOYSTICK_HANDLE, "Circle");
            joystick.Owner().AddComponent<Engine::Joystick>().Handle = &knob;
            joystick.Owner().SetActive(false);
            pieces.Joystick = &joystick.Owner();

            pieces.SpellsPanel = &Spells(hud.Owner());
            pieces.Hint = &HintBubble(hud.Owner(), style);
            screen.SetPieces(pieces);
        }};
}

} // namespace Content
