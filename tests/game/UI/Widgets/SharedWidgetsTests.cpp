/*
 * Checks the small widgets that windows share: toggles, tab strips, the currency view and the
 * advisor. The toggle tests use a fixture that puts a window with a toggle group under the root of
 * a UIWorld, and helper functions fill it with tabs and pages. They drive the widgets by clicks or
 * by calling their handlers directly, then read sprites, colours and canvas flags. The currency
 * test builds its own world because it needs particular screens, and the advisor test needs no UI
 * root.
 */
#include "game/UI/UIWorld.h"

#include "UI/Screens/Base/BaseSubscreen.h"
#include "UI/Widgets/Advisor.h"
#include "UI/Widgets/BaseToggle.h"
#include "UI/Widgets/CurrencyView.h"
#include "UI/Widgets/ToggleWithImage.h"
#include "UI/Widgets/TogglesHelper.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"

#include <gtest/gtest.h>

using namespace UITests;
using Content::UIContent;
using Services::Currency::CurrencyType;
using UI::Widgets::BaseToggle;

namespace {

// A toggle with its picture under `parent`, placed left to right by `slot`; built as a
// template builds it, so that the toggle is wired before it wakes up.
BaseToggle& MakeToggle(Engine::GameObject& parent, int slot, Engine::ToggleGroup* group = nullptr) {
    Engine::Template source{
        "Tab" + std::to_string(slot), [slot, group](Engine::GameObject& root) {
            auto& rect = root.AddComponent<Engine::RectTransform>();
            // Slots 0, 1 and 2 land at 0.2, 0.4 and 0.6 of the parent's width, so neighbouring
            // tabs have separate places to be clicked.
            rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.2f + 0.2f * static_cast<float>(slot), 0.9f};
            rect.SizeDelta = {200, 100};
            auto& image = root.AddComponent<Engine::Image>();
            auto& control = root.AddComponent<Engine::Toggle>();
            // Without a group the toggle stands alone, and switching another one does not affect
            // it.
            if (group) control.SetGroup(group);
            auto& toggle = root.AddComponent<BaseToggle>();
            toggle.SetToggle(&control);
            toggle.SetImage(&image, "On", "Off");
        }};
    return *Engine::Instantiate(source, &parent.GetTransform()).GetComponent<BaseToggle>();
}

// Makes a page with a canvas of its own, named after its slot. The canvas is what Shown looks at,
// so a page without one could not be checked.
UI::Screens::BaseSubscreen& MakeSubscreen(Engine::GameObject& parent, int slot) {
    auto& rect = Engine::RectTransform::Create("Page" + std::to_string(slot), &parent.GetTransform());
    auto& page = rect.Owner().AddComponent<UI::Screens::BaseSubscreen>();
    page.SetCanvas(&rect.Owner().AddComponent<Engine::Canvas>());
    return page;
}

class SharedWidgetsTest : public ::testing::Test {
protected:
    SharedWidgetsTest() {
        auto& root = Engine::RectTransform::Create("Window", &World.Root().GetTransform());
        root.Stretch();
        Window = &root.Owner();
        Group = &Window->AddComponent<Engine::ToggleGroup>();
    }

    // A page counts as shown when its canvas is enabled; whether its object is active is not
    // looked at.
    bool Shown(UI::Screens::BaseSubscreen& page) { return page.Canvas()->Enabled(); }

    // Declared first, as the constructor body hangs the window under this world's root.
    UIWorld World;
    Engine::GameObject* Window = nullptr;
    Engine::ToggleGroup* Group = nullptr;
};

TEST_F(SharedWidgetsTest, TabStripStartsOnTheFirstTabAndSwitchesByClicks) {
    std::vector<BaseToggle*> toggles;
    std::vector<UI::Screens::BaseSubscreen*> pages;
    std::vector<UI::Widgets::ToggleScreenPair> rows;
    for (int slot = 0; slot < 3; ++slot) {
        toggles.push_back(&MakeToggle(*Window, slot, Group));
        pages.push_back(&MakeSubscreen(*Window, slot));
        rows.emplace_back(toggles.back(), pages.back());
    }
    World.Frame();
    int sounds = 0;
    UI::Widgets::TogglesHelper tabs;
    tabs.SetToggleScreenPairs(rows);
    // The callback stands in for the tab sound. Choosing the first tab during initialisation must
    // not call it, which the zero count below checks.
    tabs.Initialize([&sounds] { ++sounds; });

    EXPECT_TRUE(toggles[0]->Toggle()->IsOn());
    EXPECT_FALSE(toggles[0]->Toggle()->Interactable);
    EXPECT_EQ(Window->GetTransform().Find("Tab0")->Owner().GetComponent<Engine::Image>()->SpriteName, "On");
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector{Shown(*pages[0]), Shown(*pages[1]), Shown(*pages[2])}), (std::vector{true, false, false}));
    EXPECT_EQ(sounds, 0);

    ASSERT_TRUE(Engine::UITesting::Click(*Window, "Tab1"));
    // Only the initial choice locks a tab. After a click each of the three can be pressed, the
    // selected Tab1 included.
    for (BaseToggle* toggle : toggles) EXPECT_TRUE(toggle->Toggle()->Interactable);
    EXPECT_EQ((std::vector{Shown(*pages[0]), Shown(*pages[1]), Shown(*pages[2])}), (std::vector{false, true, false}));
    EXPECT_EQ(Window->GetTransform().Find("Tab0")->Owner().GetComponent<Engine::Image>()->SpriteName, "Off");
    EXPECT_EQ(sounds, 2); // one tab off, one on

    // Going back to the initial screen restores the state checked at the start: first page shown,
    // first tab on and locked against presses.
    tabs.SetInitialScreen();
    EXPECT_TRUE(Shown(*pages[0]));
    EXPECT_FALSE(Shown(*pages[1]));
    EXPECT_FALSE(toggles[0]->Toggle()->Interactable);
}

TEST_F(SharedWidgetsTest, TabWithoutASubscreenHidesEveryPage) {
    BaseToggle& first = MakeToggle(*Window, 0, Group);
    BaseToggle& second = MakeToggle(*Window, 1, Group);
    UI::Screens::BaseSubscreen& page = MakeSubscreen(*Window, 0);
    World.Frame();
    // The rows go straight to the constructor, and no Initialize call follows. The second row has
    // a null page, which is allowed and means that its tab shows nothing.
    UI::Widgets::TogglesHelper tabs({{&first, &page}, {&second, nullptr}});
    EXPECT_TRUE(Shown(page));
    // Calls the widget's handler in place of a click. Besides hiding the page, this has to switch
    // the first toggle off.
    second.OnValueChanged(true);
    EXPECT_FALSE(Shown(page));
    EXPECT_FALSE(first.Toggle()->IsOn());
}

TEST_F(SharedWidgetsTest, VisualStateMayDifferFromTheControl) {
    BaseToggle& toggle = MakeToggle(*Window, 0);
    World.Frame();
    auto* image = Window->GetTransform().Find("Tab0")->Owner().GetComponent<Engine::Image>();
    // Redraws the picture alone: the sprite becomes "On" while the control stays off.
    toggle.UpdateVisualState(true);
    EXPECT_EQ(image->SpriteName, "On");
    EXPECT_FALSE(toggle.Toggle()->IsOn());
    // A change of the control itself redraws the picture.
    toggle.Toggle()->SetIsOn(true);
    // The line above switched the control on, so this is a real change and has to bring the
    // picture back to "Off".
    toggle.Toggle()->SetIsOn(false);
    EXPECT_EQ(image->SpriteName, "Off");
}

TEST_F(SharedWidgetsTest, ToggleWithImageDrivesItsSecondImage) {
    auto& rect = Box(*Window, "Switch", {0.5f, 0.5f}, {200, 100});
    auto& control = rect.Owner().AddComponent<Engine::Toggle>();
    auto& second = Box(rect.Owner(), "Mark", {0.5f, 0.5f}, {50, 50}).Owner().AddComponent<Engine::Image>();
    auto& byColor = rect.Owner().AddComponent<UI::Widgets::ToggleWithImage>();
    byColor.SetToggle(&control);
    // The colour for on comes first, then the one for off: green and red here.
    byColor.SetChildrenImageColors(&second, {0, 1, 0, 1}, {1, 0, 0, 1});
    // The state is passed straight to the widget, so the second image is checked without a click
    // or a frame.
    byColor.OnValueChanged(true);
    EXPECT_EQ(second.Color, glm::vec4(0, 1, 0, 1));
    byColor.OnValueChanged(false);
    EXPECT_EQ(second.Color, glm::vec4(1, 0, 0, 1));
    // From here the same image is driven by sprite names instead, again with the one for on first.
    byColor.SetChildrenImageSprites(&second, "Check", "Cross");
    byColor.UpdateVisualState(true);
    EXPECT_EQ(second.SpriteName, "Check");
}

// Button and image sit on the root, so a click on the root object reaches the button, while the
// text is on the child "Amount". Type and format are captured by value for the later build.
Engine::Template CurrencyViewTemplate(CurrencyType type, std::string format) {
    return Engine::Template{
        "CurrencyView", [type, format](Engine::GameObject& root) {
            root.AddComponent<Engine::RectTransform>().SizeDelta = {300, 100};
            auto& button = root.AddComponent<Engine::Button>();
            auto& image = root.AddComponent<Engine::Image>();
            auto& text = Box(root, "Amount", {0.5f, 0.5f}, {200, 80}).Owner().AddComponent<Engine::Text>();
            auto& view = root.AddComponent<UI::Widgets::CurrencyView>();
            view.SetView(type, &button, &text, &image);
            view.SetFormat(format);
        }};
}

TEST(CurrencyView, ShowsEveryBalanceChangeAndOpensTheShop) {
    UIContent::UIData data = UIContent::Load();
    data.Screens = {{UI::Screens::ScreenTypes::MainMenu, true}, {UI::Screens::ScreenTypes::Shop, false}};
    UIWorld world(data, {{UI::Screens::ScreenTypes::MainMenu, ScreenTemplate("MainMenuScreen")},
                         {UI::Screens::ScreenTypes::Shop, ScreenTemplate("ShopScreen")}});
    // Sprite and balance are set before the view exists. It must pick up both when it is made, as
    // the label is checked before any frame has run.
    world.Collection.CurrencySprites[CurrencyType::Crystal] = "Diamond";
    world.Currency.GetCurrencyByType(CurrencyType::Crystal).SetCurrency(1250);
    world.Screens().ShowScreen(UI::Screens::ScreenTypes::MainMenu, false);
    TestScreen* menu = world.Screen(UI::Screens::ScreenTypes::MainMenu);

    // Made through the container, unlike the toggles, so that the view can get its services. It
    // hangs under the menu and is hidden and shown along with it.
    auto& object =
        world.Services.Instantiate(CurrencyViewTemplate(CurrencyType::Crystal, "{0}"), &menu->Owner().GetTransform());
    auto* label = Engine::UITesting::FindByPath(object, "Amount")->GetComponent<Engine::Text>();
    EXPECT_EQ(label->Value, "1250");
    EXPECT_EQ(object.GetComponent<Engine::Image>()->SpriteName, "Diamond");

    world.Frame();
    ASSERT_TRUE(Engine::UITesting::Click(object));
    ASSERT_NE(world.Screens().GetScreen(UI::Screens::ScreenTypes::Shop), nullptr);
    // Opening the shop this way must not ask the audio service for any sound.
    EXPECT_TRUE(world.Audio.Played.empty());

    // The menu waits hidden on the back stack; its view still follows the wallet.
    world.Currency.GetCurrencyByType(CurrencyType::Crystal).SpendCurrency(250);
    world.Screens().ShowPreviousScreen();
    // 1250 less the 250 spent while the menu was hidden.
    EXPECT_EQ(label->Value, "1000");

    // A view made after the spending starts from the current balance: "x{0}!" with 1000 gives
    // "x1000!".
    auto& formatted =
        world.Services.Instantiate(CurrencyViewTemplate(CurrencyType::Crystal, "x{0}!"), &menu->Owner().GetTransform());
    EXPECT_EQ(Engine::UITesting::FindByPath(formatted, "Amount")->GetComponent<Engine::Text>()->Value, "x1000!");
}

TEST(Advisor, PointsItsBubbleAtAGoogleSheetEntry) {
    Engine::Application app;
    auto& object = Engine::GameObject::Create("Advisor");
    auto& text = object.AddComponent<Engine::LocalizedText>();
    auto& advisor = object.AddComponent<UI::Widgets::Advisor>();
    advisor.SetLocalizeText(&text);
    // Only the entry name is passed; the advisor itself supplies the table name checked below.
    advisor.SetText("TutorialWelcome");
    EXPECT_EQ(text.String().Table, "GoogleSheet");
    EXPECT_EQ(text.String().Entry, "TutorialWelcome");
}

} // namespace
