/*
 * Builds the main menu, the game modes screen and the campaign map's level node in code. Each is
 * offered as a template that keeps its own copy of the style and does its work when it is
 * instantiated. The two screen templates first register the sprites cut to the menu's sizes, then
 * run a builder that adds the screen component, calls ScreenRoot for the canvas, background and
 * safe area, and fills that area with widgets. Widgets belong to the scene tree; the builders keep
 * references to them and pass pointers to the screen, card, tab or node component once they exist.
 */
#include "Content/MenuContent.h"

#include "Content/UIParts.h"
#include "GamePlay/GameModes/Endless/GameDifficultyType.h"
#include "Services/Currency/CurrencyType.h"
#include "Services/Localization/LocalizationTableConstants.h"
#include "UI/Managers/SafeAreaFitter.h"
#include "UI/Screens/GameModes/CampaignSubscreen.h"
#include "UI/Screens/GameModes/DownGroundForCompany.h"
#include "UI/Screens/GameModes/EndlessPanel.h"
#include "UI/Screens/GameModes/EndlessSubscreen.h"
#include "UI/Screens/GameModes/GameModesScreen.h"
#include "UI/Screens/GameModes/LevelElementData.h"
#include "UI/Screens/GameModes/LevelElementView.h"
#include "UI/Screens/MainMenu/MainMenuScreen.h"
#include "UI/Widgets/CurrencyView.h"
#include "UI/Widgets/ToggleWithImage.h"

#include "engine/Json/EnumNames.h"
#include "engine/Localization/LocalizedString.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"

#include <array>

namespace Content {

namespace {

using namespace UIParts;
using Engine::GameObject;
using Services::Currency::CurrencyType;

constexpr const char* GOOGLE_SHEET = Services::Localization::LocalizationTableConstants::GOOGLE_SHEET;
constexpr const char* SMART_STRINGS_TABLE = Services::Localization::LocalizationTableConstants::SMART_STRINGS_TABLE;

// Sprites of the menu's own sizes.
constexpr const char* WIDE_BUTTON_SPRITE = "MenuWideButton";
// These names are registered by EnsureMenuSprites and looked up by the images below, so a new one
// needs an entry there too.
constexpr const char* TILE_SPRITE = "MenuTile";
constexpr const char* PILL_SPRITE = "MenuPill";
constexpr const char* TAB_SPRITE = "MenuTab";
constexpr const char* CARD_SPRITE = "MenuCard";
constexpr const char* CARD_BUTTON_SPRITE = "MenuCardButton";
constexpr const char* INFO_SPRITE = "MenuInfo";

// Layout, in canvas units of the 1920x1080 reference.
constexpr glm::vec2 PLAY_SIZE{560, 180};
// Sizes from here on are used twice, for the widget's rectangle and for the sprite registered for
// it; keeping them in one constant keeps the two alike.
constexpr glm::vec2 TILE_SIZE{320, 170};
constexpr float TILE_SPACING = 40;
constexpr glm::vec2 PILL_SIZE{270, 90};
constexpr float PILL_SPACING = 24;
constexpr float ROUND_BUTTON = 120;
constexpr float EDGE_MARGIN = 40;
// How far a face is inset from its edge on each side. The edge colour shows as a ring this wide
// around tiles, tabs, cards and round buttons.
constexpr float TILE_EDGE = 5;
constexpr glm::vec2 TAB_SIZE{360, 96};
// The height leaves room for a node's body to move up and down: the body is 180 + 56 + 12 = 248
// high, which leaves 111 units above and below it when centred.
constexpr glm::vec2 NODE_SIZE{240, 470};
constexpr float NODE_CIRCLE = 180;
constexpr float NODE_FACE = 150;
constexpr float STAR_SIZE = 56;
constexpr float MAP_PADDING = 160;
constexpr float MAP_SPACING = 40;
constexpr float GROUND_HEIGHT = 200;
// Must divide half a screen evenly. Half of 1920 is 960, exactly three hills, so a jump of the
// ground strip puts hills where hills were and does not show.
constexpr float HILL_SIZE = 320;
// Keeps the nodes clear of the hills.
constexpr float MAP_BOTTOM_PADDING = 190;
constexpr glm::vec2 CARD_SIZE{440, 470};
constexpr float CARD_SPACING = 60;
constexpr float CARD_RADIUS = 40;
constexpr glm::vec2 CARD_BUTTON_SIZE{340, 96};
constexpr float CARD_PIP = 44;
constexpr glm::vec2 INFO_SIZE{1440, 110};
// Below the tab strip, which reaches into the tab's area.
constexpr float CARDS_TOP = 90;
// The strip moves at half the map's speed, so it jumps half a screen: hills repeat in a divisor.
constexpr int GROUND_PARALLAX = 2;

// Replaces the alpha and does not multiply it, so the colour's own alpha is lost.
glm::vec4 Faded(glm::vec4 color, float alpha) { return {color.x, color.y, color.z, alpha}; }

// A straight blend of all four channels, alpha included: t = 0 gives a, t = 1 gives b. Nothing
// clamps t, so callers keep it between the two.
glm::vec4 Mixed(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

// A radius of half the height makes fully round ends, as with 90 for the play button's height of
// 180; tiles and cards take a fixed, smaller radius. It has to run before the screens are built,
// since their images refer to these sprites by name.
void EnsureMenuSprites(const UIContent::UIStyle& style) {
    EnsureRoundedSprite(WIDE_BUTTON_SPRITE, PLAY_SIZE, PLAY_SIZE.y * 0.5f);
    EnsureRoundedSprite(TILE_SPRITE, TILE_SIZE, 36);
    EnsureRoundedSprite(PILL_SPRITE, PILL_SIZE, PILL_SIZE.y * 0.5f);
    EnsureRoundedSprite(TAB_SPRITE, TAB_SIZE, TAB_SIZE.y * 0.5f);
    EnsureRoundedSprite(CARD_SPRITE, CARD_SIZE, CARD_RADIUS);
    EnsureRoundedSprite(CARD_BUTTON_SPRITE, CARD_BUTTON_SIZE, CARD_BUTTON_SIZE.y * 0.5f);
    EnsureRoundedSprite(INFO_SPRITE, INFO_SIZE, INFO_SIZE.y * 0.5f);
}

// The parts every screen shares: full-screen rectangle, own canvas, background and the safe
// area its widgets sit in; returns the safe area.
GameObject& ScreenRoot(GameObject& root, UI::BaseWindow& window, const UIContent::UIStyle& style) {
    root.AddComponent<Engine::RectTransform>().Stretch();
    window.SetCanvas(&root.AddComponent<Engine::Canvas>());
    // The background is a child of the root and not of the safe area, so it still fills the screen
    // where the safe area is narrower. It is created first, so that the widgets draw over it.
    auto& background = Stretched(root, "Background");
    ImageOn(background, style.BackgroundColor);
    // Two soft glows give the flat background some depth.
    ImageOn(Pinned(background.Owner(), "GlowLeft", {0.1f, 0.9f}, glm::vec2(1000)), Faded(style.AccentColor, 0.03f),
            "Circle")
        .RaycastTarget = false;
    ImageOn(Pinned(background.Owner(), "GlowRight", {0.92f, 0.05f}, glm::vec2(1200)),
            Faded(style.PanelEdgeColor, 0.18f), "Circle")
        .RaycastTarget = false;
    auto& safeArea = Stretched(root, MenuContent::SAFE_AREA);
    // The window is given the fitter here, so every widget that must stay clear of screen cut-outs
    // has to be placed under the returned object.
    window.SetSafeAreaFitter(&safeArea.Owner().AddComponent<UI::Managers::SafeAreaFitter>());
    return safeArea.Owner();
}

// The icon is square and ignores pointer hits, so that a press on it goes to whatever it
// decorates.
Engine::Image& Icon(GameObject& parent, const char* sprite, glm::vec2 anchor, float size, glm::vec4 color,
                    glm::vec2 offset = glm::vec2(0.0f)) {
    auto& image = ImageOn(Pinned(parent, "Icon", anchor, glm::vec2(size), offset), color, sprite);
    image.RaycastTarget = false;
    return image;
}

// The words come from the string table by entry name, so the entry must exist there; size is the
// text's box, not the size of the letters.
Engine::Text& Label(GameObject& parent, const char* entry, glm::vec2 anchor, glm::vec2 size, float fontSize,
                    glm::vec4 color, glm::vec2 offset = glm::vec2(0.0f)) {
    auto& text = TextOn(Pinned(parent, "Label", anchor, size, offset), fontSize, color);
    Localized(text, GOOGLE_SHEET, entry);
    return text;
}

// A round button with an icon, pinned at `anchor` and moved by `offset`.
Engine::Button& RoundButton(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, const char* icon,
                            const UIContent::UIStyle& style) {
    auto& rect = Pinned(parent, name, anchor, glm::vec2(ROUND_BUTTON), offset);
    // The outer circle is the edge and takes the presses; the face inside it is 5 units smaller on
    // each side and lets hits through.
    ImageOn(rect, style.PanelEdgeColor, "Circle");
    auto& face = ImageOn(Stretched(rect.Owner(), "Face", glm::vec2(TILE_EDGE)), style.PanelColor, "Circle");
    face.RaycastTarget = false;
    Icon(rect.Owner(), icon, {0.5f, 0.5f}, ROUND_BUTTON * 0.5f, style.IconColor);
    return ButtonOn(rect);
}

// A menu tile: an edged rounded card with an icon over a label.
Engine::Button& Tile(GameObject& parent, const char* name, glm::vec2 offset, const char* icon, glm::vec4 iconColor,
                     const char* entry, const UIContent::UIStyle& style) {
    auto& rect = Pinned(parent, name, {0.5f, 0.5f}, TILE_SIZE, offset);
    ImageOn(rect, style.PanelEdgeColor, TILE_SPRITE);
    ImageOn(Stretched(rect.Owner(), "Face", glm::vec2(TILE_EDGE)), style.PanelColor, TILE_SPRITE).RaycastTarget = false;
    // Anchors are shares of the tile, so the icon keeps to the upper part and the label to the
    // lower one if TILE_SIZE changes. The label is 20 units narrower than the tile, which keeps
    // long words off the rounded edge.
    Icon(rect.Owner(), icon, {0.5f, 0.68f}, 68, iconColor);
    Label(rect.Owner(), entry, {0.5f, 0.22f}, {TILE_SIZE.x - 20, 56}, style.BodyFontSize, style.TextColor);
    return ButtonOn(rect);
}

// The last case serves the star and any currency added later without a colour of its own.
glm::vec4 CurrencyTint(CurrencyType type) {
    switch (type) {
    case CurrencyType::Coin: return {1.0f, 0.78f, 0.25f, 1.0f};
    case CurrencyType::Crystal: return {0.45f, 0.85f, 1.0f, 1.0f};
    default: return {1.0f, 0.92f, 0.35f, 1.0f};
    }
}

// The live balances, right to left from the top-right corner.
void CurrencyBar(GameObject& safeArea, const UIContent::UIStyle& style) {
    // The first entry stands furthest right. With a step of 270 + 24 = 294 the offsets are -40 for
    // stars, -334 for crystals and -628 for coins.
    const std::array<CurrencyType, 3> order{CurrencyType::Star, CurrencyType::Crystal, CurrencyType::Coin};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const CurrencyType type = order[i];
        const float x = -EDGE_MARGIN - static_cast<float>(i) * (PILL_SIZE.x + PILL_SPACING);
        // The name carries the currency's number and not its place in the row, so reordering the
        // row does not rename the pills.
        auto& pill = Pinned(safeArea, "Currency" + std::to_string(static_cast<int>(type)), {1.0f, 1.0f}, PILL_SIZE,
                            {x, -EDGE_MARGIN});
        ImageOn(pill, style.PanelColor, PILL_SPRITE);
        // The coin sprite is what each pill starts with, told apart by its tint; the view is given
        // this image along with the amount.
        auto& icon = Icon(pill.Owner(), "Coin", {0.0f, 0.5f}, 64, CurrencyTint(type), {18, 0});
        // The text is 110 units narrower than the pill, which leaves the left side to the icon,
        // and it is aligned right so that growing numbers spread towards the icon.
        auto& amount = TextOn(Pinned(pill.Owner(), "Amount", {1.0f, 0.5f}, {PILL_SIZE.x - 110, PILL_SIZE.y}, {-28, 0}),
                              style.BodyFontSize, style.TextColor);
        amount.Align = Engine::Alignment::MiddleRight;
        auto& view = pill.Owner().AddComponent<UI::Widgets::CurrencyView>();
        // The whole pill is the button, so a press anywhere on it counts.
        view.SetView(type, &ButtonOn(pill), &amount, &icon);
    }
}

// The screen component goes onto the root first because ScreenRoot needs it, and its buttons and
// groups are set at the end, when they all exist. Three canvas groups are made: one for the whole
// screen and one each around the play button and the character tile, so that those two can be
// treated apart from the rest.
void BuildMainMenu(GameObject& root, const UIContent::UIStyle& style) {
    auto& screen = root.AddComponent<UI::Screens::MainMenu::MainMenuScreen>();
    auto& mainGroup = root.AddComponent<Engine::CanvasGroup>();
    GameObject& safeArea = ScreenRoot(root, screen, style);

    auto& title = TextOn(Pinned(safeArea, "Title", {0.5f, 0.74f}, {1400, 220}), style.TitleFontSize, style.TitleColor,
                         UIContent::GAME_TITLE);
    title.RaycastTarget = false;

    // The button sits in an area of its own size that carries the group; the button fills the
    // area, so moving or resizing the area takes the button along.
    auto& playArea = Pinned(safeArea, "PlayArea", {0.5f, 0.47f}, PLAY_SIZE);
    auto& playGroup = playArea.Owner().AddComponent<Engine::CanvasGroup>();
    auto& play = Stretched(playArea.Owner(), "PlayButton");
    ImageOn(play, style.AccentColor, WIDE_BUTTON_SPRITE);
    Icon(play.Owner(), "Play", {0.0f, 0.5f}, 84, style.BackgroundColor, {110, 0});
    // The label is anchored right of the middle to balance the icon at the left end.
    Label(play.Owner(), "Play", {0.58f, 0.5f}, {340, 120}, style.HeaderFontSize * 1.25f, style.BackgroundColor);
    Engine::Button& playButton = ButtonOn(play);

    // Four tiles and three gaps: 4 * 320 + 3 * 40 = 1400 units.
    auto& tiles = Pinned(safeArea, "Tiles", {0.5f, 0.18f}, {4 * TILE_SIZE.x + 3 * TILE_SPACING, TILE_SIZE.y});
    // From one tile's centre to the next is 360, so the four centres lie at -540, -180, 180 and
    // 540 from the middle of the row.
    const float step = TILE_SIZE.x + TILE_SPACING;
    // The area takes the first place in the row, so the tile inside it has no offset of its own.
    auto& configurationArea = Pinned(tiles.Owner(), "ConfigurationArea", {0.5f, 0.5f}, TILE_SIZE, {-1.5f * step, 0});
    auto& configurationGroup = configurationArea.Owner().AddComponent<Engine::CanvasGroup>();
    Engine::Button& configuration = Tile(configurationArea.Owner(), "ConfigurationButton", {0, 0}, "Drop",
                                         {0.6f, 0.55f, 1.0f, 1.0f}, "Character", style);
    Engine::Button& shop = Tile(tiles.Owner(), "ShopButton", {-0.5f * step, 0}, "Coin", CurrencyTint(CurrencyType::Coin),
                                "Shop", style);
    Engine::Button& bestiary =
        Tile(tiles.Owner(), "BestiaryButton", {0.5f * step, 0}, "Diamond", {0.95f, 0.45f, 0.45f, 1.0f}, "Bestiary", style);
    Engine::Button& leaderboard = Tile(tiles.Owner(), "LeaderboardButton", {1.5f * step, 0}, "Star",
                                       CurrencyTint(CurrencyType::Star), "Leaderboard", style);

    // Margin plus half a button, 40 + 60 = 100, used both inwards and downwards. The account
    // button is moved a further 120 + 30, which leaves a gap of 30 between the two.
    const float corner = EDGE_MARGIN + ROUND_BUTTON * 0.5f;
    Engine::Button& settings = RoundButton(safeArea, "SettingsButton", {0.0f, 1.0f}, {corner, -corner}, "Gear", style);
    Engine::Button& account =
        RoundButton(safeArea, "AccountButton", {0.0f, 1.0f}, {corner + ROUND_BUTTON + 30, -corner}, "Heart", style);
    CurrencyBar(safeArea, style);

    // The seven pointers have the same type, so a swapped pair would still compile. Note that
    // account comes before leaderboard here, unlike the order in which they are built.
    screen.SetButtons({&playButton, &configuration, &shop, &bestiary, &account, &leaderboard, &settings});
    screen.SetCanvasGroups(&mainGroup, &playGroup, &configurationGroup);
}

// A tab of the strip: an edged pill whose face lights up while its tab is on.
UI::Widgets::ToggleWithImage& Tab(GameObject& parent, const char* name, float x, const char* entry,
                                  const UIContent::UIStyle& style) {
    auto& rect = Pinned(parent, name, {0.5f, 0.5f}, TAB_SIZE, {x, 0});
    // The edge fills the tab and is the toggle's graphic, while the face on top of it ignores
    // hits; a press therefore lands on the toggle's own object.
    auto& edge = ImageOn(rect, style.PanelEdgeColor, TAB_SPRITE);
    auto& face = ImageOn(Stretched(rect.Owner(), "Face", glm::vec2(TILE_EDGE)), style.PanelColor, TAB_SPRITE);
    face.RaycastTarget = false;
    auto& control = rect.Owner().AddComponent<Engine::Toggle>();
    control.TargetGraphic = &edge;
    control.DisabledColor = glm::vec4(1.0f);
    Label(rect.Owner(), entry, {0.5f, 0.5f}, TAB_SIZE, style.BodyFontSize, style.TextColor);
    auto& tab = rect.Owner().AddComponent<UI::Widgets::ToggleWithImage>();
    tab.SetToggle(&control);
    // Both states use the same sprite, so the tab keeps its shape and the face's colour alone
    // tells them apart.
    tab.SetImage(&edge, TAB_SPRITE, TAB_SPRITE);
    // The first colour is for the tab that is on, 55 percent of the way from the panel colour to
    // the accent; the second is the plain panel colour.
    tab.SetChildrenImageColors(&face, Mixed(style.PanelColor, style.AccentColor, 0.55f), style.PanelColor);
    return tab;
}

// Hills along the bottom of the map, repeating every HILL_SIZE, three screens wide.
GameObject& Ground(GameObject& campaign, Engine::RectTransform& content, const UIContent::UIStyle& style) {
    // Three reference screens, 5760 units, so that the strip still covers the view while it
    // slides.
    const float width = 3 * Engine::Canvas::REFERENCE_RESOLUTION.x;
    auto& strip = Pinned(campaign, "Ground", {0.5f, 0.0f}, {width, GROUND_HEIGHT});
    const glm::vec4 hill = Mixed(style.BackgroundColor, style.PanelEdgeColor, 0.55f);
    // Hills are added while their left edge lies inside the strip: 5760 / 320 gives 18 of them,
    // numbered 0 to 17.
    for (int k = 0; HILL_SIZE * static_cast<float>(k) < width; ++k) {
        // Each hill is a full circle lowered by 0.45 * 320 = 144 units, so that part of it sinks
        // below the strip's bottom edge and a rounded top remains.
        auto& image = ImageOn(Pinned(strip.Owner(), "Hill" + std::to_string(k), {0.0f, 0.0f}, glm::vec2(HILL_SIZE),
                                     {HILL_SIZE * (static_cast<float>(k) + 0.5f), -HILL_SIZE * 0.45f}),
                              hill, "Circle");
        image.RaycastTarget = false;
    }
    // The band has the hills' colour and fills the gaps between their feet, so they read as one
    // piece of ground.
    auto& band = ImageOn(Pinned(strip.Owner(), "Band", {0.5f, 0.0f}, {width, 40}, {0, 0}), hill);
    band.RaycastTarget = false;
    // The strip follows the map's content, so that content must be built before this function is
    // called.
    strip.Owner().AddComponent<UI::Screens::GameModes::DownGroundForCompany>().SetContent(&content, GROUND_PARALLAX);
    return strip.Owner();
}

using GamePlay::GameModes::Endless::GameDifficultyType;

// Each difficulty has its colour: calm, warm, hot.
glm::vec4 DifficultyTint(GameDifficultyType type, const UIContent::UIStyle& style) {
    switch (type) {
    case GameDifficultyType::Easy: return style.ConfirmColor;
    case GameDifficultyType::Middle: return style.AccentColor;
    case GameDifficultyType::Hard: return style.CancelColor;
    }
    // Reached by a value that is none of the named difficulties; it then gets the plain text
    // colour.
    return style.TextColor;
}

// One difficulty's card: its name and as many pips as its rank, the record and the reward
// factor, a play pill; a lock with the levels needed covers it while it is shut. The whole card
// is the button.
UI::Screens::GameModes::EndlessPanel& Card(GameObject& parent, GameDifficultyType type, float x,
                                           const UIContent::UIStyle& style) {
    // The enumerator's name serves both as the object's name and as the entry looked up in the
    // string table, so renaming an enumerator needs the table changed with it.
    const std::string name(Engine::EnumToName(type).value_or(""));
    const glm::vec4 tint = DifficultyTint(type, style);
    auto& rect = Pinned(parent, name, {0.5f, 0.5f}, CARD_SIZE, {x, 0});
    ImageOn(rect, Mixed(style.PanelEdgeColor, tint, 0.35f), CARD_SPRITE);
    ImageOn(Stretched(rect.Owner(), "Face", glm::vec2(TILE_EDGE)), style.PanelColor, CARD_SPRITE).RaycastTarget = false;

    auto& difficulty = TextOn(Pinned(rect.Owner(), "Difficulty", {0.5f, 0.86f}, {CARD_SIZE.x - 40, 90}),
                              style.HeaderFontSize, tint);
    auto& difficultyText = Localized(difficulty, GOOGLE_SHEET, name.c_str());
    // The rank follows from the enumerator's number, so the difficulties must be numbered from
    // zero in rising order.
    const int rank = static_cast<int>(type) + 1;
    for (int k = 0; k < rank; ++k) {
        // Centres the row of pips whatever their count. With a step of 44 + 12 = 56, two pips
        // stand at -28 and 28, and three at -56, 0 and 56.
        const float offset = (static_cast<float>(k) - static_cast<float>(rank - 1) * 0.5f) * (CARD_PIP + 12);
        Icon(rect.Owner(), "Diamond", {0.5f, 0.7f}, CARD_PIP, tint, {offset, 0});
    }
    auto& record = TextOn(Pinned(rect.Owner(), "Record", {0.5f, 0.52f}, {CARD_SIZE.x - 40, 64}), style.BodyFontSize,
                          style.TextColor);
    // Record and reward are smart strings with one value each. Their localized texts are kept so
    // that the panel can be given them further down.
    auto& recordText = Localized(record, SMART_STRINGS_TABLE, UI::Screens::GameModes::EndlessPanel::RECORD_ENTRY,
                                 UI::Screens::GameModes::EndlessPanel::VALUE_VARIABLE);
    auto& reward = TextOn(Pinned(rect.Owner(), "Reward", {0.5f, 0.39f}, {CARD_SIZE.x - 40, 56}),
                          style.BodyFontSize * 0.85f, Faded(style.TextColor, 0.75f));
    auto& rewardText = Localized(reward, SMART_STRINGS_TABLE, UI::Screens::GameModes::EndlessPanel::REWARDS_ENTRY,
                                 UI::Screens::GameModes::EndlessPanel::VALUE_VARIABLE);

    auto& play = Pinned(rect.Owner(), "Play", {0.5f, 0.0f}, CARD_BUTTON_SIZE, {0, 44});
    // This pill only looks like a button: it lets hits through to the card, which carries the real
    // one.
    ImageOn(play, tint, CARD_BUTTON_SPRITE).RaycastTarget = false;
    Icon(play.Owner(), "Play", {0.5f, 0.5f}, 56, style.BackgroundColor);

    // Over everything else, so that a shut card reads as shut at a glance: the card dimmed, and
    // in the play pill's place a pill of its own with the lock and the levels needed, clear of
    // the record and the reward factor, which a shut card still shows.
    auto& lock = Stretched(rect.Owner(), "Lock");
    // The cover ignores hits as well, so it hides the card without taking presses away from it.
    ImageOn(lock, Faded(style.BackgroundColor, 0.88f), CARD_SPRITE).RaycastTarget = false;
    // Same size, anchor and offset as the play pill; a change to one must be made to the other, or
    // the play pill will show from under the lock.
    auto& pill = Pinned(lock.Owner(), "Pill", {0.5f, 0.0f}, CARD_BUTTON_SIZE, {0, 44});
    ImageOn(pill, style.PanelEdgeColor, CARD_BUTTON_SPRITE).RaycastTarget = false;
    Icon(pill.Owner(), "Lock", {0.5f, 0.5f}, 60, style.TextColor, {-70, 0});
    // The lock icon is moved 70 units left and the number 40 right, so that they sit side by side
    // in the pill.
    auto& levels = TextOn(Pinned(lock.Owner(), "Levels", {0.5f, 0.0f}, {200, CARD_BUTTON_SIZE.y}, {40, 44}),
                          style.HeaderFontSize * 0.8f, style.TextColor);
    levels.RaycastTarget = false;

    auto& panel = rect.Owner().AddComponent<UI::Screens::GameModes::EndlessPanel>();
    // The lock is handed over as an object and not as an image, so that switching it takes the
    // dimming, the pill and the number together.
    panel.SetView(&levels, &recordText, &rewardText, &difficultyText, &lock.Owner(), &ButtonOn(rect));
    return panel;
}

// The endless tab: the three cards, then the day's stars and the refill countdown.
UI::Screens::GameModes::EndlessSubscreen& Endless(GameObject& safeArea, const UIContent::UIStyle& style) {
    using UI::Screens::GameModes::EndlessSubscreen;
    auto& region = Stretched(safeArea, "Endless");
    region.AnchorMin = {0.0f, 0.0f};
    // The subscreen takes the lower 72 percent of the safe area, the same share as the campaign's,
    // so that changing tabs does not move the frame.
    region.AnchorMax = {1.0f, 0.72f};
    auto& endless = region.Owner().AddComponent<EndlessSubscreen>();
    endless.SetCanvas(&region.Owner().AddComponent<Engine::Canvas>());

    // Taken from the list of difficulties, so that a new one widens the row by itself. Three cards
    // give 3 * 440 + 2 * 60 = 1440 units, the width of the info bar below.
    const auto count = static_cast<float>(std::size(GamePlay::GameModes::Endless::ALL_GAME_DIFFICULTY_TYPES));
    auto& cards = Pinned(region.Owner(), "Cards", {0.5f, 1.0f},
                         {count * CARD_SIZE.x + (count - 1) * CARD_SPACING, CARD_SIZE.y}, {0, -CARDS_TOP});
    EndlessSubscreen::Panels panels;
    // The centre of the first card: half of the steps between cards, to the left. Three cards with
    // a step of 500 start at -500 and go on to 0 and 500.
    float x = -(count - 1) * 0.5f * (CARD_SIZE.x + CARD_SPACING);
    for (GameDifficultyType type : GamePlay::GameModes::Endless::ALL_GAME_DIFFICULTY_TYPES) {
        // Each panel is stored with its difficulty, so the subscreen need not rely on the order of
        // the cards.
        panels.emplace_back(type, &Card(cards.Owner(), type, x, style));
        x += CARD_SIZE.x + CARD_SPACING;
    }

    auto& info = Pinned(region.Owner(), "Info", {0.5f, 0.0f}, INFO_SIZE, {0, 50});
    ImageOn(info, style.PanelColor, INFO_SPRITE).RaycastTarget = false;
    Icon(info.Owner(), "Star", {0.0f, 0.5f}, 64, CurrencyTint(CurrencyType::Star), {50, 0});
    // The two texts share the bar, each a little less than half as wide: the stars keep 110 units
    // for the icon and margin, the countdown 60.
    auto& stars = TextOn(Pinned(info.Owner(), "StarsToday", {0.0f, 0.5f}, {INFO_SIZE.x * 0.5f - 110, INFO_SIZE.y},
                                {130, 0}),
                         style.BodyFontSize, style.TextColor);
    stars.Align = Engine::Alignment::MiddleLeft;
    Engine::LocalizedString starsString(SMART_STRINGS_TABLE, EndlessSubscreen::COUNT_STARS_BY_DAY_ENTRY);
    // Both variables get a value before the string is attached, so that the entry has something to
    // format until the real counts arrive.
    starsString.Variables.SetInt(EndlessSubscreen::VALUE_VARIABLE, 0).SetInt(EndlessSubscreen::MAX_VALUE_VARIABLE, 0);
    auto& starsText = Localized(stars, std::move(starsString));
    auto& refill = TextOn(Pinned(info.Owner(), "Refill", {1.0f, 0.5f}, {INFO_SIZE.x * 0.5f - 60, INFO_SIZE.y},
                                 {-60, 0}),
                          style.BodyFontSize, Faded(style.TextColor, 0.8f));
    refill.Align = Engine::Alignment::MiddleRight;
    Engine::LocalizedString refillString(SMART_STRINGS_TABLE, EndlessSubscreen::TIME_TO_UPDATE_ENTRY);
    // The starting value goes through the subscreen's own formatter, so the first text has the
    // same form as the later ones.
    refillString.Variables.SetString(EndlessSubscreen::VALUE_VARIABLE, EndlessSubscreen::TimeToUpdateText({}));
    auto& refillText = Localized(refill, std::move(refillString));

    endless.SetParts(panels, &starsText, &refillText);
    return endless;
}

// The order of the steps matters: the screen component comes before ScreenRoot, which fills it in,
// and the tabs and both subscreens before SetParts, which ties each tab to the subscreen it opens.
void BuildGameModes(GameObject& root, const UIContent::UIStyle& style) {
    using namespace UI::Screens::GameModes;
    auto& screen = root.AddComponent<GameModesScreen>();
    auto& mainGroup = root.AddComponent<Engine::CanvasGroup>();
    GameObject& safeArea = ScreenRoot(root, screen, style);

    const float corner = EDGE_MARGIN + ROUND_BUTTON * 0.5f;
    screen.SetBackButton(&RoundButton(safeArea, "BackButton", {0.0f, 1.0f}, {corner, -corner}, "Arrow", style));
    Label(safeArea, "GameModes", {0.5f, 1.0f}, {1000, 120}, style.HeaderFontSize * 1.3f, style.TitleColor,
          {0, -corner});

    // Two tabs and a gap of 40 make 760 units; the tabs' centres lie 200 to either side of the
    // middle.
    auto& tabs = Pinned(safeArea, "Tabs", {0.5f, 1.0f}, {2 * TAB_SIZE.x + 40, TAB_SIZE.y}, {0, -250});
    auto& campaignTab = Tab(tabs.Owner(), "CampaignTab", -(TAB_SIZE.x + 40) * 0.5f, "Campaign", style);
    auto& endlessTab = Tab(tabs.Owner(), "EndlessTab", (TAB_SIZE.x + 40) * 0.5f, "Endless", style);
    // One tab lit at a time.
    auto& tabGroup = tabs.Owner().AddComponent<Engine::ToggleGroup>();
    campaignTab.Toggle()->SetGroup(&tabGroup);
    endlessTab.Toggle()->SetGroup(&tabGroup);

    auto& campaignRect = Stretched(safeArea, "Campaign");
    // Anchored to the same lower 72 percent as the endless tab; keep the two in step.
    campaignRect.AnchorMin = {0.0f, 0.0f};
    campaignRect.AnchorMax = {1.0f, 0.72f};
    auto& campaign = campaignRect.Owner().AddComponent<CampaignSubscreen>();
    campaign.SetCanvas(&campaignRect.Owner().AddComponent<Engine::Canvas>());

    auto& map = Stretched(campaignRect.Owner(), "Map");
    auto& scroll = map.Owner().AddComponent<Engine::ScrollRect>();
    // The map is dragged sideways only.
    scroll.Vertical = false;
    // Catches drags anywhere on the map, not only on the nodes.
    ImageOn(map, glm::vec4(0.0f));
    auto& grid = Child(map.Owner(), "Grid");
    // The grid is as high as the map and fixed to its left edge. With its pivot on that edge it
    // grows to the right, so the first level stays at the start when nodes are added.
    grid.AnchorMin = {0.0f, 0.0f};
    grid.AnchorMax = {0.0f, 1.0f};
    grid.Pivot = {0.0f, 0.5f};
    grid.SizeDelta = {0, 0};
    auto& layout = grid.Owner().AddComponent<Engine::HorizontalLayoutGroup>();
    layout.Spacing = MAP_SPACING;
    // The large bottom padding lifts the row of nodes; the side padding keeps the first and last
    // node off the ends of the map.
    layout.Padding = {MAP_PADDING, MAP_PADDING, 0, MAP_BOTTOM_PADDING};
    layout.ChildAlignment = Engine::Alignment::MiddleLeft;
    // The grid starts with no width and takes it from its nodes, which gives the scroll its range.
    // Ten nodes, for example, need 10 * 240 + 9 * 40 + 2 * 160 = 3080 units.
    layout.FitWidthToContent = true;
    scroll.Content = &grid;

    // Built after the grid, which it has to follow, and for that reason it starts out in front of
    // the map.
    GameObject& ground = Ground(campaignRect.Owner(), grid, style);
    // Behind the map: the nodes draw over the hills.
    ground.GetTransform().SetSiblingIndex(0);

    // No level nodes are made here: the campaign receives the node's template, the grid to put the
    // nodes in and the range within which they rise.
    campaign.SetMap(&scroll, LevelElementData(MenuContent::LevelNodeTemplate(style), &grid,
                                              {MenuContent::NODE_RISE_MIN, MenuContent::NODE_RISE_MAX}));
    auto& endless = Endless(safeArea, style);
    // Each tab is paired with its subscreen; a new tab needs a pair here and a place in the toggle
    // group.
    screen.SetParts(&mainGroup, &campaign, &endless, {{&campaignTab, &campaign}, {&endlessTab, &endless}});
}

} // namespace

// The style is captured by value, because nodes may be made from the template long after the
// caller's style is gone. The root holds the node's place in the map's row, and everything visible
// sits in the body inside it.
Engine::Template MenuContent::LevelNodeTemplate(const UIContent::UIStyle& style) {
    return Engine::Template{"LevelElementView", [style](GameObject& root) {
                                auto& rect = root.AddComponent<Engine::RectTransform>();
                                rect.SizeDelta = NODE_SIZE;
                                rect.Pivot = {0.0f, 0.5f};
                                auto& view = root.AddComponent<UI::Screens::GameModes::LevelElementView>();
                                // The view gets the body apart from the root, so that the body can
                                // be raised or lowered while the layout goes on placing the root.
                                auto& body =
                                    Pinned(root, "Body", {0.5f, 0.5f}, {NODE_SIZE.x, NODE_CIRCLE + STAR_SIZE + 12});
                                auto& circle =
                                    Pinned(body.Owner(), "LevelButton", {0.5f, 0.0f}, glm::vec2(NODE_CIRCLE));
                                // This circle shows as a ring of (180 - 150) / 2 = 15 units around
                                // the face.
                                ImageOn(circle, style.PanelEdgeColor, "Circle");
                                auto& face = ImageOn(Stretched(circle.Owner(), "Face",
                                                               glm::vec2((NODE_CIRCLE - NODE_FACE) * 0.5f)),
                                                     glm::vec4(1.0f), "Circle");
                                // The face takes its colour from the button's state: lit while
                                // open, slate while closed.
                                auto& button = ButtonOn(circle);
                                button.TargetGraphic = &face;
                                button.NormalColor = style.AccentColor;
                                // The black has an alpha of 1, so an opaque accent stays opaque as
                                // it darkens.
                                button.PressedColor = Mixed(style.AccentColor, glm::vec4(0, 0, 0, 1), 0.2f);
                                button.DisabledColor = Mixed(style.PanelEdgeColor, style.TextColor, 0.25f);
                                auto& number = TextOn(Stretched(circle.Owner(), "Number"), style.HeaderFontSize * 1.2f,
                                                      style.BackgroundColor);
                                std::vector<Engine::Image*> stars;
                                for (int k = 0; k < 3; ++k) {
                                    // The stars stand at -64, 0 and 64, and the middle one is 16
                                    // units higher, which sets them in a shallow arc over the
                                    // circle.
                                    const float x = (static_cast<float>(k) - 1) * (STAR_SIZE + 8);
                                    const float rise = k == 1 ? 16.0f : 0.0f;
                                    auto& star = ImageOn(Pinned(body.Owner(), "Star" + std::to_string(k), {0.5f, 1.0f},
                                                                glm::vec2(STAR_SIZE), {x, rise}),
                                                         glm::vec4(1.0f), "Star");
                                    star.RaycastTarget = false;
                                    stars.push_back(&star);
                                }
                                // The stars go in from left to right, so their index is their
                                // place in the arc.
                                view.SetView(&number, &button, &body, std::move(stars));
                                // The two star pictures share a sprite and differ in colour, gold
                                // against the edge colour. Faded with 1 makes the second fully
                                // opaque, whatever alpha the style's colour has.
                                view.SetStarPictures({"Star", {1.0f, 0.84f, 0.3f, 1.0f}},
                                                     {"Star", Faded(style.PanelEdgeColor, 1.0f)});
                            }};
}

Engine::Template MenuContent::MainMenuScreenTemplate(const UIContent::UIStyle& style) {
    // The sprites are registered when the screen is built and not when the template is made, so
    // making a template costs no drawing.
    return Engine::Template{"MainMenuScreen", [style](GameObject& root) {
                                EnsureMenuSprites(style);
                                BuildMainMenu(root, style);
                            }};
}

Engine::Template MenuContent::GameModesScreenTemplate(const UIContent::UIStyle& style) {
    return Engine::Template{"GameModesScreen", [style](GameObject& root) {
                                EnsureMenuSprites(style);
                                BuildGameModes(root, style);
                            }};
}

// A screen can be opened by its type only if it is listed here, so a new menu screen needs a pair
// of its own. Each template copies the style; changing it later does not reach templates already
// made.
UIContent::ScreenTemplates MenuContent::ScreenTemplates(const UIContent::UIStyle& style) {
    return {{UI::Screens::ScreenTypes::MainMenu, MainMenuScreenTemplate(style)},
            {UI::Screens::ScreenTypes::GameModes, GameModesScreenTemplate(style)}};
}

} // namespace Content
