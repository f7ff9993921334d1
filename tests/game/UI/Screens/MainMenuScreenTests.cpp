#include "game/UI/UIWorld.h"

#include "Content/MenuContent.h"
#include "UI/Screens/MainMenu/MainMenuScreen.h"

#include "engine/Core/Log.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace UITests;
using Content::MenuContent;
using Content::UIContent;
using UI::Screens::ScreenTypes;
using UI::Screens::MainMenu::MainMenuScreen;

namespace {

// The real main menu over stand-ins of the screens it leads to.
UIContent::ScreenTemplates Templates(Engine::Template menu) {
    return {{ScreenTypes::MainMenu, std::move(menu)},
            {ScreenTypes::GameModes, ScreenTemplate("GameModesScreen")},
            {ScreenTypes::Configuration, ScreenTemplate("ConfigurationScreen")},
            {ScreenTypes::Shop, ScreenTemplate("ShopScreen")},
            {ScreenTypes::Bestiary, ScreenTemplate("BestiaryScreen")},
            {ScreenTypes::Leaderboard, ScreenTemplate("LeaderboardScreen")}};
}

// A menu of bare buttons, without a bestiary button.
Engine::Template MenuWithoutBestiary() {
    // A template is a name and a function that fills a fresh root object. This function captures
    // nothing, so it can run long after MenuWithoutBestiary has returned.
    return Engine::Template{"MainMenuScreen", [](Engine::GameObject& root) {
                                root.AddComponent<Engine::RectTransform>().Stretch();
                                auto& screen = root.AddComponent<MainMenuScreen>();
                                screen.SetCanvas(&root.AddComponent<Engine::Canvas>());
                                MainMenuScreen::Buttons buttons;
                                // Shared by reference with the lambda below, which raises it after
                                // each button it places.
                                int row = 0;
                                auto button = [&](const char* name) {
                                    // The second coordinate grows by 0.12 a button, so that no two
                                    // share a spot: Play gets 0.1, Configuration 0.22, and
                                    // Settings, the sixth, 0.1 + 0.12 * 5 = 0.7.
                                    auto& rect = Box(root, name, {0.5f, 0.1f + 0.12f * static_cast<float>(row++)},
                                                     {300, 80});
                                    rect.Owner().AddComponent<Engine::Image>();
                                    return &rect.Owner().AddComponent<Engine::Button>();
                                };
                                // Six buttons are assigned from here on and nothing is assigned
                                // for the bestiary, which is the case MainMenuWithoutBestiaryTest
                                // needs.
                                buttons.GameModes = button("Play");
                                buttons.CharacterConfiguration = button("Configuration");
                                buttons.Shop = button("Shop");
                                buttons.Account = button("Account");
                                buttons.Leaderboard = button("Leaderboard");
                                buttons.Settings = button("Settings");
                                screen.SetButtons(buttons);
                            }};
}

// Shows the menu and lets one frame pass before a test body starts. gtest builds a new fixture for
// each test, so the records, the sounds and the world never carry over from one test to the next.
class MainMenuScreenTest : public ::testing::Test {
protected:
    // Without an argument the menu is the one built from the loaded content's style; a derived
    // fixture passes its own template and gets the same world, subscription and first showing.
    explicit MainMenuScreenTest(Engine::Template menu = MenuContent::MainMenuScreenTemplate(UIContent::Load().Style))
        : World(UIContent::Load(), Templates(std::move(menu))) {
        // Subscribed before the menu is shown, so the menu itself is the first entry in both
        // records and back() is valid from the start.
        World.Screens().OnScreenShowed.Subscribe([this](ScreenTypes type) {
            // What had been played when the screen came: the click comes after the switch.
            SoundsWhenShown.push_back(World.Audio.Played.size());
            Showed.push_back(type);
        });
        World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
        // Kept for the whole test, because later checks compare against this pointer to prove that
        // going back reuses the object instead of building another.
        Menu = World.Screen<MainMenuScreen>(ScreenTypes::MainMenu);
        World.Frame();
    }

    // The path must lead from the menu's root to an object that has a Button. It is looked up on
    // each call, and the answer is the button's present state, not a remembered one.
    bool Usable(const char* path) {
        auto* button = Engine::UITesting::FindByPath(Menu->Owner(), path)->GetComponent<Engine::Button>();
        return button->IsInteractable();
    }
    void Back() { World.Screens().ShowPreviousScreen(); }

    // Declared before World, so it is already capturing while the world is built and still there
    // when the world is destroyed.
    Engine::ScopedLogCapture Log;
    UIWorld World;
    MainMenuScreen* Menu = nullptr;
    std::vector<ScreenTypes> Showed;
    // Runs parallel to Showed: entry i is the number of sounds already played when screen i was
    // announced.
    std::vector<std::size_t> SoundsWhenShown;
};

// Tells the order of switch and sound by counting. With 3 sounds played before a click, the screen
// must be announced while the count is still 3, and the count must be 4 once the click has
// returned.
TEST_F(MainMenuScreenTest, EachButtonShowsItsScreenThenClicksAndTheMenuWaitsOnTheBackStack) {
    ASSERT_NE(Menu, nullptr);
    struct Case {
        const char* Path;
        ScreenTypes Screen;
    };
    const Case cases[] = {{MenuContent::PLAY_BUTTON, ScreenTypes::GameModes},
                          {MenuContent::CONFIGURATION_BUTTON, ScreenTypes::Configuration},
                          {MenuContent::SHOP_BUTTON, ScreenTypes::Shop},
                          {MenuContent::BESTIARY_BUTTON, ScreenTypes::Bestiary},
                          {MenuContent::LEADERBOARD_BUTTON, ScreenTypes::Leaderboard}};
    for (const Case& c : cases) {
        // Taken anew for each button, since the list of played sounds keeps growing through the
        // loop.
        const std::size_t before = World.Audio.Played.size();
        ASSERT_TRUE(Engine::UITesting::Click(Menu->Owner(), c.Path)) << c.Path;
        // An assertion, not an expectation: if the wrong screen came up, the remaining checks and
        // the way back would say nothing useful.
        ASSERT_EQ(Showed.back(), c.Screen) << c.Path;
        EXPECT_EQ(SoundsWhenShown.back(), before) << c.Path << ": no sound before the switch";
        EXPECT_EQ(World.Audio.Played.back(), "UiSounds/Button") << c.Path;
        EXPECT_EQ(World.Audio.Played.size(), before + 1) << c.Path;
        // The menu is hidden by switching its canvas off while the object lives on, which is why
        // Menu can still be read here.
        EXPECT_FALSE(Menu->Canvas()->Enabled());
        Back();
        EXPECT_EQ(World.Screen<MainMenuScreen>(ScreenTypes::MainMenu), Menu);
        EXPECT_TRUE(Menu->Canvas()->Enabled());
        World.Frame();
    }
}

// No page is filled for these two popup types, so the logged error, which names the type, is the
// proof that the click asked for the right popup. The menu's canvas stays on because a popup does
// not switch screens.
TEST_F(MainMenuScreenTest, TheAccountAndSettingsButtonsOpenTheirPopupsThenClick) {
    for (auto [path, message] : {std::pair{MenuContent::ACCOUNT_BUTTON, "Not filled page by type: Account"},
                                 std::pair{MenuContent::SETTINGS_BUTTON, "Not filled page by type: Settings"}}) {
        ASSERT_TRUE(Engine::UITesting::Click(Menu->Owner(), path)) << path;
        EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, message)) << path;
        EXPECT_EQ(World.Audio.Played.back(), "UiSounds/Button");
        EXPECT_TRUE(Menu->Canvas()->Enabled());
    }
}

TEST_F(MainMenuScreenTest, ThePlayAndConfigurationEventsComeAfterTheirSwitch) {
    std::vector<std::string> heard;
    // The handler looks at the active window at the very moment of the event. Raised before the
    // switch, it would still find the menu there and record "?".
    Menu->OnGameModesButtonClicked.Subscribe([&] {
        heard.push_back(World.Screens().ActiveWindow.Get() == World.Screen(ScreenTypes::GameModes) ? "modes" : "?");
    });
    Menu->OnConfigurationButtonClicked.Subscribe([&] {
        heard.push_back(World.Screens().ActiveWindow.Get() == World.Screen(ScreenTypes::Configuration) ? "configuration"
                                                                                                          : "?");
    });
    ASSERT_TRUE(Engine::UITesting::Click(Menu->Owner(), MenuContent::PLAY_BUTTON));
    // The configuration button belongs to the menu, so the menu has to be the active screen again
    // before the second click.
    Back();
    World.Frame();
    ASSERT_TRUE(Engine::UITesting::Click(Menu->Owner(), MenuContent::CONFIGURATION_BUTTON));
    // Comparing the whole list also catches an event that is raised twice or for the other button.
    EXPECT_EQ(heard, (std::vector<std::string>{"modes", "configuration"}));
}

TEST_F(MainMenuScreenTest, TheTutorialSwitchesLeaveOnlyTheirAreaUsable) {
    struct Case {
        const char* Step;
        bool Play;
        bool Configuration;
        bool Shop;
    };
    // Each row is the state after its step, on top of the steps before. Turning configuration on
    // moves the usable area away from play without play being turned off first, and turning it off
    // then frees all the buttons checked, not just play.
    const Case cases[] = {{"play on", true, false, false},
                          {"configuration on after play", false, true, false},
                          {"configuration off", true, true, true},
                          {"play on again", true, false, false},
                          {"play off", true, true, true}};
    // Paired with the cases by index, so a row added to one array needs its step at the same place
    // in the other.
    const std::function<void()> steps[] = {[&] { Menu->TutorialPlayState(true); },
                                           [&] { Menu->TutorialConfigurationState(true); },
                                           [&] { Menu->TutorialConfigurationState(false); },
                                           [&] { Menu->TutorialPlayState(true); },
                                           [&] { Menu->TutorialPlayState(false); }};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        steps[i]();
        const Case& c = cases[i];
        EXPECT_EQ(Usable(MenuContent::PLAY_BUTTON), c.Play) << c.Step;
        EXPECT_EQ(Usable(MenuContent::CONFIGURATION_BUTTON), c.Configuration) << c.Step;
        EXPECT_EQ(Usable(MenuContent::SHOP_BUTTON), c.Shop) << c.Step;
        // Settings has no column of its own: like the shop it lies outside both tutorial areas, so
        // the two must agree.
        EXPECT_EQ(Usable(MenuContent::SETTINGS_BUTTON), c.Shop) << c.Step;
    }
}

TEST_F(MainMenuScreenTest, TheBalancesFollowTheWallets) {
    // No frame runs between earning and reading, so the text has to change with the wallet itself
    // and not in some later update. Reading exactly 42 also means that this wallet starts from
    // zero.
    World.Currency.GetCurrencyByType(Services::Currency::CurrencyType::Crystal).EarnCurrency(42);
    auto* amount = Engine::UITesting::FindByPath(Menu->Owner(), "SafeArea/Currency1/Amount")->GetComponent<Engine::Text>();
    EXPECT_EQ(amount->Value, "42");
}

class MainMenuWithoutBestiaryTest : public MainMenuScreenTest {
protected:
    MainMenuWithoutBestiaryTest() : MainMenuScreenTest(MenuWithoutBestiary()) {}
};

// The paths are bare names because these buttons sit directly under the menu's root. The four that
// switch screens need a way back after each click; the two popup buttons can be clicked one after
// the other, as the menu stays in place.
TEST_F(MainMenuWithoutBestiaryTest, TheOtherSixButtonsAreBoundAllTheSame) {
    for (auto [name, screen] : {std::pair{"Play", ScreenTypes::GameModes}, std::pair{"Configuration", ScreenTypes::Configuration},
                                std::pair{"Shop", ScreenTypes::Shop}, std::pair{"Leaderboard", ScreenTypes::Leaderboard}}) {
        ASSERT_TRUE(Engine::UITesting::Click(Menu->Owner(), name)) << name;
        EXPECT_EQ(Showed.back(), screen) << name;
        Back();
        World.Frame();
    }
    ASSERT_TRUE(Engine::UITesting::Click(Menu->Owner(), "Account"));
    ASSERT_TRUE(Engine::UITesting::Click(Menu->Owner(), "Settings"));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "Not filled page by type: Account"));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "Not filled page by type: Settings"));
}

} // namespace
