#include "game/UI/UIWorld.h"

#include "UI/Screens/ScreensManager.h"

#include "engine/Core/Log.h"

#include <gtest/gtest.h>

using namespace UITests;
using Content::UIContent;
using UI::Screens::ScreenTypes;

namespace {

// Main menu and configuration wait on the back stack; the shop and the battle do not.
UIContent::UIData Registration() {
    UIContent::UIData data = UIContent::Load();
    // Replaces the loaded rows altogether. Just these four types are known to the manager, which
    // leaves Leaderboard free to serve as an unregistered one.
    data.Screens = {{ScreenTypes::MainMenu, true},
                    {ScreenTypes::Configuration, true},
                    {ScreenTypes::Shop, false},
                    {ScreenTypes::Battle, false}};
    return data;
}

UIContent::ScreenTemplates Templates() {
    return {{ScreenTypes::MainMenu, ScreenTemplate("MainMenuScreen")},
            {ScreenTypes::Configuration, ScreenTemplate("ConfigurationScreen")},
            {ScreenTypes::Shop, ScreenTemplate("ShopScreen")},
            {ScreenTypes::Battle, ScreenTemplate("BattleScreen")}};
}

class ScreensManagerTest : public ::testing::Test {
protected:
    ScreensManagerTest() {
        World.Screens().OnScreenShowed.Subscribe([this](ScreenTypes type) { Showed.push_back(type); });
    }

    // A missing screen counts as not visible, so a lookup's result can be passed in unchecked.
    bool Visible(TestScreen* screen) { return screen && screen->Canvas()->Enabled(); }

    Engine::ScopedLogCapture Log;
    // Built from the reduced registration, before the constructor body subscribes, so Showed
    // starts with the first screen a test asks for.
    UIWorld World{Registration(), Templates()};
    std::vector<ScreenTypes> Showed;
};

TEST_F(ScreensManagerTest, ShopOverMainMenuGoesBackToTheSameMainMenu) {
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    TestScreen* menu = World.Screen(ScreenTypes::MainMenu);
    ASSERT_NE(menu, nullptr);
    World.Screens().ShowScreen(ScreenTypes::Shop, false);
    // Held by ObjectRef, which turns false once its object is destroyed; a raw pointer is enough
    // for the menu, which has to survive.
    Engine::ObjectRef<TestScreen> shop = World.Screen(ScreenTypes::Shop);
    ASSERT_TRUE(shop);
    EXPECT_FALSE(Visible(menu));
    EXPECT_EQ(World.Screens().PreviousScreensCount(), 1u);
    World.Frame();

    // The player presses the shop's back button.
    ASSERT_TRUE(Engine::UITesting::Click(shop->Owner(), "BackButton"));
    EXPECT_EQ(World.Screens().PreviousScreensCount(), 0u);
    EXPECT_EQ(World.Screen(ScreenTypes::MainMenu), menu);
    // The manager forgets the shop at once, while the object itself goes with the next frame.
    EXPECT_EQ(World.Screen(ScreenTypes::Shop), nullptr);
    EXPECT_TRUE(Visible(menu));
    // Still one after the second showing: coming back from the stack shows the old object without
    // initialising it again.
    EXPECT_EQ(menu->Initialized, 1);
    // The whole list is compared, so the back button's sound is also the sole sound of the test;
    // the switches themselves play none.
    EXPECT_EQ(World.Audio.Played, std::vector<std::string>{"UiSounds/CloseButton"});
    World.Frame();
    EXPECT_FALSE(shop);
    EXPECT_EQ(Showed, (std::vector{ScreenTypes::MainMenu, ScreenTypes::Shop, ScreenTypes::MainMenu}));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "ShopScreen screen showed"));
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Info, "MainMenuScreen screen hide"));
}

TEST_F(ScreensManagerTest, ShowingANonStackScreenAgainMakesAFreshCopy) {
    World.Screens().ShowScreen(ScreenTypes::Shop, false);
    Engine::ObjectRef<TestScreen> first = World.Screen(ScreenTypes::Shop);
    World.Screens().ShowScreen(ScreenTypes::Shop, false);
    TestScreen* second = World.Screen(ScreenTypes::Shop);
    ASSERT_NE(second, nullptr);
    // The first copy is still alive here, as no frame has run yet, so the two addresses cannot
    // coincide by reuse.
    EXPECT_NE(second, first.Get());
    EXPECT_EQ(second->Initialized, 1);
    EXPECT_EQ(first->Initialized, 1);
    EXPECT_EQ(World.Screens().PreviousScreensCount(), 0u);
    World.Frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(World.Screen(ScreenTypes::Shop), second);
}

// The screen pushed and the screen shown are the same object. It goes through one hide and two
// shows, ends up visible, and leaves one entry on the stack that leads back to itself.
TEST_F(ScreensManagerTest, StackScreenShownOverItselfIsPushedAndShownAgain) {
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    TestScreen* menu = World.Screen(ScreenTypes::MainMenu);
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    EXPECT_EQ(World.Screen(ScreenTypes::MainMenu), menu);
    EXPECT_EQ(World.Screens().PreviousScreensCount(), 1u);
    EXPECT_EQ(menu->Hidden, 1);
    EXPECT_EQ(menu->Shown, 2);
    EXPECT_TRUE(Visible(menu));

    World.Screens().ShowPreviousScreen();
    EXPECT_EQ(World.Screens().ActiveWindow.Get(), menu);
    EXPECT_EQ(World.Screens().PreviousScreensCount(), 0u);
    EXPECT_TRUE(Visible(menu));
    EXPECT_EQ(menu->Initialized, 1);
}

TEST_F(ScreensManagerTest, ScreenPushedTwiceIsShownByTwoBackActions) {
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    World.Screens().ShowScreen(ScreenTypes::Configuration, false);
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    World.Screens().ShowScreen(ScreenTypes::Configuration, false);
    TestScreen* menu = World.Screen(ScreenTypes::MainMenu);
    TestScreen* configuration = World.Screen(ScreenTypes::Configuration);
    // The first showing pushes nothing. The next three push menu, configuration and menu, each the
    // screen that was active until then, so one object may lie on the stack twice.
    EXPECT_EQ(World.Screens().PreviousScreensCount(), 3u);

    // In the order they come off, last pushed first; here it happens to read the same both ways.
    const std::vector<TestScreen*> expected{menu, configuration, menu};
    for (TestScreen* screen : expected) {
        World.Screens().ShowPreviousScreen();
        EXPECT_EQ(World.Screens().ActiveWindow.Get(), screen);
        EXPECT_TRUE(Visible(screen));
    }
    EXPECT_FALSE(Visible(configuration));
    // An empty stack leaves everything as it is.
    World.Screens().ShowPreviousScreen();
    EXPECT_EQ(World.Screens().ActiveWindow.Get(), menu);
    // Four showings and three back actions that found something make seven; the back action on the
    // empty stack announces nothing.
    EXPECT_EQ(Showed.size(), 7u);
}

TEST_F(ScreensManagerTest, UnregisteredTypeCreatesNothingLeavesTheActiveScreenShownAndIsStillAnnounced) {
    // Battle is registered but was never shown: asking for a screen does not create it.
    EXPECT_EQ(World.Screens().GetScreen(ScreenTypes::Battle), nullptr);
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    TestScreen* menu = World.Screen(ScreenTypes::MainMenu);

    World.Screens().ShowScreen(ScreenTypes::Leaderboard, false);
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "Not filled screen by type: Leaderboard"));
    EXPECT_EQ(Showed.back(), ScreenTypes::Leaderboard);
    EXPECT_EQ(World.Screens().GetScreen(ScreenTypes::Leaderboard), nullptr);
    // Nothing took its place: the main menu is still the shown, active screen, and nothing was
    // stacked for the back action.
    EXPECT_EQ(World.Screens().ActiveWindow.Get(), menu);
    EXPECT_TRUE(Visible(menu));
    EXPECT_EQ(menu->Hidden, 0);
    // With the stack empty this must change nothing. Had the failed showing pushed the menu, the
    // menu would now be shown a second time.
    World.Screens().ShowPreviousScreen();
    EXPECT_EQ(World.Screens().ActiveWindow.Get(), menu);
    EXPECT_TRUE(Visible(menu));
}

// When everything is removed, the shop is active and the menu and configuration are stacked. The
// lookup that finds the stacked menu beforehand must come back empty afterwards.
TEST_F(ScreensManagerTest, RemoveAllScreensDestroysTheActiveAndStackedScreens) {
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    World.Screens().ShowScreen(ScreenTypes::Configuration, false);
    World.Screens().ShowScreen(ScreenTypes::Shop, false);
    Engine::ObjectRef<TestScreen> menu = World.Screen(ScreenTypes::MainMenu);
    Engine::ObjectRef<TestScreen> shop = World.Screen(ScreenTypes::Shop);
    World.Screens().RemoveAllScreens();
    EXPECT_EQ(World.Screens().PreviousScreensCount(), 0u);
    EXPECT_EQ(World.Screens().GetScreen(ScreenTypes::MainMenu), nullptr);
    World.Frame();
    EXPECT_FALSE(menu);
    EXPECT_FALSE(shop);
    // The next showing starts afresh.
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    ASSERT_NE(World.Screen(ScreenTypes::MainMenu), nullptr);
    // The counter belongs to the object, so one means a new menu that was initialised once.
    EXPECT_EQ(World.Screen(ScreenTypes::MainMenu)->Initialized, 1);
}

TEST(ScreensManagerRegistration, FirstRowOfATypeWinsAndTemplatesNeedAScreen) {
    Engine::ScopedLogCapture log;
    UIContent::UIData data = UIContent::Load();
    data.Screens = {{ScreenTypes::Shop, false}};
    // A template whose function adds no component, so its object has no screen on it.
    UIWorld world(data, {{ScreenTypes::Shop, Engine::Template{"Plain", [](Engine::GameObject&) {}}}});

    // Two rows for one type with different names and stack flags, so that the name of the shown
    // object tells which row was kept.
    auto config = std::make_shared<const UI::WindowsConfig>(
        std::vector<UI::Screens::ScreenModelData>{{ScreenTypes::MainMenu, ScreenTemplate("First"), false},
                                                  {ScreenTypes::MainMenu, ScreenTemplate("Second"), true}},
        std::vector<UI::Popups::PopupModelData>{});
    // A second configuration on top of the one the world was built with. The shop's row from the
    // first one stays in force, as the end of the test relies on it.
    world.Screens().OnConfigLoaded(config);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "There is already set up MainMenu cant fill it twice!"));
    world.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    ASSERT_NE(world.Screen(ScreenTypes::MainMenu), nullptr);
    EXPECT_EQ(world.Screen(ScreenTypes::MainMenu)->Owner().Name, "First");

    world.Screens().ShowScreen(ScreenTypes::Shop, false);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "There is no BasePage attached to : Plain of type Shop"));
    EXPECT_EQ(world.Screens().GetScreen(ScreenTypes::Shop), nullptr);
}

} // namespace
